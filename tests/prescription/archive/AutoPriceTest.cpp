// Automatic pricing: reading the prescription text into priced rows, against a catalogue in memory.
#include "prescription/archive/AutoPrice.h"

#include "support/QStringPrint.h"

#include <QMap>
#include <gtest/gtest.h>

#include "support/TestTools.h"
#include <ostream>

namespace yz {
namespace {

using yz::testing::U;

// A catalogue in memory: (name, category) -> row; the look-ups are recorded.
class FakeCatalogue {
public:
    // Each category string is mapped to a key by Add, so 当归 is stored twice, as Herb at 0.2 and as
    // Granule at 0.9. The price a case expects for 当归 therefore shows which category the text was
    // read as.
    FakeCatalogue() {
        Add("当归", "中药", "0.2", "A1");
        Add("川芎", "中药", "0.5", "A2");
        Add("当归", "中药颗粒", "0.9", "K1");
        Add("黄芪颗粒", "中药颗粒", "1.5", "K2");
        Add("红参须颗粒剂型浓缩", "中药", "2", "B1");
        Add("诊查费", "收费项目", "10", "");
        Add("推拿", "收费项目", "30", "");
        Add("{甲}乙", "收费项目", "5", "");
        Add("阿莫西林胶囊", "西成药", "12.5", "C3");
        Add("维生素C片", "西成药", "3", "C4");
        // This row is inserted directly with priceNull set and an empty price. Pricing "白术9g"
        // therefore finds an item but must give no row.
        CatalogueItemPrice noPrice{U("白术"), U("g"), QString(), true, U("9"), U("中药"), U("A3"), QString()};
        rows_.insert({noPrice.name, PriceCategory::Herb}, noPrice);
    }

    CatalogueLookup Lookup() {
        return [this](const QString& name, PriceCategory category) -> std::optional<CatalogueItemPrice> {
            // Every name asked for is recorded, whatever the category. This lets
            // EmptyTextGivesAnEmptyGridAndTotals prove that an empty text asks for nothing.
            looked_ << name;
            // A FeeOrWestern look-up tries the Fee key first, then FeeOrWestern. A fee item such
            // as 推拿 is therefore found from a western line. Herb, Granule and Fee look-ups see
            // only their own key.
            if (category == PriceCategory::FeeOrWestern) {
                for (PriceCategory c : {PriceCategory::Fee, PriceCategory::FeeOrWestern})
                    if (rows_.contains({name, c}))
                        return rows_.value({name, c});
                return std::nullopt;
            }
            if (rows_.contains({name, category}))
                return rows_.value({name, category});
            return std::nullopt;
        };
    }
    const QStringList& Looked() const { return looked_; }

private:
    void Add(const char* name, const char* category, const char* price, const char* drawer) {
        const QString c = U(category);
        // Any category string other than the three named here falls to FeeOrWestern, as 西成药 does
        // for 阿莫西林胶囊 and 维生素C片.
        const PriceCategory key = c == U("中药")       ? PriceCategory::Herb
                                  : c == U("中药颗粒") ? PriceCategory::Granule
                                  : c == U("收费项目") ? PriceCategory::Fee
                                                       : PriceCategory::FeeOrWestern;
        // Every Add row has unit g, "100", its drawer and "0.1", and priceNull false. These are
        // the values the expected PricedRow in HerbalExampleTotalsAndRelaysTheBody carries after
        // name, quantity, price and amount.
        rows_.insert({U(name), key},
                     CatalogueItemPrice{U(name), U("g"), U(price), false, U("100"), c, U(drawer), U("0.1")});
    }

    // The key is the name together with the category, so the same name under two categories gives
    // two separate rows.
    QMap<std::pair<QString, PriceCategory>, CatalogueItemPrice> rows_;
    QStringList looked_;
};

// name, quantity, unit price, amount of a priced row
struct Priced {
    const char* name;
    const char* quantity;
    const char* price;
    const char* amount;
};

struct PricingCase {
    const char* what;
    bool herbal;
    const char* body;
    std::vector<Priced> rows;
};

// gtest uses this to print a case by its `what` text in failure output, instead of dumping raw
// bytes.
std::ostream& operator<<(std::ostream& os, const PricingCase& c) {
    return os << c.what;
}

class PricingTable : public ::testing::TestWithParam<PricingCase> {};

TEST_P(PricingTable, RowsFound) {
    const PricingCase& c = GetParam();
    FakeCatalogue catalogue;
    // The dose count "7" multiplies herb quantities. For example, 当归10g becomes 10 × 7 = 70, and
    // 70 × 0.2 gives 14.000.
    const PricingResult r = PriceItems({U(c.body), U("7"), c.herbal, 12}, catalogue.Lookup());
    // The count is asserted first, so the loop below never indexes past the rows that were
    // returned.
    ASSERT_EQ(r.rows.size(), qsizetype(c.rows.size()));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.rows[qsizetype(i)].name, U(c.rows[i].name));
        EXPECT_EQ(r.rows[qsizetype(i)].quantity, U(c.rows[i].quantity));
        EXPECT_EQ(r.rows[qsizetype(i)].price, U(c.rows[i].price));
        EXPECT_EQ(r.rows[qsizetype(i)].amount, U(c.rows[i].amount));
    }
}

