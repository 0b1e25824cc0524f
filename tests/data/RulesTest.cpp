/*
 * Checks the rules the data layer enforces when rows are written and read, against a data folder
 * that the program's start-up has prepared. A table of cases sends rows through Insert and expects
 * Stored or Refused from the last write; later queries confirm that refused rows left nothing
 * behind. Another test removes or misplaces the stock file while its connection is open and
 * expects every read path (Select, SelectTexts, PreparedSelect, SelectCapped, ReadWatch) and write
 * path (Insert, Transaction) to fail with the same wording without recreating the file. The Schema
 * test needs no folder and only compares FindTable column counts.
 */
#include "DataFixture.h"

#include "data/CappedList.h"
#include "data/Schema.h"

#include <QFile>
#include <QFileInfo>

using yz::Shared;
using yz::data::Db;
using yz::data::WriteResult;
namespace data = yz::data;

namespace {

// SetUp runs Start after the fixture's own SetUp; because the check is ASSERT_TRUE, a failed start
// ends the test before its body runs.
class Rules : public yz::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        ASSERT_TRUE(Start().ok);
    }
};

} // namespace

// Each case writes its rows in order; the last write's outcome is the one checked.
TEST_F(Rules, ColumnRulesAreEnforcedByTheEngine) {
    // One Insert call: the target database, the table name and the column values to write.
    struct Write {
        Db db;
        const char* table;
        data::Values values;
    };
    struct Case {
        const char* what;
        QList<Write> writes;
        // Expected outcome of the final write only; the earlier writes in a case exist to give it
        // a row to clash with.
        WriteResult last;
    };
    // Duplicate cases store a first row and expect the second to be refused: the second key may
    // differ only in letter case (abc-abc vs ABC-ABC) or in its suffix (咳嗽-ks vs 咳嗽-KS2), and a
    // phrase is still refused under another list kind. The same 名称 in two 分类 values with distinct
    // ID号 keys is stored.
    const QList<Case> cases = {
        {"a phrase repeated in another list kind",
         {{Db::Main, "诊断", {{"名称", "头痛-tt"}, {"拼音", "诊断名称"}, {"序号", "头痛"}}},
          {Db::Main, "诊断", {{"名称", "头痛-tt"}, {"拼音", "地    址"}, {"序号", "头痛"}}}},
         WriteResult::Refused},
        {"a phrase under another key but the same text",
         {{Db::Main, "诊断", {{"名称", "咳嗽-ks"}, {"拼音", "诊断名称"}, {"序号", "咳嗽"}}},
          {Db::Main, "诊断", {{"名称", "咳嗽-KS2"}, {"拼音", "中药用法"}, {"序号", "咳嗽"}}}},
         WriteResult::Refused},
        {"phrase keys compare without letter case",
         {{Db::Main, "诊断", {{"名称", "abc-abc"}, {"拼音", "诊断名称"}, {"序号", "abc"}}},
          {Db::Main, "诊断", {{"名称", "ABC-ABC"}, {"拼音", "诊断名称"}, {"序号", "ABC"}}}},
         WriteResult::Refused},
        {"empty patient name",
         {{Db::Main, "档案", {{"序号", "20240101120000a"}, {"0", ""}}}},
         WriteResult::Refused},
        {"no patient name", {{Db::Main, "档案", {{"序号", "20240101120000b"}}}}, WriteResult::Refused},
        {"a prescription with a name",
         {{Db::Main, "档案", {{"序号", "20240101120000c"}, {"0", "张三"}}}},
         WriteResult::Stored},
        {"empty catalogue initials",
         {{Db::Main, "商品", {{"ID号", "240101120000"}, {"名称", "x"}, {"拼音", ""}}}},
         WriteResult::Refused},
        {"one name in two categories",
         {{Db::Main,
           "商品",
           {{"ID号", "20240101120001"}, {"名称", "测试当归"}, {"拼音", "csdg"}, {"分类", "中药"}}},
          {Db::Main,
           "商品",
           {{"ID号", "20240101120002"}, {"名称", "测试当归"}, {"拼音", "csdg"}, {"分类", "中药颗粒"}}}},
         WriteResult::Stored},
        {"a repeated catalogue key",
         {{Db::Main, "商品", {{"ID号", "20240101120003"}, {"名称", "甲"}}},
          {Db::Main, "商品", {{"ID号", "20240101120003"}, {"名称", "乙"}}}},
         WriteResult::Refused},
        {"a repeated symptom",
         {{Db::Main, "地址", {{"名称", "发热"}, {"拼音", "fr"}, {"序号", "发热fr"}}},
          {Db::Main, "地址", {{"名称", "发热"}, {"拼音", "fr"}, {"序号", "发热fr"}}}},
         WriteResult::Refused},
        {"empty symptom initials",
         {{Db::Main, "地址", {{"名称", "？"}, {"拼音", ""}, {"序号", "？"}}}},
         WriteResult::Refused},
        {"a repeated purchase template",
         {{Db::Stock, "进货模板", {{"名称", "黄芪"}}}, {Db::Stock, "进货模板", {{"名称", "黄芪"}}}},
         WriteResult::Refused},
        {"a sale line without a drug name",
         {{Db::Stock, "销售管理", {{"ID号", "x"}, {"名称", ""}}}},
         WriteResult::Refused},
        {"a character already in the dictionary",
         {{Db::Dictionary, "输入法编码", {{"汉字", "的"}}}},
         WriteResult::Refused},
    };
    for (const Case& c : cases) {
        // Starts as Failed, so a case with no writes would compare Failed against its expected
        // outcome.
        WriteResult last = WriteResult::Failed;
        for (const Write& w : c.writes)
            last = data::Insert(w.db, w.table, w.values);
        // Compared as ints, so a mismatch prints the two numeric outcomes, labelled with the case
        // description.
        EXPECT_EQ(int(last), int(c.last)) << c.what;
    }
    // Refused rows are not stored.
    EXPECT_EQ(data::Select(Db::Main, "SELECT * FROM [诊断] WHERE [序号] = ?", {"头痛"}).size(), 1);
    EXPECT_EQ(data::Select(Db::Main, "SELECT * FROM [档案]").size(), 1);
    EXPECT_EQ(data::Select(Db::Main, "SELECT * FROM [商品] WHERE [名称] = ?", {"测试当归"}).size(), 2);
}

