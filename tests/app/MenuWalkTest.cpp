// Every entry of the main menu and every area of the prescription toolbar reaches its window or its
// operation on a new clinic's data folder, with the services the program installs at start-up.
#include "app/Form1.h"
#include "app/FormStartup.h"
#include "prescription/sheet/Form2.h"
#include "prescription/sheet/Services.h"
#include "print/QtPrinter.h"
#include "reports/Form12.h"
#include "reports/Form7.h"
#include "support/SeededStartup.h"
#include "templates/Form14.h"
#include "templates/Form4.h"
#include "ui/FormSeams.h"
#include "ui/Seams.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <set>

namespace yz::testing {
namespace {

class MenuWalk : public SeededStartupTest {
protected:
    void SetUp() override {
        SeededStartupTest::SetUp();
        Message::ClearCalls();
        Services::ClearCalls(); // calls recorded by windows of earlier tests in this program
        ASSERT_TRUE(StartProgram().ok); // installs every service, as the program does
    }
    void TearDown() override {
        PrinterSeam::PrintToPdf(QString());
        delete Form1::Instance();
        ResetServices();
        SeededStartupTest::TearDown();
    }

    // The windows shown now, each by its address.
    static std::set<QWidget*> ShownWindows() {
        std::set<QWidget*> shown;
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && (QLatin1String(w->metaObject()->className()).startsWith(QLatin1String("yz::Form")) ||
                                   w->objectName().startsWith(QLatin1String("Form"))))
                shown.insert(w);
        return shown;
    }
    // Every action of the menu bar, sub-menus included, in menu order.
    static QList<QAction*> MenuEntries(QMenuBar* bar) {
        QList<QAction*> entries;
        for (QAction* a : bar->actions()) {
            if (QMenu* m = a->menu())
                entries << m->actions();
            else
                entries << a;
        }
        return entries;
    }
};

TEST_F(MenuWalk, EveryMenuEntryOpensItsWindowOrItsPage) {
    auto* main = new Form1();
    main->Load();
    int entries = 0;
    for (QAction* a : MenuEntries(main->menuBar())) {
        if (a->isSeparator())
            continue;
        if (!a->isVisible()) {
            // 主机设置 is the one entry a workstation never offers.
            EXPECT_EQ(a->objectName(), QStringLiteral("主机设置"));
            EXPECT_FALSE(a->isEnabled());
            continue;
        }
        ++entries;
        // Only the main window and the sheet stay open, so that the entry's window is a new one; the sheet
        // is closed too for its own entry.
        const bool sheetEntry = a->objectName() == QStringLiteral("开具处方");
        WindowRegistry::UnloadIf([sheetEntry](QWidget* w) { return sheetEntry || !qobject_cast<Form2*>(w); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::set<QWidget*> before = ShownWindows();
        const qsizetype urls = Desktop::OpenedUrls().size();
        a->trigger();
        QCoreApplication::processEvents();
        const std::set<QWidget*> after = ShownWindows();
        bool opened = Desktop::OpenedUrls().size() > urls;
        for (QWidget* w : after)
            opened = opened || !before.count(w);
        EXPECT_TRUE(opened) << a->text().toStdString() << " opens nothing";
    }
    EXPECT_GE(entries, 20);
    EXPECT_TRUE(Message::Calls().isEmpty());
}

TEST_F(MenuWalk, EveryToolbarAreaRunsItsOperation) {
    auto* main = new Form1();
    main->Load();
    Form2* sheet = WindowRegistry::IfLoaded<Form2>();
    ASSERT_NE(sheet, nullptr);
    QTemporaryDir out;
    Clock::SetNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    auto later = [](int seconds) { Clock::SetNow(Clock::Now().addSecs(seconds)); };

    // 新建, 续开 and 复制处方 each give the sheet a new number.
    for (int area : {0, 1, 9}) {
        later(2);
        const QString number = sheet->PrescriptionNumber();
        sheet->ToolbarAction(area);
        QTest::qWait(area == 9 ? 600 : 0); // 复制处方 puts the copy back after a short pause
        EXPECT_NE(sheet->PrescriptionNumber(), number) << "area " << area;
    }
    // 保存 stores the sheet in the archive.
    sheet->Text5[0]->setText(QStringLiteral("张三"));
    sheet->ToolbarAction(2);
    const data::Rows saved = data::Select(data::Db::Main, QStringLiteral("SELECT count(*) FROM [档案] WHERE [0] = ?"),
                                          {QStringLiteral("张三")});
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved[0].value(0).toInt(), 1);
    // 打印 and 套打 print on the printer.
    for (int area : {3, 11}) {
        const QString pdf = out.filePath(QStringLiteral("%1.pdf").arg(area));
        PrinterSeam::PrintToPdf(pdf);
        sheet->ToolbarAction(area);
        EXPECT_TRUE(QFileInfo(pdf).size() > 0) << "area " << area;
    }
    // 日志, 存为组套, 门诊病历 and 统计 open their windows; 帮助 the help page.
    sheet->ToolbarAction(4);
    EXPECT_NE(WindowRegistry::IfLoaded<Form7>(), nullptr);
    sheet->ToolbarAction(5);
    EXPECT_NE(WindowRegistry::IfLoaded<Form4>(), nullptr);
    sheet->ToolbarAction(6);
    EXPECT_NE(WindowRegistry::IfLoaded<Form14>(), nullptr);
    sheet->ToolbarAction(7);
    EXPECT_NE(WindowRegistry::IfLoaded<Form12>(), nullptr);
    const qsizetype urls = Desktop::OpenedUrls().size();
    sheet->ToolbarAction(8);
    EXPECT_EQ(Desktop::OpenedUrls().size(), urls + 1);
    // No area ran into a service stub: the calls stubs record stay empty.
    EXPECT_TRUE(Services::Calls().isEmpty()) << Services::Calls().join(u',').toStdString();
    Clock::SetNow(QDateTime());
}

} // namespace
} // namespace yz::testing
