// Reading and writing through the data layer: damaged files, byte-order marks and database paths.
#include "DataFixture.h"

#include "support/QStringPrint.h"

#include <QFile>

using yz::Shared;
using yz::data::Db;
using yz::data::WriteResult;
namespace data = yz::data;

namespace {

class DbTest : public yz::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        ASSERT_TRUE(Start().ok);
    }
};

} // namespace

// A damaged page halfway through a table ends the scan early: the read is a failed read, never a
// shorter list reported as complete.
TEST_F(DbTest, AReadThatBreaksOffMidwayFails) {
    {
        data::Transaction tx(Db::Main);
        for (int i = 0; i < 3000; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            ASSERT_EQ(data::Insert(Db::Main, "患者信息",
                                   {{"序号", "k" + n},
                                    {"姓名", "病人" + n},
                                    {"过敏史", "MARK" + n + "-" + QString(40, u'x')}}),
                      WriteResult::Stored);
        }
        ASSERT_TRUE(tx.Commit());
    }
    ASSERT_EQ(data::Select(Db::Main, "SELECT * FROM [患者信息]").size(), 3000);
    data::CloseAll();

    // Overwrite the table page that holds row 1500 with garbage.
    QFile file(Shared().MainDatabasePath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    const int pageSize = (quint8(bytes[16]) << 8) | quint8(bytes[17]);
    const qsizetype at = bytes.indexOf("MARK1500");
    ASSERT_GT(at, 0);
    ASSERT_TRUE(file.seek(at / pageSize * pageSize));
    file.write(QByteArray(pageSize, '\xA5'));
    file.close();

    const data::Rows r = data::Select(Db::Main, "SELECT * FROM [患者信息]");
    EXPECT_FALSE(r.ok) << r.size() << " rows read as a whole table";
    EXPECT_FALSE(r.error.isEmpty());
}

// SQLite takes a leading U+FEFF of bound UTF-16 text as a byte-order mark; every text must still be
// stored and matched as given. The noncharacters U+FFFE and U+FFFF, which SQLite would store but hand
// back as U+FFFD, are stored as U+FFFD wherever they stand: both reads give back what the file holds.
TEST_F(DbTest, TextsStartingWithAByteOrderMarkAreStoredAsGiven) {
    const QString names[] = {QString(QChar(0xFEFF)) + "张三", QString(QChar(0xFFFE)) + "张三",
                             QString(2, QChar(0xFEFF)) + "王五", QStringLiteral("李四"),
                             QStringLiteral("赵") + QChar(0xFFFF) + QChar(0xFFFE) + "六"};
    const int count = int(std::size(names));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(data::Insert(Db::Main, "患者信息", {{"序号", QString::number(i)}, {"姓名", names[i]}}),
                  WriteResult::Stored);
    for (int i = 0; i < count; ++i) {
        const data::Rows r =
            data::Select(Db::Main, "SELECT [姓名] FROM [患者信息] WHERE [序号] = ?", {QString::number(i)});
        ASSERT_EQ(r.size(), 1);
        const QString back = i == 1   ? QString(QChar(0xFFFD)) + "张三"
                             : i == 4 ? QStringLiteral("赵") + QChar(0xFFFD) + QChar(0xFFFD) + "六"
                                      : names[i];
        EXPECT_EQ(data::StoredText(names[i]), back) << i;
        EXPECT_EQ(r.text(0, "姓名"), back) << i;
        const data::TextRows texts =
            data::SelectTexts(Db::Main, "SELECT [姓名] FROM [患者信息] WHERE [序号] = ?", {QString::number(i)});
        ASSERT_EQ(texts.rows.size(), 1);
        EXPECT_EQ(texts.rows[0][0], back) << i;
        EXPECT_EQ(data::Select(Db::Main, "SELECT * FROM [患者信息] WHERE [姓名] = ?", {names[i]}).size(), 1)
            << i;
    }
    // A search text that is only a mark finds the names holding one, not every patient.
    const data::Rows found = data::Select(
        Db::Main, "SELECT [序号] FROM [患者信息] WHERE [姓名] LIKE '%' || ? || '%' ORDER BY [序号]",
        {QString(QChar(0xFEFF))});
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.text(0, "序号"), "0");
    EXPECT_EQ(found.text(1, "序号"), "2");
}

