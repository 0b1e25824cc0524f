// The buttons of the control factory: Enter on a focused button clicks it, and focus shows on it, in a
// plain window as in a dialog.
#include "ui/FormControls.h"

#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace yz {
namespace {

// A window of two factory buttons, shown and active.
struct TwoButtons {
    explicit TwoButtons(std::unique_ptr<QWidget> w) : window(std::move(w)) {
        window->resize(300, 100);
        first = MakeButton(window.get(), QStringLiteral("Command1"), QStringLiteral("保  存"), 120, 120, 1575, 375);
        second = MakeButton(window.get(), QStringLiteral("Command2"), QStringLiteral("药品名称维护"), 1800, 120, 1575,
                            375);
        window->show();
        window->activateWindow();
        ready = QTest::qWaitForWindowActive(window.get());
    }
    std::unique_ptr<QWidget> window;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    bool ready = false;
};

TEST(FormButton, EnterOrReturnOnTheFocusedButtonClicksIt) {
    for (bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "dialog" : "plain window");
        TwoButtons w(dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>());
        ASSERT_TRUE(w.ready);
        QSignalSpy firstClicks(w.first, &QPushButton::clicked);
        QSignalSpy secondClicks(w.second, &QPushButton::clicked);
        w.first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.first, Qt::Key_Return);
        QTest::keyClick(w.first, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(firstClicks.size(), 2);
        EXPECT_EQ(secondClicks.size(), 0);
    }
}

TEST(FormButton, TheFocusedButtonShowsItsFocusHoweverItGotIt) {
    TwoButtons w(std::make_unique<QWidget>());
    ASSERT_TRUE(w.ready);
    w.second->setFocus(Qt::OtherFocusReason);
    const QImage unfocused = w.first->grab().toImage();
    // Focus given by the program (as Enter-as-Tab and a window's first focus do), not by the Tab key.
    w.first->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(w.first->hasFocus());
    const QImage focused = w.first->grab().toImage();
    EXPECT_NE(focused, unfocused);
}

} // namespace
} // namespace yz
