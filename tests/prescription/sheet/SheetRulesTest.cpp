// New-sheet defaults, the entry modes and the pick-list rows.
#include "prescription/sheet/SheetRules.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <ostream>

namespace yz {
namespace {

TEST(SheetRulesTest, NumbersAndDefaultsOfANewSheet) {
    // The moment is 2024-01-05 07:03:09. It is traced into field 12 as 20240105070309, field 5 as
    // 2024-01-05 and field 18 as 2024年01月05日.
    const QDateTime now(QDate(2024, 1, 5), QTime(7, 3, 9));
    // The four names are placed as follows: the first at field 7, the second at both 8 and 10, the
    // third at 3 and the fourth at 14. Field 13 is always 无.
    const auto defaults = NewSheetDefaults(
        now, {QStringLiteral("张"), QStringLiteral("李"), QStringLiteral("内科"), QStringLiteral("医保")});
    const QList<std::pair<int, QString>> expected = {
        {12, QStringLiteral("20240105070309")},
        {5, QStringLiteral("2024-01-05")},
        {18, QStringLiteral("2024年01月05日")},
        {7, QStringLiteral("张")},
        {8, QStringLiteral("李")},
        {10, QStringLiteral("李")},
        {3, QStringLiteral("内科")},
        {14, QStringLiteral("医保")},
        {13, QStringLiteral("无")},
    };
    // The list is compared pair by pair, so the order in which NewSheetDefaults emits the fields
    // is checked along with their values.
    EXPECT_EQ(defaults, expected);
}

TEST(SheetRulesTest, EntryModes) {
    EXPECT_EQ(EntryModeOf(2).sheetKind, QStringLiteral("针灸"));
    EXPECT_EQ(EntryModeOf(8).layout, SheetLayout::Western);
    EXPECT_FALSE(EntryModeOf(5).catalogue);
    EXPECT_EQ(EntryModeOf(4).layout, SheetLayout::Unchanged);
    // An index with no mode of its own (99) still yields a mode, and its caption is 中药.
    EXPECT_EQ(EntryModeOf(99).caption, QStringLiteral("中药"));
}

TEST(SheetRulesTest, PickListRows) {
    // Both values carry empty text. Only nullValue has its flag set, so the rows below check that
    // a flagged value behaves like a blank one.
    const CatalogueValue blank{}, nullValue{QString(), true};
    auto v = [](const char* s) { return CatalogueValue{QString::fromUtf8(s), false}; };
    struct Case {
        const char* name;
        CatalogueValue dose, unit, usage;
        const char* row;
        const char* twin;
    };
    // The unit follows the dose: 3 with g gives 3g, and 3g with g stays 3g, but 10ml with ml gives
    // 10mlml. A dose that is blank or only spaces drops out, leaving an empty dose with unit g as
    // " g". An empty unit too leaves a trailing space. The twin adds "\" and the usage only when
    // the usage has text. Braces in a name become square brackets.
    const Case cases[] = {
        {"甘草", v("3"), v("g"), v("口服"), "甘草 3g", "甘草 3g\\口服"},
        {"甘草", v("3g"), v("g"), blank, "甘草 3g", "甘草 3g"},
        {"甘草", v("3g"), v("g"), v("口服"), "甘草 3g", "甘草 3g\\口服"},
        {"甘草", blank, v("g"), blank, "甘草", "甘草"},
        {"甘草", v("  "), v("g"), v(" "), "甘草", "甘草"},
        {"甘草", blank, blank, v("口服"), "甘草 ", "甘草 \\口服"},
        {"甘草", blank, v("g"), v("口服"), "甘草 g", "甘草 g\\口服"},
        {"糖浆", v("10ml"), v("ml"), blank, "糖浆 10mlml", "糖浆 10mlml"},
        {"{炒}白术", v("10"), v("g"), blank, "[炒]白术 10g", "[炒]白术 10g"},
        {"甘草", v("3"), v("g"), nullValue, "甘草 3g", "甘草 3g"},
        {"头维穴", nullValue, nullValue, nullValue, "头维穴", "头维穴"},
    };
    for (const Case& c : cases) {
        const auto [row, twin] = PickListRow(QString::fromUtf8(c.name), c.dose, c.unit, c.usage);
        // The streamed name and dose tell which row of the table failed.
        EXPECT_EQ(row, QString::fromUtf8(c.row)) << c.name << " " << c.dose.text.toStdString();
        EXPECT_EQ(twin, QString::fromUtf8(c.twin)) << c.name << " " << c.dose.text.toStdString();
    }
}

} // namespace
} // namespace yz
