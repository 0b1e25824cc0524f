// The statistics windows' display: the column tables of their label grids, the rows the grids show and
// the workbook of a computation.
#pragma once

#include "reports/Statistics.h"
#include "ui/LabelGrid.h"
#include "workbook/Workbook.h"

namespace yz::reports {

// 16 screen rows of 6 label arrays: name, quantity, unit, amount and (sales only; hidden and never
// painted for purchases) profit. No row click.
LabelGridTable StatsGridTable(StatsKind kind);

// The rows as the grid shows them: name, quantity, unit, amount and profit, an amount or profit of
// "0.00" shown empty.
QList<FieldRow> StatsGridRecords(const QList<StatsRow>& rows);

// The export of a computation: the header ("药品名称", "数量", "单位", "金额" or "销售金额", and "利润"
// for sales) in row 1, then every result row with the texts as computed (a zero amount "0.00"), the
// total row included.
WorkbookSheet StatsWorkbook(StatsKind kind, const QList<StatsRow>& rows);

} // namespace yz::reports
