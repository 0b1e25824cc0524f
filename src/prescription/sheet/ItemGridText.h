// The priced item grid as one stored text: nine segments (名称, 数量, 单位, 单价, 金额, 库存, 分类, 斗位,
// 进价), each holding one cell per stored row followed by "@", each segment followed by "$".
// Stored rows run from row 0 up to, not including, the first row whose name is empty.
#pragma once

#include "prescription/sheet/PrescriptionSheet.h"

#include <QString>
#include <array>

namespace yz {

using PricedGrid = std::array<PricedRow, PrescriptionSheet::GridRows>;

// A cell text as it may be stored: "@" and "$" become the full-width "＠" and "＄", so that a cell
// can never split a row or a segment. Every other character stays.
QString StorableCellText(const QString& cell);

// The stored text of a grid. Rows below the first row with an empty name are not stored; an empty
// grid gives nine "$".
QString WriteItemGridText(const PricedGrid& rows);

// The grid a stored text stands for: piece n of segment k goes to row n of column k. Text after the
// ninth "$" and after the last "@" of a segment is ignored; pieces beyond the last row are dropped;
// missing segments and pieces leave their cells empty.
PricedGrid ReadItemGridText(const QString& text);

} // namespace yz
