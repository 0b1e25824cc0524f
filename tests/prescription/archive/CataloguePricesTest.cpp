// Automatic pricing against a catalogue in a database file.
#include "prescription/archive/CataloguePrices.h"

#include "prescription/sheet/SearchFixture.h"

#include "support/ShareOutOfReach.h"
#include "support/TestTools.h"
#include <QFile>

namespace yz {
namespace {

using yz::testing::U;

class CataloguePricesTest : public testing::MainDbTest {
protected:
    // The stored unit is always g, with "100" and "0.1" alongside, and the drawer is written to
    // 备用2. These are the values a priced row copies, as the PricedRow expectation below shows.
    void AddDrug(const QString& id, const QString& name, const QString& category, const QVariant& price,
                 const QString& drawer = QString()) {
        Put(QStringLiteral("商品"), {{QStringLiteral("ID号"), id},
                                     {QStringLiteral("名称"), name},
                                     {QStringLiteral("拼音"), QStringLiteral("x")},
                                     {QStringLiteral("单位"), U("g")},
                                     {QStringLiteral("单价"), price},
                                     {QStringLiteral("斗位"), U("100")},
                                     {QStringLiteral("分类"), category},
                                     {QStringLiteral("备用1"), U("0.1")},
                                     {QStringLiteral("备用2"), drawer}});
    }
};

// Both 当归 rows are in the file. Herbal text without 袋 picks the 中药 row at 0.2, not the granule row
// at 0.9. The totals are drug 14 + 21 = 35.00, other 10.00 and total 45.00.
TEST_F(CataloguePricesTest, HerbalExamplePricedFromTheFile) {
    AddDrug(U("1"), U("当归"), U("中药颗粒"), U("0.9"));
    AddDrug(U("2"), U("当归"), U("中药"), U("0.2"), U("A1"));
    AddDrug(U("3"), U("川芎"), U("中药"), U("0.5"), U("A2"));
    AddDrug(U("4"), U("诊查费"), U("收费项目"), U("10"));
    PrescriptionSheet sheet;
    sheet.body = U("当归10g 川芎6g\r\n诊查费 1");
    sheet.doseCount = U("7");

    const CataloguePricing outcome = PriceFromCatalogue(sheet);

    EXPECT_TRUE(outcome.priced);
    EXPECT_EQ(outcome.message, QString());
    ASSERT_EQ(sheet.RowsInUse(), 3);
    EXPECT_EQ(sheet.rows[0], (PricedRow{U("当归"), U("70"), U("g"), U("0.2"), U("14.000"), U("100"),
                                        U("中药"), U("A1"), U("0.1")}));
    EXPECT_EQ(sheet.rows[1].amount, U("21.000"));
    EXPECT_EQ(sheet.rows[2].amount, U("10.000"));
    EXPECT_EQ(sheet.header[PrescriptionSheet::DrugFee], U("35.00"));
    EXPECT_EQ(sheet.header[PrescriptionSheet::OtherFee], U("10.00"));
    EXPECT_EQ(sheet.header[PrescriptionSheet::Total], U("45.00"));
}

// A quote in the name must not break the look-up, and Latin letters match regardless of case. With
// two 推拿 rows, the one stored first (30) wins. A FeeOrWestern look-up also finds Fee rows, but not
// the reverse.
TEST_F(CataloguePricesTest, LookUpRules) {
    AddDrug(U("1"), U("O'Brien氏膏"), U("西成药"), U("12.5"));
    AddDrug(U("2"), U("Vitamin E"), U("西成药"), U("3"));
    AddDrug(U("3"), U("推拿"), U("收费项目"), U("30"), U("first"));
    AddDrug(U("4"), U("推拿"), U("收费项目"), U("40"), U("second"));
    // A QVariant of string type with no value is stored as NULL. Find must still return the item,
    // with priceNull set.
    AddDrug(U("5"), U("白术"), U("中药"), QVariant(QMetaType(QMetaType::QString)));
    AddDrug(U("6"), U("当归"), U("中药"), U("0.2"));

    CataloguePrices prices;
    const auto price = [&](const char* name, PriceCategory category) -> QString {
        const auto item = prices.Find(U(name), category);
        return item ? item->price : QStringLiteral("<none>");
    };
    EXPECT_EQ(price("O'Brien氏膏", PriceCategory::FeeOrWestern), U("12.5")) << "a quote in the name";
    EXPECT_EQ(price("vitamin e", PriceCategory::FeeOrWestern), U("3")) << "letter case aside";
    EXPECT_EQ(price("推拿", PriceCategory::FeeOrWestern), U("30")) << "the first stored row";
    EXPECT_EQ(price("推拿", PriceCategory::Fee), U("30"));
    EXPECT_EQ(price("O'Brien氏膏", PriceCategory::Fee), U("<none>")) << "only the category asked for";
    EXPECT_EQ(price("当归", PriceCategory::Granule), U("<none>"));
    EXPECT_EQ(price("当归", PriceCategory::Herb), U("0.2"));
    const auto noPrice = prices.Find(U("白术"), PriceCategory::Herb);
    ASSERT_TRUE(noPrice.has_value());
    EXPECT_TRUE(noPrice->priceNull);
    // A run of successful look-ups leaves no error behind.
    EXPECT_EQ(prices.error(), QString());
}

// The connections are closed before the file is removed, so the next look-up cannot open the
// catalogue. The sheet, including its stale row, must compare equal to the copy taken before
// pricing.
TEST_F(CataloguePricesTest, UnreadableCatalogueLeavesTheSheetAsItWas) {
    data::CloseAll();
    ASSERT_TRUE(QFile::remove(Shared().MainDatabasePath));
    PrescriptionSheet sheet;
    sheet.herbalLayout = false;
    sheet.body = U("维生素C片 1");
    sheet.rows[0].name = U("旧的一行");
    const PrescriptionSheet before = sheet;

    const CataloguePricing outcome = PriceFromCatalogue(sheet);

    EXPECT_FALSE(outcome.priced);
    EXPECT_TRUE(outcome.message.startsWith(U("无法读取药品目录"))) << outcome.message.toStdString();
    EXPECT_EQ(sheet, before);
}

// A client workstation whose host share goes before the pricing or between preparing the look-ups and
// running them: the failure is said in Chinese, naming the share and the main file.
TEST_F(CataloguePricesTest, AShareOutOfReachIsSaidInChinese) {
    AddDrug(U("1"), U("当归"), U("中药"), U("0.2"));
    PrescriptionSheet sheet;
    sheet.body = U("当归10g");
    {
        // The share is out of reach for the whole call, so the failure happens before any look-up
        // is prepared.
        testing::ShareGone gone;
        const CataloguePricing outcome = PriceFromCatalogue(sheet);
        EXPECT_FALSE(outcome.priced);
        EXPECT_TRUE(outcome.message.startsWith(U("无法读取药品目录，未能划价：")) &&
                    testing::ShareGone::SaysInChinese(outcome.message, U("数据库.dat")))
            << outcome.message.toStdString();
    }
    // This CataloguePrices is made while the share is still there. Only the Find runs after the
    // share goes, which covers a failure between preparing and running the look-ups.
    CataloguePrices prices;
    testing::ShareGone gone;
    EXPECT_FALSE(prices.Find(U("当归"), PriceCategory::Herb).has_value());
    EXPECT_TRUE(testing::ShareGone::SaysInChinese(prices.error(), U("数据库.dat")))
        << prices.error().toStdString();
}

} // namespace
} // namespace yz
