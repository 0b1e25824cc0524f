// The application shell: placement, login, main window menus and load, shut-down and the host-name window.
#include "ShellFixture.h"
#include "app/FormReportServices.h"
#include "prescription/sheet/Services.h"
#include "reports/Form7.h"
#include "support/LockHolder.h"
#include "support/ShareOutOfReach.h"
#include "templates/Form14.h"
#include "templates/Form4.h"
#include "templates/FormRecordServices.h"

#include "ui/Addresses.h"
#include "app/Form10.h"
#include "app/Form20.h"
#include "app/Form9.h"
#include "ui/FormPlacement.h"
#include "ui/Ui.h"
#include "data/Password.h"
#include "prescription/sheet/Form2.h"
#include "support/TypingLimit.h"
#include "data/UsagePhrases.h"
#include "text/NumberList.h"
#include "text/Strokes.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace yz::testing {
namespace {

using data::Db;

// ---- placement ----

TEST(Placement, FormulasInTwips) {
    // Each case gives the kind, the outer size W×H and offset L,T, the window size w×h, and the
    // expected top-left corner in twips.
    struct Case {
        PlacementKind kind;
        double W, H, L, T, w, h;
        QPointF expected;
    };
    const Case cases[] = {
        // The prescription window in a main window of the minimum size.
        {PlacementKind::Child, 15630, 10950, 0, 0, 15015, 9510, {157.5, 270}},
        {PlacementKind::Child, 20000, 12000, 300, 200, 8520, 6585, {5590, 2257.5}},
        {PlacementKind::Centred, 20000, 12000, 300, 200, 6000, 5000, {7000, 3500}},
        {PlacementKind::StockIn, 20000, 12000, 300, 200, 6000, 5000, {7000, 3600}},
        {PlacementKind::TopLevel, 20000, 12000, 300, 200, 6000, 5000, {7420, 3950}},
        // By the screen: W, H, L, T describe the screen.
        {PlacementKind::InputAid, 19200, 12000, 0, 0, 3000, 2000, {16000, 800}},
        {PlacementKind::Screen, 19200, 12000, 0, 0, 4500, 2715, {7350, 4642.5}},
        // A window larger than the main window goes to negative positions.
        {PlacementKind::Child, 6000, 4000, 0, 0, 9000, 5000, {-1650, -950}},
    };
    // The Child rows fit x = (W − w − 300)/2 and y = (H − h − 900)/2. The first row gives (15630 −
    // 15015 − 300)/2 = 157.5 and (10950 − 9510 − 900)/2 = 270, and L and T play no part. StockIn
    // differs from Centred only by 100 more in y.
    for (const Case& c : cases)
        EXPECT_EQ(PlacementTwips(c.kind, c.W, c.H, c.L, c.T, c.w, c.h), c.expected) << int(c.kind);
}

// At 15 twips per pixel, 1042 × 730 px is the 15630 × 10950 twips of the first Child case. Its
// 157.5 twips are 10.5 px, which rounds to 11, and its 270 twips are exactly 18 px.
TEST(Placement, PixelsRoundTheTwipOffsets) {
    // 1042 × 730 px is the minimum main window; the prescription window 1001 × 634 px.
    EXPECT_EQ(PlacementPosition(PlacementKind::Child, QSize(1001, 634), QRect(0, 0, 1042, 730)),
              QPoint(11, 18));
    // The result is an absolute position, because the rectangle's own offset of 100,50 feeds the
    // TopLevel formula.
    EXPECT_EQ(PlacementPosition(PlacementKind::TopLevel, QSize(600, 400), QRect(100, 50, 1200, 800)),
              QPoint(408, 267));
}

// ---- login ----

class Login : public ShellFixture {};

// The table shows that case and surrounding spaces are ignored, while inner spaces and any other
// character change make the entry wrong. An empty entry is refused when a password is stored.
TEST_F(Login, PasswordTable) {
    struct Case {
        const char* stored;
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"AbC", "abc", true},   {"AbC", "  ABC  ", true}, {"AbC", "a bc", false}, {"AbC", "", false},
        {"952", " 952 ", true}, {"952", "9 52", false},   {"952", "953", false},
    };
    for (const Case& c : cases) {
        Shared().LoginPassword = HashLoginPassword(QString::fromUtf8(c.stored));
        // A non-empty stored hash keeps the blank-entry rule of
        // EmptyStoredPasswordTakesABlankEntry from deciding these cases.
        ASSERT_FALSE(Shared().LoginPassword.isEmpty());
        Message::ClearCalls();
        Form9 login;
        QTest::keyClicks(login.Text1, QString::fromUtf8(c.typed));
        QTest::keyClick(login.Text1, Qt::Key_Return);
        SCOPED_TRACE(std::string(c.stored) + " / '" + c.typed + "'");
        if (c.accepted) {
            EXPECT_TRUE(Message::Calls().isEmpty());
            ASSERT_NE(Form1::Instance(), nullptr);
            EXPECT_TRUE(login.isHidden());
            // Each accepted case deletes the main window it opened and unloads the registry, so
            // the next case starts with no Form1 instance.
            delete Form1::Instance();
            WindowRegistry::UnloadAll();
        } else {
            // A wrong password gives exactly one message box, with that text and title, and no
            // main window.
            ASSERT_EQ(Message::Calls().size(), 1);
            EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("密码错误！"));
            EXPECT_EQ(Message::Calls()[0].title, QStringLiteral("提示"));
            EXPECT_EQ(Form1::Instance(), nullptr);
            // The typed text stays, Enter put nothing into the box.
            EXPECT_EQ(login.Text1->text(), QString::fromUtf8(c.typed));
        }
    }
}

