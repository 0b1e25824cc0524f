// The outpatient log window: its list, margins, workbook and printed register.
#include "reports/Form7.h"

#include "prescription/sheet/Form2.h"
#include "print/QtPrinter.h"
#include "reports/OutpatientLog.h"
#include "support/LockHolder.h"
#include "support/Openpyxl.h"
#include "support/QStringPrint.h"
#include "support/ShareOutOfReach.h"
#include "support/StockDatabaseTest.h"
#include "support/TestTools.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/LabelGridWidget.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <chrono>
#include <future>
#include <thread>

namespace yz::testing {
namespace {

class LogWindowTest : public StockDatabaseTest {
protected:
    void SetUp() override {
        StockDatabaseTest::SetUp();
        Message::ClearCalls();
        Clock::SetNow(QDateTime(QDate(2019, 3, 31), QTime(10, 0)));
        PutMainRow(QStringLiteral("设置"), {{QStringLiteral("日志左边距"), QStringLiteral("10")},
                                             {QStringLiteral("日志上边距"), QStringLiteral("20")}});
    }
    void TearDown() override {
        WindowRegistry::Unload<Form7>();
        Clock::SetNow(QDateTime());
        PrinterSeam::PrintToPdf(QString());
        StockDatabaseTest::TearDown();
    }
    // `n` visits on `day`, numbered from `first` in order.
    static void AddVisits(int n, const char* day, int first = 0) {
        QList<QVariantList> rows;
        for (int i = 0; i < n; ++i)
            rows.append({QStringLiteral("%1%2").arg(QString::fromUtf8(day).remove(QLatin1Char('-'))).arg(first + i, 8, 10, QLatin1Char('0')),
                         QStringLiteral("患者%1").arg(first + i + 1), QStringLiteral("女"), QStringLiteral("40"),
                         QStringLiteral("光明路"), QString::fromUtf8(day), QStringLiteral("感冒")});
        ASSERT_EQ(data::InsertRows(data::Db::Main, QStringLiteral("档案"),
                                   {QStringLiteral("序号"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
                                   rows),
                  data::WriteResult::Stored);
    }
    Form7* Open() { return WindowRegistry::ShowFresh<Form7>(); }
};

TEST_F(LogWindowTest, OpensOnTheLastMonthWithTheStoredMargins) {
    Form7* w = Open();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("2019-02-28"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("2019-03-31"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：0"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("10"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("20"));
    EXPECT_FALSE(w->Grid->VS1->isEnabled());
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(w->Grid->CellText(2, r), QString());
    // Margins are stored as typed and come back at the next opening.
    w->Text1->setText(QStringLiteral("abc"));
    w->Text5->setText(QStringLiteral("12.5"));
    WindowRegistry::Unload<Form7>();
    w = Open();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("abc"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("12.5"));
    EXPECT_TRUE(Message::Calls().isEmpty());
}

// Margins that could not be read when the window opened (the host's share gone) are not written over the
// stored ones at its close; a margin typed since is, beside the other as stored, and a close that cannot
// write them says why.
TEST_F(LogWindowTest, MarginsThatCouldNotBeReadAreNotWrittenOver) {
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("UPDATE [设置] SET [日志左边距] = '30', [日志上边距] = '40'")),
              data::WriteResult::Stored);
    const auto stored = [] {
        const data::Rows r = data::Select(data::Db::Main, QStringLiteral("SELECT [日志左边距], [日志上边距] FROM [设置]"));
        return std::pair{r.text(0, QStringLiteral("日志左边距")), r.text(0, QStringLiteral("日志上边距"))};
    };
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "as opened");
        Message::ClearCalls();
        Form7* w = nullptr;
        {
            ShareGone gone;
            w = Open();
        }
        EXPECT_NE(w->Text1->text(), QStringLiteral("30"));
        if (typed)
            w->Text1->setText(QStringLiteral("15"));
        WindowRegistry::Unload<Form7>();
        EXPECT_EQ(stored(), std::pair(typed ? QStringLiteral("15") : QStringLiteral("30"), QStringLiteral("40")));
    }
    Message::ClearCalls();
    Form7* w = Open();
    {
        ShareGone gone;
        WindowRegistry::Unload<Form7>();
    }
    (void)w;
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.startsWith(
        QStringLiteral("日志打印边距未能保存：无法连接主机的共享文件夹 /nonexistent-yz-share/host/vurudiz/，数据库文件“数据库.dat”")))
        << Message::Calls()[0].text.toStdString();
}

// Margins unread at the opening, with the main file held by another workstation when the window closes
// for a little longer than a read waits: the close's read of the stored margins fails, and the lock is
// gone by the time the write would read the row again. The margin the user left alone never gets the
// box's first text, and the close says why nothing was stored.
TEST_F(LogWindowTest, AMarginUnreadAtTheCloseIsNotWrittenOverOnceTheLockIsGone) {
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("UPDATE [设置] SET [日志左边距] = '30', [日志上边距] = '40'")),
              data::WriteResult::Stored);
    Form7* w = nullptr;
    {
        ShareGone gone;
        w = Open();
    }
    ASSERT_EQ(w->Text5->text(), QStringLiteral("10"));
    w->Text1->setText(QStringLiteral("15"));
    Message::ClearCalls();

    // Another workstation holds the file locked for 3 s on a thread of its own; a read waits 2 s.
    data::SetBusyTimeout(2000);
    data::CloseAll();
    std::promise<void> locked;
    std::thread holder([path = Shared().MainDatabasePath, &locked] {
        const QString name = QStringLiteral("log-margins-lock-holder");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            QSqlQuery q(db);
            const bool held = db.open() && q.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            locked.set_value();
            if (held) {
                std::this_thread::sleep_for(std::chrono::milliseconds(3000));
                q.exec(QStringLiteral("ROLLBACK"));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    locked.get_future().wait();
    WindowRegistry::Unload<Form7>();
    holder.join();
    data::SetBusyTimeout(5000);
    data::CloseAll();

    const data::Rows r = data::Select(data::Db::Main, QStringLiteral("SELECT [日志左边距], [日志上边距] FROM [设置]"));
    EXPECT_EQ(r.text(0, QStringLiteral("日志左边距")), QStringLiteral("30"));
    EXPECT_EQ(r.text(0, QStringLiteral("日志上边距")), QStringLiteral("40"));
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("日志打印边距未能保存：数据库文件“数据库.dat”正被其他程序或工作站占用。"));
}

// Opened while the main file is held past the wait, the window says that the margins could not be read,
// with the list's own failure. Once the lock has gone, 打  印 prints at the stored margins, read again for a
// box left as it was and shown in it, and at the typed one beside it; when they still cannot be read, it
// says why and prints nothing.
TEST_F(LogWindowTest, TheRegisterNeverPrintsAtMarginsThatWereNeitherReadNorTyped) {
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("UPDATE [设置] SET [日志左边距] = '44', [日志上边距] = '25'")),
              data::WriteResult::Stored);
    AddVisits(1, "2019-03-30");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("日志.pdf"));
    PrinterSeam::PrintToPdf(pdf);
    // Where the first visit's name lands on the page, in points.
    const auto nameAt = [&pdf] {
        const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>患者1</word>"))
                .match(html);
        return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
    };
    const double pointsPerMm = 72 / 25.4;
    Open()->Command3->click();
    const QPointF stored = nameAt();
    ASSERT_NE(stored, QPointF(-1, -1));
    WindowRegistry::Unload<Form7>();

    const auto openHeld = [this] {
        WindowRegistry::Unload<Form7>(); // its margins stored before the lock
        LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive);
        Message::ClearCalls();
        Form7* w = Open();
        QCoreApplication::processEvents();
        return w;
    };
    Form7* w = openHeld();
    ASSERT_EQ(Message::Calls().size(), 1);
    const QString reason = QStringLiteral("数据库文件“数据库.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试");
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("门诊日志无法读取：") + reason + QStringLiteral("。\n日志打印边距读取失败（") +
                                            reason + QStringLiteral("），边距暂按默认值显示，打印时将重新读取。"));
    EXPECT_EQ(std::pair(w->Text1->text(), w->Text5->text()), std::pair(QStringLiteral("10"), QStringLiteral("10")));
    Message::ClearCalls();
    QFile::remove(pdf);
    w->Command1->click();
    w->Command3->click();
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(nameAt(), stored);
    EXPECT_EQ(std::pair(w->Text1->text(), w->Text5->text()), std::pair(QStringLiteral("44"), QStringLiteral("25")));

    // A margin typed since prints as typed, the other as stored.
    w = openHeld();
    w->Text1->setText(QStringLiteral("20"));
    QFile::remove(pdf);
    w->Command3->click();
    const QPointF typed = nameAt();
    EXPECT_NEAR(typed.x(), stored.x() - 24 * pointsPerMm, 0.5);
    EXPECT_NEAR(typed.y(), stored.y(), 0.5);
    EXPECT_EQ(w->Text5->text(), QStringLiteral("25"));

    // Still unread at the print: nothing printed, and why.
    w = openHeld();
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [设置]")), data::WriteResult::Stored);
    Message::ClearCalls();
    QFile::remove(pdf);
    w->Command3->click();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.startsWith(QStringLiteral("日志打印边距无法读取，门诊日志未能打印：")))
        << Message::Calls()[0].text.toStdString();
}

