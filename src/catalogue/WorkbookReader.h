// Reads the cell texts of a workbook's first worksheet: Excel 2007+ (.xlsx) or old Excel (.xls, BIFF),
// told apart by the file's first bytes, never by its name.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace yz {

// Bounds that keep a damaged or hostile file from exhausting memory or time.
struct WorkbookLimits {
    qint64 maxSheetBytes = 256LL << 20;         // the worksheet's XML, decompressed
    qint64 maxSharedStringsBytes = 128LL << 20; // the shared strings' XML, decompressed
    qint64 maxOtherPartBytes = 4LL << 20;       // workbook, relationships
    int maxSharedStrings = 2'000'000;
    int maxRows = 1'048'576;  // the highest row number a worksheet has
    int maxCellText = 32'767; // characters in one cell, as in Excel
};

// A worksheet row that holds at least one text in the columns read.
struct SheetRow {
    int number = 0;    // 1 for the sheet's first row
    QStringList cells; // exactly as many as the columns read; "" for an empty cell
};

struct SheetRead {
    bool ok = false;
    QString error;        // what is wrong with the file, for the user
    QList<SheetRow> rows; // in row order
};

// Reads columns 1 to `columns` of the first worksheet. Numbers come as general number text (12.5,
// 100), logical values as TRUE or FALSE, texts as stored.
SheetRead ReadFirstSheet(const QString& path, int columns, const WorkbookLimits& limits = {});

} // namespace yz
