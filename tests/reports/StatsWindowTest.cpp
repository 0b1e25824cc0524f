// The purchase and drug-sales statistics windows: the range rule, the grid, the busy state, refused and
// failed runs, the export and the openers.
#include "reports/Form13.h"
#include "reports/Form16.h"

#include "app/Form1.h"
#include "reports/Form15.h"
#include "stock/Form17.h"
#include "support/Openpyxl.h"
#include "support/QStringPrint.h"
#include "support/StockDatabaseTest.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/LabelGridWidget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace yz::testing {
namespace {

// The clock is fixed at 2019-03-31 10:00 so each window opens on a known range. TearDown unloads
// every window the tests open and resets the clock with a null QDateTime.
class StatsWindowTest : public StockDatabaseTest {
protected:
    void SetUp() override {
        StockDatabaseTest::SetUp();
        Message::ClearCalls();
        Clock::SetNow(QDateTime(QDate(2019, 3, 31), QTime(10, 0)));
    }
    void TearDown() override {
        WindowRegistry::Unload<Form13>();
        WindowRegistry::Unload<Form16>();
        WindowRegistry::Unload<Form17>();
        Clock::SetNow(QDateTime());
        StockDatabaseTest::TearDown();
    }
    // Fills the start, end and category fields, then clicks Command1, the button these tests use
    // to compute.
    static void Run(StatsWindow* w, const char* start, const char* end, const char* category = "中药") {
        w->Text3->setText(QString::fromUtf8(start));
        w->Text4->setText(QString::fromUtf8(end));
        w->Combo1->setEditText(QString::fromUtf8(category));
        w->Command1->click();
    }
    // Screen row `row` as shown: name, quantity, unit, amount, profit.
    static QStringList Shown(StatsWindow* w, int row) {
        // Grid arrays 2 to 6 hold the five displayed columns of a screen row.
        QStringList cells;
        for (int array = 2; array <= 6; ++array)
            cells << w->Pt1->CellText(array, row);
        return cells;
    }
    // The window is at rest: nothing running, buttons usable, the bar hidden and still, the pointer normal.
    static void ExpectIdle(StatsWindow* w) {
        EXPECT_FALSE(w->Running());
        EXPECT_TRUE(w->Command1->isEnabled());
        EXPECT_TRUE(w->Command2->isEnabled());
        EXPECT_FALSE(w->Label4->isVisible());
        EXPECT_FALSE(w->Timer1->isActive());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

TEST_F(StatsWindowTest, OpenOnTheLastMonthWithNothingComputed) {
    Form16* purchases = WindowRegistry::ShowFresh<Form16>();
    Form13* sales = WindowRegistry::ShowFresh<Form13>();
    for (StatsWindow* w : {static_cast<StatsWindow*>(purchases), static_cast<StatsWindow*>(sales)}) {
        // Today is 2019-03-31, so the window ends on it and starts one month earlier on
        // 2019-02-28, the last day of the shorter month.
        EXPECT_EQ(w->Text3->text(), QStringLiteral("2019-02-28"));
        EXPECT_EQ(w->Text4->text(), QStringLiteral("2019-03-31"));
        EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("中药"));
        EXPECT_TRUE(w->Rows().isEmpty());
        EXPECT_EQ(Shown(w, 0), QStringList(5));
        EXPECT_FALSE(w->Pt1->VS1->isEnabled());
        ExpectIdle(w);
    }
    EXPECT_EQ(purchases->windowTitle(), QStringLiteral("进货统计"));
    EXPECT_EQ(sales->windowTitle(), QStringLiteral("药物销售统计"));
    EXPECT_EQ(purchases->Pt1->Cm2[2]->text(), QStringLiteral("金额"));
    // Only the sales window shows the profit heading. The sales category list has 4 entries and
    // the purchase list 3.
    EXPECT_TRUE(purchases->Pt1->Cm2[3]->isHidden());
    EXPECT_EQ(sales->Pt1->Cm2[2]->text(), QStringLiteral("销售金额"));
    EXPECT_FALSE(sales->Pt1->Cm2[3]->isHidden());
    EXPECT_EQ(sales->Combo1->count(), 4);
    EXPECT_EQ(purchases->Combo1->count(), 3);
    EXPECT_TRUE(Message::Calls().isEmpty());
}

TEST_F(StatsWindowTest, RangesOfMoreThanThirtyTwoDaysAndDatesThatAreNotDatesChangeNothing) {
    AddSale("2019-07-20", "当归", "10", "g", "5", "1");
    Form13* w = WindowRegistry::ShowFresh<Form13>();
    const QString tooLong = QStringLiteral("统计日期范围不能超过1个月！");
    const QString noDate = QStringLiteral("请填写正确格式的起止日期！日期格式为“2016-01-03”。");
    const struct {
        const char* start;
        const char* end;
        const QString* message; // nullptr: computed
    } cases[] = {
        {"2019-07-06", "2019-08-07", nullptr}, {"2019-08-07", "2019-07-06", nullptr},
        {"2019-07-05", "2019-08-07", &tooLong}, {"2019-08-07", "2019-07-05", &tooLong},
        {"1990-01-01", "2019-08-07", &tooLong}, {"2024-13-01", "2019-08-07", &noDate},
        {"2019-07-06", "", &noDate},
    };
    for (const auto& c : cases) {
        // The baseline: the 当归 row plus 合计 make 2 rows.
        Run(w, "2019-07-06", "2019-08-07");
        ASSERT_EQ(w->Rows().size(), 2);
        Message::ClearCalls();
        // The 川芎 line would make 3 rows if the next run were computed. A refused run must keep the
        // 2 rows of the baseline, and the line is deleted at the end of each pass so the next
        // baseline again gives 2.
        AddSale("2019-07-21", "川芎", "1", "g", "1", "0"); // a run would list it
        Run(w, c.start, c.end);
        if (!c.message) {
            EXPECT_TRUE(Message::Calls().isEmpty()) << c.start << " " << c.end;
        } else {
            ASSERT_EQ(Message::Calls().size(), 1) << c.start << " " << c.end;
            EXPECT_EQ(Message::Calls()[0].text, *c.message);
            EXPECT_EQ(w->Rows().size(), 2) << "the last result stays";
            EXPECT_EQ(Shown(w, 0)[0], QStringLiteral("当归"));
        }
        ExpectIdle(w);
        ASSERT_EQ(data::Exec(data::Db::Stock, QStringLiteral("DELETE FROM [销售管理] WHERE [名称] = '川芎'")),
                  data::WriteResult::Stored);
    }
}

// Grid trace: 当归 1000+500 g shows as 1.500 kg with 15.50 and 3.50. 甘草's zero amount and profit
// show empty. 挂号 is in 收费项目, so "中药" leaves it out.
TEST_F(StatsWindowTest, TheGridShowsTheRowsWithZeroAmountsEmpty) {
    AddSale("2019-03-02", "当归", "1000", "g", "12.5", "2.5");
    AddSale("2019-03-03", "当归", "500", "g", "3", "1");
    AddSale("2019-03-04", "甘草", "3", "G", "0", "0");
    AddSale("2019-03-05", "挂号", "1", "次", "5", "5", "收费项目");
    Form13* w = WindowRegistry::ShowFresh<Form13>();
    w->Command1->click();
    EXPECT_EQ(Shown(w, 0), (QStringList{"当归", "1.500", "kg", "15.50", "3.50"}));
    EXPECT_EQ(Shown(w, 1), (QStringList{"甘草", "3", "G", "", ""}));
    EXPECT_EQ(Shown(w, 2), (QStringList{"合计", "", "", "15.50", "3.50"}));
    EXPECT_EQ(Shown(w, 3), QStringList(5));
    EXPECT_EQ(w->Rows()[1].amount, QStringLiteral("0.00")); // kept for the export
    ExpectIdle(w);

    // "%" counts every category of sales; for purchases it finds nothing, and blanks around a category
    // do not count.
    Run(w, "2019-03-01", "2019-03-31", "%");
    // With "%" the 挂号 line joins: 当归, 甘草, 挂号 and 合计.
    EXPECT_EQ(w->Rows().size(), 4);
    AddPurchase("2019-03-02", "黄芪", "1500", "g", "30");
    Form16* p = WindowRegistry::ShowFresh<Form16>();
    Run(p, "2019-03-01", "2019-03-31", "%");
    // Purchases compare "%" exactly and find nothing. The 合计 row's 0.00 shows as an empty cell.
    EXPECT_EQ(Shown(p, 0), (QStringList{"合计", "", "", "", ""}));
    ASSERT_EQ(p->Rows().size(), 1);
    EXPECT_EQ(p->Rows()[0].amount, QStringLiteral("0.00"));
    Run(p, "2019-03-01", "2019-03-31", " 中药 ");
    EXPECT_EQ(Shown(p, 0), (QStringList{"黄芪", "1.500", "kg", "30.00", ""}));
    EXPECT_EQ(Shown(p, 1), (QStringList{"合计", "", "", "30.00", ""}));
}

TEST_F(StatsWindowTest, FifteenDrugsFitSixteenScroll) {
    for (int i = 1; i <= 15; ++i)
        AddPurchase("2019-03-10", QByteArray("药").append(char('a' + i)).constData(), "1", "盒", "1");
    Form16* w = WindowRegistry::ShowFresh<Form16>();
    w->Command1->click();
    // Fifteen drug rows plus 合计 fill all 16 screen rows, so the scroll bar stays disabled. One
    // more drug, 药q, makes 17 rows and a scroll maximum of 1.
    ASSERT_EQ(w->Rows().size(), 16);
    EXPECT_FALSE(w->Pt1->VS1->isEnabled());
    EXPECT_EQ(Shown(w, 15)[0], QStringLiteral("合计"));
    AddPurchase("2019-03-10", "药q", "1", "盒", "1");
    w->Command1->click();
    ASSERT_TRUE(w->Pt1->VS1->isEnabled());
    EXPECT_EQ(w->Pt1->VS1->maximum(), 1);
    EXPECT_EQ(Shown(w, 0)[0], QStringLiteral("药b"));
    w->Pt1->VS1->setValue(1);
    // Scrolled to 1, the list moves by one, putting 药c on top and 药q on screen row 14. 合计 is on
    // row 15 with 16 lines of 1 each.
    EXPECT_EQ(Shown(w, 0)[0], QStringLiteral("药c"));
    EXPECT_EQ(Shown(w, 14)[0], QStringLiteral("药q"));
    EXPECT_EQ(Shown(w, 15), (QStringList{"合计", "", "", "16.00", ""}));
}

TEST_F(StatsWindowTest, AFailedReadLeavesNoResultAndTheWindowAtRest) {
    AddSale("2019-03-02", "当归", "10", "g", "5", "1");
    Form13* w = WindowRegistry::ShowFresh<Form13>();
    w->Command1->click();
    ASSERT_EQ(w->Rows().size(), 2);
    // Dropping the sales table makes the next run fail. The earlier result is cleared rather than
    // kept.
    ASSERT_EQ(data::Exec(data::Db::Stock, QStringLiteral("DROP TABLE [销售管理]")), data::WriteResult::Stored);
    w->Command1->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.startsWith(QStringLiteral("数据库无法读取，统计未完成：")));
    EXPECT_TRUE(w->Rows().isEmpty());
    EXPECT_EQ(Shown(w, 0), QStringList(5));
    ExpectIdle(w);
    // Nothing to export from it: the export says why before asking for a file.
    const QString reason = Message::Calls()[0].text.mid(QStringLiteral("数据库无法读取，统计未完成：").size());
    Message::ClearCalls();
    const qsizetype dialogs = FileDialogs::Calls().size();
    w->Command2->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("统计未完成，未能导出Excel表格：") + reason);
    EXPECT_TRUE(reason.contains(QStringLiteral("“库存管理.dat”"))) << reason.toStdString();
    // The export refuses before any file dialog, so the dialog count is unchanged.
    EXPECT_EQ(FileDialogs::Calls().size(), dialogs);
}

