// The print-over layout window: the seed on screen, its boxes as the live layout of the print, saving,
// the preview and the main menu's entry.
#include "prescription/printing/Form19.h"

#include "OverlayFixture.h"
#include "PrintTestSupport.h"
#include "app/Form1.h"
#include "ui/FormSeams.h"
#include "prescription/printing/OverlayPrint.h"
#include "prescription/printing/SheetPrinter.h"
#include "print/QtPrinter.h"
#include "support/LockHolder.h"
#include "support/QStringPrint.h"
#include "support/ShareOutOfReach.h"
#include "support/TestTools.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <set>

using namespace yz;

namespace {

class LayoutWindow : public yz::testing::OverlayFixture {
protected:
    void TearDown() override {
        PrinterSeam::PrintToPdf(QString());
        delete Form1::Instance();
        OverlayFixture::TearDown();
    }
    // Where the name field lands on paper with the layout the window holds right now.
    static QPointF NameOnPaper() {
        RecordingSurface r;
        EXPECT_EQ(PrintOntoForm(printtest::HerbalSheet(), Form19::Live()->Layout(), PrintSettings{}, r),
                  QString());
        const PrintStep* s = r.FindText(QStringLiteral("张三"));
        return s ? QPointF(s->x, s->y) : QPointF(-1, -1);
    }
    static double U(double units) { return OverlayTwips(units); }
};

TEST_F(LayoutWindow, FreshDatabaseShowsTheSeedInScreenOrder) {
    Form19* w = Form19::Live();
    EXPECT_FALSE(w->isVisible()); // read by the print: loaded hidden
    EXPECT_EQ(w->windowTitle(), QStringLiteral("套打设置"));
    const std::set<int> unticked{5, 11, 12, 14, 22, 23};
    for (int k = 0; k < Form19::ItemCount; ++k) {
        const bool on = !unticked.count(k);
        EXPECT_EQ(w->Check1[k]->isChecked(), on) << k;
        EXPECT_EQ(w->Text1[k]->isEnabled(), on) << k;
        EXPECT_EQ(w->Text2[k]->isEnabled(), on) << k;
    }
    EXPECT_EQ(w->Text1[12]->text(), QStringLiteral("90")); // disabled, its numbers shown all the same
    EXPECT_EQ(w->Check1[17]->text(), QStringLiteral("中药剂数用法"));
    EXPECT_EQ(w->Check1[23]->text(), QStringLiteral("男(打钩)"));
    // Rows 360 twips apart, top to bottom in the listed order.
    const auto& order = OverlayScreenOrder();
    for (int row = 1; row < Form19::ItemCount; ++row)
        EXPECT_EQ(w->Picture1[order[row]]->y() * 15, w->Picture1[order[row - 1]]->y() * 15 + 360) << row;
    EXPECT_EQ(order[3], 23);
    EXPECT_EQ(order[23], 18);
}

TEST_F(LayoutWindow, UnsavedEditReachesThePrintUntilTheWindowCloses) {
    Form19* w = WindowRegistry::ShowFresh<Form19>();
    EXPECT_EQ(NameOnPaper(), QPointF(U(10), U(20)));
    w->Text1[0]->setText(QStringLiteral("40"));
    EXPECT_EQ(NameOnPaper(), QPointF(U(40), U(20)));
    w->Check1[0]->setChecked(false);
    EXPECT_EQ(NameOnPaper(), QPointF(-1, -1));
    WindowRegistry::Unload<Form19>(); // closed without saving
    EXPECT_EQ(NameOnPaper(), QPointF(U(10), U(20)));
}

TEST_F(LayoutWindow, SaveStoresLeadingNumbersAndKeepsUntickedNumbers) {
    Form19* w = WindowRegistry::ShowFresh<Form19>();
    w->Text1[0]->clear();
    QTest::keyClicks(w->Text1[0], QStringLiteral("12a9")); // at most three typed characters
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("12a"));
    w->Text2[0]->clear();
    w->Text1[3]->setText(QStringLiteral("010"));
    w->Text2[3]->setText(QStringLiteral("2.0"));
    w->Check1[6]->click();
    EXPECT_FALSE(w->Check1[6]->isChecked());
    EXPECT_FALSE(w->Text1[6]->isEnabled());
    EXPECT_EQ(w->Text1[6]->text(), QStringLiteral("10"));
    w->SaveLayout();
    EXPECT_TRUE(Message::Calls().isEmpty());
    const QStringList rows = StoredRows();
    ASSERT_EQ(rows.size(), 24);
    EXPECT_EQ(rows[0], "0:1,12,0");
    EXPECT_EQ(rows[3], "3:1,10,2");
    EXPECT_EQ(rows[6], "6:0,10,40");

