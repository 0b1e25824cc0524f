// Booking deliveries, listing and deleting purchase lines.
#include "stock/Purchases.h"

#include "data/Db.h"
#include "support/LockHolder.h"
#include "support/QStringPrint.h"
#include "support/StockDatabaseTest.h"
#include "text/Numbers.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <functional>

namespace yz::testing {
namespace {

using stock::StockInEntry;
using Status = stock::StockInResult::Status;

QString MainText(const char* sql, const QVariantList& binds = {}) {
    const data::Rows r = data::Select(data::Db::Main, QString::fromUtf8(sql), binds);
    return r.isEmpty() ? QStringLiteral("<none>") : r[0].value(0).toString();
}
QString StockText(const char* sql, const QVariantList& binds = {}) {
    const data::Rows r = data::Select(data::Db::Stock, QString::fromUtf8(sql), binds);
    return r.isEmpty() ? QStringLiteral("<none>") : r[0].value(0).toString();
}

// Builds a delivery dated 2019-07-02 with a fixed unit, supplier, category and serial. The amount
// is quantity times purchase price, fixed to 3 decimals, so ("10", "3.200") gives "32.000". Tests
// that need other values change one field of the returned copy.
StockInEntry Delivery(const char* name, const char* quantity, const char* purchasePrice, const char* salePrice) {
    StockInEntry e;
    e.date = QStringLiteral("2019-07-02");
    e.name = QString::fromUtf8(name);
    e.unit = QStringLiteral("g");
    e.quantity = QString::fromUtf8(quantity);
    e.purchasePrice = QString::fromUtf8(purchasePrice);
    e.salePrice = QString::fromUtf8(salePrice);
    e.supplier = QStringLiteral("药材公司");
    e.amount = FixedNumber(LeadingNumber(e.quantity) * LeadingNumber(e.purchasePrice), 3);
    e.category = QStringLiteral("中药");
    e.serial = QStringLiteral("20190702101010");
    return e;
}

// Fixture for the stock-in tests. OneDelivery gives each test that needs an existing purchase line
// a single booked line of 当归 to work on.
class StockInTest : public StockDatabaseTest {
protected:
    // 当归 with a stock of 50 and one delivery of 10 booked: the key of its purchase line (0 when none).
    static qint64 OneDelivery() {
        AddItem("1", "当归", "中药", "50");
        // A failed save returns key 0, so a caller's ASSERT_GT(line, 0) stops the test before it
        // deletes or expects anything.
        if (stock::SaveStockIn(Delivery("当归", "10", "1", "1")).status != Status::Saved)
            return 0;
        // The filter runs from 1 to 2 July and so covers Delivery's fixed date. The name text is
        // left empty and the category is 中药. value(0) yields 0 when nothing is listed.
        return stock::QueryPurchases({QDate(2019, 7, 1), QDate(2019, 7, 2), {}, QStringLiteral("中药")})
            .rowIds.value(0);
    }
};

TEST_F(StockInTest, ADeliveryBooksPricesStockTemplateAndLine) {
    // Stock 50, then the two prices the delivery should overwrite: 0.300 in [单价] and 3.200 in
    // [备用1], as the later checks read them.
    AddItem("1", "当归", "中药", "50", "0.300", "3.200");
    auto e = Delivery("当归", "10", "3.200", "4.000");
    e.pickedId = QStringLiteral("1");
    EXPECT_EQ(e.amount, QStringLiteral("32.000"));
    // pickedId "1" names the catalogue row to add to, so 50 + 10 must give 60 in [斗位] of that row.
    const auto r = stock::SaveStockIn(e);
    ASSERT_EQ(r.status, Status::Saved) << r.message.toStdString();
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品]"), QStringLiteral("60"));
    EXPECT_EQ(MainText("SELECT [备用1] FROM [商品]"), QStringLiteral("3.200"));
    EXPECT_EQ(MainText("SELECT [单价] FROM [商品]"), QStringLiteral("4.000"));
    // The purchase line stores the stock after the delivery (60), the quantity, the purchase price
    // and the amount in [备注]. The amount appears here as "32", while the template below keeps the
    // typed "32.000".
    EXPECT_EQ(StockText("SELECT [库存] || '|' || [数量] || '|' || [进价] || '|' || [备注] || '|' || [序号] || '|' || "
                        "[分类] || '|' || [日期] FROM [进货管理]"),
              QStringLiteral("60|10|3.200|32|20190702101010|中药|2019-07-02"));
    EXPECT_EQ(StockText("SELECT [备注] || '|' || [供货单位] FROM [进货模板] WHERE [名称] = '当归'"),
              QStringLiteral("32.000|药材公司"));
    // A second delivery of the name shares the template row and adds to the stock again.
    ASSERT_EQ(stock::SaveStockIn(Delivery("当归", "2.5", "3", "")).status, Status::Saved);
    // 60 + 2.5 = 62.5: the sum is written as a plain decimal, with no padding to 3 places.
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品]"), QStringLiteral("62.5"));
    EXPECT_EQ(MainText("SELECT [单价] FROM [商品]"), QStringLiteral("4.000")); // empty box keeps the price
    // The template keeps one row per name, while the purchase table gains one line per delivery.
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货模板]"), QStringLiteral("1"));
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货管理]"), QStringLiteral("2"));
}

