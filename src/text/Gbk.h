// GBK codes of characters and the display width of texts.
#pragma once

#include <QChar>
#include <QString>

namespace yz {

// The GBK code of a character as a signed 16-bit value: 0..127 for ASCII, 128 for the one-byte €,
// lead byte × 256 + trail byte for a double-byte character (negative, every lead byte being 0x81 or
// more: 压 is 0xD1B9, that is -11847). A character GBK cannot encode (a surrogate half among them)
// gives 63, the code of "?", as the system code page conversion does.
int GbkCode(QChar c);

// Whether GBK encodes the character with two bytes.
bool IsDoubleByte(QChar c);

// Whether GBK encodes the character at all.
bool IsGbkEncodable(QChar c);

// The character of a GBK code as GbkCode gives it (signed or unsigned 16-bit form accepted); a null
// QChar when the code is no GBK character (a lone lead byte, an unassigned code).
QChar CharFromGbkCode(int code);

// Display width: 2 columns for a double-byte GBK character, 1 for any other character. A character
// outside the basic plane (a surrogate pair) is one character of width 1.
int DisplayWidth(const QString& s);

} // namespace yz
