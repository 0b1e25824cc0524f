// Workbooks written for the user: a sheet of texts with its row and column formats, the layouts the
// exporting windows use, the file-name rule and the .xlsx writer.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace yz {

// Formats of one row; 0 keeps the application's default size or height.
struct RowStyle {
    bool bold = false;
    double fontSize = 0; // points
    double height = 0;   // points
};

// One worksheet: cell texts row by row (row 0 is the sheet's row 1), formats by row and column widths.
struct WorkbookSheet {
    QList<QStringList> rows;
    QHash<int, RowStyle> styles;
    QList<double> columnWidths; // in characters, by column; 0 or a missing entry keeps the default width
};

// Widths that fit each column's longest text: its display width (a Chinese character counts 2) plus a
// margin of 2. A column without any text keeps the default width (0).
QList<double> FittedColumnWidths(const QList<QStringList>& rows);

// The catalogue's layout: the header in row 1, bold; the rows below; every column fitted.
WorkbookSheet PlainSheet(const QStringList& header, const QList<QStringList>& rows);
// The lists' and statistics' layout: row 1 the header, bold; rows 1 to n + 2 (one past the last
// data row) in 10 points with a height of 20; every column fitted.
WorkbookSheet ListSheet(const QStringList& header, const QList<QStringList>& rows);
// The same layout over packed records (every field followed by "€"): the first header.size() fields of
// each record as they stand, one row each; a short record gives empty cells.
WorkbookSheet PackedListSheet(const QStringList& header, const QStringList& packed);
// The outpatient log's layout: row 1 holds the title in column 4, bold, 20 points, height 30; row 2
// the header, bold, 10 points, height 20; the rows from row 3 in 10 points, height 20; columns 1 to 6
// 10, 5, 5, 25, 25 and 10 characters wide, the others at the default width.
WorkbookSheet LogSheet(const QString& title, const QStringList& header, const QList<QStringList>& rows);

// The file written for a name chosen in the save dialog: blanks trimmed, ".xlsx" appended when the
// name lacks it and a final ".xls" turned into ".xlsx" ("" stays "").
QString WorkbookFileName(const QString& chosen);

// The number format of the number cell that shows `text` as it is, when the text is a plain number
// or a fixed-decimal amount: "0" for 1000 or -3, "0.00" for 172.00, "0.000" for 0.300. "" when the
// text stays a text: leading zeros (007, 00.5), a sign other than a leading minus, a negative zero,
// an exponent, blanks, separators, a bare point (12., .5), more than 15 digits (more than a
// spreadsheet holds exactly), codes and names.
QString NumberCellFormat(const QString& text);

// Writes the sheet as the first sheet of a new .xlsx workbook at `path`, replacing a file of that name
// only once the whole workbook has been written. A text for which NumberCellFormat gives a format is
// written as a number cell in that format, so that it shows the same text and adds up; every other
// cell holds its text as given. Returns "" on success, else what went wrong.
QString WriteWorkbook(const QString& path, const WorkbookSheet& sheet);

} // namespace yz
