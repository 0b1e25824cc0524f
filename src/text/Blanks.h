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
// ends of the text and go too). A pair that forms when one is removed ("\r\r\n\n") goes as well, so
// the result holds no CR LF at all.
inline QString TrimBlanksWithoutCrLf(const QString& s) {
    QString joined;
    joined.reserve(s.size());
    for (const QChar c : s) {
        if (c == u'\n' && !joined.isEmpty() && joined.back() == u'\r')
            joined.chop(1);
        else
            joined += c;
    }
    return TrimBlanks(joined);
}

} // namespace yz