// The hint label's visibility is decided when the window is built, so each check constructs a
// fresh temporary Form9 after changing the stored hash.
TEST_F(Login, HintOnlyWithTheFactoryPassword) {
    Shared().LoginPassword = HashLoginPassword(QStringLiteral("952"));
    EXPECT_FALSE(Form9().Label1->isHidden());
    Shared().LoginPassword = HashLoginPassword(QStringLiteral("AbC"));
    EXPECT_TRUE(Form9().Label1->isHidden());
}

TEST_F(Login, EmptyStoredPasswordTakesABlankEntry) {
    // An empty or all-space stored value accepts a blank entry, a real stored value does not, and
    // an empty value never counts as the factory password.
    EXPECT_TRUE(Form9::PasswordAccepted(QString(), QString()));
    EXPECT_TRUE(Form9::PasswordAccepted(QStringLiteral("   "), QString()));
    EXPECT_FALSE(Form9::PasswordAccepted(QStringLiteral("952"), QString()));
    EXPECT_FALSE(Form9::IsFactoryPassword(QString()));
}

// Both the cancel button and closing the window ask the end-process seam to exit with code 0. The
// list is cleared between the blocks so that each path is checked alone.
TEST_F(Login, CancelAndCloseEndTheProgram) {
    Shared().LoginPassword = HashLoginPassword(QStringLiteral("952"));
    {
        Form9 login;
        login.show();
        QTest::mouseClick(login.Command2, Qt::LeftButton);
        EXPECT_EQ(EndProcessCalls(), QList<int>{0});
    }
    EndProcessCalls().clear();
    {
        Form9 login;
        login.show();
        login.close();
        EXPECT_EQ(EndProcessCalls(), QList<int>{0});
    }
}

TEST_F(Login, LayoutOfTheControls) {
    Form9 login;
    EXPECT_EQ(login.windowTitle(), QStringLiteral("登录"));
    // Positions are given in twips through TwipsRect, the same unit the placement formulas use.
    EXPECT_EQ(login.Text1->geometry(), TwipsRect(300, 1560, 3915, 315));
    EXPECT_EQ(login.Text1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login.Command1->text(), QStringLiteral("确  定"));
    EXPECT_EQ(login.Command2->text(), QStringLiteral("取  消"));
    EXPECT_EQ(login.Label1->text(), QStringLiteral("(原始密码：952)"));
    EXPECT_EQ(login.Label2->font().pointSizeF(), 15.75);
    // Tab moves from the password box straight to the confirm button.
    EXPECT_EQ(login.Text1->nextInFocusChain(), static_cast<QWidget*>(login.Command1));
}

// ---- main window ----

class MainWindow : public ShellFixture {
protected:
    // The window is left to the fixture's TearDown, which deletes Form1::Instance().
    Form1* OpenMain() {
        auto* main = new Form1();
        main->Load();
        return main;
    }
    // Counts the rows a query on the main database returns, for checking what a load wrote.
    int CountRows(const QString& sql, const QVariantList& binds = {}) {
        return int(data::Select(Db::Main, sql, binds).size());
    }
};

