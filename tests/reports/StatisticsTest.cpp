// Per-drug purchase and sales totals, the workload figure and the sales list's query.
#include "reports/Statistics.h"

#include "support/StockDatabaseTest.h"
#include "support/QStringPrint.h"

#include <vector>

namespace yz::testing {
namespace {

using reports::StatsKind;

// The July 2019 range used by most tests. Both ends count, so a line dated 2019-07-31 is inside
// it.
const QDate kJuly1(2019, 7, 1);
const QDate kJuly31(2019, 7, 31);

// Gathers one field of every result row, the 合计 row included, through a pointer to member. A whole
// column can then be compared in one EXPECT, in row order.
QStringList Column(const reports::StatsResult& r, QString reports::StatsRow::*field) {
    QStringList out;
    for (const auto& row : r.rows)
        out << row.*field;
    return out;
}

// 2019-07-06 to 2019-08-07 is 32 days and allowed in either argument order. Starting a day earlier
// (07-05) makes 33 days and is refused, as is a span of decades. An invalid QDate at either end is
// refused.
TEST(StatsRange, ThirtyTwoDaysInEitherOrder) {
    const QDate a(2019, 7, 6);
    EXPECT_TRUE(reports::StatsRangeAllowed(a, QDate(2019, 8, 7)));
    EXPECT_TRUE(reports::StatsRangeAllowed(QDate(2019, 8, 7), a));
    EXPECT_FALSE(reports::StatsRangeAllowed(QDate(2019, 7, 5), QDate(2019, 8, 7)));
    EXPECT_FALSE(reports::StatsRangeAllowed(QDate(2019, 8, 7), QDate(2019, 7, 5)));
    EXPECT_FALSE(reports::StatsRangeAllowed(QDate(1990, 1, 1), QDate(2019, 8, 7)));
    EXPECT_FALSE(reports::StatsRangeAllowed(QDate(), a));
}

// With no lines in the range the result is only the 合计 row: empty quantity and unit, amount
// "0.00". StatsCellText turns that zero amount into an empty cell for display.
TEST_F(StockDatabaseTest, NoLinesGiveTheTotalRowAlone) {
    for (StatsKind kind : {StatsKind::Sales, StatsKind::Purchases}) {
        const auto r = reports::ComputeStats(kind, QStringLiteral("中药"), kJuly1, kJuly31);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.rows[0].name, QStringLiteral("合计"));
        EXPECT_EQ(r.rows[0].quantity, QString());
        EXPECT_EQ(r.rows[0].unit, QString());
        EXPECT_EQ(r.rows[0].amount, QStringLiteral("0.00"));
        EXPECT_EQ(reports::StatsCellText(r.rows[0].amount), QString());
    }
}

// Trace: 当归 1000 g plus 500 G is 1500 g, shown as 1.500 kg; its amount is 12.5+3=15.50 and its
// profit 2.5+1=3.50. 黄芪 is 10+2.5=12.5 box units. The "abc" quantity and empty amount add nothing,
// and the 白术 lines outside July are dropped.
TEST_F(StockDatabaseTest, SalesSumsPerDrugInTheOrderWritten) {
    AddSale("2019-07-02", "当归", "1000", "g", "12.5", "2.5");
    AddSale("2019-07-03", "川芎", "10", "克", "1.004", "0");
    AddSale("2019-07-04", "当归", "500", "G", "3", "1");  // the first line's unit counts
    AddSale("2019-07-05", "黄芪", "10", "盒", "1.004", "0");
    AddSale("2019-07-05", "黄芪", "2.5", "盒", "0", "0");
    AddSale("2019-07-05", "黄芪", "abc", "盒", "", "");
    AddSale("2019-06-30", "白术", "1", "g", "9", "9");    // before the range
    AddSale("2019-08-01", "白术", "1", "g", "9", "9");    // after it
    AddSale("2019-07-31", "甘草", "0", "g", "0", "0");    // the last day belongs to the range
    // Blanks around the category are ignored: " 中药 " finds the same lines as "中药".
    const auto r = reports::ComputeStats(StatsKind::Sales, QStringLiteral(" 中药 "), kJuly1, kJuly31);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(Column(r, &reports::StatsRow::name),
              (QStringList{"当归", "川芎", "黄芪", "甘草", "合计"}));
    // 甘草's 0 g still becomes 0.000 kg. Units other than g and kg keep the summed number as written
    // (10, 12.5). The 合计 row has no quantity.
    EXPECT_EQ(Column(r, &reports::StatsRow::quantity), (QStringList{"1.500", "10", "12.5", "0.000", ""}));
    EXPECT_EQ(Column(r, &reports::StatsRow::unit), (QStringList{"kg", "克", "盒", "kg", ""}));
    // 1.004 twice shows 1.00 each and adds up to 2.00 in the total (not 2.01).
    EXPECT_EQ(Column(r, &reports::StatsRow::amount), (QStringList{"15.50", "1.00", "1.00", "0.00", "17.50"}));
    EXPECT_EQ(Column(r, &reports::StatsRow::profit), (QStringList{"3.50", "0.00", "0.00", "0.00", "3.50"}));
}

// For sales the category is matched as a pattern: "中药" without a wildcard misses "中药颗粒", while "%"
// finds both. For purchases it is compared exactly, so "%" and a string containing a quote and SQL
// text find no line at all and leave only 合计.
TEST_F(StockDatabaseTest, CategoryIsAPatternForSalesAndExactForPurchases) {
    AddSale("2019-07-02", "当归", "1", "g", "1", "0", "中药");
    AddSale("2019-07-02", "当归颗粒", "1", "袋", "2", "0", "中药颗粒");
    AddPurchase("2019-07-02", "当归", "1", "g", "1", "中药");
    AddPurchase("2019-07-02", "当归颗粒", "1", "袋", "2", "中药颗粒");
    auto names = [](StatsKind kind, const char* category) {
        return Column(reports::ComputeStats(kind, QString::fromUtf8(category), kJuly1, kJuly31),
                      &reports::StatsRow::name);
    };
    EXPECT_EQ(names(StatsKind::Sales, "中药"), (QStringList{"当归", "合计"}));
    EXPECT_EQ(names(StatsKind::Sales, "%"), (QStringList{"当归", "当归颗粒", "合计"}));
    EXPECT_EQ(names(StatsKind::Purchases, "中药颗粒"), (QStringList{"当归颗粒", "合计"}));
    EXPECT_EQ(names(StatsKind::Purchases, "%"), (QStringList{"合计"}));
    EXPECT_EQ(names(StatsKind::Purchases, "中药' OR 1=1 --"), (QStringList{"合计"}));
}

// Rows come in Chinese order (白术, 当归, 黄芪), not in the order the lines were added. The two 白术 units
// give two rows, the kg one first because its line came first. Purchase rows, the total included,
// have no profit.
TEST_F(StockDatabaseTest, PurchasesAreListedInChineseOrder) {
    AddPurchase("2019-07-02", "黄芪", "2", "g", "4");
    AddPurchase("2019-07-02", "白术", "1", "g", "2");
    AddPurchase("2019-07-03", "当归", "1500", "g", "30");
    AddPurchase("2019-07-04", "白术", "3", "袋", "6");
    const auto r = reports::ComputeStats(StatsKind::Purchases, QStringLiteral("中药"), kJuly1, kJuly31);
    EXPECT_EQ(Column(r, &reports::StatsRow::name), (QStringList{"白术", "白术", "当归", "黄芪", "合计"}));
    EXPECT_EQ(Column(r, &reports::StatsRow::quantity), (QStringList{"0.001", "3", "1.500", "0.002", ""}));
    EXPECT_EQ(Column(r, &reports::StatsRow::unit), (QStringList{"kg", "袋", "kg", "kg", ""}));
    EXPECT_EQ(Column(r, &reports::StatsRow::amount), (QStringList{"2.00", "6.00", "30.00", "4.00", "42.00"}));
    EXPECT_EQ(Column(r, &reports::StatsRow::profit), (QStringList{"", "", "", "", ""}));
}

// Lines of different units are never added together: a drug has a row per unit, its rows together where
// its first line puts the drug, the units in the order their first lines came; the total adds every row.
TEST_F(StockDatabaseTest, ADrugOfTwoUnitsHasARowPerUnit) {
    AddSale("2019-07-02", "党参", "7", "袋", "14", "2", "中药颗粒");
    AddSale("2019-07-02", "黄芪", "10", "g", "1", "0.5", "中药");
    AddSale("2019-07-03", "党参", "70", "g", "7", "1", "中药");
    AddSale("2019-07-04", "党参", "3", "袋", "6", "1", "中药颗粒");
    AddSale("2019-07-04", "党参", "30", "G", "3", "0", "中药"); // the same unit whatever its letter case
    const auto sold = reports::ComputeStats(StatsKind::Sales, QStringLiteral("中%"), kJuly1, kJuly31);
    ASSERT_TRUE(sold.ok) << sold.error.toStdString();
    EXPECT_EQ(Column(sold, &reports::StatsRow::name), (QStringList{"党参", "党参", "黄芪", "合计"}));
    EXPECT_EQ(Column(sold, &reports::StatsRow::quantity), (QStringList{"10", "0.100", "0.010", ""}));
    EXPECT_EQ(Column(sold, &reports::StatsRow::unit), (QStringList{"袋", "kg", "kg", ""}));
    EXPECT_EQ(Column(sold, &reports::StatsRow::amount), (QStringList{"20.00", "10.00", "1.00", "31.00"}));
    EXPECT_EQ(Column(sold, &reports::StatsRow::profit), (QStringList{"3.00", "1.00", "0.50", "4.50"}));

    // An exact category, for purchases as for sales.
    AddPurchase("2019-07-02", "党参", "500", "g", "40");
    // Purchases added without a category are still found under "中药". The 500 g and 50 袋 lines stay
    // apart: 0.500 kg and 50.
    AddPurchase("2019-07-03", "党参", "50", "袋", "100");
    const auto bought = reports::ComputeStats(StatsKind::Purchases, QStringLiteral("中药"), kJuly1, kJuly31);
    ASSERT_TRUE(bought.ok) << bought.error.toStdString();
    EXPECT_EQ(Column(bought, &reports::StatsRow::name), (QStringList{"党参", "党参", "合计"}));
    EXPECT_EQ(Column(bought, &reports::StatsRow::quantity), (QStringList{"0.500", "50", ""}));
    EXPECT_EQ(Column(bought, &reports::StatsRow::unit), (QStringList{"kg", "袋", ""}));
    EXPECT_EQ(Column(bought, &reports::StatsRow::amount), (QStringList{"40.00", "100.00", "140.00"}));
}

// Units compare without blanks at either end and without letter case, and a drug's lines in g and in kg
// add into one row in kg, whichever comes first; a drug in one unit written one way shows as it always
// did, and other units keep rows of their own. Each case is run for purchases and for sales alike.
TEST_F(StockDatabaseTest, GramsAndKilogramsMakeOneRowWhateverTheirCaseOrBlanks) {
    // One line of a case: its quantity, unit and amount as the text stored for both a sale and a
    // purchase.
    struct Line {
        const char* quantity;
        const char* unit;
        const char* amount;
    };
    // Each expected row is name, quantity, unit and amount joined by single blanks. The 合计 row has
    // empty quantity and unit, hence "合计" followed by three blanks. Lines all in "G" stay "1500
    // G", while lines in "g", even a single one, show in kg with three decimals.
    const struct {
        std::vector<Line> lines;
        QStringList rows; // name, quantity, unit and amount of each row, the total row last
    } cases[] = {
        {{{"500", "g", "40"}, {"2", "kg", "100"}}, {"党参 2.500 kg 140.00", "合计   140.00"}},
        {{{"2", "kg", "100"}, {"500", "g", "40"}}, {"党参 2.500 kg 140.00", "合计   140.00"}},
        {{{"500", "G", "10"}, {"1000", "g", "20"}}, {"党参 1.500 kg 30.00", "合计   30.00"}},
        {{{"1000", "g", "20"}, {"500", "G", "10"}}, {"党参 1.500 kg 30.00", "合计   30.00"}},
        {{{"500", "g ", "5"}, {"500", "g", "5"}}, {"党参 1.000 kg 10.00", "合计   10.00"}},
        {{{"70", "g", "7"}, {"1", "KG", "100"}, {"30", " g", "3"}},
         {"党参 1.100 kg 110.00", "合计   110.00"}},
        {{{"0.5", " Kg", "1"}, {"1", "kg", "2"}}, {"党参 1.500 kg 3.00", "合计   3.00"}},
        // One unit written one way: as it always was.
        {{{"1000", "G", "20"}, {"500", "G", "10"}}, {"党参 1500 G 30.00", "合计   30.00"}},
        {{{"1.5", "kg", "20"}, {"0.25", "kg", "10"}}, {"党参 1.75 kg 30.00", "合计   30.00"}},
        {{{"500", "g", "20"}}, {"党参 0.500 kg 20.00", "合计   20.00"}},
        {{{"500", "g ", "5"}, {"300", "g ", "5"}}, {"党参 0.800 kg 10.00", "合计   10.00"}},
        // Other units are rows of their own, spelt with or without blanks and in any case.
        {{{"7", "袋", "14"}, {"70", "g", "7"}, {"3", "袋 ", "6"}, {"10", "克", "1"}, {"1", "kg", "100"}},
         {"党参 10 袋 20.00", "党参 1.070 kg 107.00", "党参 10 克 1.00", "合计   128.00"}},
        {{{"2", "Box", "4"}, {"3", "box ", "6"}}, {"党参 5 Box 10.00", "合计   10.00"}},
    };
    // Both tables are emptied before each case so the previous case's lines do not add into this
    // one.
    for (const auto& c : cases) {
        ASSERT_EQ(data::Exec(data::Db::Stock, QStringLiteral("DELETE FROM [销售管理]")),
                  data::WriteResult::Stored);
        ASSERT_EQ(data::Exec(data::Db::Stock, QStringLiteral("DELETE FROM [进货管理]")),
                  data::WriteResult::Stored);
        for (const Line& l : c.lines) {
            // Storing the amount as the profit lets the sales loop check each row's profit against
            // its amount, the total included.
            AddSale("2019-07-02", "党参", l.quantity, l.unit, l.amount, l.amount); // the profit as the amount
            AddPurchase("2019-07-02", "党参", l.quantity, l.unit, l.amount);
        }
        // The same lines must give the same rows whether counted as purchases or as sales.
        for (StatsKind kind : {StatsKind::Purchases, StatsKind::Sales}) {
            const auto r = reports::ComputeStats(kind, QStringLiteral("中药"), kJuly1, kJuly31);
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            QStringList rows;
            for (const auto& row : r.rows) {
                rows << QStringList{row.name, row.quantity, row.unit, row.amount}.join(u' ');
                if (kind == StatsKind::Sales) {
                    EXPECT_EQ(row.profit, row.amount) << row.name.toStdString();
                }
            }
            // The failure message names the kind and the first line's unit, so the failing case
            // can be found in the table.
            EXPECT_EQ(rows, c.rows) << (kind == StatsKind::Sales ? "sales " : "purchases ")
                                    << c.lines[0].unit;
        }
    }
}

// Sums in exact decimals: no 0.0999999999999996, no 5.41 for 5.415, and a figure a double cannot hold
// shown whole, never as 0.
TEST_F(StockDatabaseTest, SumsAreExactDecimals) {
    // Quantities 10.1-10 give exactly 0.1. Amounts 2586.925-2647 give -60.075, which rounds to
    // -60.08. The second drug's quantity is 1000.1-1000=0.1, and its 0 and empty amounts make
    // 0.00. The 盒 quantities keep their own digits.
    AddPurchase("2019-07-02", "阿莫西林胶囊", "10.1", "盒", "2586.925", "西成药");
    AddPurchase("2019-07-03", "阿莫西林胶囊", "-10", "盒", "-2647", "西成药");
    AddPurchase("2019-07-02", "布洛芬缓释胶囊", "1000.1", "盒", "0", "西成药");
    AddPurchase("2019-07-03", "布洛芬缓释胶囊", "-1000", "盒", "", "西成药");
    const auto p = reports::ComputeStats(StatsKind::Purchases, QStringLiteral("西成药"), kJuly1, kJuly31);
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    EXPECT_EQ(Column(p, &reports::StatsRow::quantity), (QStringList{"0.1", "0.1", ""}));
    EXPECT_EQ(Column(p, &reports::StatsRow::amount), (QStringList{"-60.08", "0.00", "-60.08"}));

    // "2" followed by 308 zeros: the sum of the two 1e308 amounts, which is above the largest
    // double and must still come out whole, for the drug row and for 合计.
    const QString e308 = QStringLiteral("2") + QString(308, u'0') + QStringLiteral(".00");
    AddPurchase("2019-07-02", "黄芪颗粒", "1", "袋", "1e308", "中药颗粒");
    AddPurchase("2019-07-03", "黄芪颗粒", "1", "袋", "1e308", "中药颗粒");
    EXPECT_EQ(Column(reports::ComputeStats(StatsKind::Purchases, QStringLiteral("中药颗粒"), kJuly1, kJuly31),
                     &reports::StatsRow::amount),
              (QStringList{e308, e308}));

    // One followed by 400 zeros: 1e400 plus 0, a value a double cannot hold at all.
    const QString e400 = QStringLiteral("1") + QString(400, u'0') + QStringLiteral(".00");
    AddSale("2019-07-02", "当归", "1", "g", "1e400", "168.011");
    AddSale("2019-07-03", "当归", "1", "g", "0", "-162.596");
    const auto sold = reports::ComputeStats(StatsKind::Sales, QStringLiteral("中药"), kJuly1, kJuly31);
    ASSERT_TRUE(sold.ok) << sold.error.toStdString();
    // The profit 168.011-162.596 is exactly 5.415, which rounds to 5.42 on both the drug row and
    // the total.
    EXPECT_EQ(Column(sold, &reports::StatsRow::profit), (QStringList{"5.42", "5.42"}));
    EXPECT_EQ(Column(sold, &reports::StatsRow::amount), (QStringList{e400, e400}));

    // Beyond what can be held exactly: refused, with the drug named.
    AddSale("2019-07-04", "川芎", "1", "g", "1e1000", "0");
    // With 1e1000 added, the whole computation fails: ok is false, tooLarge is set, and the error
    // text names the drug whose sum could not be held.
    const auto refused = reports::ComputeStats(StatsKind::Sales, QStringLiteral("中药"), kJuly1, kJuly31);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.tooLarge);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("川芎"))) << refused.error.toStdString();
}

