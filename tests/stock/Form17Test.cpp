// The purchase list: the listing, the cap, refused queries, deletion, 添加 with the stock-in's save, the
// export and the menu entry.
#include "stock/Form17.h"

#include "app/Form1.h"
#include "stock/Form18.h"
#include "support/LockHolder.h"
#include "support/QStringPrint.h"
#include "support/ShareOutOfReach.h"
#include "support/StockDatabaseTest.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/LabelGridWidget.h"
#include "ui/Ui.h"
#include "workbook/WorkbookReader.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace yz::testing {
namespace {

// One purchase line with the columns the list shows.
struct PurchaseRow {
    const char* date;
    const char* name;
    const char* serial;
    const char* quantity = "10";
    const char* category = "中药";
    const char* stock = "60";
    const char* purchasePrice = "3.2";
    const char* salePrice = "";
    const char* amount = "32.000";
};

void PutPurchaseLine(const PurchaseRow& r) {
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    ASSERT_EQ(data::Insert(data::Db::Stock, QStringLiteral("进货管理"),
                           {{QStringLiteral("日期"), u(r.date)},
                            {QStringLiteral("品名"), u(r.name)},
                            {QStringLiteral("序号"), u(r.serial)},
                            {QStringLiteral("数量"), u(r.quantity)},
                            {QStringLiteral("分类"), u(r.category)},
                            {QStringLiteral("库存"), u(r.stock)},
                            {QStringLiteral("单位"), QStringLiteral("g")},
                            {QStringLiteral("进价"), u(r.purchasePrice)},
                            {QStringLiteral("售价"), u(r.salePrice)},
                            {QStringLiteral("供货单位"), QStringLiteral("药材公司")},
                            {QStringLiteral("备注"), u(r.amount)}}),
              data::WriteResult::Stored);
}

// `count` lines of 中药 dated `date`, named 药0, 药1, … with serials in the same order.
void PutManyPurchaseLines(int count, const char* date) {
    ASSERT_EQ(
        data::Exec(
            data::Db::Stock,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                           "INSERT INTO [进货管理] ([日期], [品名], [序号], [数量], [分类]) "
                           "SELECT ?, '药' || i, printf('%08d', i), '1', '中药' FROM n"),
            {count, QString::fromUtf8(date)}),
        data::WriteResult::Stored);
}

QString StockOf(const char* id) {
    const data::Rows r =
        data::Select(data::Db::Main, QStringLiteral("SELECT [斗位] FROM [商品] WHERE [ID号] = ?"),
                     {QString::fromUtf8(id)});
    return r.isEmpty() ? QStringLiteral("<none>") : r.text(0, QStringLiteral("斗位"));
}

int PurchaseLineCount() {
    const data::Rows r = data::Select(data::Db::Stock, QStringLiteral("SELECT count(*) FROM [进货管理]"));
    return r.isEmpty() ? -1 : r[0].value(0).toInt();
}

class PurchaseListTest : public StockDatabaseTest {
protected:
    void SetUp() override {
        StockDatabaseTest::SetUp();
        Message::ClearCalls();
        Clock::SetNow(QDateTime(QDate(2019, 7, 2), QTime(10, 20, 30)));
    }
    void TearDown() override {
        WindowRegistry::Unload<Form18>();
        WindowRegistry::Unload<Form17>();
        Clock::SetNow(QDateTime());
        StockDatabaseTest::TearDown();
    }
    // The list opened from the menu, as it starts.
    Form17* Open() {
        w = WindowRegistry::ShowFresh<Form17>();
        return w;
    }
    QString Cell(int array, int row) const { return w->Pt1->CellText(array, row); }
    QStringList NamesShown() const {
        QStringList names;
        for (int r = 0; r < 25 && !Cell(3, r).isEmpty(); ++r)
            names << Cell(3, r);
        return names;
    }
    void Query(const char* start, const char* end) {
        w->Text3->setText(QString::fromUtf8(start));
        w->Text4->setText(QString::fromUtf8(end));
        w->Command3->click();
    }

    Form17* w = nullptr;
};

