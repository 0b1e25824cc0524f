// The sales list: what the boxes find, the cap, the scroll bar, refused dates, the export and 统计.
#include "reports/Form15.h"

#include "reports/Form13.h"
#include "support/LockHolder.h"
#include "support/QStringPrint.h"
#include "support/StockDatabaseTest.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/LabelGridWidget.h"
#include "ui/Ui.h"
#include "workbook/WorkbookReader.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace yz::testing {
namespace {

// `count` 中药 lines dated `date`, named 药0, 药1, … with prescription numbers in the same order.
void PutManySaleLines(int count, const char* date) {
    // A recursive query makes rows i = 0 to count − 1. ID号 is padded to 8 digits so that text
    // order is numeric order, and 名称 is 药i.
    ASSERT_EQ(data::Exec(data::Db::Stock,
                         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                                        "INSERT INTO [销售管理] ([ID号], [名称], [分类], [日期], [患者], [医师]) "
                                        "SELECT printf('%08d', i), '药' || i, '中药', ?, '', '' FROM n"),
                         {count, QString::fromUtf8(date)}),
              data::WriteResult::Stored);
}

class SalesListTest : public StockDatabaseTest {
protected:
    void SetUp() override {
        StockDatabaseTest::SetUp();
        Message::ClearCalls();
        Clock::SetNow(QDateTime(QDate(2019, 7, 2), QTime(10, 0)));
    }
    // Form13 is unloaded as well, because 统计 opens it from this window.
    void TearDown() override {
        WindowRegistry::Unload<Form13>();
        WindowRegistry::Unload<Form15>();
        Clock::SetNow(QDateTime());
        StockDatabaseTest::TearDown();
    }
    Form15* Open() {
        w = WindowRegistry::ShowFresh<Form15>();
        return w;
    }
    QString Cell(int array, int row) const { return w->Pt1->CellText(array, row); }
    // Only column 3 of the 24 visible rows is read, stopping at the first empty cell, so this
    // reports what is on screen rather than the whole listing.
    QStringList NamesShown() const {
        QStringList names;
        for (int r = 0; r < 24 && !Cell(3, r).isEmpty(); ++r)
            names << Cell(3, r);
        return names;
    }

    Form15* w = nullptr;
};