TEST_F(StockInTest, BlankStockBracketsAndThePickedRow) {
    // A blank stock counts as 0, so a delivery of 10 leaves "10". The catalogue name uses braces
    // while the delivery uses square brackets, yet the two are matched.
    AddItem("1", "生姜{片}", "中药", "");
    AddItem("2", "川芎", "中药", "5");
    AddItem("3", "川芎", "中药", "7");
    ASSERT_EQ(stock::SaveStockIn(Delivery("生姜[片]", "10", "1", "2")).status, Status::Saved);
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '1'"), QStringLiteral("10"));
    // The line and the template keep the name as typed, brackets included, not the catalogue's
    // spelling.
    EXPECT_EQ(StockText("SELECT [品名] FROM [进货管理]"), QStringLiteral("生姜[片]"));
    EXPECT_EQ(StockText("SELECT [名称] FROM [进货模板]"), QStringLiteral("生姜[片]"));
    // Two catalogue rows share the name 川芎. pickedId "3" makes only row 3 grow (7 + 1 = 8), while
    // row 2 stays at 5.
    auto e = Delivery("川芎", "1", "1", "2");
    e.pickedId = QStringLiteral("3");
    ASSERT_EQ(stock::SaveStockIn(e).status, Status::Saved);
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '2'"), QStringLiteral("5"));
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '3'"), QStringLiteral("8"));
}

TEST_F(StockInTest, RefusalsWriteNothing) {
    AddItem("1", "当归", "中药", "50", "0.300", "3.200");
    struct Case {
        const char* what;
        StockInEntry entry;
        Status status;
    };
    // Takes the base entry by value and replaces one QString member through a pointer to member.
    // Each case thus differs from a valid delivery in exactly one field.
    auto with = [](StockInEntry e, QString StockInEntry::*field, const char* value) {
        e.*field = QString::fromUtf8(value);
        return e;
    };
    const StockInEntry base = Delivery("当归", "10", "3.200", "4.000");
    // A name or category with no exact catalogue match is NotInCatalogue; a trailing blank in the
    // name is not trimmed away. A date, number or amount that is not wholly valid text is Refused.
    const Case cases[] = {
        {"not in the catalogue", Delivery("人参", "1", "1", "1"), Status::NotInCatalogue},
        {"trailing blank", Delivery("当归 ", "1", "1", "1"), Status::NotInCatalogue},
        {"empty name", Delivery("", "1", "1", "1"), Status::NotInCatalogue},
        {"other category", with(base, &StockInEntry::category, "西成药"), Status::NotInCatalogue},
        {"bad date", with(base, &StockInEntry::date, "2019-13-01"), Status::Refused},
        {"no date", with(base, &StockInEntry::date, ""), Status::Refused},
        {"price text", with(base, &StockInEntry::salePrice, "四元"), Status::Refused},
        {"quantity text", with(base, &StockInEntry::quantity, "abc"), Status::Refused},
        {"absurd price", with(base, &StockInEntry::purchasePrice, "1e308"), Status::Refused},
        // A cell pasted from a spreadsheet brings its line end: the number or date is not the whole text.
        {"pasted price", with(base, &StockInEntry::purchasePrice, "3.2\n"), Status::Refused},
        {"pasted quantity", with(base, &StockInEntry::quantity, "10\r\n"), Status::Refused},
        {"pasted amount", with(base, &StockInEntry::amount, "32\n"), Status::Refused},
        {"pasted date", with(base, &StockInEntry::date, "2019-07-02\n"), Status::Refused},
    };
    // Every refusal must carry a message for the user, whatever its status.
    for (const Case& c : cases) {
        const auto r = stock::SaveStockIn(c.entry);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_FALSE(r.message.isEmpty()) << c.what;
    }
    // The exact wording shown when the name is not in the catalogue.
    EXPECT_EQ(stock::SaveStockIn(Delivery("人参", "1", "1", "1")).message,
              QStringLiteral("药品目录中无该药物，请首先在药品目录中添加该药物后才能入库！"));
    // The columns are concatenated: "50" + "0.300" + "3.200". An unchanged string proves that none
    // of the refused saves touched stock or prices.
    EXPECT_EQ(MainText("SELECT [斗位] || [单价] || [备用1] FROM [商品]"), QStringLiteral("500.3003.200"));
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货管理]"), QStringLiteral("0"));
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货模板]"), QStringLiteral("0"));
}