INSTANTIATE_TEST_SUITE_P(
    AutoPrice, PricingTable,
    ::testing::Values(
        PricingCase{"empty text", true, "", {}},
        PricingCase{"herbs times doses",
                    true,
                    "当归10g 川芎6g",
                    {{"当归", "70", "0.2", "14.000"}, {"川芎", "42", "0.5", "21.000"}}},
        PricingCase{"granules when 袋 is among the first ten characters",
                    true,
                    "黄芪颗粒2袋 当归10g",
                    {{"黄芪颗粒", "14", "1.5", "21.000"}, {"当归", "70", "0.9", "63.000"}}},
        PricingCase{"herbs when the first 袋 stands further on",
                    true,
                    "红参须颗粒剂型浓缩10袋 当归10g",
                    {{"红参须颗粒剂型浓缩", "70", "2", "140.000"}, {"当归", "70", "0.2", "14.000"}}},
        PricingCase{"fee lines after the herbs, not times the doses; usage skipped",
                    true,
                    "当归10g\r\n3.诊查费 1\r\n用法：水煎服 推拿 1\r\n(2)推拿 2",
                    {{"当归", "70", "0.2", "14.000"},
                     {"诊查费", "1", "10", "10.000"},
                     {"推拿", "2", "30", "60.000"}}},
        PricingCase{"a herbal text without units is all fee lines",
                    true,
                    "诊查费 1",
                    {{"诊查费", "1", "10", "10.000"}}},
        PricingCase{"not found, no dose or no price: no row, the rest close up",
                    true,
                    "当归10g 茯神5g 川芎g 白术9g 川芎6g",
                    {{"当归", "70", "0.2", "14.000"}, {"川芎", "42", "0.5", "21.000"}}},
        PricingCase{"a blank between herb and dose", true, "当归 10g", {{"当归", "70", "0.2", "14.000"}}},
        PricingCase{"western: quantity after the last ×, numbering removed",
                    false,
                    "12、阿莫西林胶囊 0.25g*24粒*2盒\r\n阿莫西林胶囊 0.25g×24粒 2盒\r\n维生素C片 3瓶",
                    {{"阿莫西林胶囊", "2", "12.5", "25.000"},
                     {"阿莫西林胶囊", "24", "12.5", "300.000"},
                     {"维生素C片", "3", "3", "9.000"}}},
        PricingCase{"western: acupoint and usage lines skipped",
                    false,
                    "合谷穴 1\r\n用法：口服 维生素C片 1\r\n维生素C片 1",
                    {{"维生素C片", "1", "3", "3.000"}}},
        PricingCase{"numbering only at the front",
                    false,
                    "2 推拿 2 次\r\n11、推拿 1",
                    {{"推拿", "2", "30", "60.000"}, {"推拿", "1", "30", "30.000"}}},
        PricingCase{"no number: empty quantity and amount; no blank: no name",
                    false,
                    "维生素C片 若干\r\n维生素C片3",
                    {{"维生素C片", "", "3", ""}}},
        PricingCase{"a wrapped western line is one line, priced once",
                    false,
                    "阿莫西林胶囊 0.25g×24粒 2盒 每次两粒 一日三次 饭后温水送服 连服五日 忌食辛辣生冷油腻",
                    {{"阿莫西林胶囊", "24", "12.5", "300.000"}}},
        PricingCase{"stored braces: found from a western line, shown as brackets",
                    false,
                    "[甲]乙 1",
                    {{"[甲]乙", "1", "5", "5.000"}}},
        PricingCase{"no braces for the fee lines of a herbal sheet",
                    true,
                    "当归10g\r\n[甲]乙 1",
                    {{"当归", "70", "0.2", "14.000"}}}));