TEST_F(SalesListTest, OpensOnTodaysHerbLinesInPrescriptionOrder) {
    AddSale("2019-07-02", "当归", "10", "g", "1.5", "12.5", "中药", "2", "张三", "李医师");
    AddSale("2019-07-02", "川芎", "6", "g", "1", "", "中药", "1", "王五", "");
    AddSale("2019-07-01", "昨天", "1", "g", "1", "0");
    AddSale("2019-07-02", "颗粒", "1", "袋", "1", "0", "中药颗粒");
    // Yesterday's line and the 中药颗粒 line are left out. 川芎 (number 1) comes before 当归 (number 2).
    Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("销售明细管理"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("2019-07-02"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("2019-07-02"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("中药"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：2"));
    EXPECT_EQ(NamesShown(), (QStringList{"川芎", "当归"}));
    // Date, name, quantity, unit, amount, profit ("0.00"; empty stays empty), patient, doctor.
    const struct {
        int array;
        const char* texts[2];
    } columns[] = {{2, {"2019-07-02", "2019-07-02"}}, {4, {"6", "10"}},       {5, {"g", "g"}},
                   {8, {"1", "1.5"}},                 {9, {"", "12.50"}},    {10, {"王五", "张三"}},
                   {11, {"", "李医师"}},              {12, {"", ""}}};
    // The amount 12.5 is shown as 12.50, while the empty profit stays empty.
    for (const auto& c : columns)
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(Cell(c.array, r), QString::fromUtf8(c.texts[r])) << "Lb" << c.array << " row " << r;
    EXPECT_EQ(w->Pt1->Cm2[12]->text(), QStringLiteral("利润"));
    EXPECT_EQ(w->Pt1->Cm2[12]->geometry(), TwipsRect(7860, 0, 975, 255));
    // Two rows fit on one screen, so the scroll bar stays off.
    EXPECT_FALSE(w->Pt1->VS1->isEnabled());
    EXPECT_TRUE(Message::Calls().isEmpty());
}

TEST_F(SalesListTest, WhatTheBoxesFind) {
    AddSale("2019-07-01", "当归", "1", "g", "1", "0", "中药", "1", "张三", "李医师");
    AddSale("2019-07-02", "川芎", "1", "g", "1", "0", "中药", "2", "王五", "");
    AddSale("2019-07-02", "当归颗粒", "1", "袋", "1", "0", "中药颗粒", "3", "张三", "李医师");
    AddSale("2019-07-03", "生姜[片]", "1", "g", "1", "0", "中药", "4", "赵六", "钱医师");
    AddSale("2019-07-03", "药'名", "1", "g", "1", "0", "中药", "5", "张三", "李医师");
    AddSale("2019-07-03", "挂号", "1", "次", "1", "0", "", "6", "张三", "李医师");
    Open();
    const struct {
        const char* start;
        const char* end;
        const char* name;
        const char* patient;
        const char* doctor;
        const char* category;
        QStringList names;
    } cases[] = {
        {"2019-07-01", "2019-07-03", "", "", "", "中药", {"当归", "川芎", "生姜[片]", "药'名"}},
        {"2019-07-01", "2019-07-01", "", "", "", "中药", {"当归"}}, // both ends belong to the range
        {"2019-07-03", "2019-07-03", "", "", "", "中药", {"生姜[片]", "药'名"}},
        {"2019-07-01", "2019-07-03", "", "", "", "中药颗粒", {"当归颗粒"}},
        {"2019-07-01", "2019-07-03", "", "", "", "%", {"当归", "川芎", "当归颗粒", "生姜[片]", "药'名", "挂号"}},
        {"2019-07-01", "2019-07-03", "", "", "", "", {"挂号"}}, // the whole pattern: only the empty category
        {"2019-07-01", "2019-07-03", "", "", "", "中", {}},
        {"2019-07-01", "2019-07-03", "当归", "", "", "%", {"当归", "当归颗粒"}},
        {"2019-07-01", "2019-07-03", "", "张", "李", "中药", {"当归", "药'名"}},
        {"2019-07-01", "2019-07-03", "", "", "钱", "中药", {"生姜[片]"}},
        {"2019-07-01", "2019-07-03", "当_颗", "", "", "%", {"当归颗粒"}}, // "_" and "%" are wildcards
        {"2019-07-01", "2019-07-03", "归%粒", "", "", "%", {"当归颗粒"}},
        {"2019-07-01", "2019-07-03", "[片]", "", "", "中药", {"生姜[片]"}}, // a bracket is itself
        {"2019-07-01", "2019-07-03", "'", "", "", "中药", {"药'名"}},       // so is a quote
        {"2019-07-01", "2019-07-03", "' OR '1'='1", "", "", "中药", {}},
    };
    // Every box is read at the moment 查询 is clicked. The category is matched as a whole pattern:
    // "%" finds all, "中" finds none, and an empty box finds only lines with an empty category.
    for (const auto& c : cases) {
        w->Text3->setText(QString::fromUtf8(c.start));
        w->Text4->setText(QString::fromUtf8(c.end));
        w->Text1->setText(QString::fromUtf8(c.name));
        w->Text2->setText(QString::fromUtf8(c.patient));
        w->Text5->setText(QString::fromUtf8(c.doctor));
        w->Combo1->setEditText(QString::fromUtf8(c.category));
        w->Command3->click();
        EXPECT_EQ(NamesShown(), c.names) << c.start << " " << c.end << " [" << c.name << "|" << c.patient << "|"
                                         << c.doctor << "|" << c.category << "]";
        EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：") + QString::number(c.names.size()));
    }
    EXPECT_TRUE(Message::Calls().isEmpty());
}

TEST_F(SalesListTest, TwentyFourRowsFitTwentyFiveScroll) {
    PutManySaleLines(24, "2019-07-02");
    Open();
    EXPECT_FALSE(w->Pt1->VS1->isEnabled());
    EXPECT_EQ(Cell(3, 23), QStringLiteral("药23"));
    // The new 药0 shares number 00000000, so 25 rows are listed and the scroll bar's maximum is 25
    // − 24 = 1.
    PutManySaleLines(1, "2019-07-02"); // a second 药0, numbered 00000000 too
    w->Command3->click();
    ASSERT_TRUE(w->Pt1->VS1->isEnabled());
    EXPECT_EQ(w->Pt1->VS1->maximum(), 1);
    w->Pt1->Click(3);
    EXPECT_EQ(w->Pt1->ShownColour(3), QColor(0, 255, 255));
    // The click only colours the cell; no record becomes selected.
    EXPECT_EQ(w->Pt1->SelectedRecord(), -1); // a highlight, not a selection
    w->Pt1->VS1->setValue(1);
    EXPECT_EQ(Cell(3, 0), QStringLiteral("药0"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("药1"));
    EXPECT_EQ(Cell(3, 23), QStringLiteral("药23"));
    // The highlight stays with the screen row and does not follow the record, so scrolling clears
    // it.
    EXPECT_NE(w->Pt1->ShownColour(3), QColor(0, 255, 255));
}

TEST_F(SalesListTest, ThirtyThousandListedOneMoreRefused) {
    PutManySaleLines(30000, "2019-07-02");
    Open();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：30000"));
    // 30000 rows are allowed, giving a scroll range of 30000 − 24.
    EXPECT_EQ(w->Pt1->VS1->maximum(), 30000 - 24);
    AddSale("2019-07-02", "多一行", "1", "g", "1", "0");
    w->Command3->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("数据太多，请缩短查询时间范围！"));
    EXPECT_EQ(Message::Calls()[0].title, QStringLiteral("提示"));
    // The refused listing clears the grid and the stored lines but keeps the last count. The wait
    // cursor is also gone afterwards.
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：30000")); // what the last listing left
    EXPECT_TRUE(NamesShown().isEmpty());
    EXPECT_TRUE(w->Lines().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SalesListTest, DatesThatAreNotDatesAreRefused) {
    AddSale("2019-07-02", "当归", "1", "g", "1", "0");
    Open();
    for (const char* bad : {"2024-13-01", "", "昨天", "2019-02-30"}) {
        w->Text3->setText(QStringLiteral("2019-07-02"));
        w->Command3->click();
        ASSERT_EQ(NamesShown(), QStringList{"当归"});
        Message::ClearCalls();
        w->Text3->setText(QString::fromUtf8(bad));
        w->Command3->click();
        ASSERT_EQ(Message::Calls().size(), 1) << bad;
        EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("请填写正确格式的起止日期！日期格式为“2016-01-03”。"));
        EXPECT_TRUE(NamesShown().isEmpty()) << bad;
        EXPECT_TRUE(w->Lines().isEmpty());
        // Unlike the empty grid, the count still shows 1 from the listing before the bad date.
        EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：1"));
    }
}

TEST_F(SalesListTest, ExportWritesTheListedLinesAsStored) {
    PutManySaleLines(30, "2019-07-02");
    AddSale("2019-07-02", "当归", "10", "g", "1.5", "12.5", "中药", "99999999", "张三", "李医师");
    Open();
    // The listing opens scrolled to the top, and 药0 carries no profit.
    EXPECT_EQ(Cell(9, 0), QString()); // scrolled to the top: 药0 with no profit
    const QString chosen = QDir(dir.path()).filePath(QStringLiteral("销售.xls"));
    FileDialogs::QueueSavePath(chosen);
    // Changing a box after the listing does not affect what is written: the export takes the
    // listed lines.
    w->Text1->setText(QStringLiteral("changed after the listing"));
    w->Command4->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("文件导出成功！"));
    // The file is written with an .xlsx extension even though 销售.xls was chosen.
    const SheetRead read = ReadFirstSheet(QDir(dir.path()).filePath(QStringLiteral("销售.xlsx")), 11);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    // The sheet holds the header plus the 30 generated lines and 当归. 当归 is last, since its number
    // 99999999 sorts after them all.
    ASSERT_EQ(read.rows.size(), 32);
    EXPECT_EQ(read.rows[0].cells, (QStringList{"日期", "药品名称", "数量", "单位", "进价", "售价", "销售金额", "利润",
                                               "患者姓名", "医师", ""}));
    // Values are written as stored: profit 12.5 and not the 12.50 on screen. 进价 and 售价 are empty.
    EXPECT_EQ(read.rows[31].cells,
              (QStringList{"2019-07-02", "当归", "10", "g", "", "", "1.5", "12.5", "张三", "李医师", ""}));

    // A listing that was refused leaves nothing to write but the captions.
    w->Text3->setText(QStringLiteral("x"));
    w->Command3->click();
    Message::ClearCalls();
    FileDialogs::QueueSavePath(QDir(dir.path()).filePath(QStringLiteral("空")));
    w->Command4->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("文件导出成功！"));
    const SheetRead empty = ReadFirstSheet(QDir(dir.path()).filePath(QStringLiteral("空.xlsx")), 10);
    ASSERT_TRUE(empty.ok);
    // Only the header row is written.
    EXPECT_EQ(empty.rows.size(), 1);
}

// A list that could not be read (another workstation holds the stock file) is no empty list: its count
// shows no number, and 导出Excel表格 says why before asking for a file and writes none.
TEST_F(SalesListTest, AListThatCouldNotBeReadIsNotExported) {
    AddSale("2019-07-02", "当归", "10", "g", "1.5", "12.5");
    Open();
    {
        // The exclusive lock is held only while listing. It is released before the export is
        // tried.
        LockHolder lock(Shared().StockDatabasePath, LockHolder::Kind::Exclusive);
        w->Command3->click();
    }
    ASSERT_TRUE(w->Lines().isEmpty());
    // The count shows no number at all, unlike a refused range, which keeps the old one.
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数："));
    Message::ClearCalls();
    const qsizetype dialogs = FileDialogs::Calls().size();
    w->Command4->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text,
              QStringLiteral("销售记录无法读取，未能导出Excel表格：数据库文件“库存管理.dat”正被其他程序或工作站占用，"
                             "暂时无法读取，请稍后再试。"));
    // The dialog count is unchanged, so no save path was asked for.
    EXPECT_EQ(FileDialogs::Calls().size(), dialogs);
}

TEST_F(SalesListTest, StatisticsOpenFreshWithTheirOwnDefaults) {
    Open();
    w->Combo1->setEditText(QStringLiteral("西成药"));
    w->Command5->click();
    // 统计 opens Form13 with its own defaults: 中药 and one month back. It does not take this window's
    // category.
    Form13* stats = WindowRegistry::IfLoaded<Form13>();
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->isVisible());
    EXPECT_EQ(stats->Combo1->currentText(), QStringLiteral("中药"));
    EXPECT_EQ(stats->Text3->text(), QStringLiteral("2019-06-02"));
    stats->Text3->setText(QStringLiteral("x"));
    w->Command5->click();
    // A second click opens the window fresh, so the edited start date is reset to 2019-06-02.
    EXPECT_EQ(WindowRegistry::IfLoaded<Form13>()->Text3->text(), QStringLiteral("2019-06-02"));
}

} // namespace
} // namespace yz::testing
