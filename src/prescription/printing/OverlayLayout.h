// The print-over layout: for each of the 24 items of a pre-printed prescription form whether it is
// printed and where (x, y in layout units of 0.72 mm), and its storage in [套打设置] of the stock file.
#pragma once

#include <QString>
#include <array>

namespace yz {

struct OverlayItem {
    bool ticked = false;
    QString x; // the position boxes' texts as they stand; their leading numbers place the item
    QString y;

    bool operator==(const OverlayItem&) const = default;
};

struct OverlayLayout {
    static constexpr int ItemCount = 24;
    std::array<OverlayItem, ItemCount> items{};

    // Item indices with a meaning of their own beyond "header field i" (items 0 to 16).
    enum Item {
        DoseAndUsage = 17,
        Body = 18,
        Year = 19,
        Month = 20,
        Day = 21,
        FemaleMark = 22,
        MaleMark = 23
    };

    // Item k's position in twips from the origin: the box's leading number × 0.72 × 56.7, carried as
    // a single-precision number as the printer takes it.
    double X(int k) const;
    double Y(int k) const;

    bool operator==(const OverlayLayout&) const = default;
};

// Twips per layout unit (0.72 mm at 56.7 twips per millimetre).
constexpr double OverlayUnitTwips = 0.72 * 56.7;
// A layout value in twips: v × 40.824, rounded to single precision.
double OverlayTwips(double units);

// Captions of the items' tick boxes, by item index.
QString OverlayItemCaption(int k);
// The order in which the layout window lists the items, top to bottom.
const std::array<int, OverlayLayout::ItemCount>& OverlayScreenOrder();

// How a position box's text is stored: its leading number in shortest form ("" 0, "2.0" 2, "010" 10,
// "12a" 12).
QString OverlayStoredValue(const QString& boxText);

// Reads the layout from [套打设置], item k from the row whose ordinal [序号] is k (when a row has no
// ordinal, as an earlier version writes them, from the k-th row in the order they were added). Items
// without a row stay unticked with empty boxes (all of them when the table cannot be read; `error`
// then says why in the user's words). A table of an earlier version without the ordinal column is first
// upgraded in place.
OverlayLayout LoadOverlayLayout(QString* error = nullptr);

// Replaces the 24 rows by the layout, in one transaction: on failure the old rows stay and the
// reason is returned; "" when stored.
QString SaveOverlayLayout(const OverlayLayout& layout);

// Gives a [套打设置] table without the ordinal column one, numbering its rows 0, 1, ... in the order
// they were added, values kept. "" when done or nothing to do, else the reason in the user's words.
QString UpgradeOverlayTable();

} // namespace yz