TEST_F(LogWindowTest, TwentyAndTwentyOneVisitsAndTheLastDay) {
    AddVisits(20, "2019-03-31");
    Form7* w = Open();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：20"));
    EXPECT_FALSE(w->Grid->VS1->isEnabled());
    EXPECT_EQ(w->Grid->CellText(2, 19), QStringLiteral("患者20"));
    EXPECT_EQ(w->Grid->CellText(7, 0), QStringLiteral("2019-03-31"));
    AddVisits(1, "2019-03-31", 20);
    w->QueryLog();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：21"));
    ASSERT_TRUE(w->Grid->VS1->isEnabled());
    EXPECT_EQ(w->Grid->VS1->maximum(), 1);
    w->Grid->ScrollTo(1);
    EXPECT_EQ(w->Grid->CellText(2, 0), QStringLiteral("患者2"));
    EXPECT_EQ(w->Grid->CellText(2, 19), QStringLiteral("患者21"));
}

TEST_F(LogWindowTest, ADateThatIsNoDateGivesTheMessageAndABlankGrid) {
    AddVisits(3, "2019-03-30");
    Form7* w = Open();
    ASSERT_EQ(w->Grid->CellText(2, 0), QStringLiteral("患者1"));
    for (const char* bad : {"2019-13-01", "abc", ""}) {
        Message::ClearCalls();
        w->Text3->setText(QString::fromUtf8(bad));
        w->Command1->click();
        ASSERT_EQ(Message::Calls().size(), 1) << bad;
        EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("请填写正确格式的起止日期！日期格式为“2016-01-03”。"));
        EXPECT_EQ(w->Grid->CellText(2, 0), QString());
    }
}