// Each top-level entry is recorded as objectName|text and each submenu entry gets two leading
// spaces, so the list checks names, captions, nesting and order in one comparison.
TEST_F(MainWindow, MenuBarNamesAndCaptionsInOrder) {
    Form1* main = OpenMain();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("砚舟中医电子处方软件V12.1"));
    QStringList seen;
    for (QAction* a : main->menuBar()->actions()) {
        seen << a->objectName() + QLatin1Char('|') + a->text();
        if (QMenu* m = a->menu())
            for (QAction* sub : m->actions())
                seen << QStringLiteral("  ") + sub->objectName() + QLatin1Char('|') + sub->text();
    }
    const QStringList expected{
        "综合设置|综合设置(S)",        "药物维护|药物维护(Y)",         "出入库管理|出入库管理(G)",
        "  进药管理|进货明细管理",     "  进货统计|进货统计",          "  销售明细管理|销售明细管理",
        "  用药统计|销售统计",         "模板维护|模板维护(M)",         "  个人模板|中药方剂\\西成药组套维护",
        "  病历模板|病历模板维护",     "  添加常用地址|添加常用地址",  "  诊断名称|添加常用诊断",
        "  添加常用症状|添加常用症状", "  添加中药用法|添加中药用法",  "开具处方|处方录入(C)",
        "套打设置|套打设置(P)",        "联网设置|联网设置(L)",         "  主机设置|主机设置",
        "  分机设置|分机设置",         "门诊病历|门诊病历(B)",         "业务统计|业务统计(T)",
        "日志报表|门诊日志(Z)",        "笔画输入法|智能笔画输入法(S)", "帮助|操作帮助(H)",
        "  操作帮助|操作帮助",         "  访问作者主页|访问作者主页",  "  版本信息|版本信息",
    };
    EXPECT_EQ(seen, expected);
    // The host entry exists but stays hidden and disabled in this configuration.
    EXPECT_FALSE(main->HostAction->isVisible());
    EXPECT_FALSE(main->HostAction->isEnabled());
    // No menu entry carries a keyboard shortcut; the letters in the captions are only labels.
    for (QAction* a : main->menuBar()->actions()) {
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        if (QMenu* m = a->menu()) {
            for (QAction* sub : m->actions()) {
                EXPECT_TRUE(sub->shortcut().isEmpty()) << sub->objectName().toStdString();
            }
        }
    }
}

TEST_F(MainWindow, LoadColoursMaximisesAndOpensThePrescriptionWindow) {
    Form1* main = OpenMain();
    EXPECT_EQ(main->MdiArea()->background().color(), QColor(144, 163, 178));
    // The load maximises the main window and opens the prescription sheet inside an MDI
    // sub-window.
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    Form2* sheet = WindowRegistry::IfLoaded<Form2>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(sheet->parentWidget()), nullptr);
    // The data folder holds no Lstz.ini, so the sheet's bell timer is not started.
    EXPECT_FALSE(sheet->Timer1->isActive()); // no Lstz.ini
}

TEST_F(MainWindow, TheSheetOpensWithTheCaretInTheNameField) {
    Form1* main = OpenMain();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    Form2* sheet = WindowRegistry::IfLoaded<Form2>();
    ASSERT_NE(sheet, nullptr);
    // Focus reaches the name field only after the window has been activated, so the check polls
    // for up to 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == sheet->Text5[0]; }, 2000));
}