// Each archive row sets 序号 as its key, the field "0" to a patient name, "5" to the day and "16" to
// the total.
TEST_F(StockDatabaseTest, WorkloadCountsEveryPrescriptionOfTheRange) {
    auto add = [](const char* key, const char* day, const char* total) {
        PutMainRow(QStringLiteral("档案"), {{QStringLiteral("序号"), QString::fromUtf8(key)},
                                             {QStringLiteral("0"), QStringLiteral("张三")},
                                             {QStringLiteral("5"), QString::fromUtf8(day)},
                                             {QStringLiteral("16"), QString::fromUtf8(total)}});
    };
    // July has prescriptions 1 to 3. Their totals are 35.00, an empty one counting 0, and
    // "120.50元", read as 120.50, making 155.50. Prescription 4 is in August and not counted.
    add("1", "2019-07-01", "35.00");
    add("2", "2019-07-02", "");
    add("3", "2019-07-31", "120.50元");
    add("4", "2019-08-01", "99");
    const auto w = reports::ComputeWorkload(kJuly1, kJuly31);
    EXPECT_EQ(reports::WorkloadLine(w), QStringLiteral("门诊处方数：3张，业务额(￥)：155.50"));
    // A range without prescriptions gives "无统计数字". A single prescription with an empty total gives
    // 1张 and 0.00 instead.
    EXPECT_EQ(reports::WorkloadLine(reports::ComputeWorkload(QDate(2020, 1, 1), QDate(2020, 1, 1))),
              QStringLiteral("无统计数字"));
    add("5", "2020-01-01", "");
    EXPECT_EQ(reports::WorkloadLine(reports::ComputeWorkload(QDate(2020, 1, 1), QDate(2020, 1, 1))),
              QStringLiteral("门诊处方数：1张，业务额(￥)：0.00"));
}

