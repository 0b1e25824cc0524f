// The outpatient log: the visits of a date range, their register workbook and their printed register.
#pragma once

#include "data/CappedList.h"
#include "print/PrintSurface.h"
#include "ui/LabelGrid.h"
#include "workbook/Workbook.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace yz::reports {

// One visit as the log shows it: 姓名, 性别, 年龄, 诊断, 住址/电话, 就诊日期 (yyyy-mm-dd).
using LogVisit = QStringList;

struct LogVisits {
    data::CappedRows::Status status = data::CappedRows::Status::Listed;
    QString error;
    QList<LogVisit> visits;
};

// The prescriptions whose visit date lies from `start` to `end` (both included), in the order of their
// prescription numbers. `limit` caps the list (the window lists at most 30,000 visits); 0 reads them all
// (the workbook and the register).
LogVisits QueryLogVisits(const QDate& start, const QDate& end, int limit = data::kListRowLimit);

// The log window's grid: 20 rows of the six columns from column lists, a 备注 header over no cells.
LabelGridTable LogGridTable();

// The register workbook: the title in row 1, column 4; the captions in row 2; a visit a row from row 3.
WorkbookSheet LogWorkbook(const QList<LogVisit>& visits);

// Visits on one page of the printed register.
constexpr int kLogRowsPerPage = 14;

// Prints the register, landscape, in the printer's millimetres: `leftMm` and `topMm` are the margins
// (the title stands topMm − 10 mm below the printable area's top edge). Every page carries the whole
// ruled grid, the doctor and its page number; a page is started only for a visit that needs one. No
// visits: nothing is begun. "" or the reason the printer failed.
QString PrintLogRegister(PrintSurface& surface, const QList<LogVisit>& visits, const QString& doctor, double leftMm,
                         double topMm);

// The register's print margins as stored in the settings row ([日志左边距], [日志上边距]), texts as typed,
// or why the row could not be read.
struct LogMargins {
    QString failure; // why, in the user's words ending in "。" (data::SettingsRead); "" when read
    QString left;
    QString top;
    bool ok() const { return failure.isEmpty(); }
};
LogMargins LoadLogMargins();
// Stores the two texts as they stand; "" or what went wrong.
QString SaveLogMargins(const QString& left, const QString& top);

// Twips of a printer millimetre.
constexpr double kTwipsPerPrinterMm = 1440.0 / 25.4;

} // namespace yz::reports