TEST_F(PurchaseListTest, OpensOnTodaysHerbLinesNewestSerialFirst) {
    PutPurchaseLine({"2019-07-02", "当归", "20190702090000", "10", "中药", "60", "3.2", ""});
    PutPurchaseLine({"2019-07-01", "昨天", "20190701090000"});
    PutPurchaseLine({"2019-07-02", "颗粒", "20190702095000", "5", "中药颗粒"});
    // An older date with a newer serial comes first; equal serials list the line written last first.
    PutPurchaseLine({"2019-07-02", "黄芪", "20190702100000", "", "中药", "", "", "4"});
    PutPurchaseLine({"2019-07-02", "甘草", "20190702100000", "2.50", "中药", "12.50"});
    Open();

    EXPECT_EQ(w->windowTitle(), QStringLiteral("进货明细管理"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("2019-07-02"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("2019-07-02"));
    EXPECT_EQ(w->Text1->text(), QString());
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("中药"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：3"));
    EXPECT_EQ(NamesShown(), (QStringList{"甘草", "黄芪", "当归"}));

    // Each column's display: quantity and stock as plain numbers (empty gives 0), prices "0.000".
    const struct {
        int array;
        const char* texts[3];
    } columns[] = {{2, {"2019-07-02", "2019-07-02", "2019-07-02"}},
                   {5, {"2.5", "0", "10"}},
                   {4, {"g", "g", "g"}},
                   {6, {"12.5", "0", "60"}},
                   {8, {"0.000", "4.000", "0.000"}},
                   {7, {"3.200", "0.000", "3.200"}},
                   {13, {"32.000", "32.000", "32.000"}},
                   {9, {"药材公司", "药材公司", "药材公司"}},
                   {14, {"", "", ""}}};
    for (const auto& c : columns)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(Cell(c.array, r), QString::fromUtf8(c.texts[r])) << "Lb" << c.array << " row " << r;
    EXPECT_EQ(w->Pt1->Cm2[1]->text(), QStringLiteral("药品名称[规格\\商品名]"));
    EXPECT_EQ(w->Pt1->Cm2[10]->geometry(), TwipsRect(7320, 0, 1035, 255));
    EXPECT_FALSE(w->Pt1->VS1->isEnabled());

    // The name filter matches anywhere in the name; a typed category must equal the stored one.
    w->Text1->setText(QStringLiteral("芪"));
    w->Command3->click();
    EXPECT_EQ(NamesShown(), QStringList{"黄芪"});
    w->Text1->clear();
    w->Combo1->setEditText(QStringLiteral("中"));
    w->Command3->click();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：0"));
    EXPECT_TRUE(NamesShown().isEmpty());
    EXPECT_TRUE(Message::Calls().isEmpty());
}

TEST_F(PurchaseListTest, ThirtyThousandListedOneMoreRefused) {
    PutManyPurchaseLines(30000, "2019-06-30");
    Open();
    Query("2019-06-01", "2019-06-30");
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：30000"));
    EXPECT_EQ(w->Lines().packed.size(), 30000);
    EXPECT_EQ(Cell(3, 0), QStringLiteral("药29999"));
    EXPECT_TRUE(w->Pt1->VS1->isEnabled());
    EXPECT_EQ(w->Pt1->VS1->maximum(), 30000 - 25);
    w->Pt1->VS1->setValue(100);
    w->Pt1->Click(4);
    ASSERT_GE(w->SelectedRowId(), 0);

    PutPurchaseLine({"2019-06-15", "多一行", "1"});
    w->Command3->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("数据太多，请缩短查询时间范围！"));
    EXPECT_EQ(Message::Calls()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：30000")); // what the last listing left
    EXPECT_TRUE(NamesShown().isEmpty());
    EXPECT_EQ(w->SelectedRowId(), -1);
    // Nothing is shown, so nothing is deleted, whatever the rows still say.
    w->Pt1->Click(4);
    w->Command1->click();
    EXPECT_EQ(PurchaseLineCount(), 30001);
}

TEST_F(PurchaseListTest, DatesThatAreNotDatesAreRefusedAndEmptyTheList) {
    AddItem("1", "当归", "中药", "50");
    PutPurchaseLine({"2019-07-02", "当归", "1"});
    Open();
    for (const auto& [start, end] : {std::pair{"2019-13-01", "2019-07-02"}, std::pair{"2019-07-01", "今天"},
                                     std::pair{"", "2019-07-02"}}) {
        Query("2019-07-01", "2019-07-02");
        w->Pt1->Click(0);
        ASSERT_GE(w->SelectedRowId(), 0);
        Message::ClearCalls();
        Query(start, end);
        ASSERT_EQ(Message::Calls().size(), 1) << start << " " << end;
        EXPECT_TRUE(NamesShown().isEmpty());
        EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：1"));
        w->Command1->click();
        EXPECT_EQ(PurchaseLineCount(), 1);
        EXPECT_EQ(StockOf("1"), QStringLiteral("50"));
    }
    // A quote in the name filter is a character like any other.
    Query("2019-07-01", "2019-07-02");
    Message::ClearCalls();
    w->Text1->setText(QStringLiteral("当'归"));
    w->Command3->click();
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：0"));
}

TEST_F(PurchaseListTest, DeletionTakesTheQuantityOutOfStock) {
    // Stock less quantity, as plain number text; a blank stock becomes tracked.
    const struct {
        const char* stock;
        const char* quantity;
        const char* after;
    } cases[] = {{"20", "100", "-80"}, {"", "5", "-5"}, {"12.50", "", "12.5"}, {"", "", "0"}};
    int n = 0;
    for (const auto& c : cases) {
        const QByteArray id = QByteArray::number(++n);
        AddItem(id.constData(), "当归", "中药", c.stock);
        PutPurchaseLine({"2019-07-02", "当归", "1", c.quantity});
        Open();
        w->Pt1->Click(0);
        w->Command1->click();
        EXPECT_EQ(StockOf(id.constData()), QString::fromUtf8(c.after)) << c.stock << " - " << c.quantity;
        EXPECT_EQ(PurchaseLineCount(), 0);
        EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：0"));
        ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [商品]")),
                  data::WriteResult::Stored);
    }
    EXPECT_TRUE(Message::Calls().isEmpty());
}

TEST_F(PurchaseListTest, DeletionNeedsASelectedLineShown) {
    AddItem("1", "当归", "中药", "50");
    for (int i = 0; i < 3; ++i)
        PutPurchaseLine({"2019-07-02", "当归", "1"});
    Open();
    w->Command1->click(); // nothing selected after the query
    w->Pt1->Click(5);     // a row below the last line: painted, not selected
    EXPECT_EQ(w->Pt1->ShownColour(5), QColor(0, 255, 255));
    w->Command1->click();
    EXPECT_EQ(PurchaseLineCount(), 3);

    // A scroll clears the selection.
    PutManyPurchaseLines(30, "2019-07-02");
    w->Command3->click();
    w->Pt1->Click(2);
    w->Pt1->VS1->setValue(1);
    w->Command1->click();
    EXPECT_EQ(PurchaseLineCount(), 33);
    EXPECT_EQ(StockOf("1"), QStringLiteral("50"));
}

TEST_F(PurchaseListTest, DeletionListsAgainFromOneLineAboveTheTop) {
    PutManyPurchaseLines(40, "2019-07-02");
    Open();
    w->Pt1->VS1->setValue(5);
    w->Pt1->Click(2); // 药32: serials run down from 药39 at the top
    EXPECT_EQ(Cell(3, 2), QStringLiteral("药32"));
    w->Command1->click();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：39"));
    EXPECT_EQ(w->Pt1->VS1->value(), 4);
    EXPECT_EQ(Cell(3, 0), QStringLiteral("药35"));
    EXPECT_EQ(Cell(3, 3), QStringLiteral("药31"));
    EXPECT_EQ(w->SelectedRowId(), -1);

    // The top line at the first position: the list stays at its first line.
    w->Pt1->VS1->setValue(0);
    w->Pt1->Click(0);
    w->Command1->click();
    EXPECT_EQ(w->Pt1->VS1->value(), 0);
    EXPECT_EQ(Cell(3, 0), QStringLiteral("药38"));
}

TEST_F(PurchaseListTest, DeletionFindsBracketsAndKeepsTheLinesOwnCategory) {
    AddItem("1", "生姜{片}", "中药", "30");
    AddItem("2", "生姜{片}", "中药颗粒", "30");
    PutPurchaseLine({"2019-07-02", "生姜[片]", "2", "10"});
    PutPurchaseLine({"2019-07-02", "生姜[片]", "1", "4"});
    Open();
    w->Pt1->Click(0);
    w->Command1->click();
    EXPECT_EQ(StockOf("1"), QStringLiteral("20"));
    // The category box changed after the listing: the line's own category still decides.
    w->Combo1->setEditText(QStringLiteral("中药颗粒"));
    w->Pt1->Click(0);
    w->Command1->click();
    EXPECT_EQ(StockOf("1"), QStringLiteral("16"));
    EXPECT_EQ(StockOf("2"), QStringLiteral("30"));
    EXPECT_EQ(PurchaseLineCount(), 0);
}

// A delivery of `quantity` onto the catalogue row `id`, booked as of 2019-07-02.
void BookDelivery(const char* name, const char* id, const char* quantity, const char* serial) {
    stock::StockInEntry e;
    e.date = QStringLiteral("2019-07-02");
    e.name = QString::fromUtf8(name);
    e.unit = QStringLiteral("g");
    e.quantity = QString::fromUtf8(quantity);
    e.category = QStringLiteral("中药");
    e.serial = QString::fromUtf8(serial);
    e.pickedId = QString::fromUtf8(id);
    const stock::StockInResult r = stock::SaveStockIn(e);
    ASSERT_EQ(r.status, stock::StockInResult::Status::Saved) << r.message.toStdString();
}

// Not a test: the client workstation of the test below, a process of its own on the folder of
// YZ_STOCK_FOLDER. It deletes the newest herb line of 2019-07-02 and books 55 g onto the 当归 row "2".
TEST(PurchaseClient, DISABLED_DeleteTheNewestLineAndBook) {
    PointDataFilesAt(Shared(), qEnvironmentVariable("YZ_STOCK_FOLDER"));
    data::CloseAll();
    const stock::PurchaseLines lines =
        stock::QueryPurchases({QDate(2019, 7, 2), QDate(2019, 7, 2), {}, QStringLiteral("中药")});
    ASSERT_FALSE(lines.rowIds.isEmpty());
    ASSERT_EQ(stock::DeletePurchase(lines.rowIds[0]), QString());
    BookDelivery("当归", "2", "55", "20190702103000");
}

// The host lists its 77 g line; the client deletes that line and books 55 g; the host, without 查询,
// deletes its top line: the line it listed is gone, so it says so and the client's line and every stock
// stay as they are.
TEST_F(PurchaseListTest, AStaleListNeverDeletesAnotherWorkstationsLine) {
    AddItem("1", "当归", "中药", "100000");
    AddItem("2", "当归", "中药", "1974");
    BookDelivery("当归", "2", "77", "20190702102000");
    Open();
    ASSERT_EQ(Cell(5, 0), QStringLiteral("77"));
    EXPECT_EQ(StockOf("2"), QStringLiteral("2051"));

    data::CloseAll();
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("YZ_STOCK_FOLDER"), QFileInfo(Shared().StockDatabasePath).absolutePath());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=PurchaseClient.DISABLED_DeleteTheNewestLineAndBook")});
    ASSERT_TRUE(client.waitForFinished(60000));
    ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardOutput().toStdString();
    EXPECT_EQ(StockOf("2"), QStringLiteral("2029"));

    w->Pt1->Click(0);
    w->Command1->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.contains(QString::fromUtf8(stock::PurchaseGoneMessage)))
        << Message::Calls()[0].text.toStdString();
    EXPECT_EQ(PurchaseLineCount(), 1);
    EXPECT_EQ(StockOf("1"), QStringLiteral("100000"));
    EXPECT_EQ(StockOf("2"), QStringLiteral("2029"));
    w->Command3->click();
    EXPECT_EQ(Cell(5, 0), QStringLiteral("55"));
}

