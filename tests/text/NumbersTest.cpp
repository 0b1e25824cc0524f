/*
 * Checks the number helpers. LeadingNumber reads the number at the front of a text, skipping
 * blanks inside it and ignoring whatever follows. GeneralNumber prints up to 15 significant digits
 * as plain digits, without an exponent or trailing zeros. FixedNumber rounds half away from zero
 * using the decimal value, not the binary one. All three must use "." whatever the user's locale.
 */
#include "text/Numbers.h"

#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Numbers, LeadingNumberTakesTheNumberAtTheFront) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12元", 12},       {"", 0},   {"abc", 0},  {"  3.5g", 3.5}, {"-2", -2}, {"1.2.3", 1.2},
                 {" -1.5e2x", -150}, {"7e", 7}, {".5", 0.5}, {"+4 块", 4}};
    // Parsing stops at the first character that cannot continue the number. "1.2.3" gives 1.2, and
    // "7e" gives 7 because an exponent with no digits is dropped.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(yz::LeadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Numbers, GeneralNumberDropsTrailingZeros) {
    EXPECT_EQ(yz::GeneralNumber(73), "73");
    EXPECT_EQ(yz::GeneralNumber(12.5), "12.5");
    // 12.1 + 3.2 is 15.299999999999999 in binary. At 15 significant digits it prints as 15.3, as
    // 0.1 + 0.2 prints as 0.3.
    EXPECT_EQ(yz::GeneralNumber(12.1 + 3.2), "15.3");
    EXPECT_EQ(yz::GeneralNumber(0), "0");
    EXPECT_EQ(yz::GeneralNumber(0.1 + 0.2), "0.3");
}

// 2.445 is stored just below 2.445, yet it must give 2.45. Meanwhile 2.4449999999 must still give
// 2.44, so rounding uses the shortest decimal form of the double.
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

// Space, tab and newline inside a number are skipped, so "1 e 2" is 100. A leading "\r" is not
// skipped, so "\r12" gives 0. "1e-999" underflows to 0.
TEST(Numbers, BlanksInsideANumberAreSkippedAndRangeErrorsStayNumbers) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"1 2", 12},        {"1\t2.\n5kg", 12.5}, {"- 3", -3}, {"1 e 2", 100},
                 {"1.5 e- 1", 0.15}, {"1e-999", 0},        {"\r12", 0}, {"0012", 12}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(yz::LeadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    // Overflow returns HUGE_VAL instead of failing. 400 nines exceed the double range in the same
    // way.
    EXPECT_EQ(yz::LeadingNumber(QStringLiteral("1e999")), HUGE_VAL);
    EXPECT_EQ(yz::LeadingNumber(QString(400, u'9')), HUGE_VAL);
}

// 123456789012345678 keeps 15 digits and pads with zeros, with no exponent. 99999999999999.99 has
// 16 significant digits and rounds up to 100000000000000.
TEST(Numbers, GeneralNumberKeepsFifteenSignificantDigitsAsPlainDigits) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{123456789012345678.0, "123456789012346000"},
                 {1.0 / 3, "0.333333333333333"},
                 {-2.0 / 3, "-0.666666666666667"},
                 {1.5e-7, "0.00000015"},
                 {123456.7890123456789, "123456.789012346"},
                 {-0.0, "0"},
                 {1e15, "1000000000000000"},
                 {99999999999999.99, "100000000000000"},
                 {99999999999999.9, "99999999999999.9"}};
    for (const Case& c : cases)
        EXPECT_EQ(yz::GeneralNumber(c.value), QString::fromLatin1(c.text)) << c.text;
}

// Under a locale with a decimal comma, "12,5" still stops at the comma and gives 12, and output
// keeps ".".
TEST(Numbers, TheUsersDecimalCommaChangesNoNumber) {
    yz::testing::DecimalCommaLocale german;
    // kMissing is the message shown when the comma locale cannot be switched on.
    ASSERT_TRUE(german.active()) << german.kMissing;
    EXPECT_DOUBLE_EQ(yz::LeadingNumber(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(yz::LeadingNumber(QStringLiteral("12,5")), 12);
    EXPECT_EQ(yz::GeneralNumber(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(yz::GeneralNumber(1.5e-7), QStringLiteral("0.00000015"));
    EXPECT_EQ(yz::FixedNumber(2.445, 2), QStringLiteral("2.45"));
    EXPECT_EQ(yz::FixedNumber(1234.5, 3), QStringLiteral("1234.500"));
}