TEST_F(LogWindowTest, ThirtyThousandListedOneMoreRefused) {
    AddVisits(30000, "2019-03-30");
    Form7* w = Open();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：30000"));
    EXPECT_TRUE(Message::Calls().isEmpty());
    AddVisits(1, "2019-03-31", 30000);
    w->QueryLog();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("数据太多，请缩短查询时间范围！"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：30000"));
    EXPECT_EQ(w->Grid->CellText(2, 0), QString());
}

// With the host's share gone, 查询 names the share and the file, and the count shows that nothing was counted.
TEST_F(LogWindowTest, AQueryThatCannotReadTheShareCountsNothing) {
    AddVisits(3, "2019-03-30");
    Form7* w = Open();
    ASSERT_EQ(w->Label1->text(), QStringLiteral("记录数：3"));
    const SharedState kept = Shared();
    Shared().ClientMode = true;
    Shared().HostShare = QStringLiteral("/nonexistent-yz-share/host/vurudiz/");
    Shared().MainDatabasePath = Shared().HostShare + QStringLiteral("数据库.dat");
    data::CloseAll();
    w->QueryLog();
    Shared() = kept;
    data::CloseAll();
    ASSERT_EQ(Message::Calls().size(), 1);
    const QString text = Message::Calls()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("门诊日志无法读取：无法连接主机的共享文件夹")) &&
                text.contains(QStringLiteral("“数据库.dat”")))
        << text.toStdString();
    EXPECT_EQ(w->Grid->CellText(2, 0), QString());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：")); // nothing counted, not a count of none
}