// Sums too large to be held are no result either: the export says which, as 统计 did.
TEST_F(StatsWindowTest, AnExportAfterSumsTooLargeSaysWhy) {
    AddSale("2019-03-02", "当归", "1", "g", "1e400", "1");
    AddSale("2019-03-03", "川芎", "1", "g", "1", "1");
    Form13* w = WindowRegistry::ShowFresh<Form13>();
    // The 1e400 amount makes the sums too large. The run shows one message and leaves no rows.
    w->Command1->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(w->Rows().isEmpty());
    Message::ClearCalls();
    w->Command2->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    // The export repeats why the run failed, naming 合计 as the sum that could not be held.
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("统计未完成，未能导出Excel表格：“合计”的数字太大，无法合计"));
}

TEST_F(StatsWindowTest, TheExportWritesTheRowsAsComputed) {
    AddSale("2019-03-02", "当归", "1500", "g", "12.5", "2.5");
    AddSale("2019-03-03", "当归", "2", "袋", "1", "0.5"); // a row of its own
    AddSale("2019-03-04", "甘草", "3", "G", "0", "0");
    Form13* w = WindowRegistry::ShowFresh<Form13>();
    // No computation yet: the dialog, then no workbook and no message.
    const QString before = QDir(dir.path()).filePath(QStringLiteral("未统计"));
    FileDialogs::QueueSavePath(before);
    const qsizetype dialogs = FileDialogs::Calls().size();
    w->Command2->click();
    EXPECT_EQ(FileDialogs::Calls().size(), dialogs + 1);
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(before + QStringLiteral(".xlsx")));

    w->Command1->click();
    FileDialogs::QueueSavePath(QDir(dir.path()).filePath(QStringLiteral("销售统计.xls")));
    w->Command2->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("文件导出成功！"));
    const QJsonObject read = OpenpyxlFirstSheet(QDir(dir.path()).filePath(QStringLiteral("销售统计.xlsx")));
    const QJsonArray values = read[QStringLiteral("values")].toArray();
    ASSERT_EQ(values.size(), 5);
    const auto row = [&values](int r) {
        QStringList cells;
        for (const QJsonValue& v : values[r].toArray())
            cells << v.toString();
        return cells;
    };
    EXPECT_EQ(row(0), (QStringList{"药品名称", "数量", "单位", "销售金额", "利润"}));
    // The export writes amounts as computed, so 甘草 has 0.00 where the grid shows empty cells. The
    // 袋 line is a row of its own.
    EXPECT_EQ(row(1), (QStringList{"当归", "1.500", "kg", "12.50", "2.50"}));
    EXPECT_EQ(row(2), (QStringList{"当归", "2", "袋", "1.00", "0.50"}));
    EXPECT_EQ(row(3), (QStringList{"甘草", "3", "G", "0.00", "0.00"}));
    EXPECT_EQ(row(4), (QStringList{"合计", "", "", "13.50", "3.00"}));
    // Only the heading row is bold. Every cell has size 10 and every row height 20.
    EXPECT_TRUE(read[QStringLiteral("bold")].toArray()[0].toBool());
    EXPECT_FALSE(read[QStringLiteral("bold")].toArray()[1].toBool());
    for (const QJsonValue& size : read[QStringLiteral("size")].toArray())
        EXPECT_EQ(size.toDouble(), 10);
    const QJsonArray heights = read[QStringLiteral("height")].toArray();
    ASSERT_EQ(heights.size(), 6); // one past the total row is formatted too
    for (const QJsonValue& h : heights)
        EXPECT_EQ(h.toDouble(), 20);

    // The purchase statistics write four columns headed 金额.
    Message::ClearCalls();
    Form16* p = WindowRegistry::ShowFresh<Form16>();
    p->Command1->click();
    // A name without an extension gets ".xlsx" added.
    FileDialogs::QueueSavePath(QDir(dir.path()).filePath(QStringLiteral("进货统计")));
    p->Command2->click();
    const QJsonArray empty =
        OpenpyxlFirstSheet(QDir(dir.path()).filePath(QStringLiteral("进货统计.xlsx")))[QStringLiteral("values")].toArray();
    // No purchases fall in March, so only the heading and 合计 with 0.00 are written, in four
    // columns without profit.
    ASSERT_EQ(empty.size(), 2);
    EXPECT_EQ(empty[0].toArray().size(), 4);
    EXPECT_EQ(empty[0].toArray()[3].toString(), QStringLiteral("金额"));
    EXPECT_EQ(empty[1].toArray()[0].toString(), QStringLiteral("合计"));
    EXPECT_EQ(empty[1].toArray()[3].toString(), QStringLiteral("0.00"));
}

