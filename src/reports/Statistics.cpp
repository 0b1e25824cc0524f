#include "reports/Statistics.h"

#include "data/Db.h"
#include "data/VisitDates.h"
#include "text/Blanks.h"
#include "text/Decimal.h"

#include <QHash>

namespace yz::reports {

using data::Db;

namespace {

// A unit as lines are compared by it: without blanks at either end and without letter case, and g and
// kg alike, so that a drug's lines in grams and in kilograms add into one row.
QString UnitKey(const QString& unit) {
    const QString key = TrimBlanks(unit).toCaseFolded();
    return key == QLatin1String("g") ? QStringLiteral("kg") : key;
}

bool InGrams(const QString& unit) {
    return TrimBlanks(unit).compare(QLatin1String("g"), Qt::CaseInsensitive) == 0;
}

// The sums of the lines of one drug in one unit.
struct UnitSums {
    QString key;             // UnitKey of the lines
    QString unit;            // as the first of these lines writes it
    bool oneSpelling = true; // every line writes the unit exactly as the first does
    Decimal quantity;        // of the lines not in g
    Decimal grams;           // of the lines in g
    Decimal amount;
    Decimal profit;
};

// A drug's sums per unit, the units in the order their first lines came.
struct DrugSums {
    QString name;
    QList<UnitSums> units;

    UnitSums& Of(const QString& unit) {
        const QString key = UnitKey(unit);
        for (UnitSums& u : units) {
            if (u.key == key) {
                u.oneSpelling = u.oneSpelling && u.unit == unit;
                return u;
            }
        }
        units.append(UnitSums{key, unit, true, {}, {}, {}, {}});
        return units.last();
    }
};

// total + the exact value of a text; false when a figure or the sum is too large to be held.
bool AddExactly(Decimal& total, const QString& text) {
    const std::optional<Decimal> value = Decimal::Read(text);
    const std::optional<Decimal> sum = value ? total.Plus(*value) : std::nullopt;
    if (sum)
        total = *sum;
    return sum.has_value();
}

QString TooLarge(const QString& name) {
    return QStringLiteral("“") + name + QStringLiteral("”的数字太大，无法合计");
}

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
    // One read of every line in the range and category, the sums per drug and unit made here: lines of
    // different units are never added together, but for g and kg. Sales list their drugs in the order the
    // lines were written, purchases by name in Chinese order; a drug's rows stand together, its units in
    // the order their first lines came.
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
    // Every sum is taken in exact decimals: 10.1 - 10 is 0.1 and 168.011 - 162.596 is 5.415 (5.42 to the
    // fen), and a figure a double cannot hold ("1e400") is shown whole. Beyond what can be held the
    // statistics are refused, never shown as 0.
    const auto refuse = [&result](const QString& name) {
        result.ok = false;
        result.tooLarge = true;
        result.error = TooLarge(name);
        return result;
    };
    QList<DrugSums> drugs;
    QHash<QString, qsizetype> index; // names compare without regard to letter case, as the database does
    for (const QStringList& line : lines.rows) {
        const QString key = line[0].toCaseFolded();
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.insert(key, drugs.size());
            drugs.append(DrugSums{line[0], {}});
        }
        DrugSums& d = drugs[*it];
        UnitSums& u = d.Of(line[1]);
        if (!AddExactly(InGrams(line[1]) ? u.grams : u.quantity, line[2]) || !AddExactly(u.amount, line[3]) ||
            !AddExactly(u.profit, line[4]))
            return refuse(d.name);
    }
    Decimal amountTotal;
    Decimal profitTotal;
    for (const DrugSums& d : drugs) {
        for (const UnitSums& u : d.units) {
            StatsRow row;
            row.name = d.name;
            // A row in g (blanks around it do not count) is shown in kg, and so is one where g and kg (or
            // spellings of them) meet; a row of one spelling otherwise shows its plain sum and unit as
            // written ("1500" "G", "2" "kg").
            if (u.key == QLatin1String("kg") && (!u.oneSpelling || TrimBlanks(u.unit) == QLatin1String("g"))) {
                const std::optional<Decimal> grams = u.grams.Scaled(-3);
                const std::optional<Decimal> kilograms = grams ? grams->Plus(u.quantity) : std::nullopt;
                if (!kilograms)
                    return refuse(d.name);
                row.quantity = kilograms->FixedText(3);
                row.unit = QStringLiteral("kg");
            } else {
                const std::optional<Decimal> sum = u.quantity.Plus(u.grams); // one of them is 0
                if (!sum)
                    return refuse(d.name);
                row.quantity = sum->GeneralText();
                row.unit = u.unit;
            }
            row.amount = u.amount.FixedText(2);
            // The total adds the amounts as shown, to two decimals, so that the column adds up.
            if (!AddExactly(amountTotal, row.amount))
                return refuse(QStringLiteral("合计"));
            if (sales) {
                row.profit = u.profit.FixedText(2);
                if (!AddExactly(profitTotal, row.profit))
                    return refuse(QStringLiteral("合计"));
            }
            result.rows.append(row);
        }
    }
    StatsRow total;
    total.name = QStringLiteral("合计");
    total.amount = amountTotal.FixedText(2);
    if (sales)
        total.profit = profitTotal.FixedText(2);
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
    Decimal amount;
    for (const QStringList& r : rows.rows) {
        if (!AddExactly(amount, r[0])) {
            w.ok = false;
            w.tooLarge = true;
            w.error = TooLarge(QStringLiteral("业务额"));
            return w;
        }
    }
    w.amount = amount.FixedText(2);
    return w;
}

QString IncompleteStatsMessage(bool tooLarge, const QString& error) {
    return (tooLarge ? QString() : QStringLiteral("数据库无法读取，")) + QStringLiteral("统计未完成：") + error;
}

QString WorkloadLine(const Workload& w) {
    if (!w.ok)
        return QString(); // nothing was counted: not the words of a range without prescriptions
    if (w.prescriptions <= 0)
        return QStringLiteral("无统计数字");
    return QStringLiteral("门诊处方数：") + QString::number(w.prescriptions) + QStringLiteral("张，业务额(￥)：") +
           w.amount;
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