// With the share gone, the load's failure is said once the window is shown: a box over a window not yet
// shown would hand the focus back to the window it was opened from, which then comes in front of the log.
TEST_F(LogWindowTest, TheLoadsFailureIsSaidOnceTheWindowIsShown) {
    ShareGone gone;
    Message::ClearCalls();
    Form7* w = WindowRegistry::Get<Form7>(); // loaded, not yet shown
    EXPECT_TRUE(Message::Calls().isEmpty());
    WindowRegistry::Show(w);
    QCoreApplication::processEvents();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.startsWith(QStringLiteral("门诊日志无法读取：无法连接主机的共享文件夹")))
        << Message::Calls()[0].text.toStdString();
    // The margins' reason too, whole sentences outside their brackets only.
    EXPECT_TRUE(Message::Calls()[0].text.contains(QStringLiteral("日志打印边距读取失败（")));
    EXPECT_TRUE(ShareGone::SaysInChinese(Message::Calls()[0].text, QStringLiteral("数据库.dat")))
        << Message::Calls()[0].text.toStdString();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数："));
}

TEST_F(LogWindowTest, TheWorkbookOfThreeVisits) {
    AddVisits(3, "2019-03-30");
    PutMainRow(QStringLiteral("档案"), {{QStringLiteral("序号"), QStringLiteral("20190330999")},
                                         {QStringLiteral("0"), QStringLiteral("无址")},
                                         {QStringLiteral("5"), QStringLiteral("2019-03-30")}});
    Form7* w = Open();
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("日志.xls"));
    FileDialogs::QueueSavePath(chosen);
    w->Command2->click();
    const QString file = dir.filePath(QStringLiteral("日志.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("文件导出成功！"));
    const QJsonObject read = OpenpyxlFirstSheet(file);
    const QJsonArray values = read[QStringLiteral("values")].toArray();
    ASSERT_EQ(values.size(), 6);
    EXPECT_EQ(values[0].toArray()[3].toString(), QStringLiteral("门 诊 日 志 登 记 本"));
    EXPECT_EQ(values[1].toArray().size(), 7);
    EXPECT_EQ(values[1].toArray()[6].toString(), QStringLiteral("备注"));
    EXPECT_EQ(values[2].toArray()[0].toString(), QStringLiteral("患者1"));
    EXPECT_EQ(values[2].toArray()[5].toString(), QStringLiteral("2019-03-30"));
    EXPECT_TRUE(values[5].toArray()[3].isNull()); // an empty diagnosis: an empty cell
    EXPECT_TRUE(values[2].toArray()[6].isNull());
    const QJsonArray heights = read[QStringLiteral("height")].toArray();
    EXPECT_EQ(heights[0].toDouble(), 30);
    EXPECT_EQ(heights[1].toDouble(), 20);
    EXPECT_EQ(heights[2].toDouble(), 20);
    EXPECT_EQ(read[QStringLiteral("size")].toArray()[0].toDouble(), 20);
    EXPECT_TRUE(read[QStringLiteral("bold")].toArray()[0].toBool());
    const QJsonObject widths = read[QStringLiteral("widths")].toObject();
    EXPECT_NEAR(widths[QStringLiteral("D")].toDouble(), 25, 1);
    EXPECT_NEAR(widths[QStringLiteral("B")].toDouble(), 5, 1);

    // No visit in the range: no file, no message.
    Message::ClearCalls();
    w->Text3->setText(QStringLiteral("2018-01-01"));
    w->Text4->setText(QStringLiteral("2018-01-02"));
    const QString none = dir.filePath(QStringLiteral("空"));
    FileDialogs::QueueSavePath(none);
    w->Command2->click();
    EXPECT_FALSE(QFileInfo::exists(none + QStringLiteral(".xlsx")));
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：0"));
}

// Visits that cannot be read (the main file moved away while the window is open) are said before the
// save dialog, in one sentence: no file is asked for, none is written.
TEST_F(LogWindowTest, AnExportOfVisitsThatCannotBeReadIsRefusedBeforeTheDialog) {
    AddVisits(3, "2019-03-30");
    Form7* w = Open();
    const QString path = Shared().MainDatabasePath;
    data::CloseAll();
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
    Message::ClearCalls();
    const qsizetype dialogs = FileDialogs::Calls().size();
    w->Command2->click();
    data::CloseAll();
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path));
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text,
              QStringLiteral("门诊日志无法读取，未能导出Excel表格：找不到数据库文件“数据库.dat”。"));
    EXPECT_EQ(Message::Calls()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(FileDialogs::Calls().size(), dialogs);
}