TEST_F(PurchaseListTest, AddOpensTheStockInWhoseSaveListsTheMonth) {
    AddItem("1", "当归", "中药颗粒", "50", "0.300", "3.200");
    PutPurchaseLine({"2019-06-10", "当归", "20190610080000", "1", "中药颗粒"});
    PutPurchaseLine({"2019-06-01", "太早", "20190601080000", "1", "中药颗粒"});
    Open();
    w->Combo1->setEditText(QStringLiteral("中药颗粒"));
    w->Text1->setText(QStringLiteral("黄"));
    w->Command2->click();
    Form18* stockIn = WindowRegistry::IfLoaded<Form18>();
    ASSERT_NE(stockIn, nullptr);
    EXPECT_EQ(stockIn->Label2->text(), QStringLiteral("20190702102030"));
    EXPECT_EQ(stockIn->Label4->text(), QStringLiteral("中药颗粒"));

    stockIn->Text1[Form18::Name]->setText(QStringLiteral("当归"));
    stockIn->Text1[Form18::Quantity]->setText(QStringLiteral("10"));
    stockIn->Command1->click();
    ASSERT_TRUE(Message::Calls().isEmpty()) << Message::Calls()[0].text.toStdString();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("2019-06-02"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("2019-07-02"));
    EXPECT_EQ(w->Text1->text(), QString());
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("中药颗粒"));
    EXPECT_EQ(NamesShown(), (QStringList{"当归", "当归"}));
    EXPECT_EQ(Cell(6, 0), QStringLiteral("60"));

    // Closed meanwhile: the save opens the list again on the month.
    w->Command2->click();
    stockIn = WindowRegistry::IfLoaded<Form18>();
    WindowRegistry::Unload<Form17>();
    stockIn->Text1[Form18::Name]->setText(QStringLiteral("当归"));
    stockIn->Text1[Form18::Quantity]->setText(QStringLiteral("5"));
    stockIn->Command1->click();
    w = WindowRegistry::IfLoaded<Form17>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text3->text(), QStringLiteral("2019-06-02"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("中药")); // a new list starts on 中药
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：0"));
}

