// Writes that find no room: a database file that may not grow (the engine's own cap on its pages, which
// fails a write as a full disk does) and a real full disk. Each says the disk is full, names the file,
// and leaves everything as it was.
#include "DispenseFixture.h"

#include "catalogue/CatalogueExchange.h"
#include "catalogue/CatalogueExchangeWindow.h"
#include "data/StockFile.h"
#include "prescription/printing/Pictures.h"
#include "stock/Purchases.h"
#include "support/SmallDisk.h"
#include "ui/FormSeams.h"
#include "workbook/Workbook.h"

#include <QFileInfo>
#include <functional>

namespace yz::testing {
namespace {

const QDateTime kImportStart(QDate(2024, 1, 2), QTime(3, 4, 5));

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A text that takes pages of its own wherever it is stored.
QString Bulky() {
    return QString(12000, QChar(u'咳'));
}

PrescriptionSheet BulkySheet() {
    PrescriptionSheet s = SampleSheet();
    s.rows = {};
    s.rows[0] = {S("当归"), S("10"), S("g"), S("0.050"), S("0.500"), QString(), S("中药"), S("A1"), S("0.040")};
    s.record = Bulky();
    return s;
}

class DiskFullTest : public DispenseTest {
protected:
    void SetUpIn(const QString& folder) override {
        DispenseTest::SetUpIn(folder);
        AddItem(S("1"), S("当归"), S("中药"), S("100"));
    }
    // Neither file may grow any more: both stay at the pages they have (the engine raises a cap below
    // the file's size to it). The stock file is attached for it, and a two-file write keeps it attached.
    static void CapBothFiles() {
        ASSERT_TRUE(AttachStockFile());
        ASSERT_EQ(data::Exec(data::Db::Main, S("PRAGMA main.max_page_count = 1")), data::WriteResult::Stored);
        ASSERT_EQ(data::Exec(data::Db::Main, S("PRAGMA stock.max_page_count = 1")), data::WriteResult::Stored);
    }
    static int Archived() { return CountRows(data::Db::Main, S("SELECT count(*) FROM [档案]")); }
    static int Drugs() { return CountRows(data::Db::Main, S("SELECT count(*) FROM [商品]")); }
    static int Purchases() { return CountRows(data::Db::Stock, S("SELECT count(*) FROM [进货管理]")); }
    static int Sales() { return CountRows(data::Db::Stock, S("SELECT count(*) FROM [销售管理]")); }
    // What every case leaves as it found it.
    static void ExpectNothingWritten() {
        data::CloseAll();
        EXPECT_EQ(Archived(), 0);
        EXPECT_EQ(Drugs(), 1);
        EXPECT_EQ(StockOf(S("1")), S("100"));
        EXPECT_EQ(Purchases(), 0);
        EXPECT_EQ(Sales(), 0);
    }
};

// Save, dispense, stock-in and import on files that may not grow: the disk-full words naming the file
// that could not take the write, and nothing of the write kept (dispensing moved the stock before its
// archive row failed, stock-in wrote the catalogue row before its supplier line failed).
TEST_F(DiskFullTest, DatabaseWritesThatFindNoRoomSaySoAndKeepNothing) {
    const QString workbook = Path(S("drugs.xlsx"));
    ASSERT_EQ(WriteWorkbook(workbook, PlainSheet(CatalogueWorkbookHeader(),
                                                 QList<QStringList>(600, QStringList{S("黄芪")}))),
              QString());
    const struct {
        const char* name;
        std::function<QString()> write;
        const char* error;
    } cases[] = {
        {"保存", [] { return SavePrescription(BulkySheet(), Context()).error; },
         "保存失败：磁盘空间不足，数据库文件“数据库.dat”无法写入，处方没有保存。"},
        {"发药", [] { return Dispense(BulkySheet(), Context()).error; },
         "发药没有完成：磁盘空间不足，数据库文件“数据库.dat”无法写入，库存、处方和销售记录都没有改变。"},
        {"入库", [] { return stock::SaveStockIn(Delivery(Bulky())).message; },
         "入库未完成：磁盘空间不足，数据库文件“库存管理.dat”无法写入，什么也没有改变。"},
        {"导入", [&] { return ImportDrugsFromWorkbook(workbook, S("中药"), kImportStart).error; },
         "磁盘空间不足，数据库文件“数据库.dat”无法写入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CapBothFiles();
        EXPECT_EQ(c.write(), S(c.error));
        ExpectNothingWritten();
    }
    // Room again: the same writes go through.
    EXPECT_TRUE(SavePrescription(BulkySheet(), Context()).ok);
    EXPECT_EQ(stock::SaveStockIn(Delivery(Bulky())).status, stock::StockInResult::Status::Saved);
    EXPECT_TRUE(ImportDrugsFromWorkbook(workbook, S("中药"), kImportStart).ok);
}

// The data folder on a disk that is full: the database writes, the workbook export, then (with no
// room for a new file either) the day count and a picture each say the disk is full and name the file.
class FullDiskTest : public DiskFullTest {
protected:
    void SetUp() override {
        if (!disk_.available())
            GTEST_SKIP() << "no disk of the test's own: " << disk_.why().toStdString();
        SetUpIn(disk_.path());
    }
    void TearDown() override {
        if (disk_.available())
            DiskFullTest::TearDown();
    }
    SmallDisk disk_;
};

struct FullDiskCase {
    const char* name;
    std::function<QString()> write;
    QString error;
};

TEST_F(FullDiskTest, WritesSayTheDiskIsFullAndNameTheFile) {
    ASSERT_TRUE(SavePrescription(Priced({{S("当归"), S("10"), S("中药")}}), Context()).ok);
    const QString number = Priced({}).number;
    ASSERT_EQ(stock::SaveStockIn(Delivery(S("同仁堂"))).status, stock::StockInResult::Status::Saved);
    // The picture is taken from another disk.
    const QString picture = Path(S("photo.jpg"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(64 * 1024));
    }
    ASSERT_TRUE(QDir().mkpath(Shared().PictureFolder));
    const QByteArray dayCount = ReadAll(Shared().KqtzIniPath);
    disk_.Fill();

    const QString exported = disk_.File(S("目录.xlsx"));
    const FullDiskCase writes[] = {
        {"保存",
         [] { return SavePrescription(Priced({{S("当归"), S("20"), S("中药")}}, S("20190806100000ws")), Context()).error; },
         S("保存失败：磁盘空间不足，数据库文件“数据库.dat”无法写入，处方没有保存。")},
        {"删除", [&] { return DeletePrescription(number, Context()).error; },
         S("删除没有完成：磁盘空间不足，数据库文件“数据库.dat”无法写入，库存、处方和销售记录都没有改变。")},
        {"删除进货", [] { return stock::DeletePurchase(1); }, S("磁盘空间不足，数据库文件“库存管理.dat”无法写入")},
        // A new file can still be made here, only its content finds no room: the old count stays whole.
        {"新处方通知（无空间）", [&] { return RefreshDayCount(Context(), number); },
         S("磁盘空间不足，文件“%1”无法写入，新处方通知没有更新。").arg(Shared().KqtzIniPath)},
        {"导出",
         [&] {
             QString remembered;
             FileDialogs::QueueSavePath(exported);
             Message::ClearCalls();
             ExportCatalogueToExcel(nullptr, remembered, S("中药"));
             return Message::Calls().isEmpty() ? QString() : Message::Calls().last().text;
         },
         S("文件导出失败：磁盘空间不足，文件“%1”无法写入").arg(exported)},
    };
    for (const auto& c : writes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.write(), c.error);
    }

    disk_.FillFileTable();
    const QString pictureName = NewPictureName(Shared().PictureFolder, number, QTime(10, 0));
    const FullDiskCase files[] = {
        {"新处方通知", [&] { return RefreshDayCount(Context(), number); },
         S("磁盘空间不足，文件“%1”无法写入，新处方通知没有更新。").arg(Shared().KqtzIniPath)},
        {"图片", [&] { return AttachPicture(Shared().PictureFolder, number, picture, QTime(10, 0)).error; },
         S("图片复制失败：磁盘空间不足，文件“%1”无法写入").arg(QDir(Shared().PictureFolder).filePath(pictureName))},
    };
    for (const auto& c : files) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.write(), c.error);
    }

