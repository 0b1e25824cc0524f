// A sentence of the user's words taken into another sentence.
#pragma once

#include <QString>

namespace yz {

// The text without its closing full stop, for a sentence that goes on after it. A read failure's words
// (data::ReadFailureText) end in "。", which before the caller's "，…" or own "。" would stop the sentence
// where it goes on.
inline QString WithoutFullStop(const QString& text) {
    return text.endsWith(u'。') ? text.chopped(1) : text;
}

// The text as a clause in brackets inside another sentence ("处方档案无法读取（…）"): without its closing full
// stop, and with a comma for a full stop within it (the share's "…无法读取。请检查网络和主机。" reads
// "…无法读取，请检查网络和主机"), since no sentence ends inside the brackets.
inline QString BracketedClause(const QString& text) {
    return WithoutFullStop(text).replace(u'。', u'，');
}

} // namespace yz