TEST_F(PurchaseListTest, ExportWritesEveryLineFound) {
    PutManyPurchaseLines(30, "2019-07-02");
    PutPurchaseLine({"2019-07-02", "当归", "99999999", "10", "中药", "60", "3.2", "", "32.000"});
    Open();
    const QString chosen = QDir(dir.path()).filePath(QStringLiteral("进货"));
    FileDialogs::QueueSavePath(chosen);
    w->Command4->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("文件导出成功！"));
    const SheetRead read = ReadFirstSheet(chosen + QStringLiteral(".xlsx"), 13);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ASSERT_EQ(read.rows.size(), 32);
    EXPECT_EQ(read.rows[0].cells, (QStringList{"进货日期", "药品名称", "单位", "数量", "库存", "进价", "售价",
                                               "供货单位", "生产厂家", "批号", "有效期至", "金额", ""}));
    EXPECT_EQ(read.rows[1].cells, (QStringList{"2019-07-02", "当归", "g", "10", "60", "3.2", "", "药材公司",
                                               "", "", "", "32.000", ""}));
    EXPECT_EQ(read.rows[31].cells[1], QStringLiteral("药0")); // scrolled out of view, written all the same

    // Cancelled: nothing written, nothing said.
    Message::ClearCalls();
    FileDialogs::QueueSavePath(QString());
    w->Command4->click();
    EXPECT_TRUE(Message::Calls().isEmpty());
}

