// Blanks in the program's texts are U+0020 only: CR, LF and tabs are part of the text.
#pragma once

#include <QString>

namespace yz {

// The text with blanks removed at both ends.
inline QString TrimBlanks(const QString& s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && s[begin] == u' ')
        ++begin;
    while (end > begin && s[end - 1] == u' ')
        --end;
    return s.mid(begin, end - begin);
}

// The text without its CR LF pairs, then trimmed of blanks (blanks after a line break join the
// ends of the text and go too).
inline QString TrimBlanksWithoutCrLf(const QString& s) {
    QString joined = s;
    joined.remove(QStringLiteral("\r\n"));
    return TrimBlanks(joined);
}

} // namespace yz
