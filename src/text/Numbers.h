// Numbers read from and written to text.
#pragma once

#include <QString>

#include <string>

namespace yz {

// The numeric value of a text, the one reading every caller uses: its leading number, with blanks,
// tabs and line feeds skipped wherever they stand, an optional sign, digits with at most one ".", and
// an exponent only when complete ("12元" is 12, "1 2" is 12, "" and "abc" are 0, " -1.5e2x" is -150).
// "." is the decimal point whatever the user's locale.
double LeadingNumber(const QString& text);

// The same leading number in plain ASCII: its digits with at most one ".", then "e" and the exponent when
// there is a complete one (" -1.5e2x" gives "1.5e2" and negative); "" when the text has no number.
std::string LeadingNumberText(const QString& text, bool* negative);

// A number as general text, the one writing every caller uses: at most 15 significant digits, plain
// digits (no exponent), no trailing zeros, no trailing point, "." as the decimal point whatever the
// user's locale (73, 12.5, 15.3 for 12.1 + 3.2, 0.1 for 0.1).
QString GeneralNumber(double value);

// A number with a fixed count of decimals, rounded half away from zero on its decimal value, as
// the "0.00" and "0.000" formats do (2.445 gives "2.45", -2.445 gives "-2.45").
QString FixedNumber(double value, int decimals);

// The largest magnitude of a money figure the user types (a quantity, a price, a fee, a profit rate)
// and of a grid amount: the 71 amounts of a grid then sum to exact cents, so that 药费, 其他 and 合计
// always agree.
inline constexpr double MoneyFigureLimit = 1e10;

// Whether the leading number of a text is finite and lies within [low, high].
bool NumberWithin(const QString& text, double low, double high);
// Whether the leading number of a text is a money figure that can be held: within ±MoneyFigureLimit.
bool MoneyFigureFits(const QString& text);

// The text, or "" when its leading number is 0 (a total shown blank when zero).
QString BlankWhenZero(const QString& text);

} // namespace yz