// A new 输入法编码 row gets "0" in every one of the six counter columns and, per this test's name, the
// next number in 序号, which the test expects to be 6760.
TEST_F(Rules, NewDictionaryRowsGetCountersZeroAndTheNextNumber) {
    ASSERT_EQ(data::Insert(Db::Dictionary, "输入法编码", {{"汉字", "㐀"}, {"笔画", "1"}}),
              WriteResult::Stored);
    const data::Rows r = data::Select(Db::Dictionary, "SELECT * FROM [输入法编码] WHERE [汉字] = ?", {"㐀"});
    ASSERT_EQ(r.size(), 1);
    for (const char* counter : {"词频", "药物", "姓名", "诊断", "地址", "症状"})
        EXPECT_EQ(r.text(0, counter), "0") << counter;
    EXPECT_EQ(r.text(0, "序号"), "6760");
    // 部首笔画 rows likewise start with a 词频 of "0".
    ASSERT_EQ(data::Insert(Db::Dictionary, "部首笔画", {{"部首", "㐀"}}), WriteResult::Stored);
    EXPECT_EQ(
        data::Select(Db::Dictionary, "SELECT * FROM [部首笔画] WHERE [部首] = ?", {"㐀"}).text(0, "词频"),
        "0");
}

// Single quotes, including a doubled pair, must round-trip unchanged through bound parameters, and
// a LIKE pattern built by concatenating a bound '当归' must still find the row.
TEST_F(Rules, ApostrophesRoundTrip) {
    const QString name = "O'Brien's '当归' ''";
    ASSERT_EQ(data::Insert(Db::Main, "患者信息", {{"序号", "k"}, {"姓名", name}}), WriteResult::Stored);
    const data::Rows r = data::Select(Db::Main, "SELECT * FROM [患者信息] WHERE [姓名] = ?", {name});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.text(0, "姓名"), name);
    EXPECT_EQ(data::Select(Db::Main, "SELECT * FROM [患者信息] WHERE [姓名] LIKE '%' || ? || '%'", {"'当归'"})
                  .size(),
              1);
}