// AutoPrice works on the sheet in place. It clears the grid, fills rows in text order, and writes
// DrugFee and Total to two decimals: 14 + 21 = 35.00. It leaves OtherFee empty when there are no
// fee lines, and it rewrites the body.
TEST(AutoPrice, HerbalExampleTotalsAndRelaysTheBody) {
    FakeCatalogue catalogue;
    PrescriptionSheet sheet;
    sheet.body = U("当归10g 川芎6g");
    sheet.doseCount = U("7");
    sheet.herbalLayout = true;
    sheet.rows[70].name = U("旧行"); // the grid is emptied before it is filled
    sheet.rows[70].amount = U("1.000");

    // An empty returned string means nothing needs to be reported.
    EXPECT_EQ(AutoPrice(sheet, catalogue.Lookup()), QString());

    EXPECT_EQ(sheet.RowsInUse(), 2);
    EXPECT_EQ(sheet.rows[0], (PricedRow{U("当归"), U("70"), U("g"), U("0.2"), U("14.000"), U("100"),
                                        U("中药"), U("A1"), U("0.1")}));
    EXPECT_EQ(sheet.rows[1].amount, U("21.000"));
    // Row 70 is the grid's last row. The stale row placed there must be gone even though only two
    // rows are refilled.
    EXPECT_EQ(sheet.rows[70], PricedRow{});
    EXPECT_EQ(sheet.header[PrescriptionSheet::DrugFee], U("35.00"));
    EXPECT_EQ(sheet.header[PrescriptionSheet::OtherFee], QString());
    EXPECT_EQ(sheet.header[PrescriptionSheet::Total], U("35.00"));
    EXPECT_EQ(sheet.gridTotal, U("35.00"));
    EXPECT_TRUE(sheet.body.startsWith(U("当归10g     ")));
}

// The fee line's 10 goes to OtherFee, not DrugFee. The total is the sum of both: 14 + 10 = 24.00.
TEST(AutoPrice, FeeLinesCountAsOtherFees) {
    FakeCatalogue catalogue;
    PrescriptionSheet sheet;
    sheet.body = U("当归10g\r\n诊查费 1");
    sheet.doseCount = U("7");
    AutoPrice(sheet, catalogue.Lookup());
    EXPECT_EQ(sheet.header[PrescriptionSheet::DrugFee], U("14.00"));
    EXPECT_EQ(sheet.header[PrescriptionSheet::OtherFee], U("10.00"));
    EXPECT_EQ(sheet.header[PrescriptionSheet::Total], U("24.00"));
}

// With no text, the rows equal those of a default sheet and the stale Total is cleared. The
// catalogue is never consulted.
TEST(AutoPrice, EmptyTextGivesAnEmptyGridAndTotals) {
    FakeCatalogue catalogue;
    PrescriptionSheet sheet;
    sheet.rows[0].name = U("当归");
    sheet.header[PrescriptionSheet::Total] = U("5.00");
    EXPECT_EQ(AutoPrice(sheet, catalogue.Lookup()), QString());
    EXPECT_EQ(sheet.rows, PrescriptionSheet{}.rows);
    EXPECT_EQ(sheet.header[PrescriptionSheet::Total], QString());
    EXPECT_EQ(sheet.gridTotal, QString());
    EXPECT_TRUE(catalogue.Looked().isEmpty());
}

// The grid holds 71 rows, so only 71 of the 80 lines are listed. DrugFee counts only the listed
// rows: 71 × 3 = 213.00. The message names the total of 80 and the 80 − 71 = 9 lines left out.
TEST(AutoPrice, MoreThan71ItemsFillTheGridAndSayHowManyWereLeftOut) {
    FakeCatalogue catalogue;
    PrescriptionSheet sheet;
    sheet.herbalLayout = false;
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << U("维生素C片 1");
    sheet.body = lines.join(QStringLiteral("\r\n"));

    const QString message = AutoPrice(sheet, catalogue.Lookup());

    EXPECT_EQ(sheet.RowsInUse(), 71);
    EXPECT_EQ(sheet.rows[70].name, U("维生素C片"));
    EXPECT_EQ(sheet.header[PrescriptionSheet::DrugFee], U("213.00"));
    EXPECT_TRUE(message.contains(U("80"))) << message.toStdString();
    EXPECT_TRUE(message.contains(U("其余 9 项未列出"))) << message.toStdString();
}

struct NumberingCase {
    const char* line;
    const char* expected;
};

// Surrounding blanks are trimmed before numbering is looked for, as the "  3.诊查费 1 " case shows.
// "0.9%…" keeps its digits because it is not removed as numbering.
TEST(AutoPrice, NumberingRemovedOnlyWithinTheFirstFourCharacters) {
    const NumberingCase cases[] = {
        {"(3)诊查费 1", "诊查费 1"},
        {"（12）诊查费 1", "诊查费 1"},
        {"12、诊查费 1", "诊查费 1"},
        {"20、诊查费 1", "诊查费 1"},
        {"5.诊查费 1", "诊查费 1"},
        {"7 诊查费 1", "诊查费 1"},
        {"  3.诊查费 1 ", "诊查费 1"},
        {"2 推拿 2 次", "推拿 2 次"},
        {"11、推拿 1", "推拿 1"},
        {"推拿 12、", "推拿 12、"},   // starts within the first four characters but ends beyond them
        {"诊查费 (3)", "诊查费 (3)"}, // further on
        {"0.9%氯化钠注射液 1", "0.9%氯化钠注射液 1"},
    };
    // The raw line is streamed with each failure so that a failing case can be told apart in the
    // loop.
    for (const NumberingCase& c : cases)
        EXPECT_EQ(RemoveNumbering(U(c.line)), U(c.expected)) << c.line;
}

} // namespace
} // namespace yz