// The extra AddSale arguments are category, prescription number, patient and doctor. A packed line
// holds date, name, quantity, unit, two empty fields, amount, profit, patient and doctor, each
// followed by "€". 川芎 (number 1) therefore comes before 当归 (number 2).
TEST_F(StockDatabaseTest, SalesListFilters) {
    AddSale("2019-07-02", "当归", "10", "g", "1.5", "12.5", "中药", "2", "张三", "李医师");
    AddSale("2019-07-02", "川芎", "10", "g", "1", "", "中药", "1", "王五", "");
    AddSale("2019-07-03", "当归颗粒", "1", "袋", "2", "0", "中药颗粒", "3", "张三", "李医师");
    AddSale("2019-07-03", "生姜(片)", "1", "g", "2", "0", "中药", "3", "张三", "李医师");
    auto count = [](reports::SalesFilter f) { return reports::QuerySalesLines(f).packed.size(); };
    // The start, end, name, patient, doctor and category filters. With only the category "中药", the
    // three 中药 lines are listed and 当归颗粒 is left out.
    reports::SalesFilter f{kJuly1, kJuly31, {}, {}, {}, QStringLiteral("中药")};
    const auto all = reports::QuerySalesLines(f);
    ASSERT_EQ(all.status, data::CappedRows::Status::Listed);
    // In the order of the prescription number; every field followed by "€".
    EXPECT_EQ(all.packed.value(0), QStringLiteral("2019-07-02€川芎€10€g€€€1€€王五€€"));
    EXPECT_EQ(all.packed.value(1), QStringLiteral("2019-07-02€当归€10€g€€€1.5€12.5€张三€李医师€"));
    EXPECT_EQ(all.packed.size(), 3);
    struct Case { const char* name; const char* patient; const char* doctor; const char* category; int n; };
    // Name, patient and doctor match anywhere in their field. "当归_" takes "_" as one character and
    // so finds only 当归颗粒. An empty category finds nothing. A lone quote finds nothing. "(片)"
    // matches literally.
    const Case cases[] = {
        {"当归", "", "", "%", 2},     {"", "张", "", "中药", 2},  {"", "", "李", "中药", 2},
        {"%", "", "", "中药", 3},     {"当归_", "", "", "%", 1},   {"", "", "", "", 0},
        {"'", "", "", "中药", 0},      {"(片)", "", "", "中药", 1}, {"", "", "", "中药颗粒", 1},
    };
    for (const Case& c : cases) {
        reports::SalesFilter g{kJuly1, kJuly31, QString::fromUtf8(c.name), QString::fromUtf8(c.patient),
                               QString::fromUtf8(c.doctor), QString::fromUtf8(c.category)};
        EXPECT_EQ(count(g), c.n) << c.name << "|" << c.patient << "|" << c.doctor << "|" << c.category;
    }
    // Narrowing to 2019-07-03 leaves only 生姜(片), since that day's other line is in 中药颗粒.
    f.start = f.end = QDate(2019, 7, 3);
    EXPECT_EQ(count(f), 1);
}

