// Writing a catalogue grid row back to [商品], the rules of its cells, and the keys of new drugs.
#include "CatalogueFixture.h"

#include "catalogue/CatalogueCells.h"
#include "catalogue/CatalogueList.h"
#include "catalogue/CatalogueRowStore.h"
#include "support/LockHolder.h"

#include <QFile>

using namespace yz;
using namespace yz::catalogue;

namespace {

// A small stroke dictionary: every character with a made-up stroke sequence.
const QString kStrokes = QStringLiteral("当2434&归2511&片3215&测44125134&草1222511&");

FieldRow Row(const QString& name, const QString& initials, const QString& id) {
    FieldRow row(FieldCount);
    row[NameField] = name;
    row[InitialsField] = initials;
    row[CategoryField] = QStringLiteral("中药");
    row[IdField] = id;
    return row;
}

class CatalogueRowStoreTest : public yz::testing::CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Shared().StrokeDictionaryText = kStrokes;
    }

    static QSqlRecord Stored(const QString& id) {
        const data::Rows rows =
            data::Select(data::Db::Main, QStringLiteral("SELECT * FROM [商品] WHERE [ID号] = ?"), {id});
        EXPECT_TRUE(rows.ok);
        return rows.isEmpty() ? QSqlRecord() : rows[0];
    }
    static int Count() { return data::Select(data::Db::Main, QStringLiteral("SELECT * FROM [商品]")).size(); }
};

TEST(CatalogueRowValues, PricesKeepThreeDecimalsOrStayEmpty) {
    const struct {
        const char* cell;
        const char* stored;
    } cases[] = {{"12.5", "12.500"}, {"8元", "8.000"}, {"abc", "0.000"}, {"-3", "-3.000"},
                 {"   ", ""},        {"", ""},         {" 2 ", "2.000"}, {"0.0005", "0.001"},
                 {" 1e400 ", "1e400"}};
    for (const auto& c : cases)
        EXPECT_EQ(StoredPrice(QString::fromUtf8(c.cell)), QString::fromUtf8(c.stored)) << c.cell;
}

TEST(CatalogueRowValues, TheRowWritesItsCellsTrimmedWithTheNameInItsStoredForm) {
    const QString saved = Shared().StrokeDictionaryText;
    Shared().StrokeDictionaryText = kStrokes;
    FieldRow row = {QStringLiteral(" 当归[片] "),
                    QStringLiteral(" 10 "),
                    QStringLiteral("g "),
                    QStringLiteral(" 煎服"),
                    QStringLiteral(" dgp "),
                    QStringLiteral("中药"),
                    QStringLiteral("12.5"),
                    QStringLiteral(" "),
                    QStringLiteral(" 300 "),
                    QStringLiteral(" A3 "),
                    QStringLiteral(" 261214090507 ")};
    const data::Values values = CatalogueItemValues(row);
    Shared().StrokeDictionaryText = saved;

    QStringList columns, texts;
    for (const auto& [column, value] : values) {
        columns << column;
        texts << value.toString();
    }
    EXPECT_EQ(columns, (QStringList{"名称", "常用量", "单位", "用法", "拼音", "分类", "单价", "备用1", "斗位",
                                    "备用2", "查询", "ID号"}));
    // The stroke code is that of 当归片: the first strokes of 当 and 归, all of 片.
    EXPECT_EQ(texts, (QStringList{"当归{片}", "10", "g", "煎服", "dgp", "中药", "12.500", "", "300", "A3",
                                  "当归{片}-dgp-223215$", "261214090507"}));

    // CR LF pairs leave the name; a lone line feed stays, as in the stored text it came from.
    row[NameField] = QStringLiteral("当归\r\n[片]");
    EXPECT_EQ(CatalogueItemValues(row)[0].second.toString(), QStringLiteral("当归{片}"));
}

