// What the record list windows share: reading their date range and showing a capped listing.
#pragma once

#include "data/CappedList.h"
#include "ui/ScreenRows.h"

#include <QDate>
#include <QStringList>

class QLabel;
class QLineEdit;
class QWidget;

namespace yz {

class LabelGridWidget;

// Puts a range into the two boxes, "yyyy-mm-dd".
void ShowDateRange(QLineEdit* from, QLineEdit* to, const QDate& start, const QDate& end);

// The range typed in the two boxes. When either is not a date, a message asks for the "2016-01-03"
// form and the answer is false.
bool ReadDateRange(QWidget* parent, const QLineEdit* from, const QLineEdit* to, QDate& start, QDate& end);

// Shows a listing in the grid with "记录数：" and its count. More than the limit is refused with
// "数据太多，请缩短查询时间范围！", leaving the grid empty and the count as the previous listing left it; a
// failed read says why (`what` names the lines: "进货记录") and leaves the grid empty with "记录数：0".
// True when the lines are shown.
bool ShowListing(QWidget* parent, LabelGridWidget* grid, QLabel* count, data::CappedRows::Status status,
                 const QString& error, QList<FieldRow> records, const QString& what);

// Says why a list could not be read (`why`, in the user's words), once the event that asked for the list
// has been handled: a modal box must not run inside a text box's key handling. While one such message is
// on its way for the window, another says nothing more.
void ShowReadFailureLater(QWidget* window, const QString& why);

} // namespace yz