TEST_F(StockInTest, AFailedPurchaseLineLeavesTheCatalogueUnchanged) {
    AddItem("1", "当归", "中药", "50", "0.300", "3.200");
    // This trigger makes every insert into [进货管理] abort, so the purchase line is the step of the
    // save that fails.
    ASSERT_EQ(data::Exec(data::Db::Stock,
                         QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON [进货管理] "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")),
              data::WriteResult::Stored);
    data::CloseAll();
    const auto r = stock::SaveStockIn(Delivery("当归", "10", "3.200", "4.000"));
    EXPECT_EQ(r.status, Status::Failed);
    EXPECT_FALSE(r.message.isEmpty());
    // Stock and sale price keep their old values, and the template gets no row. The catalogue and
    // template writes made in the same save are therefore not kept once the line insert fails.
    EXPECT_EQ(MainText("SELECT [斗位] || '|' || [单价] FROM [商品]"), QStringLiteral("50|0.300"));
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货模板]"), QStringLiteral("0"));
}

TEST(StockArithmetic, DeletionAndSalePrice) {
    const struct {
        const char* stock;
        const char* quantity;
        const char* after;
    } cases[] = {{"20", "100", "-80"},     {"", "5", "-5"},
                 {"12.50", "", "12.5"},    {"", "", "0"},
                 {" 7 ", "2.5", "4.5"},    {"4817", "4796.456", "20.544"}, // exact: not 20.5439999999999
                 {"3.6", "100.3", "-96.7"}};
    for (const auto& c : cases)
        EXPECT_EQ(stock::StockLessPurchase(QString::fromUtf8(c.stock), QString::fromUtf8(c.quantity)),
                  QString::fromUtf8(c.after))
            << c.stock << " - " << c.quantity;
    // A stock that cannot be held as a number yields no result rather than a wrong figure.
    EXPECT_EQ(stock::StockLessPurchase(QStringLiteral("1e1000"), QStringLiteral("1")), std::nullopt);
    // Sale price is the product fixed to 3 decimals: 4 × 1.25 = 5.000. A non-numeric factor gives
    // 0.000, and blanks around a number are ignored.
    EXPECT_EQ(stock::ComputedSalePrice(QStringLiteral("4"), QStringLiteral("1.25")), QStringLiteral("5.000"));
    EXPECT_EQ(stock::ComputedSalePrice(QStringLiteral(" 3.2 "), QStringLiteral("abc")), QStringLiteral("0.000"));
}

