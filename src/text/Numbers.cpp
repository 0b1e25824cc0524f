// Numbers read from and written to text.
#include "text/Numbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace yz {

namespace {

// Blanks, tabs and line feeds inside a number are skipped wherever they stand ("1 2" is 12).
bool SkippedInNumber(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The value's 15 significant digits and its decimal exponent: value = d.ddd... x 10^exponent.
// The C conventions hold whatever the process locale.
void SignificantDigits(double value, std::string& digits, int& exponent) {
    char buf[64];
    // Scientific format with precision 14 gives one digit before the point and 14 after, 15
    // significant in all. For example, 12.5 gives "1.25000000000000e+01": digits
    // "125000000000000", exponent 1.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    digits.clear();
    const char* p = buf;
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    exponent = 0;
    // Skipping the "+" lets from_chars read "01" as 1.
    if (p != r.ptr) {
        ++p;
        if (*p == '+')
            ++p;
        std::from_chars(p, r.ptr, exponent);
    }
}

} // namespace

// The sign goes to *negative, so num never starts with one; blanks after the sign are skipped too
// ("- 5" is -5).
std::string LeadingNumberText(const QString& text, bool* negative) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&](qsizetype& at) {
        while (at < n && SkippedInNumber(text[at]))
            ++at;
    };
    skip(i);
    *negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        *negative = text[i] == u'-';
        ++i;
        skip(i);
    }
    std::string num;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            num += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            num += '.';
            point = true;
        } else if (!SkippedInNumber(c)) {
            break;
        }
    }
    // A sign or "." with no digit gives no number: "-." returns "", which LeadingNumber reads as
    // 0.
    if (!digits)
        return std::string();
    // The loop above stops at "e" because it is neither a digit nor skipped, so the exponent is
    // looked for right there.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        std::string exp = "e";
        qsizetype j = i + 1;
        skip(j);
        if (j < n && (text[j] == u'-' || text[j] == u'+')) {
            exp += char(text[j++].unicode());
            skip(j);
        }
        bool expDigits = false;
        for (; j < n; ++j) {
            if (text[j] >= u'0' && text[j] <= u'9') {
                exp += char(text[j].unicode());
                expDigits = true;
            } else if (!SkippedInNumber(text[j])) {
                break;
            }
        }
        // An exponent without digits is dropped, so "3e" and "3e-" both read as 3.
        if (expDigits)
            num += exp;
    }
    return num;
}

double LeadingNumber(const QString& text) {
    bool negative = false;
    const std::string num = LeadingNumberText(text, &negative);
    if (num.empty())
        return 0.0;
    const std::size_t e = num.find('e');
    const bool tinyExponent = e != std::string::npos && e + 1 < num.size() && num[e + 1] == '-';
    double value = 0.0;
    const auto r = std::from_chars(num.data(), num.data() + num.size(), value);
    // from_chars reports out of range both for overflow and for underflow. A negative exponent
    // means the value was too small, so "1e-999" gives 0 while "1e999" gives HUGE_VAL.
    if (r.ec == std::errc::result_out_of_range)
        value = tinyExponent ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

QString GeneralNumber(double value) {
    // Zero, the infinities and NaN all print as "0".
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    std::string digits;
    int exponent = 0;
    SignificantDigits(value, digits, exponent);
    // Trailing zeros of the 15 digits are dropped, keeping at least one: 12.5 leaves "125".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // Plain digits, never an exponent: 1.5e-7 is 0.00000015, 1.2e17 is 120000000000000000.
    std::string out = value < 0 ? "-" : "";
    // For 0.00125, the exponent is -3, giving "0." + "00" + "125".
    if (exponent < 0) {
        out += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
        out += digits + std::string(std::size_t(exponent) + 1 - digits.size(), '0');
    } else {
        // The point goes after exponent + 1 digits: "125" with exponent 1 gives "12.5".
        out += digits.substr(0, exponent + 1) + '.' + digits.substr(exponent + 1);
    }
    return QString::fromLatin1(out);
}

bool NumberWithin(const QString& text, double low, double high) {
    const double v = LeadingNumber(text);
    return std::isfinite(v) && v >= low && v <= high;
}

bool MoneyFigureFits(const QString& text) {
    return NumberWithin(text, -MoneyFigureLimit, MoneyFigureLimit);
}

QString FixedNumber(double value, int decimals) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // The value's decimal form with 15 significant digits: 0.DDD... x 10^(exp + 1).
    std::string digits;
    int exp = 0;
    SignificantDigits(value, digits, exp);
    // Digits in front of the rounding position, rounded half away from zero on those decimal digits.
    const int keep = exp + 1 + decimals;
    std::string kept;
    // A negative keep means the value is below a tenth of the last kept place, so kept stays empty
    // and later pads to zero: 0.0009 with 2 decimals gives "0.00".
    if (keep >= 0) {
        if (keep >= int(digits.size())) {
            kept = digits + std::string(keep - digits.size(), '0');
        } else {
            kept = digits.substr(0, keep);
            // Only the first dropped digit of the 15-digit form decides. For 2.445 with 2
            // decimals, keep is 3, "244" is kept and the next "5" makes it "245".
            if (digits[keep] >= '5') {
                int i = int(kept.size()) - 1;
                // Nines carry leftwards. 9.995 with 2 decimals turns "999" into "000", then a
                // leading "1" gives "1000", read as 10.00.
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
    // The padding above leaves at least one integer digit: kept "5" with 2 decimals became "005",
    // giving "0.05".
    std::string out = kept.substr(0, kept.size() - decimals);
    if (decimals > 0)
        out += "." + kept.substr(kept.size() - decimals);
    // A result that rounds to all zeros carries no sign: -0.001 with 2 decimals gives "0.00".
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return QString::fromLatin1((value < 0 && !zero ? "-" : "") + out);
}

QString BlankWhenZero(const QString& text) {
    // "", "abc" and "0.00" all have leading number 0 and give a null string.
    return LeadingNumber(text) == 0.0 ? QString() : text;
}

} // namespace yz
