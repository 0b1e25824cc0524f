// Reads the cell texts of a workbook's first worksheet: Excel 2007+ (.xlsx) or old Excel (.xls, BIFF),
// told apart by the file's first bytes, never by its name.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace yz {

// Bounds that keep a damaged or hostile file from exhausting memory or time.
struct WorkbookLimits {
    qint64 maxSheetBytes = 256LL << 20;         // the worksheet's XML, decompressed
    qint64 maxSharedStringsBytes = 128LL << 20; // the shared strings' XML, decompressed
    qint64 maxOtherPartBytes = 4LL << 20;       // workbook, relationships
    int maxSharedStrings = 2'000'000;
    int maxRows = 1'048'576;  // the highest row number a worksheet has
    int maxCellText = 32'767; // characters in one cell, as in Excel
    int maxDepth = 64;        // elements open at once in one part
    // Bytes of a part between two "<": one text or one tag. A cell's text at its longest fits well
    // within; blanks or a text beyond it would only be held in memory whole.
    qint64 maxRunBytes = 2LL << 20;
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

// Reads columns 1 to `columns` of the first worksheet. Numbers come as their fixed-decimal number
// format shows them (172.00 under "0.00", 1000 under "0"), else as general number text (12.5, 100);
// logical values as TRUE or FALSE, texts as stored.
SheetRead ReadFirstSheet(const QString& path, int columns, const WorkbookLimits& limits = {});

// The same read, handing each row to `take` as soon as it is complete, in ascending row order, and
// keeping none: memory stays bounded by the parts' tokens, not by the sheet. Returns "" when the whole
// sheet was read, else what is wrong with the file (rows already handed over are then to be dropped).
QString ReadFirstSheetRows(const QString& path, int columns, const WorkbookLimits& limits,
                           const std::function<void(const SheetRow&)>& take);

// Rows as bytes, the way the reader program hands them over: per row its number and its cells, each
// cell as its length and its UTF-16 code units, so that every text comes back exactly as read.
void AppendEncodedRow(QByteArray& out, const SheetRow& row);

// Decodes the row at `pos` of `bytes` (moving `pos` past it); false when none is left or it is cut short.
bool DecodeRow(const QByteArray& bytes, qsizetype& pos, SheetRow& row);

} // namespace yz