// The new stock and the line's stock are the exact decimal sum, never 3.59999999999999.
TEST_F(StockInTest, ADeliveryAddsExactly) {
    // -96.7 + 100.3 must come out as exactly 3.6, both in the catalogue row and in the line's
    // stock.
    AddItem("1", "当归", "中药", "-96.7");
    // A stock too large to add to, used to check that such a sum is refused.
    AddItem("2", "川芎", "中药", "1e400");
    ASSERT_EQ(stock::SaveStockIn(Delivery("当归", "100.3", "1", "1")).status, Status::Saved);
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '1'"), QStringLiteral("3.6"));
    EXPECT_EQ(StockText("SELECT [库存] FROM [进货管理]"), QStringLiteral("3.6"));
    // A stock whose sum cannot be held exactly is refused, never written as 0.
    const auto refused = stock::SaveStockIn(Delivery("川芎", "10", "1", "1"));
    EXPECT_EQ(refused.status, Status::Refused);
    EXPECT_FALSE(refused.message.isEmpty());
    // The refused delivery leaves the 1e400 stock as it was and adds no second line.
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '2'"), QStringLiteral("1e400"));
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货管理]"), QStringLiteral("1"));
}

// Two rows share a name: the line gives back exactly to the row it added to, and is filed under that
// row's own category even when the window's category was a pattern.
TEST_F(StockInTest, DeletionGivesBackToTheRowTheDeliveryAddedTo) {
    // Row 1 holds the much larger stock. If a deletion gave back to the wrong 当归 row, the first
    // group_concat would differ from 100000/500.
    AddItem("1", "当归", "中药", "100000");
    AddItem("2", "当归", "中药", "500");
    AddItem("3", "黄芪", "中药", "40");
    auto e = Delivery("当归", "10", "1", "1");
    e.pickedId = QStringLiteral("2");
    ASSERT_EQ(stock::SaveStockIn(e).status, Status::Saved);
    EXPECT_EQ(MainText("SELECT group_concat([斗位], '/') FROM [商品] WHERE [名称] = '当归'"), QStringLiteral("100000/510"));
    auto pattern = Delivery("黄芪", "10", "1", "1");
    // A category with a wildcard still finds 黄芪. The line below is filed as 中药 with [商品ID号] 3, the
    // row actually added to.
    pattern.category = QStringLiteral("中%");
    ASSERT_EQ(stock::SaveStockIn(pattern).status, Status::Saved);
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '3'"), QStringLiteral("50"));
    EXPECT_EQ(StockText("SELECT group_concat([分类] || ':' || [商品ID号], '/') FROM [进货管理]"),
              QStringLiteral("中药:2/中药:3"));

    const auto lines = stock::QueryPurchases({QDate(2019, 7, 1), QDate(2019, 7, 2), {}, QStringLiteral("中药")});
    // Deleting both lines gives back 10 to each row it came from: 510 → 500 and 50 → 40.
    // DeletePurchase returns an empty string on success.
    ASSERT_EQ(lines.rowIds.size(), 2);
    for (qint64 key : lines.rowIds)
        ASSERT_EQ(stock::DeletePurchase(key), QString());
    EXPECT_EQ(MainText("SELECT group_concat([斗位], '/') FROM [商品] WHERE [名称] = '当归'"), QStringLiteral("100000/500"));
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '3'"), QStringLiteral("40"));

    // The row it added to is renamed meanwhile: still that row. A line of an earlier version (no row
    // named) goes by its name and category: the first such row.
    e.pickedId = QStringLiteral("2");
    // Row 2 goes to 510 again, then is renamed. Its line still holds [商品ID号] 2, so deletion brings
    // it back to 500.
    ASSERT_EQ(stock::SaveStockIn(e).status, Status::Saved);
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("UPDATE [商品] SET [名称] = '全当归' WHERE [ID号] = '2'")),
              data::WriteResult::Stored);
    // A line added without a catalogue reference falls back to name and category. It gives back 7
    // to the first 当归 row: 100000 − 7 = 99993.
    AddPurchase("2019-07-02", "当归", "7", "g", "7");
    const auto again = stock::QueryPurchases({QDate(2019, 7, 1), QDate(2019, 7, 2), {}, QStringLiteral("中药")});
    ASSERT_EQ(again.rowIds.size(), 2);
    for (qint64 key : again.rowIds)
        ASSERT_EQ(stock::DeletePurchase(key), QString());
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '1'"), QStringLiteral("99993"));
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '2'"), QStringLiteral("500"));
}