TEST_F(StatsWindowTest, TheMenuAndThePurchaseListOpenThemFresh) {
    auto* main = new Form1();
    const struct {
        QAction* action;
        const char* title;
    } entries[] = {{main->PurchaseStatsAction, "进货统计"}, {main->SalesStatsAction, "药物销售统计"}};
    for (const auto& e : entries) {
        e.action->trigger();
        // Picks the window the triggered action should have opened, Form16 or Form13.
        auto* w = static_cast<StatsWindow*>(
            e.action == main->PurchaseStatsAction ? static_cast<QWidget*>(WindowRegistry::IfLoaded<Form16>())
                                                  : static_cast<QWidget*>(WindowRegistry::IfLoaded<Form13>()));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(e.title));
        // Marks each window with "x". Form17's Command5 must then bring up a fresh Form16 that no
        // longer has the mark.
        w->Text3->setText(QStringLiteral("x"));
    }
    main->SalesListAction->trigger();
    EXPECT_NE(WindowRegistry::IfLoaded<Form15>(), nullptr);
    WindowRegistry::Unload<Form15>();

    Form17* list = WindowRegistry::ShowFresh<Form17>();
    // The list's category is not passed on. The new Form16 opens with its own defaults, 2019-02-28
    // and 中药.
    list->Combo1->setEditText(QStringLiteral("西成药"));
    list->Command5->click();
    Form16* p = WindowRegistry::IfLoaded<Form16>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Text3->text(), QStringLiteral("2019-02-28"));
    EXPECT_EQ(p->Combo1->currentText(), QStringLiteral("中药"));
    WindowRegistry::Unload<Form13>();
    WindowRegistry::Unload<Form16>();
    delete main;
}

} // namespace
} // namespace yz::testing