TEST_F(MainWindow, BellFollowsTheMarkerFile) {
    // An empty Lstz.ini in the test's data folder is enough: the file's presence alone starts the
    // sheet's timer.
    QFile marker(QDir(dir.path()).filePath(QStringLiteral("Lstz.ini")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    OpenMain();
    EXPECT_TRUE(WindowRegistry::IfLoaded<Form2>()->Timer1->isActive());
}

// On the first start the load writes two usage phrases, but the sheet built in that same load
// lists none of them.
TEST_F(MainWindow, UsagePhrasesSeededOnceThenListed) {
    OpenMain();
    EXPECT_EQ(WindowRegistry::IfLoaded<Form2>()->C1->count(), 0);
    const data::Rows rows = data::Select(
        Db::Main,
        QStringLiteral("SELECT [序号], [名称] FROM [诊断] WHERE [拼音] = '中药用法' ORDER BY rowid"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.text(0, QStringLiteral("序号")), QStringLiteral("用法：加水100ml分3次煎服。"));
    EXPECT_EQ(rows.text(0, QStringLiteral("名称")),
              QStringLiteral("用法：加水100ml分3次煎服。-yfjs100mlf3cjf"));
    EXPECT_EQ(rows.text(1, QStringLiteral("序号")), QStringLiteral("用法：水煎或酒水各半煎服。"));

    // The next start lists both, in stored order, and writes nothing.
    delete Form1::Instance();
    // Both the main window and the registry are cleared so that the second OpenMain runs a full
    // fresh load.
    WindowRegistry::UnloadAll();
    OpenMain();
    QComboBox* c1 = WindowRegistry::IfLoaded<Form2>()->C1;
    ASSERT_EQ(c1->count(), 2);
    EXPECT_EQ(c1->itemText(0), QStringLiteral("用法：加水100ml分3次煎服。"));
    EXPECT_EQ(c1->itemText(1), QStringLiteral("用法：水煎或酒水各半煎服。"));
    // Still two rows in 诊断: the second load found the phrases and seeded nothing more.
    EXPECT_EQ(CountRows(QStringLiteral("SELECT 1 FROM [诊断]")), 2);
}

// With the database file removed, seeding must not create an empty file in its place.
TEST_F(MainWindow, UsagePhrasesNotSeededWhenTheDatabaseIsMissing) {
    data::CloseAll();
    QFile::remove(Shared().MainDatabasePath);
    data::AddDefaultUsagePhrases();
    EXPECT_FALSE(QFile::exists(Shared().MainDatabasePath));
}

// Under a lock the main window's load reads the usage phrases once, at the sheet's load, which says why
// it could not: the load does not wait for the file again once that message is closed, and writes none.
TEST_F(MainWindow, UsagePhrasesAreReadOnceUnderALock) {
    // The exclusive lock on the database file lasts only for this block. Stderr is captured so the
    // logged failing reads can be counted: the phrase query appears once, and the sheet shows a
    // single message.
    Message::ClearCalls();
    {
        LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive, 50);
        ::testing::internal::CaptureStderr();
        OpenMain();
        QCoreApplication::processEvents();
        const QString reported = QString::fromStdString(::testing::internal::GetCapturedStderr());
        EXPECT_EQ(reported.count(QStringLiteral("FROM [诊断] WHERE [拼音]")), 1) << reported.toStdString();
    }
    // After the lock is gone, the one message, the empty list and the empty table show that
    // nothing was retried or written late.
    EXPECT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(WindowRegistry::IfLoaded<Form2>()->C1->count(), 0);
    EXPECT_EQ(CountRows(QStringLiteral("SELECT 1 FROM [诊断]")), 0);
}

// Triggering About again destroys the first window, which the QPointer turns to null, and shows a
// new one. Only two sub-windows remain.
TEST_F(MainWindow, ShowFreshReplacesTheOpenWindow) {
    Form1* main = OpenMain();
    main->AboutAction->trigger();
    QPointer<Form10> first = WindowRegistry::IfLoaded<Form10>();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(first->parentWidget()), nullptr);
    main->AboutAction->trigger();
    EXPECT_TRUE(first.isNull());
    Form10* second = WindowRegistry::IfLoaded<Form10>();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(main->MdiArea()->subWindowList().size(), 2); // the prescription and the About window
}

// Text typed into the sheet survives the menu entry, which shows the existing window rather than
// loading a new one.
TEST_F(MainWindow, PrescriptionEntryKeepsTheSheet) {
    Form1* main = OpenMain();
    QPointer<Form2> sheet = WindowRegistry::IfLoaded<Form2>();
    sheet->C1->setEditText(QStringLiteral("保留"));
    main->PrescriptionAction->trigger();
    EXPECT_EQ(WindowRegistry::IfLoaded<Form2>(), sheet.data());
    EXPECT_EQ(sheet->C1->currentText(), QStringLiteral("保留"));
    // Closed by its close box, it comes back freshly loaded.
    qobject_cast<QMdiSubWindow*>(sheet->parentWidget())->close();
    // Closing the frame only schedules deletion; the deferred delete events must run before the
    // QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
    main->PrescriptionAction->trigger();
    ASSERT_NE(WindowRegistry::IfLoaded<Form2>(), nullptr);
    EXPECT_TRUE(WindowRegistry::IfLoaded<Form2>()->isVisible());
    // It lists the usages: the two the first start wrote.
    EXPECT_EQ(WindowRegistry::IfLoaded<Form2>()->C1->count(), 2);
}

// 处方录入 brings the sheet in front of a list window opened over it and makes it the active window.
TEST_F(MainWindow, PrescriptionEntryBringsTheSheetForward) {
    Form1* main = OpenMain();
    Form2* sheet = WindowRegistry::IfLoaded<Form2>();
    ASSERT_NE(sheet, nullptr);
    auto* sheetFrame = qobject_cast<QMdiSubWindow*>(sheet->parentWidget());
    ASSERT_NE(sheetFrame, nullptr);
    // Each list window is opened over the sheet first, and the assertion confirms the sheet has
    // really lost the active position before 处方录入 is tested.
    for (QAction* over : {main->PurchaseListAction, main->LogAction}) {
        SCOPED_TRACE(over->objectName().toStdString());
        over->trigger();
        QCoreApplication::processEvents();
        ASSERT_NE(main->MdiArea()->activeSubWindow(), sheetFrame);
        main->PrescriptionAction->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(main->MdiArea()->activeSubWindow(), sheetFrame);
        // The last frame in stacking order is the topmost one.
        EXPECT_EQ(main->MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), sheetFrame);
        EXPECT_EQ(WindowRegistry::IfLoaded<Form2>(), sheet); // shown, not loaded again
    }
}