// A list that could not be read is no empty list to export: 导出Excel表格 says why before asking for a
// file and writes none; once 查询 reads again, it exports as before.
TEST_F(PurchaseListTest, AListThatCouldNotBeReadIsNotExported) {
    PutPurchaseLine({"2019-07-02", "当归", "1"});
    Open();
    {
        ShareGone gone;
        w->Command3->click();
    }
    Message::ClearCalls();
    const qsizetype dialogs = FileDialogs::Calls().size();
    w->Command4->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    const QString said = Message::Calls()[0].text;
    const QString refused = QStringLiteral("进货记录无法读取，未能导出Excel表格：");
    EXPECT_TRUE(said.startsWith(refused) &&
                ShareGone::SaysInChinese(said.mid(refused.size()), QStringLiteral("库存管理.dat")))
        << said.toStdString();
    EXPECT_EQ(FileDialogs::Calls().size(), dialogs);

    w->Command3->click();
    Message::ClearCalls();
    const QString chosen = QDir(dir.path()).filePath(QStringLiteral("进货"));
    FileDialogs::QueueSavePath(chosen);
    w->Command4->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("文件导出成功！"));
    const SheetRead read = ReadFirstSheet(chosen + QStringLiteral(".xlsx"), 12);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows[1].cells[1], QStringLiteral("当归"));
}

