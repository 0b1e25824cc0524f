// Exact decimal sums of stored number texts.
#include "text/Decimal.h"

#include "text/Numbers.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

using yz::Decimal;

// sign 1 adds and -1 subtracts. A refused result, an empty optional, becomes a fixed marker
// string, so refusals compare like any other sum.
std::string Sum(const char* a, const char* b, int sign) {
    const std::optional<QString> s = yz::ExactSumText(QString::fromUtf8(a), QString::fromUtf8(b), sign);
    return s ? s->toStdString() : "<cannot be held>";
}

// Texts are read by their leading number: "5袋" reads 5 and "abc" 0. " -1.5e2x" reads -150 and "1
// 2" reads 12, giving -138. Results are written to 15 significant digits, so 0.1234567890123456
// becomes 0.123456789012346.
TEST(Decimal, SumsAreExactAndWrittenAsPlainNumberText) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
        const char* sum;
    } cases[] = {
        {"-96.7", "100.3", 1, "3.6"},             // 3.59999999999999 in binary
        {"4817", "4796.456", -1, "20.544"},       // 20.5439999999999 in binary
        {"168.011", "-162.596", 1, "5.415"},      // 5.41499999999999 in binary
        {"0.1", "0.2", 1, "0.3"},
        {"100", "2.5", -1, "97.5"},
        {"10", "12", -1, "-2"},
        {"12.50", "", 1, "12.5"},
        {"", "", 1, "0"},
        {"5袋", "abc", -1, "5"},
        {" -1.5e2x", "1 2", 1, "-138"},
        {"+4 块", ".5", 1, "4.5"},
        {"7e", "1.2.3", 1, "8.2"},
        {"0.00000015", "0", 1, "0.00000015"},
        {"1e17", "1.5", 1, "100000000000000000"}, // 15 significant digits, no exponent
        {"0.1234567890123456", "0", 1, "0.123456789012346"},
        {"999999999999999.5", "0", 1, "1000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sum(c.a, c.b, c.sign), c.sum) << c.a << (c.sign < 0 ? " - " : " + ") << c.b;
    // Figures a double cannot hold are kept whole; what needs more than 37 digits or reaches 10^1000 is
    // refused.
    EXPECT_EQ(Sum("1e308", "1e308", 1), "2" + std::string(308, '0'));
    EXPECT_EQ(Sum("1e999", "0", 1), "1" + std::string(999, '0'));
    // 1e36 + 1 has exactly 37 digits, so it is accepted, and writing it to 15 significant digits
    // drops the final 1.
    EXPECT_EQ(Sum("1e36", "1", 1), "1" + std::string(36, '0')); // 37 digits, written to 15
    EXPECT_EQ(Sum("1e37", "1", 1), "<cannot be held>");
    EXPECT_EQ(Sum("1e400", "10", -1), "<cannot be held>");
    // The 38-digit text ending in 8 is refused; the one ending in 0 needs only 37 digits and
    // rounds at the 15th, 123456789012345|6 becoming ...346.
    EXPECT_EQ(Sum("12345678901234567890123456789012345678", "0", 1), "<cannot be held>");
    EXPECT_EQ(Sum("12345678901234567890123456789012345670", "0", 1), "12345678901234600000000000000000000000");
    EXPECT_EQ(Sum("1e1000", "0", 1), "<cannot be held>");
    // Each term is below 10^1000, but their sum 1e1000 reaches it and is refused.
    EXPECT_EQ(Sum("9e999", "1e999", 1), "<cannot be held>");
    // Exponents far past the int range do not wrap: the huge positive one is refused and the huge
    // negative one leaves the sum at 1.
    EXPECT_EQ(Sum("1e99999999999", "1", 1), "<cannot be held>");
    EXPECT_EQ(Sum("1e-99999999999", "1", 1), "1");
}

// Rounding works on the decimal digits themselves, so 2.445 gives 2.45 and 9.995 carries to 10.00.
// -0.004 rounds to zero and is written without a minus sign.
TEST(Decimal, FixedTextRoundsHalfAwayFromZero) {
    struct Case {
        const char* text;
        int decimals;
        const char* fixed;
    } cases[] = {{"2.445", 2, "2.45"},   {"-2.445", 2, "-2.45"}, {"5.415", 2, "5.42"},   {"-60.075", 2, "-60.08"},
                 {"-0.004", 2, "0.00"},  {"9.995", 2, "10.00"},  {"12", 3, "12.000"},   {"0.0005", 3, "0.001"},
                 {"1234.5", 0, "1235"},  {"", 2, "0.00"},        {"1e20", 2, "100000000000000000000.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(Decimal::Read(QString::fromUtf8(c.text))->FixedText(c.decimals).toStdString(), c.fixed) << c.text;
    // Scaled(-3) moves the point three places left, so 1500 becomes 1.5, and FixedText(3) pads it
    // to "1.500".
    EXPECT_EQ(Decimal::Read(QStringLiteral("1500"))->Scaled(-3)->FixedText(3), QStringLiteral("1.500"));
}

// Sums far apart in size keep the digits the text shows.
TEST(Decimal, LongSumsStayExact) {
    std::optional<Decimal> sum = Decimal();
    // 50000 steps of 0.001 and 50000 of -0.002 net exactly -50; any drift would show in the
    // trailing digits.
    for (int i = 0; i < 100000; ++i)
        sum = sum->Plus(*Decimal::Read(i % 2 ? QStringLiteral("0.001") : QStringLiteral("-0.002")));
    EXPECT_EQ(sum->GeneralText(), QStringLiteral("-50"));
    // 1e30 + 0.001 spans 34 significant digits, inside the 37-digit bound, so taking 1e30 away
    // again leaves exactly 0.001.
    sum = Decimal::Read(QStringLiteral("1e30"))->Plus(*Decimal::Read(QStringLiteral("0.001")));
    EXPECT_EQ(sum->Minus(*Decimal::Read(QStringLiteral("1e30")))->GeneralText(), QStringLiteral("0.001"));
}

// For the texts a double holds to 15 digits, the exact reading writes what the binary one does.
TEST(Decimal, AgreesWithGeneralNumberOnShortNumbers) {
    // The fixed seed gives the same 20000 texts on every run, so a failure repeats.
    QRandomGenerator random(20190702);
    for (int i = 0; i < 20000; ++i) {
        // Each text is 1 to 15 leading digits of a number below 2^50, with a point at a random
        // place or none (point == digits) and a minus sign half the time.
        const int digits = 1 + int(random.bounded(15));
        QString text = QString::number(random.bounded(quint64(1) << 50)).left(digits);
        const int point = int(random.bounded(digits + 1));
        if (point < digits)
            text.insert(point, u'.');
        if (random.bounded(2))
            text.prepend(u'-');
        EXPECT_EQ(Decimal::Read(text)->GeneralText(), yz::GeneralNumber(yz::LeadingNumber(text))) << text.toStdString();
    }
}

} // namespace
