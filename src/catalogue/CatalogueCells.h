// What the catalogue grid's cells do to the text typed into them: the name cell filling a new row,
// the character replacements, the sale price from the purchase price, the Enter order and the lists
// the unit, usage and category cells offer. Plain values in, plain values out.
#pragma once

#include "ui/ScreenRows.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace yz::catalogue {

// The category captions in button order (中药, 中药颗粒, 穴位, 西成药, 收费项目); indexes as CategoryIndex.
enum CategoryIndexes {
    HerbCategory = 0,
    GranuleCategory = 1,
    PointCategory = 2,
    WesternCategory = 3,
    ChargeCategory = 4
};

// A row of eleven cells after its name cell changed, or nothing when the trimmed name is empty (then
// nothing changes and nothing is stored). An empty key gets `newKey()` (called only then), an empty
// category `categoryCaption`; in 中药 an empty dose gets "10" and an empty unit "g". Parentheses of the
// name, "（" "）" "(" ")", become "[" "]", and the initials cell gets the initials of the trimmed name.
// A drug that already has its key, category, dose and unit keeps them; its initials are recomputed.
std::optional<FieldRow> AfterNameChange(FieldRow cells, int categoryIndex, const QString& categoryCaption,
                                        const std::function<QString()>& newKey);

// The name with its parentheses as brackets: "（" and "(" become "[", "）" and ")" become "]".
QString NameWithBrackets(const QString& name);

// The text of cell array `n` (2..12) with the replacements that cell makes as it changes: the dose
// cell turns "*" into "×" and "。" into "."; the sale, purchase and stock cells turn "。" into ".".
// Every replacement keeps the text's length, so the caret can stay where it was.
QString CellTextReplaced(int n, const QString& text);

// The sale price the sale-price cell fills in: purchase price × rate as "0.000", when the leading
// numbers of the trimmed purchase cell and rate box are not 0 and that of the sale cell is 0.
std::optional<QString> SalePriceFill(const QString& purchaseCell, const QString& rateBox,
                                     const QString& saleCell);

// The cell array Enter in cell array `n` moves to in the same row: 名称 2 → 3 → 4 → 5 → 6 → 分类 7 →
// 进价 9 → 售价 8 → 库存量 10 → 斗位 11; 0 for 斗位 and anything else (Enter not handled).
int CellAfterEnter(int n);

// The unit cell's list in a category (empty in 穴位 and 收费项目, where it never shows).
QStringList UnitChoices(int categoryIndex);
// The usage cell's list and whether it shows (only in 西成药).
QStringList UsageChoices();
bool ShowsUsageChoices(int categoryIndex);

// The word bar: captions by their index (9 and 16 are empty spacers) and the indexes in screen order.
inline constexpr int kWordCount = 19;
QString WordCaption(int index);
QList<int> WordScreenOrder();

} // namespace yz::catalogue