TEST_F(MainWindow, MenuEntriesOpenTheirTargets) {
    Form1* main = OpenMain();
    // The desktop seam keeps every opened address, so only entries added after before are checked.
    Desktop::OpenedUrls(); // recorded from the start of test mode
    const qsizetype before = Desktop::OpenedUrls().size();
    main->HelpAction->trigger();
    main->HomePageAction->trigger();
    ASSERT_EQ(Desktop::OpenedUrls().size(), before + 2);
    EXPECT_EQ(Desktop::OpenedUrls()[before].toString(), HelpPageAddress());
    EXPECT_EQ(Desktop::OpenedUrls()[before + 1].toString(), HomePageAddress());

    QList<Form1::PhraseEntry> phrases;
    // The phrase-window hook is replaced by a lambda that records each entry. It is reset to
    // nullptr at once, because the lambda captures the local list by reference.
    Form1::PhraseWindowOpener() = [&](const Form1::PhraseEntry& e) { phrases << e; };
    main->AddressPhrasesAction->trigger();
    main->DiagnosisPhrasesAction->trigger();
    main->UsagePhrasesAction->trigger();
    Form1::PhraseWindowOpener() = nullptr;
    ASSERT_EQ(phrases.size(), 3);
    EXPECT_EQ(phrases[0].caption, QStringLiteral("常用地址维护"));
    EXPECT_EQ(phrases[0].kindLabel, QStringLiteral("地    址"));
    EXPECT_EQ(phrases[1].caption, QStringLiteral("诊断名称维护"));
    EXPECT_EQ(phrases[1].kindLabel, QStringLiteral("诊断名称"));
    EXPECT_EQ(phrases[2].caption, QStringLiteral("添加中药用法"));
    EXPECT_EQ(phrases[2].kindLabel, QStringLiteral("中药用法"));

    // Entries whose windows are not wired do nothing.
    main->CatalogueAction->trigger();
}

// A stand-in MDI child whose unload handling is observed (as the outpatient log saves its margins).
class LogWindowStandIn : public QWidget {
public:
    // Counts closeEvent calls across all instances; the shut-down test resets it to 0 before use.
    static inline int unloads = 0;

protected:
    // Accepting the event lets the close go ahead, so the window can be unloaded after being
    // counted.
    void closeEvent(QCloseEvent* e) override {
        ++unloads;
        e->accept();
    }
};

// ---- shut-down ----

class ShutDown : public MainWindow {
protected:
    // Each insert must report Stored, otherwise the test stops at once.
    void AddItem(const QString& id, const QVariant& name, const QVariant& key) {
        ASSERT_EQ(data::Insert(Db::Main, QStringLiteral("商品"),
                               {{QStringLiteral("ID号"), id},
                                {QStringLiteral("名称"), name},
                                {QStringLiteral("查询"), key}}),
                  data::WriteResult::Stored);
    }
    void AddTemplate(const QString& name, const QVariant& key) {
        ASSERT_EQ(data::Insert(Db::Main, QStringLiteral("个人模板"),
                               {{QStringLiteral("序号"), name},
                                {QStringLiteral("名称"), name},
                                {QStringLiteral("查询"), key},
                                {QStringLiteral("分类"), QStringLiteral("中药经方")}}),
                  data::WriteResult::Stored);
    }
    // Returns the 查询 column in insertion order, using rowid, so results compare as ordered lists.
    QVariantList Keys(const QString& table) {
        QVariantList keys;
        const data::Rows rows =
            data::Select(Db::Main, QStringLiteral("SELECT [查询] FROM [%1] ORDER BY rowid").arg(table));
        for (const QSqlRecord& r : rows.rows)
            keys << r.value(0);
        return keys;
    }
};

