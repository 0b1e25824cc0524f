// Exact decimal arithmetic on stored number texts.
#include "text/Decimal.h"

#include "text/Numbers.h"

#include <algorithm>
#include <string>

namespace yz {

namespace {

using Digits = unsigned __int128;

// The most significant digits a number keeps; two of them add up without overflowing 128 bits.
constexpr int kKeptDigits = 37;
// Beyond this an exponent typed into a text only says "too large" (or "too small").
constexpr int kExponentCap = 1000000;

Digits Power10(int n) {
    Digits p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

int DigitCount(Digits d) {
    int n = 0;
    for (; d != 0; d /= 10)
        ++n;
    return n;
}

// d × 10^from as a whole number of 10^to (to > from), rounded half away from zero.
Digits RoundedDown(Digits d, int from, int to) {
    const int shift = to - from;
    if (shift > kKeptDigits + 1)
        return 0;
    const Digits p = Power10(shift);
    const Digits q = d / p;
    return d % p >= p / 2 ? q + 1 : q;
}

std::string DigitText(Digits d) {
    if (d == 0)
        return "0";
    std::string s;
    for (; d != 0; d /= 10)
        s += char('0' + int(d % 10));
    std::reverse(s.begin(), s.end());
    return s;
}


} // namespace

Decimal::Decimal(bool negative, Digits digits, int exponent) : negative(negative), digits(digits), exponent(exponent) {}

std::optional<Decimal> Decimal::Normalized(bool negative, Digits digits, int exponent) {
    if (DigitCount(digits) > kKeptDigits) {
        if (digits % 10 != 0)
            return std::nullopt; // a digit would be lost
        digits /= 10;
        ++exponent;
    }
    // The smallest figures are rounded to the last place that can be held.
    if (exponent < -MaxExponent) {
        digits = RoundedDown(digits, exponent, -MaxExponent);
        exponent = -MaxExponent;
    }
    if (digits == 0)
        return Decimal();
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    if (exponent + DigitCount(digits) > MaxExponent)
        return std::nullopt;
    return Decimal(negative, digits, exponent);
}

std::optional<Decimal> Decimal::Read(const QString& text) {
    bool negative = false;
    const std::string num = LeadingNumberText(text, &negative);
    Digits digits = 0;
    int kept = 0;  // significant digits kept in `digits`
    int scale = 0; // the power of ten of the last digit kept
    bool point = false, lost = false;
    std::size_t i = 0;
    for (; i < num.size() && num[i] != 'e'; ++i) {
        if (num[i] == '.') {
            point = true;
            continue;
        }
        const int d = num[i] - '0';
        if (kept < kKeptDigits) {
            if (kept > 0 || d != 0) {
                digits = digits * 10 + Digits(d);
                ++kept;
            }
            if (point)
                --scale;
        } else {
            // Past the digits a number keeps: zeros only move the point, any other digit is lost.
            lost = lost || d != 0;
            if (!point)
                ++scale;
        }
    }
    if (i < num.size()) {
        const bool minus = num[i + 1] == '-';
        int power = 0;
        for (std::size_t j = i + 1; j < num.size(); ++j)
            if (num[j] >= '0' && num[j] <= '9')
                power = std::min(power * 10 + (num[j] - '0'), kExponentCap);
        scale += minus ? -power : power;
    }
    if (lost)
        return std::nullopt;
    return Normalized(negative, digits, scale);
}

std::optional<Decimal> Decimal::Plus(const Decimal& other) const {
    if (other.IsZero())
        return *this;
    if (IsZero())
        return other;
    // Both in units of the smaller place; a sum that needs more digits than a number keeps is not held.
    const int e = std::min(exponent, other.exponent);
    if (exponent - e + DigitCount(digits) > kKeptDigits || other.exponent - e + DigitCount(other.digits) > kKeptDigits)
        return std::nullopt;
    const Digits a = digits * Power10(exponent - e);
    const Digits b = other.digits * Power10(other.exponent - e);
    if (negative == other.negative)
        return Normalized(negative, a + b, e);
    return a >= b ? Normalized(negative, a - b, e) : Normalized(other.negative, b - a, e);
}

std::optional<Decimal> Decimal::Minus(const Decimal& other) const {
    Decimal negated = other;
    negated.negative = !other.negative;
    return Plus(negated);
}

std::optional<Decimal> Decimal::Scaled(int power) const {
    if (IsZero())
        return *this;
    return Normalized(negative, digits, exponent + power);
}

QString Decimal::GeneralText() const {
    if (IsZero())
        return QStringLiteral("0");
    Digits d = digits;
    int e = exponent;
    const int count = DigitCount(d);
    if (count > 15) {
        d = RoundedDown(d, e, e + count - 15);
        e += count - 15;
        while (d % 10 == 0) {
            d /= 10;
            ++e;
        }
    }
    const std::string s = DigitText(d);
    std::string out = negative ? "-" : "";
    const int length = int(s.size());
    if (e >= 0)
        out += s + std::string(std::size_t(e), '0');
    else if (-e < length)
        out += s.substr(0, std::size_t(length + e)) + '.' + s.substr(std::size_t(length + e));
    else
        out += "0." + std::string(std::size_t(-e - length), '0') + s;
    return QString::fromLatin1(out);
}

QString Decimal::FixedText(int decimals) const {
    // The whole number of 10^-decimals, as digits.
    std::string whole;
    if (exponent >= -decimals)
        whole = DigitText(digits) + std::string(std::size_t(exponent + decimals), '0');
    else
        whole = DigitText(RoundedDown(digits, exponent, -decimals));
    const bool zero = whole.find_first_not_of('0') == std::string::npos;
    if (int(whole.size()) <= decimals)
        whole.insert(whole.begin(), std::size_t(decimals + 1 - int(whole.size())), '0');
    std::string out = whole.substr(0, whole.size() - std::size_t(decimals));
    if (decimals > 0)
        out += '.' + whole.substr(whole.size() - std::size_t(decimals));
    return QString::fromLatin1((negative && !zero ? "-" : "") + out);
}

std::optional<QString> ExactSumText(const QString& a, const QString& b, int sign) {
    const std::optional<Decimal> x = Decimal::Read(a);
    const std::optional<Decimal> y = Decimal::Read(b);
    if (!x || !y)
        return std::nullopt;
    const std::optional<Decimal> sum = sign < 0 ? x->Minus(*y) : x->Plus(*y);
    if (!sum)
        return std::nullopt;
    return sum->GeneralText();
}

} // namespace yz
