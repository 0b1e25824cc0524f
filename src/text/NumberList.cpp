/*
 * Converts between text and a comma-separated list of decimal numbers. Each number is a
 * character's GBK code XORed with NumberListKey and taken as a signed 16-bit value. Decoding
 * parses each part with ParsePart, unscrambles it and maps it back through CharFromGbkCode;
 * encoding goes the other way through GbkCode.
 */
#include "text/NumberList.h"

#include "text/Gbk.h"

#include <QStringList>
#include <cstdint>

namespace yz {
namespace {

// A part of a list: blanks, an optional sign, decimal digits, blanks. False for anything else.
bool ParsePart(QStringView part, int* value) {
    qsizetype i = 0;
    const qsizetype n = part.size();
    while (i < n && part[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (part[i] == u'-' || part[i] == u'+')) {
        negative = part[i] == u'-';
        ++i;
    }
    const qsizetype digitsStart = i;
    long long v = 0;
    while (i < n && part[i] >= u'0' && part[i] <= u'9') {
        v = v * 10 + (part[i].unicode() - u'0');
        // Stopping once v passes 100000 keeps a long digit run from overflowing; such a value
        // would fail the 16-bit range check below anyway.
        if (v > 100000)
            return false;
        ++i;
    }
    if (i == digitsStart)
        return false;
    while (i < n && part[i] == u' ')
        ++i;
    if (i != n)
        return false;
    if (negative)
        v = -v;
    if (v < -32768 || v > 32767)
        return false;
    *value = static_cast<int>(v);
    return true;
}

} // namespace

bool DecodeNumberList(const QString& text, QString* out) {
    QString plain;
    if (!text.isEmpty()) {
        const QList<QStringView> parts = QStringView(text).split(u',');
        plain.reserve(parts.size());
        for (QStringView part : parts) {
            int value = 0;
            if (!ParsePart(part, &value))
                return false;
            // The XOR result is cut to 16 bits and sign-extended, so the negative numbers
            // EncodeNumberList writes decode to the same code.
            const int code = static_cast<std::int16_t>(static_cast<std::uint16_t>(value ^ NumberListKey));
            const QChar c = CharFromGbkCode(code);
            // Only code 0 may yield a null character; any other unmapped code rejects the whole
            // list.
            if (c.isNull() && code != 0)
                return false;
            plain.append(c);
        }
    }
    // Every failure returns before this point, so *out changes only on success; a null out just
    // validates.
    if (out)
        *out = plain;
    return true;
}

QString EncodeNumberList(const QString& text) {
    QString list;
    list.reserve(text.size() * 7);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0)
            list.append(u',');
        const int code =
            static_cast<std::int16_t>(static_cast<std::uint16_t>(GbkCode(text.at(i)) ^ NumberListKey));
        list.append(QString::number(code));
    }
    return list;
}

} // namespace yz
