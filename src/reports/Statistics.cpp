#include "reports/Statistics.h"

#include "data/Db.h"
#include "data/VisitDates.h"
#include "text/Blanks.h"
#include "text/Numbers.h"

#include <QHash>

namespace yz::reports {

using data::Db;

namespace {

struct DrugSums {
    QString name;
    QString unit;
    double quantity = 0;
    double amount = 0;
    double profit = 0;
};

// The category as a LIKE pattern. Without "%" or "_" the pattern matches what equality matches (both
// ignore the case of Latin letters), and equality lets the category-and-date index find the lines.
QString CategoryTest(const QString& pattern) {
    return pattern.contains(QLatin1Char('%')) || pattern.contains(QLatin1Char('_')) ? QStringLiteral("[分类] LIKE ?")
                                                                                   : QStringLiteral("[分类] = ?");
}

} // namespace

bool StatsRangeAllowed(const QDate& a, const QDate& b) {
    return a.isValid() && b.isValid() && std::abs(a.daysTo(b)) <= kStatsMaxDays;
}

QString StatsCellText(const QString& amount) {
    return amount == QLatin1String("0.00") ? QString() : amount;
}

StatsResult ComputeStats(StatsKind kind, const QString& category, const QDate& start, const QDate& end) {
    const bool sales = kind == StatsKind::Sales;
    const QString c = TrimBlanks(category);
    // One read of every line in the range and category, the sums per drug made here (the first line of a
    // drug gives its unit). Sales list their drugs in the order the lines were written, purchases by name
    // in Chinese order.
    const QString sql =
        sales ? QStringLiteral("SELECT [名称], [单位], [数量], [金额], [利润] FROM [销售管理] WHERE ") + CategoryTest(c) +
                    QStringLiteral(" AND [日期] BETWEEN ? AND ? ORDER BY rowid")
              : QStringLiteral("SELECT [品名], [单位], [数量], [备注], '' FROM [进货管理] "
                               "WHERE [分类] = ? AND [日期] BETWEEN ? AND ? ORDER BY [品名] COLLATE zh, rowid");
    const QVariantList binds{c, VisitDateText(start), VisitDateText(end)};
    const data::TextRows lines = data::SelectTexts(Db::Stock, sql, binds);
    StatsResult result;
    if (!lines.ok) {
        result.ok = false;
        result.error = lines.reason;
        return result;
    }
    QList<DrugSums> drugs;
    QHash<QString, qsizetype> index; // names compare without regard to letter case, as the database does
    for (const QStringList& line : lines.rows) {
        const QString key = line[0].toCaseFolded();
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.insert(key, drugs.size());
            drugs.append(DrugSums{line[0], line[1], 0, 0, 0});
        }
        DrugSums& d = drugs[*it];
        d.quantity += LeadingNumber(line[2]);
        d.amount += LeadingNumber(line[3]);
        d.profit += LeadingNumber(line[4]);
    }
    double amountTotal = 0;
    double profitTotal = 0;
    for (const DrugSums& d : drugs) {
        StatsRow row;
        row.name = d.name;
        if (d.unit == QLatin1String("g")) {
            row.quantity = FixedNumber(d.quantity / 1000, 3);
            row.unit = QStringLiteral("kg");
        } else {
            row.quantity = GeneralNumber(d.quantity);
            row.unit = d.unit;
        }
        row.amount = FixedNumber(d.amount, 2);
        // The total adds the amounts as shown, to two decimals, so that the column adds up.
        amountTotal += LeadingNumber(row.amount);
        if (sales) {
            row.profit = FixedNumber(d.profit, 2);
            profitTotal += LeadingNumber(row.profit);
        }
        result.rows.append(row);
    }
    StatsRow total;
    total.name = QStringLiteral("合计");
    total.amount = FixedNumber(amountTotal, 2);
    if (sales)
        total.profit = FixedNumber(profitTotal, 2);
    result.rows.append(total);
    return result;
}

Workload ComputeWorkload(const QDate& start, const QDate& end) {
    Workload w;
    const data::TextRows rows = data::SelectTexts(
        Db::Main, QStringLiteral("SELECT [16] FROM [档案] WHERE [5] BETWEEN ? AND ?"), {VisitDateText(start), VisitDateText(end)});
    if (!rows.ok) {
        w.ok = false;
        w.error = rows.reason;
        return w;
    }
    w.prescriptions = int(rows.rows.size());
    for (const QStringList& r : rows.rows)
        w.amount += LeadingNumber(r[0]);
    return w;
}

QString WorkloadLine(const Workload& w) {
    if (!w.ok || w.prescriptions <= 0)
        return QStringLiteral("无统计数字");
    return QStringLiteral("门诊处方数：") + QString::number(w.prescriptions) + QStringLiteral("张，业务额(￥)：") +
           FixedNumber(w.amount, 2);
}

SalesLines QuerySalesLines(const SalesFilter& f) {
    const data::CappedRows rows = data::SelectCapped(
        Db::Stock,
        QStringLiteral("[日期], [名称], [数量], [单位], [进价], [单价], [金额], [利润], [患者], [医师]"),
        QStringLiteral("[销售管理] WHERE [名称] LIKE '%' || ? || '%' AND [患者] LIKE '%' || ? || '%' "
                       "AND [医师] LIKE '%' || ? || '%' AND ") +
            CategoryTest(f.category) + QStringLiteral(" AND [日期] BETWEEN ? AND ?"),
        QStringLiteral("[ID号], rowid"),
        {f.name, f.patient, f.doctor, f.category, VisitDateText(f.start), VisitDateText(f.end)});
    SalesLines result;
    result.status = rows.status;
    result.error = rows.error;
    result.packed.reserve(rows.rows.size());
    const QString sep = QStringLiteral("€");
    for (const QStringList& r : rows.rows) {
        QString packed;
        for (const QString& field : r)
            packed += field + sep;
        result.packed.append(packed);
    }
    return result;
}

} // namespace yz::reports
