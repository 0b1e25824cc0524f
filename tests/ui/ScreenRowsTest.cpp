// The screen-row model of the list windows: entries shown per screen row, scroll range, selection, tints.
#include "ui/ScreenRows.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace yz;

namespace {

QList<FieldRow> Numbered(int n) {
    QList<FieldRow> rows;
    for (int i = 0; i < n; ++i)
        rows << FieldRow{QString::number(i), QStringLiteral("x")};
    return rows;
}

TEST(ScreenRows, ScreenRowRShowsEntryValuePlusR) {
    ScreenRows m(21);
    m.SetEntries(Numbered(30 + 21));
    EXPECT_EQ(m.Maximum(), 30);
    EXPECT_EQ(m.Field(0, 0), QStringLiteral("0"));
    EXPECT_TRUE(m.ScrollTo(1));
    EXPECT_EQ(m.Field(0, 0), QStringLiteral("1"));
    EXPECT_EQ(m.Field(20, 0), QStringLiteral("21"));
    // The scroll bar's range bounds the value; missing rows and fields read as "".
    EXPECT_TRUE(m.ScrollTo(99));
    EXPECT_EQ(m.Value(), 30);
    EXPECT_EQ(m.Field(20, 0), QStringLiteral("50"));
    EXPECT_EQ(m.Field(20, 5), QString());
    EXPECT_EQ(m.Field(21, 0), QString());
    EXPECT_EQ(m.Field(-1, 0), QString());

    m.SetEntries(Numbered(5));
    EXPECT_EQ(m.Maximum(), 0);
    EXPECT_EQ(m.Value(), 0);
    EXPECT_EQ(m.Shown(5), nullptr);
    EXPECT_EQ(m.EntryIndex(4), 4);
}

TEST(ScreenRows, ListingAndScrollingClearTheSelectionButAnUnchangedValueKeepsIt) {
    ScreenRows m(21);
    m.SetEntries(Numbered(40));
    EXPECT_EQ(m.Selected(), -1);
    EXPECT_TRUE(m.Select(5));
    EXPECT_FALSE(m.ScrollTo(0)); // already there: nothing happens
    EXPECT_EQ(m.Selected(), 5);
    EXPECT_TRUE(m.ScrollTo(3));
    EXPECT_EQ(m.Selected(), -1);
    EXPECT_TRUE(m.Select(2));
    m.SetEntries(Numbered(40));
    EXPECT_EQ(m.Selected(), -1);
    EXPECT_EQ(m.Value(), 0);
    EXPECT_FALSE(m.Select(21));
    EXPECT_FALSE(m.Select(-1));
    EXPECT_EQ(m.Selected(), -1);
}

TEST(ScreenRows, TintsBelongToScreenRowsAndTheSelectedAndMarkedRowsAreCyan) {
    ScreenRows m(21);
    m.SetEntries(Numbered(40));
    const QColor even(249, 248, 245), odd(255, 255, 255), cyan(0, 255, 255);
    m.ScrollTo(1);
    for (int r = 0; r < 21; ++r)
        EXPECT_EQ(m.RowColour(r), r % 2 == 0 ? even : odd) << r;
    m.Select(4);
    EXPECT_EQ(m.RowColour(4), cyan);
    m.Select(7); // another row: the first one gets its tint back
    EXPECT_EQ(m.RowColour(4), even);
    EXPECT_EQ(m.RowColour(7), cyan);
    m.Mark(2); // a marked row beside the selection
    EXPECT_EQ(m.RowColour(2), cyan);
    EXPECT_EQ(m.RowColour(7), cyan);
    m.Select(3); // selecting repaints the tints first: the mark goes
    EXPECT_EQ(m.RowColour(2), even);
    m.ScrollTo(2);
    EXPECT_EQ(m.RowColour(3), odd);
}

TEST(ScreenRows, DeletingScrollArithmetic) {
    // The drug in screen row 5 deleted with the grid at 10: the reload lists one record fewer and the
    // grid goes back to 9; at 0 it stays at 0.
    ScreenRows m(21);
    m.SetEntries(Numbered(40 + 21));
    m.ScrollTo(10);
    m.Select(5);
    EXPECT_EQ(m.EntryIndex(m.Selected()), 15);
    const int before = m.Value();
    m.SetEntries(Numbered(39 + 21));
    m.ScrollTo(std::max(0, before - 1));
    EXPECT_EQ(m.Value(), 9);
    EXPECT_EQ(m.Selected(), -1);
}

} // namespace