TEST_F(CatalogueRowStoreTest, AnUnknownKeyIsAddedAndAKnownOneUpdatedWithoutTouchingItsSpareColumn) {
    FieldRow row = Row(QStringLiteral("当归"), QStringLiteral("dg"), QStringLiteral("K9"));
    RowStoreResult r = StoreCatalogueRow(row);
    EXPECT_EQ(r.outcome, RowStore::Stored);
    EXPECT_TRUE(r.added);
    QSqlRecord stored = Stored(QStringLiteral("K9"));
    EXPECT_EQ(stored.value(QStringLiteral("名称")).toString(), QStringLiteral("当归"));
    EXPECT_EQ(stored.value(QStringLiteral("查询")).toString(), QStringLiteral("当归-dg-22511$"));
    EXPECT_TRUE(stored.value(QStringLiteral("备用3")).toString().isEmpty());
    EXPECT_FALSE(stored.value(QStringLiteral("用法")).isNull()); // an empty cell is the empty text

    ASSERT_EQ(
        data::Exec(data::Db::Main, QStringLiteral("UPDATE [商品] SET [备用3] = 'keep' WHERE [ID号] = 'K9'")),
        data::WriteResult::Stored);
    row[NameField] = QStringLiteral("当归[片]");
    row[InitialsField] = QStringLiteral("mine"); // typed by hand: written as it stands
    r = StoreCatalogueRow(row);
    EXPECT_EQ(r.outcome, RowStore::Stored);
    EXPECT_FALSE(r.added);
    EXPECT_EQ(Count(), 1);
    stored = Stored(QStringLiteral("K9"));
    EXPECT_EQ(stored.value(QStringLiteral("名称")).toString(), QStringLiteral("当归{片}"));
    EXPECT_EQ(stored.value(QStringLiteral("查询")).toString(), QStringLiteral("当归{片}-mine-223215$"));
    EXPECT_EQ(stored.value(QStringLiteral("备用3")).toString(), QStringLiteral("keep"));
}

TEST_F(CatalogueRowStoreTest, NothingIsWrittenWithoutAKeyAndFailuresAreToldApartFromRefusals) {
    // A named row without a key is one whose key could not be given: a failure the window reports.
    EXPECT_EQ(
        StoreCatalogueRow(Row(QStringLiteral("当归"), QStringLiteral("dg"), QStringLiteral("  "))).outcome,
        RowStore::Failed);
    EXPECT_EQ(Count(), 0);
    // An empty initials cell breaks a column rule of [商品]: refused, nothing written.
    EXPECT_EQ(StoreCatalogueRow(Row(QStringLiteral("当归"), QString(), QStringLiteral("K1"))).outcome,
              RowStore::Refused);
    EXPECT_EQ(Count(), 0);

    data::CloseAll();
    ASSERT_TRUE(QFile::remove(Shared().MainDatabasePath));
    EXPECT_EQ(
        StoreCatalogueRow(Row(QStringLiteral("当归"), QStringLiteral("dg"), QStringLiteral("K1"))).outcome,
        RowStore::Failed);
    EXPECT_FALSE(QFile::exists(Shared().MainDatabasePath));
}

TEST_F(CatalogueRowStoreTest, NewKeysAreTheTimeMadeUniqueByACounter) {
    const QDateTime now(QDate(2026, 12, 14), QTime(9, 5, 7));
    EXPECT_EQ(NewCatalogueKey(now, {}), QStringLiteral("261214090507"));
    EXPECT_EQ(NewCatalogueKey(QDateTime(QDate(2026, 1, 2), QTime(23, 0, 0)), {}),
              QStringLiteral("260102230000"));
    // Taken in the table, then also on the screen.
    ASSERT_EQ(
        StoreCatalogueRow(Row(QStringLiteral("当归"), QStringLiteral("dg"), QStringLiteral("261214090507")))
            .outcome,
        RowStore::Stored);
    EXPECT_EQ(NewCatalogueKey(now, {}), QStringLiteral("261214090507-2"));
    EXPECT_EQ(NewCatalogueKey(now, {QStringLiteral("261214090507-2")}), QStringLiteral("261214090507-3"));
}

// A key look-up that fails under another connection's lock never counts the key as free: the drug
// typed gets no key and is not stored (the window says so), so the drug created in that second stays.
TEST_F(CatalogueRowStoreTest, AKeyLookUpThatFailsUnderALockGivesNoKey) {
    const QDateTime now(QDate(2026, 12, 14), QTime(9, 5, 7));
    ASSERT_EQ(
        StoreCatalogueRow(Row(QStringLiteral("当归"), QStringLiteral("dg"), QStringLiteral("261214090507")))
            .outcome,
        RowStore::Stored);
    {
        yz::testing::LockHolder lock(Shared().MainDatabasePath, yz::testing::LockHolder::Kind::Exclusive);
        EXPECT_EQ(NewCatalogueKey(now, {}), QString());
        EXPECT_EQ(StoreCatalogueRow(Row(QStringLiteral("川芎"), QStringLiteral("cx"), QString())).outcome,
                  RowStore::Failed);
    }
    EXPECT_EQ(StoreCatalogueRow(Row(QString(), QString(), QString())).outcome, RowStore::NoKey);
    EXPECT_EQ(Stored(QStringLiteral("261214090507")).value(QStringLiteral("名称")).toString(),
              QStringLiteral("当归"));
    EXPECT_EQ(NewCatalogueKey(now, {}), QStringLiteral("261214090507-2"));
}