// Only the first row's key decides. A key ending in $ or a NULL key skips the rebuild, while a key
// without $ or an empty key rebuilds every row, including the later ones keyed "old" and NULL.
TEST_F(ShutDown, CatalogueRebuildTable) {
    struct Case {
        const char* label;
        QVariant firstKey;
        bool rebuilt;
    };
    const Case cases[] = {
        {"first key complete", QStringLiteral("甘草-gc-1235$"), false},
        {"first key without $", QStringLiteral("甘草-gc-1235"), true},
        {"first key empty", QStringLiteral(""), true},
        {"first key missing", QVariant(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(data::Exec(Db::Main, QStringLiteral("DELETE FROM [商品]")), data::WriteResult::Stored);
        AddItem(QStringLiteral("1"), QStringLiteral("甘草"), c.firstKey);
        AddItem(QStringLiteral("2"), QStringLiteral("当归"), QStringLiteral("old"));
        AddItem(QStringLiteral("3"), QStringLiteral("{炙}黄芪"), QVariant());
        const QVariantList before = Keys(QStringLiteral("商品"));
        // When skipped, every key is left exactly as it was before, including the non-matching
        // later rows.
        const RebuildOutcome outcome = RebuildCatalogueKeys(false);
        if (c.rebuilt) {
            EXPECT_EQ(outcome, RebuildOutcome::Rebuilt);
            EXPECT_EQ(Keys(QStringLiteral("商品")),
                      (QVariantList{CatalogueSearchKey(QStringLiteral("甘草")),
                                    CatalogueSearchKey(QStringLiteral("当归")),
                                    CatalogueSearchKey(QStringLiteral("{炙}黄芪"))}));
        } else {
            EXPECT_EQ(outcome, RebuildOutcome::Skipped);
            EXPECT_EQ(Keys(QStringLiteral("商品")), before);
        }
    }
    ASSERT_EQ(data::Exec(Db::Main, QStringLiteral("DELETE FROM [商品]")), data::WriteResult::Stored);
    // An empty catalogue is skipped too, since there is no first key to inspect.
    EXPECT_EQ(RebuildCatalogueKeys(false), RebuildOutcome::Skipped);
}

// A catalogue keyed before the word readings: 重感灵片 gets zglp at shut-down, initials typed otherwise
// and names without a word reading keep theirs.
TEST_F(ShutDown, WordReadingsReachKeysStoredBefore) {
    // Rows 2 and 3 share a name but were keyed with different initials. Only the row whose
    // initials match the name's plain reading, cglp, is changed by RefreshWordReadingKeys.
    const QString name = QStringLiteral("重感灵片");
    const QString strokes = StrokeCode(name);
    struct Row {
        const char* id;
        QString name, initials, key;
    };
    const Row rows[] = {
        {"1", QStringLiteral("甘草"), QStringLiteral("gc"), CatalogueSearchKey(QStringLiteral("甘草"))},
        {"2", name, QStringLiteral("cglp"), CatalogueSearchKey(name, QStringLiteral("cglp"), strokes)},
        {"3", name, QStringLiteral("gmp"), CatalogueSearchKey(name, QStringLiteral("gmp"), strokes)},
        {"4", QStringLiteral("重楼"), QStringLiteral("cl"), CatalogueSearchKey(QStringLiteral("重楼"))},
    };
    for (const Row& r : rows)
        ASSERT_EQ(data::Insert(Db::Main, QStringLiteral("商品"),
                               {{QStringLiteral("ID号"), QString::fromUtf8(r.id)},
                                {QStringLiteral("名称"), r.name},
                                {QStringLiteral("拼音"), r.initials},
                                {QStringLiteral("查询"), r.key}}),
                  data::WriteResult::Stored);
    // The first key here is built by CatalogueSearchKey and counts as complete, so the full
    // rebuild leaves everything for the word-reading pass.
    EXPECT_EQ(RebuildCatalogueKeys(false), RebuildOutcome::Skipped); // the first key is complete
    EXPECT_EQ(RefreshWordReadingKeys(), RebuildOutcome::Rebuilt);
    const data::Rows after =
        data::Select(Db::Main, QStringLiteral("SELECT [拼音], [查询] FROM [商品] ORDER BY rowid"));
    ASSERT_EQ(after.size(), 4);
    const QString expected[][2] = {
        {rows[0].initials, rows[0].key},
        {QStringLiteral("zglp"), CatalogueSearchKey(name, QStringLiteral("zglp"), strokes)},
        {rows[2].initials, rows[2].key},
        {rows[3].initials, rows[3].key},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after.text(i, QStringLiteral("拼音")), expected[i][0]) << i;
        EXPECT_EQ(after.text(i, QStringLiteral("查询")), expected[i][1]) << i;
    }
    // The refreshed key equals the one CatalogueSearchKey builds from the name alone, so the
    // default initials for this name are zglp.
    EXPECT_EQ(CatalogueSearchKey(name), expected[1][1]);
    // A second run finds no row left to change and reports Skipped.
    EXPECT_EQ(RefreshWordReadingKeys(), RebuildOutcome::Skipped); // nothing left to refresh
}

TEST_F(ShutDown, TemplateRebuildUsesTheTemplateKey) {
    // An empty template table is Skipped. Once one template key lacks $, every template row is
    // rebuilt, including the row already ending in $.
    EXPECT_EQ(RebuildTemplateKeys(), RebuildOutcome::Skipped); // empty table
    AddTemplate(QStringLiteral("桂枝汤"), QStringLiteral("桂枝汤"));
    AddTemplate(QStringLiteral("麻黄汤"), QStringLiteral("x$"));
    EXPECT_EQ(RebuildTemplateKeys(), RebuildOutcome::Rebuilt);
    EXPECT_EQ(Keys(QStringLiteral("个人模板")), (QVariantList{TemplateSearchKey(QStringLiteral("桂枝汤")),
                                                              TemplateSearchKey(QStringLiteral("麻黄汤"))}));
    EXPECT_TRUE(TemplateSearchKey(QStringLiteral("桂枝汤")).endsWith(QLatin1Char('$')));
}

// With the file gone, both rebuilds report Failed rather than Skipped and leave no new database
// file behind.
TEST_F(ShutDown, MissingDatabaseLeavesNothingBehind) {
    data::CloseAll();
    QFile::remove(Shared().MainDatabasePath);
    EXPECT_EQ(RebuildCatalogueKeys(false), RebuildOutcome::Failed);
    EXPECT_EQ(RebuildTemplateKeys(), RebuildOutcome::Failed);
    EXPECT_FALSE(QFile::exists(Shared().MainDatabasePath));
}

// The catalogue key 甘草 lacks $, so closing the main window rebuilds it. Before that, every MDI
// child is closed through its closeEvent and unloaded, and then the end-process seam is called
// with 0.
TEST_F(ShutDown, ClosingTheMainWindowUnloadsChildrenThenRebuildsAndEnds) {
    AddItem(QStringLiteral("1"), QStringLiteral("甘草"), QStringLiteral("甘草"));
    Form1* main = OpenMain();
    LogWindowStandIn::unloads = 0;
    // Get loads the window through the registry and Show places it as an MDI child of the main
    // window.
    WindowRegistry::Show(WindowRegistry::Get<LogWindowStandIn>());
    ASSERT_NE(qobject_cast<QMdiSubWindow*>(WindowRegistry::IfLoaded<LogWindowStandIn>()->parentWidget()),
              nullptr);
    QPointer<Form2> sheet = WindowRegistry::IfLoaded<Form2>();

    main->close();
    EXPECT_EQ(LogWindowStandIn::unloads, 1);
    EXPECT_TRUE(sheet.isNull());
    EXPECT_EQ(WindowRegistry::IfLoaded<LogWindowStandIn>(), nullptr);
    EXPECT_EQ(Keys(QStringLiteral("商品")), QVariantList{CatalogueSearchKey(QStringLiteral("甘草"))});
    EXPECT_EQ(EndProcessCalls(), QList<int>{0});
    EXPECT_FALSE(main->isVisible());
}

// ---- host-name window ----

class HostName : public ShutDown {};

// The host window trims the typed name, writes it encoded by EncodeNumberList followed by CRLF,
// reports success and ends the program. Ending this way skips the catalogue rebuild, so the key 甘草
// keeps its old value.
TEST_F(HostName, WritesTheEncodedNameAndEndsWithoutRebuild) {
    AddItem(QStringLiteral("1"), QStringLiteral("甘草"), QStringLiteral("甘草"));
    Form1* main = OpenMain();
    main->ClientAction->trigger();
    Form20* w = WindowRegistry::IfLoaded<Form20>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("联网设置"));
    Message::ClearCalls();
    QTest::keyClicks(w->Text1, QStringLiteral("  host-1.lan  "));
    QTest::mouseClick(w->Command1, Qt::LeftButton);

    QFile file(Form20::HostNameFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), EncodeNumberList(QStringLiteral("host-1.lan")).toLatin1() + "\r\n");
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("设置成功，请重新启动程序！"));
    EXPECT_TRUE(Message::Calls()[0].title.isEmpty());
    EXPECT_EQ(EndProcessCalls(), QList<int>{0});
    EXPECT_EQ(Keys(QStringLiteral("商品")), QVariantList{QStringLiteral("甘草")}); // no rebuild
}

