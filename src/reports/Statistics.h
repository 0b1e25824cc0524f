// The figures of the statistics windows: per-drug purchase and sales totals over a date range, the
// number and amount of the prescriptions of a range, and the sales lines of the sales list.
#pragma once

#include "data/CappedList.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace yz::reports {

// Purchases sum [进货管理] per [品名] and [单位] ([数量] and the purchase amount [备注]), listed by name in
// Chinese order, with the category matched exactly. Sales sum [销售管理] per [名称] and [单位] ([数量],
// [金额], [利润]) in the order the lines were written, with the category matched as a LIKE pattern ("%"
// counts every category). Units compare without blanks at either end and without letter case. Lines of
// different units are never added together, a drug has a row per unit; only a drug's lines in g and in
// kg add into one row, shown in kg.
enum class StatsKind { Purchases, Sales };

// One result row as the windows keep it, of one drug in one unit: the quantity as plain number text with
// the unit of the first line, or in kg with three decimals when the lines are in "g" or mix g and kg
// (however written); the amounts formatted "0.00". The last row is the total row "合计" with empty
// quantity and unit.
struct StatsRow {
    QString name;
    QString quantity;
    QString unit;
    QString amount;
    QString profit; // sales only
};

struct StatsResult {
    bool ok = true;
    bool tooLarge = false; // not ok because a figure or sum cannot be held (else the lines could not be read)
    QString error;
    QList<StatsRow> rows;
};

// The widest range the statistics take: 32 whole days between the two dates, in either order.
constexpr int kStatsMaxDays = 32;
bool StatsRangeAllowed(const QDate& a, const QDate& b);

// The totals over the lines of `category` (blanks around it removed) dated from `start` to `end`, both
// days included; a start after the end finds nothing. One read of the lines, summed here in exact
// decimals; a figure or sum too large to be held refuses the whole (ok = false, the error says which).
StatsResult ComputeStats(StatsKind kind, const QString& category, const QDate& start, const QDate& end);

// What the user reads when the statistics or the workload figure stopped: "统计未完成：" and why, with
// "数据库无法读取，" in front when the lines could not be read (not tooLarge).
QString IncompleteStatsMessage(bool tooLarge, const QString& error);

// A grid cell of an amount: "0.00" is shown empty.
QString StatsCellText(const QString& amount);

// The prescriptions saved with a visit date in the range and the exact sum of their totals [16], "0.00";
// ok = false when the archive could not be read or the sum is too large to be held.
struct Workload {
    bool ok = true;
    bool tooLarge = false; // as in StatsResult
    QString error;
    int prescriptions = 0;
    QString amount = QStringLiteral("0.00");
};
Workload ComputeWorkload(const QDate& start, const QDate& end);
// "门诊处方数：3张，业务额(￥)：155.50", "无统计数字" when no prescription falls in the range, or "" when the
// figure could not be made (ok = false): nothing was counted.
QString WorkloadLine(const Workload& w);

// The sales list's filters: the name, patient and doctor boxes are contained in their columns ("%" and
// "_" typed in them act as wildcards), the category box is the whole LIKE pattern, both days included.
struct SalesFilter {
    QDate start;
    QDate end;
    QString name;
    QString patient;
    QString doctor;
    QString category;
};
// The sales lines in the order of their prescription number, each packed as ten fields followed by
// "€": 日期 (yyyy-mm-dd), 名称, 数量, 单位, 进价, 单价, 金额, 利润, 患者, 医师.
struct SalesLines {
    data::CappedRows::Status status = data::CappedRows::Status::Listed;
    QString error;
    QStringList packed;
};
SalesLines QuerySalesLines(const SalesFilter& filter);

} // namespace yz::reports
