// Cutting texts to a length in UTF-16 units without splitting a character of two units.
#pragma once

#include <QString>

namespace yz {

// The first `units` UTF-16 units of the text, one fewer when the cut would fall inside a surrogate
// pair (a character outside the basic plane such as 😀 or 𠀀 stays whole or goes whole).
inline QString LeftWhole(const QString& s, qsizetype units) {
    if (units <= 0)
        return QString();
    if (units >= s.size())
        return s;
    if (s.at(units - 1).isHighSurrogate() && s.at(units).isLowSurrogate())
        --units;
    return s.left(units);
}

} // namespace yz