// A stock file of an earlier version: the lines get their key (their old row number) and the empty
// catalogue reference the first time they are listed; keys are never given again.
TEST_F(StockInTest, AnEarlierStockFileGetsItsKeysInPlace) {
    AddItem("1", "当归", "中药", "100");
    // The path is read before the connections are closed and the table is rebuilt under the
    // earlier layout.
    const QString path = Shared().StockDatabasePath;
    data::CloseAll();
    // The table is recreated without a key column, three lines are inserted and the second is
    // deleted. The remaining rows keep row numbers 1 and 3.
    RunOn(path, {QStringLiteral("DROP TABLE [进货管理]"),
                         QStringLiteral("CREATE TABLE [进货管理] ([日期] TEXT, [品名] TEXT NOT NULL, [库存] TEXT, "
                                        "[单位] TEXT, [序号] TEXT, [数量] TEXT, [进价] TEXT, [售价] TEXT, "
                                        "[供货单位] TEXT, [生产厂家] TEXT, [批号] TEXT, [有效期至] TEXT, [备注] TEXT, "
                                        "[备用] TEXT, [分类] TEXT)"),
                         QStringLiteral("INSERT INTO [进货管理] ([日期], [品名], [数量], [分类], [序号]) VALUES "
                                        "('2019-07-02', '当归', '1', '中药', 'a'), ('2019-07-02', '当归', '2', '中药', 'b'), "
                                        "('2019-07-02', '当归', '4', '中药', 'c')"),
                         QStringLiteral("DELETE FROM [进货管理] WHERE [数量] = '2'")});
    const stock::PurchaseFilter f{QDate(2019, 7, 1), QDate(2019, 7, 2), {}, QStringLiteral("中药")};
    // The keys listed are those old row numbers, ordered by serial newest first ('c' before 'a').
    EXPECT_EQ(stock::QueryPurchases(f).rowIds, (QList<qint64>{3, 1}));
    // The first listing leaves two indexes on the purchase table.
    EXPECT_EQ(StockText("SELECT count(*) FROM pragma_index_list('进货管理')"), QStringLiteral("2"));
    // Deleting key 3 (4 units, no catalogue reference) takes it back from the row found by name:
    // 100 − 4 = 96.
    ASSERT_EQ(stock::DeletePurchase(3), QString());
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品]"), QStringLiteral("96"));
    auto e = Delivery("当归", "5", "1", "1");
    e.serial = QStringLiteral("d");
    ASSERT_EQ(stock::SaveStockIn(e).status, Status::Saved);
    // The new line gets key 4, not the freed 3. Its serial 'd' lists it ahead of 'a'.
    EXPECT_EQ(stock::QueryPurchases(f).rowIds, (QList<qint64>{4, 1}));
}

