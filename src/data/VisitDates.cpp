// Visit dates.
#include "data/VisitDates.h"

#include "text/Blanks.h"

#include <QRegularExpression>

namespace yz {

QDate ParseVisitDate(const QString& text) {
    // Anchored, so any text beyond the date fails the match.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{4})-(\\d{1,2})-(\\d{1,2})")));
    const QRegularExpressionMatch m = pattern.match(TrimBlanks(text));
    if (!m.hasMatch())
        return {};
    // A match naming no real day, such as a 13th month, gives an invalid QDate.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString VisitDateText(const QDate& date) {
    // An invalid date gives an empty string.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate HistoryRangeStart(const QDate& today) {
    return today.addMonths(-1);
}

} // namespace yz
