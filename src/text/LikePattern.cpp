// Texts taken literally inside a LIKE pattern.
#include "text/LikePattern.h"

using namespace Qt::StringLiterals;

namespace yz {

QString LiteralLikeText(const QString& text) {
    // Starting from an empty literal keeps the result non-null even for empty input.
    QString escaped(u""_s);
    escaped.reserve(text.size() + 1);
    for (const QChar c : text) {
        // "a_b%" becomes "a\_b\%".
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

QString LikePrefixPattern(const QString& text) {
    return LiteralLikeText(text) + u'%';
}

} // namespace yz