TEST_F(StockInTest, TheListNewestFirstAndDeletionByRowId) {
    AddItem("1", "当归", "中药", "100");
    // The same name under a second category. Deliveries with category 中药 must only reach row 1.
    AddItem("2", "当归", "中药颗粒", "100");
    // Two of the three serials are equal, to check how lines with equal serials are ordered.
    for (const char* serial : {"20190702100000", "20190702120000", "20190702120000"}) {
        auto e = Delivery("当归", "10", "1", "1");
        e.serial = QString::fromUtf8(serial);
        ASSERT_EQ(stock::SaveStockIn(e).status, Status::Saved);
    }
    stock::PurchaseFilter f{QDate(2019, 7, 1), QDate(2019, 7, 2), {}, QStringLiteral("中药")};
    auto lines = stock::QueryPurchases(f);
    ASSERT_EQ(lines.packed.size(), 3);
    // Newest serial first, the later row first among equal serials.
    EXPECT_EQ(lines.rowIds, (QList<qint64>{3, 2, 1}));
    // Fields are joined by '€'. The stock 130 is 100 plus three deliveries of 10. The 10 before
    // the serial is the amount 10 × 1.
    EXPECT_TRUE(lines.packed[0].startsWith(QStringLiteral("2019-07-02€当归€g€10€130€1€1€药材公司€€€€10€20190702120000€")))
        << lines.packed[0].toStdString();
    EXPECT_TRUE(stock::QueryPurchases({QDate(2019, 7, 1), QDate(2019, 7, 2), {}, QStringLiteral("中药颗粒")}).packed.isEmpty());
    EXPECT_TRUE(stock::QueryPurchases({QDate(2019, 7, 3), QDate(2019, 7, 9), {}, QStringLiteral("中药")}).packed.isEmpty());
    // The name text matches by part of the name: "归" finds all three lines.
    EXPECT_EQ(stock::QueryPurchases({QDate(2019, 7, 1), QDate(2019, 7, 2), QStringLiteral("归"), QStringLiteral("中药")})
                  .packed.size(),
              3);
    // Deleting key 2 takes its 10 back from row 1 only (130 → 120). The 中药颗粒 row stays at 100.
    ASSERT_EQ(stock::DeletePurchase(2), QString());
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '1'"), QStringLiteral("120"));
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '2'"), QStringLiteral("100"));
    EXPECT_EQ(stock::QueryPurchases(f).rowIds, (QList<qint64>{3, 1}));
    // Already gone: said so, and nothing more is taken.
    EXPECT_EQ(stock::DeletePurchase(2), QString::fromUtf8(stock::PurchaseGoneMessage));
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '1'"), QStringLiteral("120"));
    // The key of a deleted line is never given to the next one.
    ASSERT_EQ(stock::DeletePurchase(3), QString());
    // 120 − 10 for key 3, then + 55 from the new delivery, gives the 165 checked below.
    ASSERT_EQ(stock::SaveStockIn(Delivery("当归", "55", "1", "1")).status, Status::Saved);
    EXPECT_EQ(stock::QueryPurchases(f).rowIds, (QList<qint64>{4, 1}));
    EXPECT_EQ(stock::DeletePurchase(3), QString::fromUtf8(stock::PurchaseGoneMessage));
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品] WHERE [ID号] = '1'"), QStringLiteral("165"));
}

// Another workstation holds one of the two files, on fresh connections or right after a delivery here:
// stock-in and purchase deletion name that file, after a single wait for its lock, and the purchase
// list's failed read says so in Chinese.
TEST_F(StockInTest, ALockedFileIsNamedAfterOneWait) {
    AddItem("1", "当归", "中药", "100");
    ASSERT_EQ(stock::SaveStockIn(Delivery("当归", "10", "1", "1")).status, Status::Saved);
    const stock::PurchaseFilter all{QDate(2019, 7, 1), QDate(2019, 7, 2), {}, QStringLiteral("中药")};
    const qint64 line = stock::QueryPurchases(all).rowIds.value(0);
    ASSERT_GT(line, 0);
    // Milliseconds. The timing checks allow less than twice this, so the code under test may wait
    // for the lock only once.
    const int wait = 400;
    using Kind = LockHolder::Kind;
    const struct {
        const char* file;
        bool main;
        Kind kind;
        bool kept; // the lock comes right after a delivery here, on its connections
    } cases[] = {{"数据库.dat", true, Kind::Reserved, false},     {"数据库.dat", true, Kind::Exclusive, false},
                 {"库存管理.dat", false, Kind::Reserved, false},  {"库存管理.dat", false, Kind::Exclusive, false},
                 {"数据库.dat", true, Kind::Reserved, true},      {"数据库.dat", true, Kind::Exclusive, true},
                 {"库存管理.dat", false, Kind::Reserved, true},   {"库存管理.dat", false, Kind::Exclusive, true}};
    // Counts the extra deliveries booked in the kept cases, for the final totals.
    int delivered = 0;
    for (const auto& c : cases) {
        const bool kept = c.kept;
        const auto connections = kept ? LockHolder::Connections::Kept : LockHolder::Connections::Reopened;
        SCOPED_TRACE(std::string(c.file) + (c.kind == Kind::Exclusive ? " exclusive" : " reserved") +
                     (kept ? " after a delivery" : ""));
        // These cases book a delivery first, with the busy timeout set to the same wait. The lock
        // then meets the connections that delivery opened, not fresh ones.
        if (kept) {
            data::SetBusyTimeout(wait);
            data::CloseAll();
            ASSERT_EQ(stock::SaveStockIn(Delivery("当归", "1", "1", "1")).status, Status::Saved);
            ++delivered;
        }
        LockHolder lock(c.main ? Shared().MainDatabasePath : Shared().StockDatabasePath, c.kind, wait,
                        connections);
        const QString locked = QStringLiteral("数据库文件“%1”正被其他程序或工作站占用").arg(QString::fromUtf8(c.file));
        QElapsedTimer clock;
        clock.start();
        // The delivery of 5 must fail within one wait, with a message naming the locked file and
        // ending in a full stop.
        const stock::StockInResult saved = stock::SaveStockIn(Delivery("当归", "5", "1", "1"));
        EXPECT_LT(clock.elapsed(), 2 * wait) << "one wait";
        EXPECT_EQ(saved.status, Status::Failed);
        EXPECT_TRUE(saved.message.contains(locked)) << saved.message.toStdString();
        EXPECT_TRUE(saved.message.endsWith(u'。')) << saved.message.toStdString();
        clock.restart();
        const QString deleted = stock::DeletePurchase(line);
        EXPECT_LT(clock.elapsed(), 2 * wait) << "one wait";
        EXPECT_TRUE(deleted.contains(locked)) << deleted.toStdString();
        // Only an exclusive lock on the stock file is expected to stop the purchase list from
        // being read. Its error must name the file in Chinese and not pass on the library's
        // English text.
        if (!c.main && c.kind == Kind::Exclusive) {
            const stock::PurchaseLines listed = stock::QueryPurchases(all);
            EXPECT_EQ(listed.status, data::CappedRows::Status::Failed);
            EXPECT_TRUE(listed.error.contains(locked)) << listed.error.toStdString();
            EXPECT_FALSE(listed.error.contains(QStringLiteral("database"))) << listed.error.toStdString();
        }
    }
    // 110 is the stock of 100 plus the first delivery of 10, plus 1 for each kept case. None of
    // the locked saves may add anything.
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品]"), QString::number(110 + delivered));
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货管理]"), QString::number(1 + delivered));
}

