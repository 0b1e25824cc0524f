// The label grid widget: the controls a column table builds, clicks on bands and cells, the wheel.
#include "ui/LabelGridWidget.h"
#include "support/QStringPrint.h"
#include "ui/LabelGridFixture.h"
#include "ui/Ui.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace yz;
using namespace yz::testing;

namespace {

const QColor WidgetCyan(0, 255, 255);

QList<FieldRow> NumberedLog(int n) {
    QStringList names, sexes;
    for (int r = 0; r < n; ++r) {
        names << QStringLiteral("患者%1").arg(r);
        sexes << QStringLiteral("男");
    }
    return RecordsFromColumns({names, sexes});
}

// Turns the wheel over `target` by `delta` (120 a notch; positive away from the user).
bool TurnWheel(QWidget* target, int delta) {
    QWheelEvent wheel(QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    return wheel.isAccepted();
}

TEST(LabelGridWidget, BuildsTheControlsOfTheTable) {
    LabelGridWidget grid(PurchaseGridTable(), nullptr);
    EXPECT_EQ(grid.size(), QSize(Twips(14535), Twips(8160)));
    EXPECT_EQ(grid.Pt2->size(), QSize(Twips(16635), Twips(8100)));
    EXPECT_EQ(grid.VS1->geometry(), QRect(Twips(14220), 0, Twips(255), Twips(8120)));
    EXPECT_FALSE(grid.VS1->isEnabled());
    EXPECT_EQ(grid.VS1->maximum(), 10);
    ASSERT_EQ(grid.Lb1.size(), 25u);
    EXPECT_EQ(grid.Lb1[1]->geometry(), TwipsRect(-60, 540, 16455, 315));
    EXPECT_EQ(grid.Ln2[3]->x(), Twips(1140 + 2415 + 30));

    // Header buttons by their index, gaps where a window has none; cells are transparent labels.
    ASSERT_EQ(grid.Cm2.size(), 12u);
    EXPECT_EQ(grid.Cm2[2], nullptr);
    EXPECT_EQ(grid.Cm2[7]->text(), QStringLiteral("售价"));
    EXPECT_EQ(grid.Cm2[11]->geometry(), TwipsRect(15300, 0, 1095, 255));
    auto* cell = qobject_cast<QLabel*>(grid.CellWidget(5, 24));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->geometry(), TwipsRect(3660, 300 + 315 * 24, 615, 195));
    EXPECT_FALSE(cell->autoFillBackground());
    EXPECT_NE(grid.CellWidget(14, 0), nullptr); // built, never painted
    EXPECT_EQ(grid.CellWidget(4, 0), nullptr);  // no such array in this table

    grid.SetEntries(RecordsFromPacked(PackedPurchases(26)));
    EXPECT_TRUE(grid.VS1->isEnabled());
    EXPECT_EQ(grid.VS1->maximum(), 1);
    EXPECT_EQ(grid.CellText(8, 0), QStringLiteral("2.500"));
    grid.VS1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.CellText(3, 24), QStringLiteral("名25"));
    EXPECT_EQ(grid.CellText(14, 0), QString());

    grid.ClearRows();
    EXPECT_EQ(grid.CellText(3, 24), QString());
    EXPECT_TRUE(grid.VS1->isEnabled());
    EXPECT_EQ(grid.VS1->maximum(), 1);
}

TEST(LabelGridWidget, AClickOnTheBandOrACellRunsTheTablesRule) {
    LabelGridWidget grid(PurchaseGridTable(), nullptr);
    grid.resize(grid.size());
    grid.SetEntries(RecordsFromPacked(PackedPurchases(30)));
    QSignalSpy clicked(&grid, &LabelGridWidget::RowClicked);

    // The band between two cells, then a cell of another row.
    QTest::mouseClick(grid.Lb1[2], Qt::LeftButton, Qt::NoModifier, QPoint(Twips(1060), 5));
    EXPECT_EQ(grid.SelectedRecord(), 2);
    EXPECT_EQ(grid.ShownColour(2), WidgetCyan);
    QTest::mouseClick(grid.CellWidget(5, 4), Qt::LeftButton);
    EXPECT_EQ(grid.SelectedRecord(), 4);
    EXPECT_EQ(grid.ShownColour(2), ScreenRows::EvenColour());
    EXPECT_EQ(grid.ShownColour(4), WidgetCyan);
    EXPECT_EQ(clicked.count(), 2);

    // A scroll takes the highlight and the selection away.
    grid.VS1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid.SelectedRecord(), -1);
    EXPECT_EQ(grid.ShownColour(4), ScreenRows::EvenColour());

    // Below the last record: cyan, nothing selected.
    grid.SetEntries(RecordsFromPacked(PackedPurchases(2)));
    QTest::mouseClick(grid.CellWidget(2, 6), Qt::LeftButton);
    EXPECT_EQ(grid.ShownColour(6), WidgetCyan);
    EXPECT_EQ(grid.Selected(), -1);
}

TEST(LabelGridWidget, TheWheelScrollsByRows) {
    for (const CellKind kind : {CellKind::Label, CellKind::Edit}) {
        LabelGridTable table = LogGridTable();
        table.cells = kind;
        LabelGridWidget grid(table, nullptr);
        QWidget* cell = grid.CellWidget(2, 5);

        // While the records fit, the bar is disabled and the wheel goes on to the window.
        grid.SetEntries(NumberedLog(20));
        EXPECT_FALSE(TurnWheel(cell, -120));
        EXPECT_EQ(grid.Value(), 0);

        grid.SetEntries(NumberedLog(30));
        QSignalSpy scrolled(&grid, &LabelGridWidget::Scrolled);
        EXPECT_TRUE(TurnWheel(cell, -120)); // one notch towards the user: one row down
        EXPECT_EQ(grid.Value(), 1);
        EXPECT_EQ(grid.VS1->value(), 1);
        EXPECT_EQ(grid.CellText(2, 0), QStringLiteral("患者1"));
        TurnWheel(grid.Lb1[0], -60); // half a notch waits for the other half
        EXPECT_EQ(grid.Value(), 1);
        TurnWheel(grid.Pt2, -60);
        EXPECT_EQ(grid.Value(), 2);
        TurnWheel(cell, -120 * 20); // the bar's end stops it
        EXPECT_EQ(grid.Value(), 10);
        TurnWheel(cell, 360);
        EXPECT_EQ(grid.Value(), 7);
        EXPECT_EQ(scrolled.count(), 4);
    }
}

} // namespace
