// Numbers read from and written to text.
#include "text/Numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace yz {

double LeadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    std::string num;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        num += char(text[i++].unicode());
    bool digits = false, point = false;
    while (i < n) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            num += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            num += '.';
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        std::string exp = "e";
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            exp += char(text[j++].unicode());
        bool expDigits = false;
        while (j < n && text[j] >= u'0' && text[j] <= u'9') {
            exp += char(text[j++].unicode());
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    return std::strtod(num.c_str(), nullptr);
}

QString GeneralNumber(double value) {
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString s = QString::fromLatin1(buf);
    if (s.contains(u'e')) {
        // Keep small and large values readable as plain digits.
        std::snprintf(buf, sizeof buf, "%.15f", value);
        s = QString::fromLatin1(buf);
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
    }
    return s;
}

QString FixedNumber(double value, int decimals) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // The value's decimal form with 15 significant digits: 0.DDD... x 10^(exp + 1).
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exp = *p == 'e' ? std::atoi(p + 1) : 0;
    // Digits in front of the rounding position, rounded half away from zero on those decimal digits.
    const int keep = exp + 1 + decimals;
    std::string kept;
    if (keep >= 0) {
        if (keep >= int(digits.size())) {
            kept = digits + std::string(keep - digits.size(), '0');
        } else {
            kept = digits.substr(0, keep);
            if (digits[keep] >= '5') {
                int i = int(kept.size()) - 1;
                while (i >= 0 && kept[i] == '9')
                    kept[i--] = '0';
                if (i >= 0)
                    ++kept[i];
                else
                    kept.insert(kept.begin(), '1');
            }
        }
    }
    // kept holds the scaled integer; place the decimal point.
    if (int(kept.size()) <= decimals)
        kept.insert(kept.begin(), decimals + 1 - kept.size(), '0');
    std::string out = kept.substr(0, kept.size() - decimals);
    if (decimals > 0)
        out += "." + kept.substr(kept.size() - decimals);
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return QString::fromLatin1((value < 0 && !zero ? "-" : "") + out);
}

QString BlankWhenZero(const QString& text) {
    return LeadingNumber(text) == 0.0 ? QString() : text;
}

} // namespace yz