// A table that cannot be read inside the write over both files (here: not there, as in a damaged file)
// names what could not be read and the file it is in, and nothing changes.
TEST_F(StockInTest, ATableThatCannotBeReadIsNamedWithItsFile) {
    const qint64 line = OneDelivery();
    ASSERT_GT(line, 0);
    // %1 is filled with the file name of the database whose table is missing.
    const QString damaged = QStringLiteral("数据库文件“%1”无法读取，文件可能已损坏");
    const struct {
        data::Db db;
        const char* table;
        // Each case's write returns the message shown to the user: the save's message or
        // DeletePurchase's text.
        std::function<QString()> write;
        QString said;
    } cases[] = {
        {data::Db::Main, "商品", [] { return stock::SaveStockIn(Delivery("当归", "5", "1", "1")).message; },
         QStringLiteral("入库未完成：药品目录无法读取（") + damaged.arg(QStringLiteral("数据库.dat")) +
             QStringLiteral("），什么也没有改变。")},
        {data::Db::Stock, "进货模板", [] { return stock::SaveStockIn(Delivery("当归", "5", "1", "1")).message; },
         QStringLiteral("入库未完成：进货模板无法读取（") + damaged.arg(QStringLiteral("库存管理.dat")) +
             QStringLiteral("），什么也没有改变。")},
        {data::Db::Main, "商品", [line] { return stock::DeletePurchase(line); },
         QStringLiteral("药品目录无法读取（") + damaged.arg(QStringLiteral("数据库.dat")) + QStringLiteral("）")},
        {data::Db::Stock, "进货管理", [line] { return stock::DeletePurchase(line); },
         QStringLiteral("进货记录无法读取（") + damaged.arg(QStringLiteral("库存管理.dat")) + QStringLiteral("）")},
    };
    // The table is renamed away for one write and renamed back, so each case finds the others'
    // tables in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        ASSERT_EQ(data::Exec(c.db, QStringLiteral("ALTER TABLE [%1] RENAME TO [%1_]").arg(table)),
                  data::WriteResult::Stored);
        EXPECT_EQ(c.write(), c.said);
        ASSERT_EQ(data::Exec(c.db, QStringLiteral("ALTER TABLE [%1_] RENAME TO [%1]").arg(table)),
                  data::WriteResult::Stored);
    }
    // Still the 60 from OneDelivery and its single line: no failed write changed anything.
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品]"), QStringLiteral("60"));
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货管理]"), QStringLiteral("1"));
}