// A surrogate half without its partner is stored as U+FFFD, never joined with the character after
// it; a look-up with the same text, through either read, finds the row.
TEST_F(DbTest, ALoneSurrogateIsStoredAsAReplacementCharacter) {
    const QString typed = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    const QString stored = QStringLiteral("a") + QChar(QChar::ReplacementCharacter) + QStringLiteral("b");
    const QString trailing = QStringLiteral("x") + QChar(0xDC00);
    ASSERT_EQ(data::Insert(Db::Main, "患者信息", {{"序号", "1"}, {"姓名", typed}}), WriteResult::Stored);
    ASSERT_EQ(data::Insert(Db::Main, "患者信息", {{"序号", "2"}, {"姓名", trailing}}), WriteResult::Stored);
    EXPECT_EQ(data::Select(Db::Main, "SELECT [姓名] FROM [患者信息] WHERE [序号] = '1'").text(0, "姓名"),
              stored);
    EXPECT_EQ(data::Select(Db::Main, "SELECT [姓名] FROM [患者信息] WHERE [序号] = '2'").text(0, "姓名"),
              QStringLiteral("x") + QChar(QChar::ReplacementCharacter));
    EXPECT_EQ(data::Select(Db::Main, "SELECT [序号] FROM [患者信息] WHERE [姓名] = ?", {typed}).size(), 1);
    const data::TextRows texts =
        data::SelectTexts(Db::Main, "SELECT [姓名] FROM [患者信息] WHERE [姓名] = ?", {typed});
    ASSERT_EQ(texts.rows.size(), 1);
    EXPECT_EQ(texts.rows[0][0], stored);
}

// The engine's comparisons stop at U+0000: kept in a text, "张\0三" would equal "张\0四". The character
// is dropped on the way in, so the two stay apart in look-ups, searches and overwrites.
TEST_F(DbTest, ANulCharacterIsDroppedSoTextsDoNotCollide) {
    const QString first = QStringLiteral("张") + QChar(0) + QStringLiteral("三");
    const QString second = QStringLiteral("张") + QChar(0) + QStringLiteral("四");
    ASSERT_EQ(data::Insert(Db::Main, "患者信息", {{"序号", first}, {"姓名", first}}), WriteResult::Stored);
    EXPECT_EQ(data::Select(Db::Main, "SELECT [姓名] FROM [患者信息]").text(0, "姓名"), "张三");

    int changed = -1;
    EXPECT_EQ(data::Update(Db::Main, "患者信息", {{"姓名", second}}, "[序号] = ?", {second}, &changed),
              WriteResult::Stored);
    EXPECT_EQ(changed, 0) << "the second patient overwrote the first";
    ASSERT_EQ(data::Insert(Db::Main, "患者信息", {{"序号", second}, {"姓名", second}}), WriteResult::Stored);
    const QString like = "SELECT [姓名] FROM [患者信息] WHERE [序号] LIKE '%' || ? || '%'";
    for (const QString& search : {first, second}) {
        const data::Rows found = data::Select(Db::Main, like, {search});
        ASSERT_EQ(found.size(), 1) << search.toStdString();
        EXPECT_EQ(found.text(0, "姓名"), QString(search).remove(QChar(0)));
    }
}

TEST(DatabaseUri, PathsBecomeUrisSqliteAccepts) {
    const std::pair<QString, QString> cases[] = {
        {"//host/vurudiz/数据库.dat", "file:////host/vurudiz/%E6%95%B0%E6%8D%AE%E5%BA%93.dat?mode=rw"},
        {"/home/a b/x#1?%.dat", "file:///home/a%20b/x%231%3F%25.dat?mode=rw"},
        {"C:/砚舟处方数据库/综合设置.dat",
         "file:///C:/%E7%A0%9A%E8%88%9F%E5%A4%84%E6%96%B9%E6%95%B0%E6%8D%AE%E5%BA%93/"
         "%E7%BB%BC%E5%90%88%E8%AE%BE%E7%BD%AE.dat?mode=rw"},
    };
    for (const auto& [path, uri] : cases)
        EXPECT_EQ(data::DatabaseUri(path), uri) << path.toStdString();
}

// A path with two leading slashes (a workstation's database on the host) opens: here "//tmp/..." is
// the same folder as "/tmp/...".
TEST_F(DbTest, ADatabaseOnAPathWithTwoLeadingSlashesOpens) {
    ASSERT_TRUE(Shared().MainDatabasePath.startsWith(u'/'));
    ASSERT_EQ(data::Insert(Db::Main, "患者信息", {{"序号", "1"}, {"姓名", "张三"}}), WriteResult::Stored);
    data::CloseAll();
    Shared().MainDatabasePath.prepend(u'/');
    const data::Rows r = data::Select(Db::Main, "SELECT [姓名] FROM [患者信息]");
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.text(0, "姓名"), "张三");
}

// Inside a write transaction of ours the file is held by that transaction: a failure there for another
// reason is never put down to another workstation's lock. Once it has ended, nothing holds the file.
TEST_F(DbTest, AFailureInsideOurOwnTransactionIsNotTakenForALock) {
    {
        data::Transaction tx(Db::Main, data::Transaction::Begin::Immediate);
        ASSERT_TRUE(tx.active());
        ASSERT_EQ(data::Exec(Db::Main, "INSERT INTO [患者信息] ([序号]) VALUES ('k1')"), WriteResult::Stored);
        EXPECT_EQ(data::Exec(Db::Main, "INSERT INTO [没有这张表] VALUES (1)"), WriteResult::Failed);
        EXPECT_EQ(data::WriteFailureText(Db::Main, "患者信息无法写入数据库"), "患者信息无法写入数据库");
    }
    EXPECT_EQ(data::WriteFailureText(Db::Main), "数据库无法写入");
}
