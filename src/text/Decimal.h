// Exact decimal arithmetic on stored number texts: stock, quantities and the sums of amounts are added
// in decimal digits, so that 4817 - 4796.456 is 20.544 and 168.011 - 162.596 is 5.415, never the
// binary neighbours 20.5439999999999 or 5.41499999999999.
#pragma once

#include <QString>

#include <optional>

namespace yz {

// A decimal number: a whole number of up to 37 significant digits times a power of ten, held exactly.
// A figure or a sum that would need more digits, or that reaches 10^MaxExponent, cannot be held: the
// operation gives no value, never a rounded or zero one.
class Decimal {
public:
    // The figures that can be held lie below 10^MaxExponent in size; smaller than 10^-MaxExponent is 0.
    static constexpr int MaxExponent = 1000;

    Decimal() = default; // 0

    // The leading number of a text exactly as LeadingNumber reads it (blanks, tabs and line feeds skipped
    // wherever they stand, an optional sign, digits with at most one ".", an exponent only when complete;
    // 0 when there is none); no value when it cannot be held ("1e1000", or 38 significant digits).
    static std::optional<Decimal> Read(const QString& text);

    // The sum and the difference; no value when the exact result cannot be held ("1e400" + "1").
    std::optional<Decimal> Plus(const Decimal& other) const;
    std::optional<Decimal> Minus(const Decimal& other) const;
    // The number times 10^power (a power of -3 turns grams into kilograms).
    std::optional<Decimal> Scaled(int power) const;

    bool IsZero() const { return digits == 0; }

    // Plain number text, as GeneralNumber writes it: at most 15 significant digits (rounded half away from
    // zero), plain digits without an exponent however large or small, no trailing zeros, "0" for zero.
    QString GeneralText() const;
    // With a fixed count of decimals, rounded half away from zero, as FixedNumber writes it ("0.00").
    QString FixedText(int decimals) const;

private:
    using Digits = unsigned __int128;
    Decimal(bool negative, Digits digits, int exponent);
    static std::optional<Decimal> Normalized(bool negative, Digits digits, int exponent);

    bool negative = false;
    Digits digits = 0; // the value is ±digits × 10^exponent
    int exponent = 0;
};

// The plain number text of a + sign × b (sign 1 or -1), both read exactly; no value when a figure or the
// exact result cannot be held. Every stock change writes its new stock through this.
std::optional<QString> ExactSumText(const QString& a, const QString& b, int sign = 1);

} // namespace yz
