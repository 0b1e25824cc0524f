// A sentence of the user's words taken into another sentence.
#pragma once

#include <QString>

namespace yz {

// The text without its closing full stop, for a sentence that goes on after it. A read failure's words
// (data::ReadFailureText) end in "。", which inside "套打设置读取失败（…），…" or before the caller's own
// "。" would stop the sentence where it goes on.
inline QString WithoutFullStop(const QString& text) {
    return text.endsWith(u'。') ? text.chopped(1) : text;
}

} // namespace yz