// Eleven 中药 lines. With a limit of 11 all are listed; with a limit of 10 the status is TooMany and
// no rows come back, never a cut-off list.
TEST_F(StockDatabaseTest, ListsOfMoreThanTheLimitAreRefused) {
    QList<QVariantList> rows;
    for (int i = 0; i < 11; ++i)
        rows.append({QString::number(i), QStringLiteral("当归"), QStringLiteral("中药"), QStringLiteral("2019-07-02")});
    ASSERT_EQ(data::InsertRows(data::Db::Stock, QStringLiteral("销售管理"),
                               {QStringLiteral("ID号"), QStringLiteral("名称"), QStringLiteral("分类"),
                                QStringLiteral("日期")},
                               rows),
              data::WriteResult::Stored);
    const QString from = QStringLiteral("[销售管理] WHERE [分类] = ?");
    auto status = [&](int limit) {
        return data::SelectCapped(data::Db::Stock, QStringLiteral("[ID号]"), from, QStringLiteral("rowid"),
                                  {QStringLiteral("中药")}, limit);
    };
    EXPECT_EQ(status(11).status, data::CappedRows::Status::Listed);
    EXPECT_EQ(status(11).rows.size(), 11);
    EXPECT_EQ(status(10).status, data::CappedRows::Status::TooMany);
    EXPECT_TRUE(status(10).rows.isEmpty());
}

