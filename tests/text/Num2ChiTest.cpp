#include "text/Num2Chi.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Case {
    double amount;
    const char* text;
};

// The receipt forms, including runs of zeros inside and at the ends of a group, and the cases an
// empty group of four, a sign or an amount too large for the position table would get wrong.
const Case Cases[] = {
    {0, "零元整"},
    {0.004, "零元整"},
    {0.05, "伍分"},
    {0.5, "伍角整"},
    {1.05, "壹元伍分"},
    {10, "壹拾元整"},
    {20.3, "贰拾元叁角整"},
    {100.1, "壹佰元壹角整"},
    {1005, "壹仟零伍元整"},
    {1010, "壹仟零壹拾元整"},
    {2345.67, "贰仟叁佰肆拾伍元陆角柒分"},
    {3000.5, "叁仟元伍角整"},
    {10001, "壹万零壹元整"},
    {100000, "壹拾万元整"},
    {101000, "壹拾万壹仟元整"},
    {1000001, "壹佰万零壹元整"},
    {100010000, "壹亿零壹万元整"},
    {123456789012.34, "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰元叁角肆分"},
    {25.5, "贰拾伍元伍角整"},
    {0.995, "壹元整"}, // rounds half away from zero to 1.00
    // An empty group of four writes no 万; 亿 always stands.
    {100000000, "壹亿元整"},
    {100000001, "壹亿零壹元整"},
    {1000000000000, "壹万亿元整"},
    {10000000000001, "壹拾万亿零壹元整"},
    {1e15, "壹仟万亿元整"},
    {9990000000000000, "玖仟玖佰玖拾万亿元整"},
    // Signs.
    {-1, "负壹元整"},
    {-0.5, "负伍角整"},
    {-25.5, "负贰拾伍元伍角整"},
    {-0.001, "零元整"},
    // Too large for the position table, and no number at all.
    {1e16, ""},
    {1e20, ""},
    {-1e16, ""},
    {std::numeric_limits<double>::infinity(), ""},
    {std::numeric_limits<double>::quiet_NaN(), ""},
};

TEST(Num2Chi, WritesEveryAmountOfTheTable) {
    for (const Case& c : Cases)
        EXPECT_EQ(yz::Num2Chi(c.amount), QString::fromUtf8(c.text)) << "amount " << c.amount;
}

} // namespace
