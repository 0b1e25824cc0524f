// The amounts and money totals of the priced item grid, computed from the cell texts.
#pragma once

#include "data/Categories.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace yz {

// The category that marks a fee row; its amount counts as 其他 instead of 药费.
inline const QString FeeItemCategory = CategoryName(Category::Fee);

// The cells one row contributes to the totals.
struct GridRowInput {
    QString quantity; // Lb3
    QString price;    // Lb5
    QString category; // Lb8
};

struct GridTotalsResult {
    QStringList amounts; // Lb6 of every row: "0.000", blank when zero
    QString drugFee;     // 药费, "0.00", blank when zero
    QString otherFee;    // 其他, "0.00", blank when zero
    QString total;       // the grid total and 合计, "0.00" of the unrounded sums, blank when zero
};

// Whether a row's quantity and unit price can be held: each within the money figures' limit, and
// their amount too.
bool GridRowFits(const QString& quantity, const QString& price);

// Amount of every row = quantity × unit price; fee rows (category exactly 收费项目) are summed into
// 其他, every other row (empty ones too) into 药费. The drug fee is summed in exact ten-thousandths,
// the other fees in double precision; all formats round half away from zero on the decimal value. 合计 is
// the sum of the two unrounded fees, taken in ten-thousandths as the drug fee is, so that it agrees with
// 药费 and 其他 whatever their size.
GridTotalsResult ComputeGridTotals(const QList<GridRowInput>& rows);

} // namespace yz