// All four indexes are dropped and the files closed. The next Select reopens the file, and each
// plan must name its index, so the indexes have to be created again on opening.
TEST_F(StockDatabaseTest, EarlierFilesGetTheCategoryAndDateIndexes) {
    for (const char* index : {"销售管理_分类_日期", "进货管理_分类_日期", "销售管理_日期", "进货管理_日期"})
        ASSERT_EQ(data::Exec(data::Db::Stock, QStringLiteral("DROP INDEX [%1]").arg(QString::fromUtf8(index))),
                  data::WriteResult::Stored);
    data::CloseAll();
    const struct {
        const char* query;
        const char* category;
        const char* index;
    } cases[] = {
        {"SELECT [名称] FROM [销售管理] WHERE [分类] = ? AND [日期] BETWEEN ? AND ? ORDER BY rowid", "中药",
         "销售管理_分类_日期"},
        {"SELECT [品名] FROM [进货管理] WHERE [分类] = ? AND [日期] BETWEEN ? AND ?", "中药", "进货管理_分类_日期"},
        // A category with wildcards ("%" counts every category) finds its lines by their dates.
        {"SELECT [名称] FROM [销售管理] WHERE [分类] LIKE ? AND [日期] BETWEEN ? AND ? ORDER BY rowid", "%",
         "销售管理_日期"},
    };
    for (const auto& c : cases) {
        // Binds the category and both range ends in the order the placeholders appear.
        const QVariantList binds{QString::fromUtf8(c.category), QStringLiteral("2019-07-01"), QStringLiteral("2019-07-31")};
        const data::Rows plan =
            data::Select(data::Db::Stock, QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(c.query), binds);
        ASSERT_TRUE(plan.ok);
        QString details;
        // Joins every plan row's detail text, so the index name can be found whichever step uses
        // it.
        for (qsizetype i = 0; i < plan.size(); ++i)
            details += plan.text(i, QStringLiteral("detail")) + u'\n';
        EXPECT_TRUE(details.contains(QString::fromUtf8(c.index))) << details.toStdString();
    }
}

} // namespace
} // namespace yz::testing