// A blank name does nothing at all. Each refused name gives exactly one message and writes no
// file, and neither path ends the program.
TEST_F(HostName, BlankDoesNothingAndABadNameIsRefused) {
    Form20 w;
    QTest::keyClicks(w.Text1, QStringLiteral("   "));
    Message::ClearCalls();
    w.Confirm();
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_FALSE(QFile::exists(Form20::HostNameFilePath()));

    for (const QString& bad : {QStringLiteral("../etc"), QStringLiteral("a b"), QStringLiteral("host/x"),
                               QStringLiteral("-host"), QStringLiteral("a..b")}) {
        w.Text1->setText(bad);
        Message::ClearCalls();
        w.Confirm();
        ASSERT_EQ(Message::Calls().size(), 1) << bad.toStdString();
        EXPECT_TRUE(Message::Calls()[0].text.contains(QStringLiteral("不是有效的计算机名")));
        EXPECT_FALSE(QFile::exists(Form20::HostNameFilePath()));
    }
    EXPECT_TRUE(EndProcessCalls().isEmpty());
}

// Pointing the data folder at a folder that does not exist makes the write fail. The failure is
// reported in one message and the program keeps running.
TEST_F(HostName, UnwritableFolderIsReported) {
    Shared().DataFolder = QDir(dir.path()).filePath(QStringLiteral("missing/sub"));
    Form20 w;
    w.Text1->setText(QStringLiteral("host"));
    Message::ClearCalls();
    w.Confirm();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.startsWith(QStringLiteral("无法保存主机设置")));
    EXPECT_TRUE(EndProcessCalls().isEmpty());
}

