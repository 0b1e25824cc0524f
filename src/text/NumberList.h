// Number-list texts: a text kept as a comma-separated list of scrambled GBK codes.
#pragma once

#include <QString>

namespace yz {

// The format's scramble constant: every character's signed 16-bit GBK code is combined with it by
// exclusive-or. Writing and reading use the same value.
inline constexpr int NumberListKey = 0x3A6D;

// Turns a number list back into its text. Parts are separated by "," and may carry blanks around the
// number. Returns false, leaving *out untouched, when a part is not a number (an empty part included),
// lies outside the 16-bit range or does not stand for a GBK character. The empty text decodes to "".
bool DecodeNumberList(const QString& text, QString* out);

// Writes a text as a number list: one number per character, joined by "," without blanks. A character
// GBK cannot encode is written as "?".
QString EncodeNumberList(const QString& text);

} // namespace yz