TEST_F(LogWindowTest, ThirtyFiveThousandVisitsExportWhole) {
    AddVisits(35000, "2019-03-30");
    Form7* w = Open(); // the list refuses them
    QTemporaryDir dir;
    FileDialogs::QueueSavePath(dir.filePath(QStringLiteral("大")));
    w->Command2->click();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("记录数：35000"));
    const QByteArray rows = RunPython(QStringLiteral("import sys, openpyxl\n"
                                                     "ws = openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]\n"
                                                     "print(ws.max_row)\n"),
                                      {dir.filePath(QStringLiteral("大.xlsx"))});
    EXPECT_EQ(rows.trimmed(), QByteArray("35002"));
}

TEST_F(LogWindowTest, TheRegisterOfTwentyNineVisitsOnPaper) {
    AddVisits(29, "2019-03-30");
    Form7* w = Open();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("日志.pdf"));
    PrinterSeam::PrintToPdf(pdf);
    w->Command3->click();
    EXPECT_TRUE(Message::Calls().isEmpty());
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString(); // A4 landscape
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(text.contains(QStringLiteral("第 3 页")));
    EXPECT_TRUE(text.contains(QStringLiteral("患者29")));
    // No visit: nothing is printed and nothing said.
    QFile::remove(pdf);
    w->Text3->setText(QStringLiteral("2018-01-01"));
    w->Text4->setText(QStringLiteral("2018-01-02"));
    w->Command3->click();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(Message::Calls().isEmpty());
}

// The register's footer names the sheet's doctor. A sheet that could not read the settings at its load
// takes them once they can be read, so the footer names the doctor of the settings; while they still
// cannot be read, the register is not printed with no doctor.
TEST_F(LogWindowTest, TheFooterNamesTheDoctorASheetWaitedFor) {
    const data::Values settings{{QStringLiteral("日志左边距"), QStringLiteral("10")},
                                {QStringLiteral("日志上边距"), QStringLiteral("20")},
                                {QStringLiteral("医师"), QStringLiteral("张医师")}};
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [设置]")), data::WriteResult::Stored);
    PutMainRow(QStringLiteral("设置"), settings);
    AddVisits(1, "2019-03-30");
    {
        LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive, 50);
        const Form2* sheet = WindowRegistry::Get<Form2>();
        ASSERT_TRUE(sheet->HeaderField(7).isEmpty());
    }
    Form7* w = Open();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("日志.pdf"));
    PrinterSeam::PrintToPdf(pdf);

    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [设置]")), data::WriteResult::Stored);
    Message::ClearCalls();
    w->Command3->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text,
              QStringLiteral("设置无法读取，门诊日志没有打印：数据库文件“数据库.dat”中没有设置记录。"));
    EXPECT_FALSE(QFileInfo::exists(pdf));

    PutMainRow(QStringLiteral("设置"), settings);
    Message::ClearCalls();
    w->Command3->click();
    EXPECT_TRUE(Message::Calls().isEmpty()) << Message::Calls().value(0).text.toStdString();
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("张医师"))) << text.toStdString();
    WindowRegistry::UnloadAll();
}

TEST_F(LogWindowTest, NoPrinterIsSaid) {
    AddVisits(1, "2019-03-30");
    Form7* w = Open();
    PrinterSeam::PrintToPdf(QString());
    w->Command3->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QtPrinter::NoPrinterMessage());
}

} // namespace
} // namespace yz::testing