// Either file moved away while the program runs: stock-in and deleting a line name it in the words every
// other window uses, nothing changes, and the file is not made anew.
TEST_F(StockInTest, AFileThatHasGoneIsNamedAsEveryWindowNamesIt) {
    const qint64 line = OneDelivery();
    ASSERT_GT(line, 0);
    // Each file is moved away in turn and moved back at the end of its turn.
    for (const QString& path : {Shared().MainDatabasePath, Shared().StockDatabasePath}) {
        const QString file = QFileInfo(path).fileName();
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
        const QString gone = QStringLiteral("找不到数据库文件“%1”").arg(file);
        const stock::StockInResult saved = stock::SaveStockIn(Delivery("当归", "5", "1", "1"));
        EXPECT_EQ(saved.status, Status::Failed);
        EXPECT_EQ(saved.message, QStringLiteral("入库未完成：") + gone + QStringLiteral("。"));
        const QString deleted = stock::DeletePurchase(line);
        EXPECT_TRUE(deleted.contains(gone)) << deleted.toStdString();
        // The failed calls must not create an empty database at the old path.
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path));
    }
    EXPECT_EQ(MainText("SELECT [斗位] FROM [商品]"), QStringLiteral("60"));
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货管理]"), QStringLiteral("1"));
}

// A quantity and a purchase price that each fit but whose amount cannot be held: the save names the
// two boxes typed, not the amount nobody typed.
TEST_F(StockInTest, AnAmountBeyondTheLimitNamesTheBoxesTyped) {
    AddItem("1", "当归", "中药", "50");
    // Both typed figures fit alone. The amount Delivery computes, 9999999999 × 8.600 =
    // 85999999991.400, is the one refused.
    const StockInEntry e = Delivery("当归", "9999999999", "8.600", "");
    EXPECT_EQ(e.amount, QStringLiteral("85999999991.400"));
    const auto r = stock::SaveStockIn(e);
    EXPECT_EQ(r.status, Status::Refused);
    EXPECT_EQ(r.message, QStringLiteral("“数量”乘以“进价”超出范围！"));
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货管理]"), QStringLiteral("0"));
}

// A quantity or amount, or the stock sum, that cannot be held exactly: refused with the box named, nothing
// written. One digit fewer is held, and stored rounded to 15 significant digits as plain number text.
TEST_F(StockInTest, FiguresThatCannotBeHeldExactlyNameTheirBox) {
    AddItem("1", "当归", "中药", "50");
    // 37 digits after the point can be held; 38 cannot.
    const char* const digits37 = "0.1234567890123456789012345678901234567";
    const char* const digits38 = "0.12345678901234567890123456789012345678";
    const struct {
        const char* quantity;
        const char* amount;
        const char* message;
    } cases[] = {
        {"10", digits38, "“金额”超出范围！"},
        {digits38, "1", "“数量”超出范围！"},
        {"1e-400", "1", "“数量”加上库存超出范围！"}, // held alone, but not added to a stock of 50
    };
    for (const auto& c : cases) {
        auto e = Delivery("当归", c.quantity, "1", "");
        e.amount = QString::fromUtf8(c.amount);
        const auto r = stock::SaveStockIn(e);
        EXPECT_EQ(r.status, Status::Refused) << c.message;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    }
    // [备用1] stays empty, so no refused case wrote a purchase price into the catalogue.
    EXPECT_EQ(MainText("SELECT [斗位] || '|' || [备用1] FROM [商品]"), QStringLiteral("50|"));
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货管理]"), QStringLiteral("0"));
    EXPECT_EQ(StockText("SELECT count(*) FROM [进货模板]"), QStringLiteral("0"));

    auto e = Delivery("当归", "10", "1", "");
    // The 37-digit amount is accepted, and it is stored rounded to 15 significant digits.
    e.amount = QString::fromUtf8(digits37);
    ASSERT_EQ(stock::SaveStockIn(e).status, Status::Saved);
    EXPECT_EQ(StockText("SELECT [备注] FROM [进货管理]"), QStringLiteral("0.123456789012346")); // as GeneralNumber
}

} // namespace
} // namespace yz::testing
