// Placing a window at its first show.
#include "ui/FormPlacement.h"
#include "ui/MainWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace yz {
namespace {

TEST(PlaceOnFirstShow, PlacesAtTheFirstShowOnlyThenRunsItsFollowUp) {
    ASSERT_EQ(MainWindowFrame::Current(), nullptr); // no main window: placed on the screen
    QWidget w;
    w.setFixedSize(300, 200);
    int followUps = 0;
    PlaceOnFirstShow(&w, PlacementKind::Screen, [&] { ++followUps; });
    w.move(0, 0);
    EXPECT_EQ(w.pos(), QPoint(0, 0)); // nothing happens before the show

    w.show();
    const QPoint placed = w.pos();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NE(placed, QPoint(0, 0));
    EXPECT_TRUE(screen.contains(QRect(placed, QSize(300, 200)))) << placed.x() << "," << placed.y();
    EXPECT_EQ(followUps, 1);

    // Moved by the user, hidden and shown again: it stays where it was put.
    w.move(5, 7);
    w.hide();
    w.show();
    EXPECT_EQ(w.pos(), QPoint(5, 7));
    EXPECT_EQ(followUps, 1);
}

} // namespace
} // namespace yz
