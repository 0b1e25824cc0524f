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
// failed read says why (`what` names the lines: "进货记录") and leaves the grid empty with "记录数：" and no
// number, since nothing was counted; in a window's load, before it is shown, it says so once the window has
// been shown (ShowReadFailureLater).
// True when the lines are shown.
bool ShowListing(QWidget* parent, LabelGridWidget* grid, QLabel* count, data::CappedRows::Status status,
                 const QString& error, QList<FieldRow> records, const QString& what);

// What asked for a read. An action (a click, the opening of a window) is answered at every failure; a
// read that follows typing or the entering of a box comes again at every key or focus.
enum class ReadTrigger { Action, Typing };

// Says why a list could not be read (`why`, in the user's words), once the event that asked for the list
// has been handled: a modal box must not run inside a text box's key handling. While one such message is
// on its way for the window, another says nothing more. A failure read while typing is said once for the
// window: the same words read while typing again stay unsaid until a read of the window goes well. An
// empty `why` is such a read (nothing is said; the next failure is said again).
void ShowReadFailureLater(QWidget* window, const QString& why, ReadTrigger trigger = ReadTrigger::Action);

// Says `why` as ShowReadFailureLater does for an action, but when a message is on its way for the window
// already, on a line of its own below it in the same box, instead of saying nothing more.
void AddToReadFailureLater(QWidget* window, const QString& why);

} // namespace yz
