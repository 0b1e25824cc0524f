// Ordering the item grid by drawer.
#include "prescription/archive/DrawerSort.h"

#include "support/QStringPrint.h"

#include "support/TestTools.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace yz {
namespace {

using yz::testing::U;

// Builds a row whose other cells are fixed, so only the name and the drawer can decide where it
// sorts.
PricedRow DrawerRow(const char* name, const char* drawer, const char* amount = "1.000") {
    return {U(name), U("1"), U("g"), U("1"), U(amount), U("9"), U("中药"), U(drawer), U("0.5")};
}

// Reads the names top to bottom and drops only the trailing empty ones, so each case lists just
// the rows it expects to keep.
QStringList Names(const PrescriptionSheet& sheet) {
    QStringList names;
    for (const PricedRow& row : sheet.rows)
        names << row.name;
    // An empty name between filled ones would stay in the list and fail the comparison, so the
    // sort must pack its kept rows at the top.
    while (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

struct SortCase {
    const char* what;
    std::vector<PricedRow> rows;
    QStringList names; // in the order expected
};

TEST(DrawerSort, OrderOfTheRows) {
    // "A10 before A2" shows that drawers compare as text character by character, not by number:
    // A10's second character '1' sorts before A2's '2'.
    const SortCase cases[] = {
        {"drawers as text", {DrawerRow("乙", "B2"), DrawerRow("甲", "A1")}, {U("甲"), U("乙")}},
        {"A10 before A2", {DrawerRow("乙", "A2"), DrawerRow("甲", "A10")}, {U("甲"), U("乙")}},
        {"no drawer first", {DrawerRow("乙", "A1"), DrawerRow("甲", "")}, {U("甲"), U("乙")}},
        {"letter case aside", {DrawerRow("乙", "b1"), DrawerRow("甲", "A2")}, {U("甲"), U("乙")}},
        {"equal drawers by name, in pinyin order",
         {DrawerRow("当归", "A1"), DrawerRow("川芎", "A1"), DrawerRow("白芍", "A1")},
         {U("白芍"), U("川芎"), U("当归")}},
        {"the nameless and blank-named rows go",
         {DrawerRow("乙", "B1"), DrawerRow("", "A1"), DrawerRow("   ", "A1"), DrawerRow("甲", "C1")},
         {U("乙"), U("甲")}},
    };
    for (const SortCase& c : cases) {
        PrescriptionSheet sheet;
        // Rows are filled from the top, and any grid rows past the case's rows stay default
        // PricedRow values.
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            sheet.rows[i] = c.rows[i];
        SortItemsByDrawer(sheet);
        EXPECT_EQ(Names(sheet), c.names) << c.what;
    }
}

TEST(DrawerSort, CellsTravelWithTheirRowAndNothingElseChanges) {
    PrescriptionSheet sheet;
    sheet.rows[0] = DrawerRow("乙", "B2", "9.999"); // a hand-edited amount
    // The nameless row is dropped whole, with its quantity of 5, so the expected grid ends in a
    // default PricedRow.
    sheet.rows[1] = DrawerRow("", "", "");
    sheet.rows[1].quantity = U("5"); // whatever stood in the nameless row goes
    sheet.rows[2] = DrawerRow("甲", "A1", "2.000");
    sheet.rows[2].purchasePrice = U("a$b@c"); // separators inside a cell shift nothing
    sheet.header[PrescriptionSheet::DrugFee] = U("11.00");
    sheet.header[PrescriptionSheet::Total] = U("11.00");
    sheet.gridTotal = U("11.00");
    sheet.body = U("甲1g 乙1g");

    // The expected grid is 甲 (A1) above 乙 (B2), and the header, totals and body are copied
    // unchanged.
    PrescriptionSheet expected = sheet;
    expected.rows[0] = sheet.rows[2];
    expected.rows[1] = sheet.rows[0];
    expected.rows[2] = PricedRow{};

    SortItemsByDrawer(sheet);
    EXPECT_EQ(sheet, expected);

    SortItemsByDrawer(sheet);
    EXPECT_EQ(sheet, expected) << "sorting twice gives the grid of sorting once";
}

// a1 and A1 compare equal when letter case is set aside, and so do x and X, so only a stable sort
// leaves these rows in their first order.
TEST(DrawerSort, RowsEqualButForLetterCaseKeepTheirOrder) {
    PrescriptionSheet sheet;
    sheet.rows[0] = DrawerRow("x", "a1");
    sheet.rows[1] = DrawerRow("X", "A1");
    sheet.rows[2] = DrawerRow("x", "A1");
    const PrescriptionSheet before = sheet;
    SortItemsByDrawer(sheet);
    EXPECT_EQ(sheet, before);
}

// A negative result means the first text sorts before the second, and zero means the two are
// equal.
TEST(DrawerSort, CompareText) {
    EXPECT_LT(CompareDrawerText(U("A1"), U("A10")), 0);
    EXPECT_LT(CompareDrawerText(U("A10"), U("A2")), 0);
    EXPECT_EQ(CompareDrawerText(U("ab"), U("AB")), 0);
    EXPECT_LT(CompareDrawerText(U("Z9"), U("川")), 0); // ASCII before Chinese
    EXPECT_LT(CompareDrawerText(U("川芎"), U("当归")), 0);
}

} // namespace
} // namespace yz