// ---- About window ----

TEST_F(MainWindow, AboutWindowLinks) {
    // The About window's three buttons and its address label each open an address through the
    // desktop seam, in the order download page, help page, home page, home page.
    OpenMain();
    Form10* about = WindowRegistry::ShowFresh<Form10>();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("关于"));
    EXPECT_EQ(about->Label7->text(), HomePageAddress());
    EXPECT_EQ(about->Label8->palette().color(QPalette::Window), QColor(75, 121, 198));
    const qsizetype before = Desktop::OpenedUrls().size();
    QTest::mouseClick(about->Command1, Qt::LeftButton);
    QTest::mouseClick(about->Command2, Qt::LeftButton);
    QTest::mouseClick(about->Command3, Qt::LeftButton);
    QTest::mouseClick(about->Label7, Qt::LeftButton);
    ASSERT_EQ(Desktop::OpenedUrls().size(), before + 4);
    EXPECT_EQ(Desktop::OpenedUrls()[before].toString(), DownloadPageAddress());
    EXPECT_EQ(Desktop::OpenedUrls()[before + 1].toString(), HelpPageAddress());
    EXPECT_EQ(Desktop::OpenedUrls()[before + 2].toString(), HomePageAddress());
    EXPECT_EQ(Desktop::OpenedUrls()[before + 3].toString(), HomePageAddress());
    EXPECT_TRUE(HomePageAddress().startsWith(QStringLiteral("https://")));
}

// ---- typing limits ----

class TypingLimits : public ShellFixture {};

// The login password takes 15 characters, as the settings window's password boxes do; the host name
// the 253 of the longest host name.
TEST_F(TypingLimits, TypingStopsAtEachBoxsLimit) {
    // ExpectTypingStopsAt checks each box against its own limit: 15 characters for the login
    // password and 253 for the host name.
    Form9 login;
    Form20 host;
    const struct {
        const char* box;
        QLineEdit* edit;
        int limit;
    } cases[] = {{"登录 Text1", login.Text1, 15}, {"联网设置 Text1", host.Text1, 253}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ExpectTypingStopsAt(c.edit, c.limit);
    }
}

// With the host's share gone, a window opened over the sheet says that its first read failed. The box
// hands the focus back to where it was when it opened: that must be inside the new window, or the
// window manager's return of the focus brings the sheet back in front of it.
TEST_F(MainWindow, AWindowWhoseOpeningReadFailsStaysInFront) {
    // Both service sets are installed for this test only; the empty pointers passed at the end
    // remove them again.
    InstallServices(std::make_unique<ShellReportServices>());
    InstallServices(std::make_unique<FormRecordServices>());
    Form1* main = OpenMain();
    Form2* sheet = WindowRegistry::IfLoaded<Form2>();
    ASSERT_NE(sheet, nullptr);
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<QWidget*()> opened;
    } opens[] = {
        {"病历模板维护", [main] { main->RecordPhrasesAction->trigger(); },
         [] { return WindowRegistry::IfLoaded<Form4>(); }},
        {"日志", [sheet] { QTest::mouseClick(sheet->Label18[4], Qt::LeftButton); },
         [] { return WindowRegistry::IfLoaded<Form7>(); }},
        {"编辑常用语",
         [main] {
             main->RecordsAction->trigger();
             QCoreApplication::processEvents();
             WindowRegistry::IfLoaded<Form14>()->Command5->click();
         },
         [] { return WindowRegistry::IfLoaded<Form4>(); }},
    };
    {
        // The share counts as gone only while gone is in scope, so every opening below fails its
        // first read.
        ShareGone gone;
        for (const auto& o : opens) {
            SCOPED_TRACE(o.name);
            // Before each opening the sheet is brought forward and its name field focused, so the
            // focus saved by the message box starts on the sheet.
            main->PrescriptionAction->trigger();
            sheet->Text5[0]->setFocus();
            QCoreApplication::processEvents();
            Message::ClearCalls();
            o.open();
            // A second round of event processing handles events posted during the first, such as
            // focus returning after the message box.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_FALSE(Message::Calls().isEmpty());
            QWidget* opened = o.opened();
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(main->MdiArea()->activeSubWindow(), opened->parentWidget());
            // The focus must end inside the opened window, or on it, and its frame must be the
            // active sub-window.
            EXPECT_TRUE(opened->isAncestorOf(main->focusWidget()) || main->focusWidget() == opened);
        }
    }
    InstallServices(std::unique_ptr<ReportServices>());
    InstallServices(std::unique_ptr<RecordServices>());
}

} // namespace
} // namespace yz::testing
