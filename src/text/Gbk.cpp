/*
 * Maps between UTF-16 code units and GBK codes through two 65536-entry tables, built once on first
 * use by asking iconv to convert each code unit in turn. ASCII maps to itself. Surrogates, and any
 * unit iconv rejects or turns into more than two bytes, stay 0. When iconv cannot be opened, only
 * the ASCII entries are filled. The public functions are lookups into these tables.
 */
#include "text/Gbk.h"

#include <array>
#include <cstdint>
#include <iconv.h>

namespace yz {
namespace {

struct GbkTables {
    // GBK code (unsigned 16-bit form) of every UTF-16 code unit; 0 when GBK cannot encode it.
    std::array<std::uint16_t, 65536> code{};
    // Code unit of every GBK code; 0 when the code stands for no character.
    std::array<char16_t, 65536> unit{};

    GbkTables() {
        for (int c = 0; c < 128; ++c) {
            code[c] = static_cast<std::uint16_t>(c);
            unit[c] = static_cast<char16_t>(c);
        }
        iconv_t cd = iconv_open("GBK", "UTF-16LE");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return;
        for (int c = 128; c < 65536; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            // Little-endian input to match "UTF-16LE": U+4E2D gives the bytes 0x2D, then 0x4E.
            char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
            char out[4] = {};
            char* inPtr = in;
            char* outPtr = out;
            size_t inLeft = 2;
            size_t outLeft = sizeof out;
            // Resets the converter's shift state, so no unit's result depends on the one converted
            // before it.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
                continue;
            const size_t n = sizeof out - outLeft;
            std::uint16_t g = 0;
            // Two output bytes form lead × 256 + trail: 0xD1 then 0xB9 gives 0xD1B9.
            if (n == 1)
                g = static_cast<unsigned char>(out[0]);
            else if (n == 2)
                g = static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                               static_cast<unsigned char>(out[1]));
            else
                continue;
            code[c] = g;
            // When several code units convert to one GBK code, the lowest unit keeps the reverse
            // entry, since the loop climbs.
            if (unit[g] == 0)
                unit[g] = static_cast<char16_t>(c);
        }
        iconv_close(cd);
    }
};

const GbkTables& Tables() {
    static const GbkTables tables;
    return tables;
}

} // namespace

int GbkCode(QChar c) {
    const std::uint16_t g = Tables().code[c.unicode()];
    // 0 stands for both NUL and "not encodable"; only NUL keeps 0, and every other unencodable
    // unit gives '?'.
    if (g == 0 && c.unicode() != 0)
        return '?';
    // The int16 cast makes codes from 0x8000 up negative: 0xD1B9 is 53689 - 65536 = -11847.
    return static_cast<std::int16_t>(g);
}

bool IsDoubleByte(QChar c) {
    return Tables().code[c.unicode()] > 0xFF;
}

bool IsGbkEncodable(QChar c) {
    return c.unicode() == 0 || Tables().code[c.unicode()] != 0;
}

QChar CharFromGbkCode(int code) {
    if (code < -32768 || code > 65535)
        return QChar();
    // The uint16 cast maps the signed form back: -11847 becomes 0xD1B9, so both forms reach the
    // same entry.
    return QChar(Tables().unit[static_cast<std::uint16_t>(code)]);
}

int DisplayWidth(const QString& s) {
    const GbkTables& t = Tables();
    int width = 0;
    const int n = s.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        // A valid pair counts as one character of width 1, and both units are consumed; a lone
        // surrogate has code 0 and also counts 1.
        if (c.isHighSurrogate() && i + 1 < n && s.at(i + 1).isLowSurrogate()) {
            ++width;
            ++i;
            continue;
        }
        width += t.code[c.unicode()] > 0xFF ? 2 : 1;
    }
    return width;
}

} // namespace yz
