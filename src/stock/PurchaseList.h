// The purchase list's display: the column table of its label grid and the workbook of its lines.
#pragma once

#include "ui/LabelGrid.h"
#include "workbook/Workbook.h"

#include <QStringList>

namespace yz::stock {

// 25 screen rows of 14 label arrays (2 to 13 painted) over the packed purchase lines: date, name,
// quantity, unit, stock, sale price, purchase price, amount, supplier, maker, batch, expiry. A click
// highlights the row and selects its line.
LabelGridTable PurchaseGridTable();

// The export of the lines found (packed as QueryPurchases packs them): the twelve captions in row 1,
// then fields 0 to 11 of every line as they stand, one row each; the serial stays out.
WorkbookSheet PurchaseWorkbook(const QStringList& packed);

} // namespace yz::stock
