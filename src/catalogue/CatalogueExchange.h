// The catalogue's workbooks: a category written out as a sheet, and drugs read in from a workbook.
#pragma once

#include "data/Db.h"
#include "workbook/Workbook.h"
#include "workbook/WorkbookReader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace yz {

// Header of the catalogue's workbook, columns 1 to 9; column 10 (the drawer) has none.
QStringList CatalogueWorkbookHeader();

struct CatalogueSheet {
    bool ok = false;
    QString error;
    WorkbookSheet sheet;
};

// Every item of `category` in name order, one row each in ten columns, each cell the text [商品] holds.
CatalogueSheet CatalogueWorkbook(const QString& category);

// The [商品] rows for the data rows of a sheet (the header row 1 is left out, so are rows without a
// name), filed under `category`. Every cell is taken as it will be stored (data::StoredText), and a
// default fills a cell that is empty so. Sheet row r gets the key startKey followed by 999 + r.
QList<data::Values> ImportedDrugRows(const QList<SheetRow>& rows, const QString& category,
                                     const QString& startKey);

struct DrugImport {
    bool ok = false;
    QString error; // the workbook could not be read, a row was refused, or the rows could not be stored
    int added = 0;
};

// Reads the whole workbook at `path`, then adds its drugs to `category` in one transaction, keyed by
// the import's start time ("yyyyMMddhhmmss", moved on by a second while earlier imported keys use it).
// When the workbook cannot be read, a price cannot be held, the table turns a row away (the error names
// its sheet row and drug) or a write fails, nothing is added.
DrugImport ImportDrugsFromWorkbook(const QString& path, const QString& category, const QDateTime& start);

} // namespace yz
