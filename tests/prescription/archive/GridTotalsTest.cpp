// Amounts and money totals of the item grid, computed from the cell texts.
#include "prescription/archive/GridTotals.h"

#include "prescription/sheet/HeaderRules.h"
#include "text/HerbLayout.h"
#include "support/DecimalCommaLocale.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <ostream>

namespace yz {
namespace {

struct TotalsCase {
    const char* what;
    QList<GridRowInput> rows;
    QStringList amounts; // of the rows given
    QString drugFee, otherFee, total;
};

// Each row of the table traces the arithmetic. In "quantity times price", 7 × 0.35 = 2.45: the
// amount is shown with three decimals as "2.450" and the fees with two as "2.45". In "total from
// the unrounded sums", each fee shows 1.00, but the total is 1.004 + 1.004 = 2.008, which rounds
// to 2.01.
TEST(GridTotalsTest, CasesOfTheTotalsTable) {
    const QString fee = QStringLiteral("收费项目");
    const QString herb = QStringLiteral("中药");
    const QList<TotalsCase> cases = {
        {"empty grid", {{}, {}, {}}, {"", "", ""}, "", "", ""},
        {"quantity times price", {{"7", "0.35", herb}}, {"2.450"}, "2.45", "", "2.45"},
        {"no price", {{"3", "", herb}}, {""}, "", "", ""},
        {"fee row into other fees",
         {{"1", "10", fee}, {"7", "0.35", herb}},
         {"10.000", "2.450"},
         "2.45",
         "10.00",
         "12.45"},
        {"a category with a trailing blank is a drug",
         {{"1", "10", fee + u' '}},
         {"10.000"},
         "10.00",
         "",
         "10.00"},
        {"not a number", {{"abc", "5", herb}, {"2", "1.5", herb}}, {"", "3.000"}, "3.00", "", "3.00"},
        {"leading numbers", {{"3斤", " 2 .5元", herb}}, {"7.500"}, "7.50", "", "7.50"},
        {"total from the unrounded sums",
         {{"1", "1.004", herb}, {"1", "1.004", fee}},
         {"1.004", "1.004"},
         "1.00",
         "1.00",
         "2.01"},
        {"halves round away from zero", {{"1", "2.4445", herb}}, {"2.445"}, "2.45", "", "2.45"},
        {"many halves add up exactly",
         {{"1", "0.005", herb}, {"1", "0.005", herb}, {"1", "0.005", herb}},
         {"0.005", "0.005", "0.005"},
         "0.02",
         "",
         "0.02"},
        {"amount rounding to zero", {{"1", "0.0004", herb}}, {""}, "", "", ""},
        {"negative price", {{"2", "-1.5", herb}}, {"-3.000"}, "-3.00", "", "-3.00"},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The amounts come back in the same order as the rows. A blank amount stands for a row
        // with no price, an unreadable number, or an amount that rounds to zero.
        const GridTotalsResult r = ComputeGridTotals(c.rows);
        EXPECT_EQ(r.amounts, c.amounts);
        EXPECT_EQ(r.drugFee, c.drugFee);
        EXPECT_EQ(r.otherFee, c.otherFee);
        EXPECT_EQ(r.total, c.total);
    }
}

// The first row's product overflows, so it gets no amount. The two rows that can be multiplied
// must still produce a drug fee and a total.
TEST(GridTotalsTest, HugeValuesDoNotBreakTheSums) {
    const GridTotalsResult r =
        ComputeGridTotals({{"1e300", "1e300", {}}, {"1e15", "1e15", {}}, {"1", "1", {}}});
    EXPECT_EQ(r.amounts[0], QString()); // the product overflows: no amount
    EXPECT_FALSE(r.drugFee.isEmpty());
    EXPECT_FALSE(r.total.isEmpty());
}

// A row of 1e15 is larger than the drug fee can hold. The test fixes the drug fee to one capped
// text and requires only that the total equal it.
TEST(GridTotalsTest, DrugFeeAndTotalAgreeAtAnySize) {
    const QString fee = QStringLiteral("收费项目");
    // Beyond what the drug fee's ten-thousandths hold: 合计 shows what 药费 shows.
    const GridTotalsResult beyond = ComputeGridTotals({{"1e15", "1", {}}});
    EXPECT_EQ(beyond.drugFee, QStringLiteral("922337203685477.58"));
    EXPECT_EQ(beyond.total, beyond.drugFee);
    // The largest amounts that can be typed, of both kinds: exact cents.
    const GridTotalsResult big =
        ComputeGridTotals({{"9999999999", "1", {}}, {"9999999999", "1", fee}, {"0.001", "1", fee}});
    EXPECT_EQ(big.drugFee, QStringLiteral("9999999999.00"));
    EXPECT_EQ(big.otherFee, QStringLiteral("9999999999.00"));
    EXPECT_EQ(big.total, QStringLiteral("19999999998.00"));
    // 0.005 + 0.005 gives an other fee of 0.01. The total is the unrounded 123456789.123 + 0.01 =
    // 123456789.133, which shows .13, while the drug fee alone shows .12.
    const GridTotalsResult halves =
        ComputeGridTotals({{"123456789.123", "1", {}}, {"0.005", "1", fee}, {"0.005", "1", fee}});
    EXPECT_EQ(halves.drugFee, QStringLiteral("123456789.12"));
    EXPECT_EQ(halves.otherFee, QStringLiteral("0.01"));
    EXPECT_EQ(halves.total, QStringLiteral("123456789.13"));
}

// Each case pins GridRowFits against a quantity and price. Blank or unreadable cells count as
// fitting. 1e10 × 1 fits, but 100000 × 100001 (just above 1e10) does not, and neither does a price
// of 1e309 with a trailing unit.
TEST(GridTotalsTest, RowsThatCanBeHeld) {
    const struct {
        const char *quantity, *price;
        bool fits;
    } cases[] = {
        {"24", "12.500", true},  {"9999", "9999.999", true}, {"", "", true},       {"abc", "5", true},
        {"-3", "2", true},       {"1e10", "1", true},        {"1e15", "1", false}, {"1e309", "1", false},
        {"1", "1e309元", false}, {"1e200", "1e200", false},  {"100000", "100001", false},
        {"1e-300", "1e-300", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridRowFits(QString::fromUtf8(c.quantity), QString::fromUtf8(c.price)), c.fits)
            << c.quantity << " × " << c.price;
}

// The grid, the fee sum and the herb summary read a number the same way, whatever the user's locale.
TEST(GridTotalsTest, EveryCallerReadsNumbersAlikeUnderADecimalCommaLocale) {
    // The lambda runs once under the default locale and once under a decimal-comma locale, and
    // must give the same results both times. "1 2" reads as 12 because the inner blank is skipped,
    // so the amounts are 3.5 × 2 = 7 and 12 × 1 = 12, for a total of 19.00. FeeSum reads "1 2" and
    // "0.5" as 12 + 0.5.
    const auto check = [] {
        const auto r =
            ComputeGridTotals({{QStringLiteral("3.5"), QStringLiteral("2"), QStringLiteral("中药")},
                               {QStringLiteral("1 2"), QStringLiteral("1"), FeeItemCategory}});
        EXPECT_EQ(r.amounts, (QStringList{QStringLiteral("7.000"), QStringLiteral("12.000")}));
        EXPECT_EQ(r.total, QStringLiteral("19.00"));
        EXPECT_EQ(FeeSum(QStringLiteral("1 2"), QStringLiteral("0.5")), QStringLiteral("12.50"));
        // The herb summary adds 12.5g and 10g to get 22.5g. The long weight keeps fifteen
        // significant digits and the rest become zeros.
        EXPECT_EQ(LayOutHerbs(QStringLiteral("黄芩12.5g当归10g"), 12).summary,
                  QStringLiteral("中药共 2 味  重量：22.5g"));
        EXPECT_EQ(ggm(QStringLiteral("黄芪123456789012345678g")), QStringLiteral("123456789012346000"));
    };
    check();
    // If the decimal-comma locale cannot be switched on, kMissing explains why and the second run
    // is skipped.
    testing::DecimalCommaLocale german;
    ASSERT_TRUE(german.active()) << german.kMissing;
    check();
}

} // namespace
} // namespace yz