    Form19* again = WindowRegistry::ShowFresh<Form19>();
    EXPECT_EQ(again->Text2[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(again->Text1[3]->text(), QStringLiteral("10"));
    EXPECT_FALSE(again->Text2[6]->isEnabled());
    EXPECT_EQ(again->Text2[6]->text(), QStringLiteral("40"));
    // A value longer than the typing limit, assigned by the program, is not cut.
    again->Text1[4]->setText(QStringLiteral("12.5"));
    EXPECT_EQ(again->Text1[4]->text(), QStringLiteral("12.5"));
}

TEST_F(LayoutWindow, PositionsOffThePaperAreRefusedWhereTyped) {
    Form19* w = WindowRegistry::ShowFresh<Form19>();
    const std::string feeLeft = w->Text1[9]->text().toStdString();
    const struct {
        QLineEdit* box;
        const char* text;
        const char* message; // "" when taken
        std::string after;
    } cases[] = {
        {w->Text1[0], "-5", "姓名的左边距超出范围！", "10"},
        {w->Text2[0], "1e9", "姓名的上边距超出范围！", "20"},
        {w->Text1[9], "1e5", "药费的左边距超出范围！", feeLeft},
        {w->Text1[0], "999", "", "999"},
        {w->Text1[0], "0", "", "0"},
    };
    for (const auto& c : cases) {
        Message::ClearCalls();
        c.box->selectAll();
        c.box->insert(QString::fromUtf8(c.text));
        QCoreApplication::sendPostedEvents(); // the message follows the keystroke
        if (*c.message) {
            ASSERT_EQ(Message::Calls().size(), 1) << c.text;
            EXPECT_EQ(Message::Calls()[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(Message::Calls().isEmpty()) << c.text;
        }
        EXPECT_EQ(c.box->text().toStdString(), c.after) << c.text;
    }
    // What the print reads is what the boxes kept.
    EXPECT_EQ(NameOnPaper(), QPointF(U(0), U(20)));
}

TEST_F(LayoutWindow, FailedSaveSaysSoAndKeepsTheOldRows) {
    const QStringList before = StoredRows();
    BreakInserts();
    Form19* w = WindowRegistry::ShowFresh<Form19>();
    w->Text1[0]->setText(QStringLiteral("99"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.contains(QStringLiteral("没有保存")))
        << Message::Calls()[0].text.toStdString();
    EXPECT_EQ(StoredRows(), before);
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("99")); // the edit stays on screen
}

TEST_F(LayoutWindow, UnreadableTableSaysSoAndTicksNothing) {
    data::CloseAll();
    QFile file(Shared().StockDatabasePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();
    Form19* w = Form19::Live();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.contains(QStringLiteral("读取失败")));
    EXPECT_EQ(w->Layout(), OverlayLayout{});
    EXPECT_FALSE(w->Text1[0]->isEnabled());
}

// A client workstation whose host share has gone: opening and saving say why in the window's own
// sentences, naming the share and the stock file in Chinese.
TEST_F(LayoutWindow, AShareOutOfReachIsSaidInChineseOnOpeningAndSaving) {
    yz::testing::ShareGone gone;
    Form19* w = WindowRegistry::ShowFresh<Form19>();
    w->SaveLayout();
    const std::pair<QString, QString> sentences[] = {
        {QStringLiteral("套打设置读取失败（"), QStringLiteral("），各项目暂按未勾选处理。")},
        {QStringLiteral("套打设置没有保存（"), QStringLiteral("），原来的设置保持不变。")},
    };
    ASSERT_EQ(Message::Calls().size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString text = Message::Calls()[i].text;
        EXPECT_TRUE(text.startsWith(sentences[i].first) && text.endsWith(sentences[i].second))
            << text.toStdString();
        EXPECT_TRUE(yz::testing::ShareGone::SaysInChinese(text, QStringLiteral("库存管理.dat")))
            << text.toStdString();
    }
    EXPECT_EQ(w->Layout(), OverlayLayout{});
}

// With the stock file held by another workstation the layout cannot be read: the opened window's empty
// boxes never take the stored rows' place, also once the lock has gone, and a window loaded hidden for a
// print is not kept as the layout of the later prints.
TEST_F(LayoutWindow, ALayoutThatCouldNotBeReadIsNeitherSavedOverNorKeptForPrinting) {
    ASSERT_EQ(UpgradeOverlayTable(), QString());
    const QStringList before = StoredRows();
    ASSERT_EQ(before.size(), 24);
    const QString locked = QStringLiteral("套打设置读取失败（数据库文件“库存管理.dat”正被其他程序或工作站占用，暂时无法读取，"
                                          "请稍后再试），各项目暂按未勾选处理。");
    Form19* w = nullptr;
    {
        yz::testing::LockHolder lock(Shared().StockDatabasePath, yz::testing::LockHolder::Kind::Exclusive);
        w = WindowRegistry::ShowFresh<Form19>();
    }
    EXPECT_EQ(w->Layout(), OverlayLayout{});
    w->Check1[0]->setChecked(true);
    w->Text1[0]->setText(QStringLiteral("40"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(StoredRows(), before);
    const QList<MessageCall> calls = Message::Calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].text, locked);
    EXPECT_EQ(calls[1].text, QStringLiteral("套打设置没有保存（打开窗口时未能读取原来的设置，请重新打开套打设置），"
                                            "原来的设置保持不变。"));
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("40")); // the window stays with what was typed
    WindowRegistry::Unload<Form19>();

    Message::ClearCalls();
    QPointer<Form19> hidden;
    {
        yz::testing::LockHolder lock(Shared().StockDatabasePath, yz::testing::LockHolder::Kind::Exclusive);
        hidden = Form19::Live();
        EXPECT_EQ(hidden->Layout(), OverlayLayout{});
    }
    EXPECT_EQ(NameOnPaper(), QPointF(U(10), U(20))); // read again now that the lock is gone
    EXPECT_TRUE(hidden.isNull());
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, locked);
}

// 套打 with the stock file held by another workstation never prints the empty boxes of a layout that was
// not read: a window loaded for the print, or one opened while the lock held, says why and prints
// nothing. Once the lock has gone, the open window reads the table again for the print: the items the user
// left as its load left them take their stored places, the ones set since stay, and the window shows it.
TEST_F(LayoutWindow, ThePrintOntoTheFormNeverTakesALayoutThatWasNotRead) {
    ASSERT_EQ(UpgradeOverlayTable(), QString());
    const QStringList before = StoredRows();
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("form.pdf"));
    PrinterSeam::PrintToPdf(pdf);
    const QString locked = QStringLiteral("套打设置无法读取，没有打印：数据库文件“库存管理.dat”正被其他程序或工作站占用，"
                                          "暂时无法读取，请稍后再试。");
    SheetPrinter printer;
    Form19* w = nullptr;
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "opened" : "loaded for the print");
        yz::testing::LockHolder lock(Shared().StockDatabasePath, yz::testing::LockHolder::Kind::Exclusive);
        if (opened)
            w = WindowRegistry::ShowFresh<Form19>();
        Message::ClearCalls();
        const Outcome printed = printer.PrintOntoForm(printtest::HerbalSheet());
        EXPECT_FALSE(printed.ok);
        EXPECT_EQ(printed.message, locked);
        EXPECT_TRUE(Message::Calls().isEmpty()); // the print's message is the only one
        EXPECT_FALSE(QFileInfo::exists(pdf));
        EXPECT_EQ(WindowRegistry::IfLoaded<Form19>(), w);
    }
    ASSERT_EQ(w->Layout(), OverlayLayout{});
    w->Check1[0]->setChecked(true);
    w->Text1[0]->setText(QStringLiteral("40"));
    const Outcome printed = printer.PrintOntoForm(printtest::HerbalSheet());
    EXPECT_TRUE(printed.ok) << printed.message.toStdString();
    const QString text = yz::testing::RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("张三")) && text.contains(QStringLiteral("2026"))) << text.toStdString();
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("40"));
    EXPECT_EQ(w->Text2[0]->text(), QString());
    EXPECT_TRUE(w->Check1[OverlayLayout::Year]->isChecked());
    EXPECT_TRUE(w->Text1[OverlayLayout::Year]->isEnabled());
    // What it shows now stands in for the stored layout, as after a load that read it.
    w->SaveLayout();
    EXPECT_TRUE(Message::Calls().isEmpty()) << Message::Calls().value(0).text.toStdString();
    QStringList after = before;
    after[0] = QStringLiteral("0:1,40,0");
    EXPECT_EQ(StoredRows(), after);
}

