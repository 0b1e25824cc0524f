// The label grid's model: geometry from the column table, listing, the scroll bar rule, clicks, tints.
#include "ui/LabelGrid.h"
#include "support/QStringPrint.h"
#include "ui/LabelGridFixture.h"

#include <gtest/gtest.h>

using namespace yz;
using namespace yz::testing;

namespace {

const QColor GridEven(249, 248, 245), GridOdd(255, 255, 255), GridCyan(0, 255, 255);

QColor ParityOf(int row) {
    return row % 2 == 0 ? GridEven : GridOdd;
}

TEST(LabelGrid, GeometryOfTheTwoShapes) {
    // The purchase list: 25 rows, Pt1 14535 wide.
    const LabelGrid purchases(PurchaseGridTable());
    EXPECT_EQ(purchases.SheetHeight(), 8100);
    EXPECT_EQ(purchases.FrameHeight(), 8160);
    EXPECT_EQ(purchases.ScrollBarHeight(), 8120);
    EXPECT_EQ(purchases.ScrollBarLeft(), 14220);
    EXPECT_EQ(purchases.ColumnRuleX(0), 0);
    EXPECT_EQ(purchases.ColumnRuleX(14), 15360 + 975 + 30);

    // The log: 20 rows, the rules of the six cell arrays, the band's rule beyond the sheet.
    const LabelGrid log(LogGridTable());
    EXPECT_EQ(log.SheetHeight(), 6525);
    EXPECT_EQ(log.FrameHeight(), 6585);
    EXPECT_EQ(log.ScrollBarHeight(), 6525);
    EXPECT_EQ(log.ScrollBarLeft(), 11280);
    const int rules[] = {1125, 1845, 2565, 5805, 9045, 10245};
    for (int i = 2; i <= 7; ++i)
        EXPECT_EQ(log.ColumnRuleX(i), rules[i - 2]) << i;
    EXPECT_GT(log.ColumnRuleX(1), log.Table().sheetWidth);
    EXPECT_EQ(log.BandTop(0), 240);
    EXPECT_EQ(log.BandTop(1), 540);
    EXPECT_EQ(log.CellTop(19), 300 + 315 * 19);
    EXPECT_EQ(log.RuleY(19), 540 + 315 * 19);
    EXPECT_EQ(log.ColumnOf(1), nullptr); // the bands are no column
    EXPECT_EQ(log.ColumnOf(8), nullptr);
}

TEST(LabelGrid, ListingAroundTheScreenRowCount) {
    // n records in 25 screen rows: the bar is enabled only past 25, the rows below the last record
    // are empty, every row has its parity tint and nothing is selected.
    struct Case {
        int records;
        bool enabled;
        int maximum; // the bar's maximum; 10, its design value, until a listing enabled it
    };
    for (const Case c : {Case{0, false, 10}, Case{25, false, 10}, Case{26, true, 1}}) {
        LabelGrid grid(PurchaseGridTable());
        grid.Fill(RecordsFromPacked(PackedPurchases(c.records)));
        EXPECT_EQ(grid.ScrollEnabled(), c.enabled) << c.records;
        EXPECT_EQ(grid.BarMaximum(), c.maximum) << c.records;
        EXPECT_EQ(grid.Value(), 0);
        EXPECT_EQ(grid.Selected(), -1);
        for (int r = 0; r < 25; ++r) {
            EXPECT_EQ(grid.CellText(r, 3), r < c.records ? QStringLiteral("名%1").arg(r) : QString()) << r;
            EXPECT_EQ(grid.RowColour(r), ParityOf(r)) << r;
        }
        EXPECT_EQ(grid.ScrollTo(1), c.enabled) << c.records;
    }

    // R + 1 records at value 1 show records 1 … R; the bar stops there.
    LabelGrid grid(PurchaseGridTable());
    grid.Fill(RecordsFromPacked(PackedPurchases(26)));
    EXPECT_TRUE(grid.ScrollTo(5));
    EXPECT_EQ(grid.Value(), 1);
    EXPECT_EQ(grid.CellText(0, 3), QStringLiteral("名1"));
    EXPECT_EQ(grid.CellText(24, 3), QStringLiteral("名25"));

    // Emptied by a query that stops early: no record shown, the bar as it stood.
    grid.Click(2);
    grid.Clear();
    EXPECT_TRUE(grid.ScrollEnabled());
    EXPECT_EQ(grid.BarMaximum(), 1);
    EXPECT_EQ(grid.CellText(0, 3), QString());
    EXPECT_EQ(grid.Selected(), -1);

    // A listing that fits disables the bar and leaves it the maximum it had.
    grid.Fill(RecordsFromPacked(PackedPurchases(3)));
    EXPECT_FALSE(grid.ScrollEnabled());
    EXPECT_EQ(grid.BarMaximum(), 1);
    EXPECT_EQ(grid.Value(), 0);
}

TEST(LabelGrid, ClickThenScrollAndClickBelowTheLastRecord) {
    LabelGrid grid(PurchaseGridTable());
    grid.Fill(RecordsFromPacked(PackedPurchases(40)));
    EXPECT_TRUE(grid.Click(3));
    EXPECT_EQ(grid.Selected(), 3);
    EXPECT_EQ(grid.SelectedRecord(), 3);
    EXPECT_EQ(grid.RowColour(3), GridCyan);

    // A scroll by one removes the highlight and the selection; the tints stay with the screen rows.
    EXPECT_TRUE(grid.ScrollBy(1));
    EXPECT_EQ(grid.Selected(), -1);
    EXPECT_EQ(grid.SelectedRecord(), -1);
    for (int r = 0; r < 25; ++r)
        EXPECT_EQ(grid.RowColour(r), ParityOf(r)) << r;
    EXPECT_EQ(grid.CellText(0, 3), QStringLiteral("名1")); // record 1 on an even row

    // A row without a record turns cyan and selects nothing; the earlier selection goes.
    grid.Fill(RecordsFromPacked(PackedPurchases(3)));
    grid.Click(1);
    EXPECT_EQ(grid.SelectedRecord(), 1);
    EXPECT_TRUE(grid.Click(10));
    EXPECT_EQ(grid.RowColour(10), GridCyan);
    EXPECT_EQ(grid.RowColour(1), GridOdd);
    EXPECT_EQ(grid.Selected(), -1);
    EXPECT_EQ(grid.SelectedRecord(), -1);
    EXPECT_FALSE(grid.Click(25));
    EXPECT_FALSE(grid.Click(-1));
}

TEST(LabelGrid, ClickRulesOfTheOtherWindows) {
    // Highlight only (the sales list): cyan, never a selection; a second click moves the highlight.
    LabelGridTable sales = PurchaseGridTable();
    sales.click = RowClick::Highlight;
    LabelGrid highlight(sales);
    highlight.Fill(RecordsFromPacked(PackedPurchases(5)));
    EXPECT_TRUE(highlight.Click(2));
    EXPECT_TRUE(highlight.Click(4));
    EXPECT_EQ(highlight.RowColour(2), GridEven);
    EXPECT_EQ(highlight.RowColour(4), GridCyan);
    EXPECT_EQ(highlight.Selected(), -1);

    // No click (the log and the statistics): nothing changes.
    LabelGrid log(LogGridTable());
    log.Fill(RecordsFromColumns({{QStringLiteral("张三")}, {QStringLiteral("男")}}));
    EXPECT_FALSE(log.Click(0));
    EXPECT_EQ(log.RowColour(0), GridEven);
}

TEST(LabelGrid, RowSourcesAndTheTextACellShows) {
    // Packed: every field followed by "€"; an empty field stays; a text without a trailing "€" keeps
    // its last field.
    const QList<FieldRow> packed =
        RecordsFromPacked({QStringLiteral("a€b€€"), QStringLiteral("x€y"), QStringLiteral("")});
    ASSERT_EQ(packed.size(), 3);
    EXPECT_EQ(packed[0], (FieldRow{QStringLiteral("a"), QStringLiteral("b"), QString()}));
    EXPECT_EQ(packed[1], (FieldRow{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(packed[2], FieldRow{QString()});

    // Column lists: record r is item r of every list; a short list leaves the field missing.
    const QList<FieldRow> columns =
        RecordsFromColumns({{QStringLiteral("张三"), QStringLiteral("李四")}, {QStringLiteral("男")}});
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0], (FieldRow{QStringLiteral("张三"), QStringLiteral("男")}));
    EXPECT_EQ(columns[1], FieldRow{QStringLiteral("李四")});

    LabelGrid log(LogGridTable());
    log.Fill(columns);
    EXPECT_EQ(log.CellText(1, 2), QStringLiteral("李四"));
    EXPECT_EQ(log.CellText(1, 3), QString()); // the missing field shows nothing
    EXPECT_EQ(log.CellText(0, 8), QString()); // no such array

    // A column's display formats its field; an array never painted stays empty.
    LabelGrid purchases(PurchaseGridTable());
    purchases.Fill(RecordsFromPacked(PackedPurchases(1)));
    EXPECT_EQ(purchases.CellText(0, 8), QStringLiteral("2.500"));
    EXPECT_EQ(purchases.CellText(0, 14), QString());
    EXPECT_EQ(purchases.CellText(0, 2), QStringLiteral("2026-12-01"));
}

} // namespace
