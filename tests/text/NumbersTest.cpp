#include "text/Numbers.h"

#include <gtest/gtest.h>

TEST(Numbers, LeadingNumberTakesTheNumberAtTheFront) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12元", 12},       {"", 0},   {"abc", 0},  {"  3.5g", 3.5}, {"-2", -2}, {"1.2.3", 1.2},
                 {" -1.5e2x", -150}, {"7e", 7}, {".5", 0.5}, {"+4 块", 4}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(yz::LeadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Numbers, GeneralNumberDropsTrailingZeros) {
    EXPECT_EQ(yz::GeneralNumber(73), "73");
    EXPECT_EQ(yz::GeneralNumber(12.5), "12.5");
    EXPECT_EQ(yz::GeneralNumber(12.1 + 3.2), "15.3");
    EXPECT_EQ(yz::GeneralNumber(0), "0");
    EXPECT_EQ(yz::GeneralNumber(0.1 + 0.2), "0.3");
}

TEST(Numbers, FixedNumberRoundsHalfAwayFromZeroOnTheDecimalValue) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{2.445, 2, "2.45"},  {-2.445, 2, "-2.45"}, {2.4449999999, 2, "2.44"}, {1.0005, 3, "1.001"},
                 {0, 2, "0.00"},      {9.995, 2, "10.00"},  {0.004, 2, "0.00"},        {-0.004, 2, "0.00"},
                 {1234.5, 0, "1235"}, {12, 3, "12.000"},    {0.0005, 3, "0.001"}};
    for (const Case& c : cases)
        EXPECT_EQ(yz::FixedNumber(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
}
