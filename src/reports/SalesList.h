// The sales list's display: the column table of its label grid and the workbook of its lines.
#pragma once

#include "ui/LabelGrid.h"
#include "workbook/Workbook.h"

#include <QStringList>

namespace yz::reports {

// 24 screen rows of 14 label arrays (2 to 11 painted) over the packed sales lines: date, name, quantity,
// unit, purchase price, sale price, amount, profit ("0.00", empty when empty), patient, doctor. A click
// highlights the row only.
LabelGridTable SalesGridTable();

// The export of the lines listed (packed as QuerySalesLines packs them): the ten captions in row 1, then
// the ten fields of every line as they stand (the profit unformatted), one row each.
WorkbookSheet SalesWorkbook(const QStringList& packed);

} // namespace yz::reports
