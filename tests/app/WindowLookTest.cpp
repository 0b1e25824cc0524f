// Title bars and message boxes as a new user sees them.
#include "ShellFixture.h"

#include "app/Form8.h"
#include "app/Form9.h"
#include "prescription/sheet/Form2.h"
#include "text/Form21.h"

#include <QCoreApplication>
#include <QMdiSubWindow>

#include <QMessageBox>
#include <QPushButton>
#include <memory>

using namespace yz;

namespace {

// Adds no members to ShellFixture, so each test here gets only what that fixture provides.
class WindowLook : public yz::testing::ShellFixture {};

// Qt honours the title and button hints only while CustomizeWindowHint is set; without it the
// platform's default title bar, with its minimise and maximise buttons, can come back. So all five
// flags are checked together.
void ExpectCloseButtonOnly(Qt::WindowFlags f) {
    EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint)); // only the hints given below
    EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
}

// Each block names its window in SCOPED_TRACE, so a failure says which one had the wrong flags.
// The login form is built on the stack; the settings and stroke-aid windows come from
// WindowRegistry::Get.
TEST_F(WindowLook, NoMinimiseOrMaximiseWhereNoneAreOffered) {
    {
        SCOPED_TRACE("login");
        Form9 login;
        ExpectCloseButtonOnly(login.windowFlags());
    }
    {
        SCOPED_TRACE("综合设置");
        ExpectCloseButtonOnly(WindowRegistry::Get<Form8>()->windowFlags());
    }
    {
        SCOPED_TRACE("stroke aid");
        ExpectCloseButtonOnly(WindowRegistry::Get<Form21>()->windowFlags());
    }
    {
        SCOPED_TRACE("message box");
        const auto box = Message::BuildMessageBox("好", "提示", MsgButtons::Ok, MsgIcon::None);
        ExpectCloseButtonOnly(box->windowFlags());
    }
}

// A one-character message still gives a box wide enough for its title; an empty title stays empty
// (a blank, never the program's name).
TEST_F(WindowLook, MessageBoxesFitTheirTitle) {
    for (const char* title : {"提示", "综合设置数据保存结果提示"}) {
        SCOPED_TRACE(title);
        const auto box =
            Message::BuildMessageBox("好", QString::fromUtf8(title), MsgButtons::Ok, MsgIcon::None);
        // adjustSize lets the box settle its layout first, so the width compared is the one it
        // would show with. The minimum width must also exceed the title's own pixel advance, which
        // leaves room beside the text.
        box->adjustSize();
        EXPECT_GE(box->width(), Message::MessageBoxMinimumWidth(QString::fromUtf8(title)));
        EXPECT_GT(Message::MessageBoxMinimumWidth(QString::fromUtf8(title)),
                  box->fontMetrics().horizontalAdvance(QString::fromUtf8(title)));
    }
    const auto untitled =
        Message::BuildMessageBox("设置成功，请重新启动程序！", QString(), MsgButtons::Ok, MsgIcon::None);
    EXPECT_TRUE(untitled->windowTitle().trimmed().isEmpty());
    // YesNo must give exactly the Yes and No buttons; a box that also carried an Ok button fails
    // the last check.
    const auto question = Message::BuildMessageBox("?", "提示", MsgButtons::YesNo, MsgIcon::Question);
    EXPECT_NE(question->button(QMessageBox::Yes), nullptr);
    EXPECT_NE(question->button(QMessageBox::No), nullptr);
    EXPECT_EQ(question->button(QMessageBox::Ok), nullptr);
}

// The prescription window is centred in the main window at every load, also when closed and reopened.
TEST_F(WindowLook, PrescriptionWindowIsCentredAgainAtEveryLoad) {
    auto* main = new Form1();
    main->Load();
    // The frame is looked up afresh on each call because closing destroys it and the reopened
    // window gets a new one.
    const auto frame = [] {
        return qobject_cast<QMdiSubWindow*>(WindowRegistry::IfLoaded<Form2>()->parentWidget());
    };
    ASSERT_NE(frame(), nullptr);
    const QPoint centred = frame()->pos();
    // The centre is first shown to lie away from the origin, and the frame is then moved there. A
    // reopened window that kept the moved position therefore fails the final comparison.
    EXPECT_NE(centred, QPoint(0, 0));
    frame()->move(0, 0);
    frame()->close();
    // Runs the pending deferred deletions now, so the closed window is really gone before the
    // registry is asked whether Form2 is still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(WindowRegistry::IfLoaded<Form2>(), nullptr);
    main->PrescriptionAction->trigger();
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(frame()->pos(), centred);
}

} // namespace