TEST(CatalogueCells, TheNameFillsANewRowAndKeepsWhatAnExistingDrugHas) {
    int keys = 0;
    const auto newKey = [&keys] {
        ++keys;
        return QStringLiteral("261214090507");
    };
    const FieldRow blank(FieldCount);
    FieldRow typed = blank;
    typed[NameField] = QStringLiteral("当");

    // 中药: key, category, dose 10, unit g, initials.
    std::optional<FieldRow> herb = AfterNameChange(typed, HerbCategory, QStringLiteral("中药"), newKey);
    ASSERT_TRUE(herb);
    EXPECT_EQ(*herb, (FieldRow{"当", "10", "g", "", "d", "中药", "", "", "", "", "261214090507"}));
    // 西成药: key, category and initials only.
    std::optional<FieldRow> western =
        AfterNameChange(typed, WesternCategory, QStringLiteral("西成药"), newKey);
    ASSERT_TRUE(western);
    EXPECT_EQ(*western, (FieldRow{"当", "", "", "", "d", "西成药", "", "", "", "", "261214090507"}));
    EXPECT_EQ(keys, 2);

    // An existing drug keeps key, category, dose and unit; its initials follow the name, parentheses
    // become brackets.
    FieldRow drug = {"当归（片)", "5", "袋", "", "hand", "中药颗粒", "", "", "", "", "K1"};
    std::optional<FieldRow> edited = AfterNameChange(drug, HerbCategory, QStringLiteral("中药"), newKey);
    ASSERT_TRUE(edited);
    EXPECT_EQ(*edited, (FieldRow{"当归[片]", "5", "袋", "", "dgp", "中药颗粒", "", "", "", "", "K1"}));
    EXPECT_EQ(keys, 2);

    // A name of blanks: nothing happens, nothing is stored.
    typed[NameField] = QStringLiteral("  ");
    EXPECT_FALSE(AfterNameChange(typed, HerbCategory, QStringLiteral("中药"), newKey));
    EXPECT_EQ(keys, 2);
}

TEST(CatalogueCells, ReplacementsBelongToTheirCells) {
    const QString typed = QStringLiteral("1*2。5");
    EXPECT_EQ(CellTextReplaced(3, typed), QStringLiteral("1×2.5")); // 常用量
    for (int n : {8, 9, 10})                                        // 售价, 进价, 库存量
        EXPECT_EQ(CellTextReplaced(n, typed), QStringLiteral("1*2.5")) << n;
    for (int n : {2, 4, 5, 6, 7, 11})
        EXPECT_EQ(CellTextReplaced(n, typed), typed) << n;
}

TEST(CatalogueCells, SalePriceFillsOnlyAnEmptyOrZeroPrice) {
    const struct {
        const char *purchase, *rate, *sale;
        const char* filled; // nullptr: left alone
    } cases[] = {
        {"8", "1.25", "", "10.000"},    {"8", "1.25", "0", "10.000"}, {"8", "1.25", " 0.0 ", "10.000"},
        {"8", "1.25", "无", "10.000"},  {"8", "1.25", "5", nullptr},  {"", "1.25", "", nullptr},
        {"8", "0", "", nullptr},        {"8", "abc", "", nullptr},    {"-8", "1.25", "", "-10.000"},
        {" 8元 ", "1.3", "", "10.400"},
        {"8", "1e308", "", nullptr},   {"1e9", "100", "", nullptr}, // prices that cannot be held
        {"1e9", "10", "", "10000000000.000"},
    };
    for (const auto& c : cases) {
        const std::optional<QString> fill = SalePriceFill(
            QString::fromUtf8(c.purchase), QString::fromUtf8(c.rate), QString::fromUtf8(c.sale));
        if (c.filled)
            EXPECT_EQ(fill.value_or(QStringLiteral("none")), QString::fromUtf8(c.filled))
                << c.purchase << c.sale;
        else
            EXPECT_FALSE(fill) << c.purchase << " " << c.rate << " " << c.sale;
    }
}

TEST(CatalogueCells, EnterWalksTheRowInScreenOrderAndStopsAtTheDrawer) {
    QList<int> walk;
    for (int n = 2; n != 0; n = CellAfterEnter(n))
        walk << n;
    EXPECT_EQ(walk, (QList<int>{2, 3, 4, 5, 6, 7, 9, 8, 10, 11}));
    EXPECT_EQ(CellAfterEnter(12), 0);
}

} // namespace