// With the host's share gone, 查询 says so in Chinese and names the file; the count beside the grid it
// empties shows no number, neither the listing before nor a zero: nothing was counted.
TEST_F(PurchaseListTest, AListFromAShareOutOfReachSaysSoInChinese) {
    PutPurchaseLine({"2019-07-02", "当归", "1"});
    Open();
    ASSERT_EQ(w->Label1->text(), QStringLiteral("记录数：1"));
    Message::ClearCalls();
    const SharedState kept = Shared();
    Shared().ClientMode = true;
    Shared().HostShare = QStringLiteral("/nonexistent-yz-share/host/vurudiz/");
    Shared().StockDatabasePath = Shared().HostShare + QStringLiteral("库存管理.dat");
    data::CloseAll();
    Query("2019-07-01", "2019-07-02");
    Shared() = kept;
    data::CloseAll();
    ASSERT_EQ(Message::Calls().size(), 1);
    const QString text = Message::Calls()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("共享文件夹")) && text.contains(QStringLiteral("“库存管理.dat”")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("database"))) << text.toStdString();
    EXPECT_TRUE(NamesShown().isEmpty());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数："));
}

// A deletion held up by another workstation's lock says so in a whole sentence, and a local stock file that
// has gone is named as such: the list is not taken for one without lines.
TEST_F(PurchaseListTest, AFailedDeletionOrListingSaysWhyInAWholeSentence) {
    AddItem("1", "当归", "中药", "50");
    PutPurchaseLine({"2019-07-02", "当归", "1"});
    Open();
    w->Pt1->Click(0);
    {
        LockHolder lock(Shared().StockDatabasePath, LockHolder::Kind::Reserved);
        w->Command1->click();
    }
    EXPECT_EQ(PurchaseLineCount(), 1);

    const QString file = Shared().StockDatabasePath;
    data::CloseAll();
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".away")));
    Query("2019-07-01", "2019-07-02");
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".away"), file));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数："));
    QStringList said;
    for (const MessageCall& call : Message::Calls())
        said << call.text;
    EXPECT_EQ(said, (QStringList{QStringLiteral("进货记录未删除：数据库文件“库存管理.dat”正被其他程序或工作站占用。"),
                                 QStringLiteral("进货记录无法读取：找不到数据库文件“库存管理.dat”。")}));
}

TEST_F(PurchaseListTest, TheMenuEntryOpensTheList) {
    PutPurchaseLine({"2019-07-02", "当归", "1"});
    auto* main = new Form1();
    main->PurchaseListAction->trigger();
    w = WindowRegistry::IfLoaded<Form17>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(NamesShown(), QStringList{"当归"});
    w->Text1->setText(QStringLiteral("x"));
    main->PurchaseListAction->trigger(); // opened afresh
    w = WindowRegistry::IfLoaded<Form17>();
    EXPECT_EQ(w->Text1->text(), QString());
    WindowRegistry::Unload<Form17>();
    delete main;
}

} // namespace
} // namespace yz::testing
