// Amounts of money in Chinese capital numerals, as receipts write them.
#pragma once

#include <QString>

namespace yz {

// The amount in yuan in capital numerals: 2345.67 gives 贰仟叁佰肆拾伍元陆角柒分, 10 gives 壹拾元整,
// an amount that rounds to 0.00 gives 零元整. The amount is rounded to fen half away from zero. A group
// of four zero digits writes no 万 (100000001 gives 壹亿零壹元整); a negative amount gets 负 in front.
// Amounts of 10^16 yuan and more, and values that are not numbers, give "".
QString Num2Chi(double amount);

} // namespace yz