// A file that is not there (its folder gone, or the file itself moved away while the program runs) is
// no empty table: every kind of read fails in the words the lists use, every write fails naming it, and
// neither creates it.
TEST_F(Rules, AFileThatIsNotThereFailsEveryReadAndWriteAndIsNeverCreated) {
    // Two absent files: one in a folder that does not exist, and the real stock file deleted from
    // the data folder.
    const QString missing = root_.filePath("gone/库存管理.dat");
    const QString missingHere = DataFile("库存管理.dat");
    const QString said = "找不到数据库文件“库存管理.dat”。";
    // Reading first leaves the stock connection open, so the deletion below tests an already-open
    // connection as well as a fresh one.
    ASSERT_TRUE(data::Select(Db::Stock, "SELECT * FROM [套打设置]").ok); // the connection is open
    ASSERT_TRUE(QFile::remove(missingHere));
    for (const QString& path : {missingHere, missing}) {
        SCOPED_TRACE(path.toStdString());
        // Repointing the shared stock path covers both cases; the second iteration names a file
        // whose folder is missing.
        Shared().StockDatabasePath = path;
        const data::Rows rows = data::Select(Db::Stock, "SELECT * FROM [套打设置]");
        EXPECT_FALSE(rows.ok);
        EXPECT_EQ(rows.reason, said);
        const data::TextRows texts = data::SelectTexts(Db::Stock, "SELECT * FROM [套打设置]");
        EXPECT_FALSE(texts.ok);
        EXPECT_EQ(texts.reason, said);
        data::PreparedSelect prepared(Db::Stock, "SELECT * FROM [套打设置] WHERE [名称] = ?");
        EXPECT_FALSE(prepared.ok());
        EXPECT_EQ(prepared.Run({"1"}).reason, said);
        // The capped read reports the failure through its status and error fields rather than ok
        // and reason.
        const data::CappedRows capped = data::SelectCapped(Db::Stock, "*", "[套打设置]", "", {});
        EXPECT_EQ(capped.status, data::CappedRows::Status::Failed);
        EXPECT_EQ(capped.error, said);
        {
            // While the watch is in scope it records the reason of a failing read, even though the
            // read's own result is discarded.
            data::ReadWatch watch;
            data::Select(Db::Stock, "SELECT count(*) FROM [套打设置]");
            EXPECT_EQ(watch.failure(), said);
        }

        // The write failure text is the read reason without its trailing full stop.
        EXPECT_EQ(data::Insert(Db::Stock, "套打设置", {{"名称", "1"}}), WriteResult::Failed);
        EXPECT_EQ(data::WriteFailureText(Db::Stock), "找不到数据库文件“库存管理.dat”");
        EXPECT_FALSE(data::Transaction(Db::Stock, data::Transaction::Begin::Immediate).active());
        EXPECT_EQ(data::WriteFailureText(Db::Stock), "找不到数据库文件“库存管理.dat”");
        // No call in the loop, neither a read, a write nor a transaction, may bring the file into
        // existence.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// The overlay layout identifies its rows only by the order they come back in.
TEST_F(Rules, OverlayRowsReadBackInTheOrderTheyWereWritten) {
    // Formats each row as 名称,左边距,上边距, ordered by rowid so the list follows insertion order.
    auto readBack = [] {
        QStringList out;
        const data::Rows r = data::Select(Db::Stock, "SELECT * FROM [套打设置] ORDER BY rowid");
        for (qsizetype i = 0; i < r.size(); ++i)
            out << r.text(i, "名称") + "," + r.text(i, "左边距") + "," + r.text(i, "上边距");
        return out;
    };
    const QStringList seeded = readBack();
    // The seeded layout has 24 rows; the first, the twelfth and the last are spot-checked.
    ASSERT_EQ(seeded.size(), 24);
    EXPECT_EQ(seeded.first(), "1,10,20");
    EXPECT_EQ(seeded[11], "0,0,0");
    EXPECT_EQ(seeded.last(), "0,60,20");

    // Rewritten as the layout window does: all rows deleted, 24 inserted in item order.
    QStringList written;
    {
        data::Transaction t(Db::Stock);
        ASSERT_TRUE(t.active());
        ASSERT_EQ(data::Exec(Db::Stock, "DELETE FROM [套打设置]"), WriteResult::Stored);
        for (int k = 0; k < 24; ++k) {
            // Because 37 and 24 share no factor, (k*37)%24 visits 0 to 23 once each, so x covers 0
            // to 115 in steps of 5 out of order (k = 1 gives 13*5 = 65) and y falls by 9 from 230;
            // 名称 is "0" on every third row, so no column is sorted and order can only come from
            // rowid.
            const QString x = QString::number((k * 37) % 24 * 5), y = QString::number(230 - k * 9);
            ASSERT_EQ(data::Insert(Db::Stock, "套打设置",
                                   {{"名称", k % 3 ? "1" : "0"}, {"左边距", x}, {"上边距", y}}),
                      WriteResult::Stored);
            written << QString(k % 3 ? "1" : "0") + "," + x + "," + y;
        }
        // The delete and the 24 inserts are committed together, so a reader sees either the old
        // layout or the whole new one.
        ASSERT_TRUE(t.Commit());
    }
    // Closing every connection makes the read below open a new one, so the rows come back from the
    // file.
    data::CloseAll();
    EXPECT_EQ(readBack(), written);
}

// Needs no data folder: each table must be known to FindTable and have exactly the listed number
// of columns.
TEST(Schema, EveryTableHasItsColumns) {
    const struct {
        const char* table;
        int columns;
    } tables[] = {{"档案", 52},     {"患者信息", 12}, {"商品", 13},       {"个人模板", 8},  {"诊断", 3},
                  {"地址", 3},      {"设置", 24},     {"用户", 5},        {"进货管理", 17}, {"进货模板", 7},
                  {"销售管理", 14}, {"套打设置", 4},  {"输入法编码", 11}, {"部首笔画", 4}};
    for (const auto& t : tables) {
        const data::TableDef* def = data::FindTable(QString::fromUtf8(t.table));
        ASSERT_NE(def, nullptr) << t.table;
        EXPECT_EQ(def->columns.size(), t.columns) << t.table;
    }
}
