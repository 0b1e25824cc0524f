// The print-over layout's rows in [套打设置]: the seed, what a box's text is stored as, saving in one
// transaction, and the upgrade of files without the item ordinal.
#include "prescription/printing/OverlayLayout.h"

#include "OverlayFixture.h"
#include "support/LockHolder.h"
#include "support/QStringPrint.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <set>

using namespace yz;
using yz::testing::OverlayFixture;

namespace {

class OverlayLayoutStore : public OverlayFixture {};

TEST_F(OverlayLayoutStore, FreshDatabaseHoldsTheSeedLayout) {
    QString error;
    const OverlayLayout layout = LoadOverlayLayout(&error);
    EXPECT_EQ(error, QString());
    const std::set<int> unticked{5, 11, 12, 14, 22, 23};
    for (int k = 0; k < OverlayLayout::ItemCount; ++k)
        EXPECT_EQ(layout.items[std::size_t(k)].ticked, !unticked.count(k)) << k;
    const struct {
        int item;
        const char *x, *y;
    } seed[] = {{0, "10", "20"},   {5, "80", "30"},  {11, "0", "0"},   {12, "90", "0"},
                {17, "10", "160"}, {18, "20", "60"}, {19, "80", "30"}, {20, "95", "30"},
                {21, "105", "30"}, {22, "70", "20"}, {23, "60", "20"}, {16, "120", "180"}};
    for (const auto& s : seed) {
        EXPECT_EQ(layout.items[std::size_t(s.item)].x, s.x) << s.item;
        EXPECT_EQ(layout.items[std::size_t(s.item)].y, s.y) << s.item;
    }
}

TEST(OverlayValues, BoxTextIsStoredAsItsLeadingNumber) {
    const struct {
        const char *typed, *stored;
    } cases[] = {{"", "0"},   {"2.0", "2"},   {"010", "10"}, {"12a", "12"}, {"abc", "0"},
                 {" 7", "7"}, {"1.5", "1.5"}, {"-3", "-3"},  {".5", "0.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(OverlayStoredValue(QString::fromUtf8(c.typed)), c.stored) << c.typed;
}

TEST(OverlayValues, PositionsAreUnitsTimesTheUnitInSinglePrecision) {
    OverlayLayout layout;
    layout.items[0] = {true, QStringLiteral("1.5"), QStringLiteral("80x")};
    layout.items[1] = {false, QStringLiteral("abc"), QString()};
    EXPECT_EQ(layout.X(0), double(float(1.5 * 0.72 * 56.7)));
    EXPECT_NEAR(layout.X(0), 61.236, 1e-4);
    EXPECT_NEAR(layout.Y(0), 3265.92, 1e-3);
    EXPECT_EQ(layout.X(1), 0);
    EXPECT_EQ(layout.Y(1), 0);
    layout.items[2] = {true, QStringLiteral("9e99"), QStringLiteral("-9e99")};
    EXPECT_EQ(layout.X(2), 0);
    EXPECT_EQ(layout.Y(2), 0);
}

TEST_F(OverlayLayoutStore, SaveWritesTwentyFourRowsInItemOrderAndReloadsTheSame) {
    OverlayLayout layout = LoadOverlayLayout();
    layout.items[0] = {true, QString(), QStringLiteral("2.0")};
    layout.items[3] = {true, QStringLiteral("010"), QStringLiteral("12a")};
    // Unticked: the numbers are kept and stored all the same.
    layout.items[7] = {false, QStringLiteral("33"), QStringLiteral("44")};
    ASSERT_EQ(SaveOverlayLayout(layout), QString());

    const QStringList rows = StoredRows();
    ASSERT_EQ(rows.size(), 24);
    EXPECT_EQ(rows[0], "0:1,0,2");
    EXPECT_EQ(rows[3], "3:1,10,12");
    EXPECT_EQ(rows[7], "7:0,33,44");
    EXPECT_EQ(rows[23], "23:0,60,20");

    data::CloseAll();
    const OverlayLayout reloaded = LoadOverlayLayout();
    EXPECT_EQ(reloaded.items[7], (OverlayItem{false, "33", "44"}));
    // A reload shows the stored forms, and saving those again changes nothing.
    ASSERT_EQ(SaveOverlayLayout(reloaded), QString());
    EXPECT_EQ(StoredRows(), rows);
    EXPECT_EQ(LoadOverlayLayout(), reloaded);
}

TEST_F(OverlayLayoutStore, FailedSaveKeepsTheOldRowsAndSaysWhy) {
    const QStringList before = StoredRows();
    ASSERT_EQ(before.size(), 24);
    BreakInserts();
    OverlayLayout layout = LoadOverlayLayout();
    layout.items[0].x = QStringLiteral("99");
    EXPECT_NE(SaveOverlayLayout(layout), QString());
    EXPECT_EQ(StoredRows(), before);
}

// A file that has gone is no layout of unticked items: the load says it is not there, so 套打 prints nothing.
TEST_F(OverlayLayoutStore, AMissingFileIsSaidAndCannotBeSaved) {
    data::CloseAll();
    ASSERT_TRUE(QFile::remove(Shared().StockDatabasePath));
    QString error;
    const OverlayLayout layout = LoadOverlayLayout(&error);
    EXPECT_EQ(error, QStringLiteral("找不到数据库文件“库存管理.dat”。"));
    EXPECT_EQ(layout, OverlayLayout{});
    EXPECT_NE(SaveOverlayLayout(layout), QString());
    EXPECT_FALSE(QFile::exists(Shared().StockDatabasePath));
}

// A file made before the ordinal column existed: its rows are numbered in the order they were added
// and keep their values; afterwards the ordinal, not the order rows come back in, decides the item.
TEST_F(OverlayLayoutStore, OlderFileIsUpgradedInPlaceKeepingItsValues) {
    data::CloseAll();
    ASSERT_TRUE(QFile::remove(Shared().StockDatabasePath));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old-stock"));
        db.setDatabaseName(Shared().StockDatabasePath);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TABLE [套打设置] ([名称] TEXT, [左边距] TEXT, [上边距] TEXT)")));
        for (int k = 0; k < 24; ++k)
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO [套打设置] VALUES ('%1', '%2', '%3')")
                                   .arg(k % 2)
                                   .arg(k + 100)
                                   .arg(k * 2)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old-stock"));
    {
        // Held by another workstation for writing, the file cannot be upgraded yet: the load says why.
        using yz::testing::LockHolder;
        LockHolder lock(Shared().StockDatabasePath, LockHolder::Kind::Reserved);
        QString error;
        LoadOverlayLayout(&error);
        EXPECT_EQ(error, QStringLiteral("数据库文件“库存管理.dat”正被其他程序或工作站占用"));
    }

    const OverlayLayout layout = LoadOverlayLayout();
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(layout.items[std::size_t(k)],
                  (OverlayItem{k % 2 == 1, QString::number(k + 100), QString::number(k * 2)}))
            << k;
    const QStringList rows = StoredRows();
    ASSERT_EQ(rows.size(), 24);
    EXPECT_EQ(rows[5], "5:1,105,10");
    EXPECT_EQ(UpgradeOverlayTable(), QString()); // a second time: nothing to do

    // Rows whose physical order differs from their ordinals still load by ordinal.
    ASSERT_EQ(data::Exec(data::Db::Stock, QStringLiteral("UPDATE [套打设置] SET [序号] = 23 - [序号]")),
              data::WriteResult::Stored);
    const OverlayLayout reversed = LoadOverlayLayout();
    EXPECT_EQ(reversed.items[0], layout.items[23]);
    EXPECT_EQ(reversed.items[23], layout.items[0]);

    // An earlier version on another workstation rewrites the shared table without ordinals: its rows
    // count in the order they were added, as that version reads them.
    ASSERT_EQ(data::Exec(data::Db::Stock, QStringLiteral("DELETE FROM [套打设置]")),
              data::WriteResult::Stored);
    for (int k = 0; k < 24; ++k)
        ASSERT_EQ(data::Insert(data::Db::Stock, QStringLiteral("套打设置"),
                               {{QStringLiteral("名称"), QStringLiteral("1")},
                                {QStringLiteral("左边距"), QString::number(k)},
                                {QStringLiteral("上边距"), QStringLiteral("5")}}),
                  data::WriteResult::Stored);
    const OverlayLayout older = LoadOverlayLayout();
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(older.items[std::size_t(k)], (OverlayItem{true, QString::number(k), QStringLiteral("5")}))
            << k;
}

} // namespace