TEST_F(LayoutWindow, PreviewDrawsTheBoxesOverTheBlankForm) {
    Form19* w = WindowRegistry::ShowFresh<Form19>();
    EXPECT_EQ(w->Picture(), BlankFormImage());
    w->Text1[0]->setText(QStringLiteral("40"));
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    OverlayPreviewInput input;
    input.printFont = QStringLiteral("宋体");
    EXPECT_EQ(w->Picture(), OverlayPreviewImage(w->Layout(), input));
    EXPECT_EQ(w->Picture2->pixmap().size(), QSize(475, 573));
}

TEST_F(LayoutWindow, MenuEntryOpensTheWindowFromTheStoredRows) {
    auto* main = new Form1();
    Form19* hidden = Form19::Live();
    hidden->Text1[0]->setText(QStringLiteral("77"));
    QPointer<Form19> old = hidden;
    main->PrintOverAction->trigger();
    EXPECT_TRUE(old.isNull());
    Form19* shown = WindowRegistry::IfLoaded<Form19>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->isWindow()); // a top-level window, not in the main window's area
    EXPECT_EQ(shown->Text1[0]->text(), QStringLiteral("10"));
}

TEST_F(LayoutWindow, IsADialogOfTheMainWindowThatCannotBeMinimised) {
    auto* main = new Form1();
    main->show();
    Form19* w = WindowRegistry::ShowFresh<Form19>();
    EXPECT_EQ(w->windowType(), Qt::Dialog);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->parentWidget(), main);
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), main->windowHandle());

    // A window manager that minimises it anyway takes the main window along, as openbox does: both
    // come back.
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(w->isActiveWindow());
    main->setWindowState(Qt::WindowMinimized);
    w->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isMinimized());
    EXPECT_FALSE(main->isMinimized());
    EXPECT_TRUE(w->isVisible());

    // Minimising the main window (active) takes this window along and leaves both minimised.
    QTest::qWait(50);
    QApplication::setActiveWindow(main);
    main->setWindowState(Qt::WindowMinimized);
    w->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isMinimized());
    EXPECT_TRUE(main->isMinimized());
}

} // namespace