    data::CloseAll();
    EXPECT_EQ(Archived(), 1);
    EXPECT_EQ(Purchases(), 1);
    EXPECT_EQ(StockOf(S("1")), S("105"));
    EXPECT_FALSE(QFileInfo::exists(exported));
    EXPECT_EQ(ReadAll(Shared().KqtzIniPath), dayCount);
    EXPECT_TRUE(QDir(Shared().PictureFolder).isEmpty());
}

// A picture larger than the room left: the copy fails part of the way and says the disk is full.
TEST_F(FullDiskTest, APictureLargerThanTheRoomLeftSaysTheDiskIsFull) {
    const QString picture = Path(S("photo.jpg"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(300 * 1024));
    }
    ASSERT_TRUE(QDir().mkpath(Shared().PictureFolder));
    disk_.Fill(40);
    const QString number = Priced({}).number;
    const QString pictureName = NewPictureName(Shared().PictureFolder, number, QTime(10, 0));
    EXPECT_EQ(AttachPicture(Shared().PictureFolder, number, picture, QTime(10, 0)).error,
              S("图片复制失败：磁盘空间不足，文件“%1”无法写入").arg(QDir(Shared().PictureFolder).filePath(pictureName)));
    EXPECT_TRUE(QDir(Shared().PictureFolder).isEmpty());
}

// A commit that finds the disk full: the journal had room, the file's new pages had none.
TEST_F(FullDiskTest, ACommitThatFindsTheDiskFullSaysSo) {
    ASSERT_EQ(data::Exec(data::Db::Main, S("CREATE TABLE [大] ([x])")), data::WriteResult::Stored);
    disk_.Fill(64);
    {
        data::Transaction transaction(data::Db::Main);
        ASSERT_EQ(data::Exec(data::Db::Main, S("INSERT INTO [大] VALUES (zeroblob(400000))")),
                  data::WriteResult::Stored);
        EXPECT_FALSE(transaction.Commit());
    }
    EXPECT_EQ(data::WriteFailureText(data::Db::Main), S("磁盘空间不足，数据库文件“数据库.dat”无法写入"));
    // The next statement that goes well ends it.
    EXPECT_TRUE(data::Select(data::Db::Main, S("SELECT 1")).ok);
    EXPECT_EQ(data::WriteFailureText(data::Db::Main), S("数据库无法写入"));
}

} // namespace
} // namespace yz::testing
