// Visit dates as the sheets and the lists of visits read them.
#pragma once

#include <QDate>
#include <QString>

namespace yz {

// A visit date typed as "yyyy-M-d" (blanks around it allowed, month and day with one or two digits);
// an invalid date when the text is not one.
QDate ParseVisitDate(const QString& text);

// A date as the archive stores it and the windows show it: "yyyy-MM-dd".
QString VisitDateText(const QDate& date);

// The first day of a range of visits that ends today: one calendar month back (31 March gives the
// last day of February).
QDate HistoryRangeStart(const QDate& today);

} // namespace yz
