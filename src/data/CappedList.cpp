/*
 * Runs a listing query in two steps, a count over the same FROM and binds and then the read
 * itself, and gives up with TooMany as soon as either step finds more rows than the limit.
 */
#include "data/CappedList.h"

namespace yz::data {

CappedRows SelectCapped(Db db, const QString& columns, const QString& from, const QString& orderBy,
                        const QVariantList& binds, int limit) {
    CappedRows result;
    const Rows count = Select(db, QStringLiteral("SELECT count(*) FROM ") + from, binds);
    if (!count.ok) {
        result.status = CappedRows::Status::Failed;
        result.error = count.reason;
        return result;
    }
    // A count that returns no row passes on to the read, whose extra row still catches too many.
    if (!count.isEmpty() && count[0].value(0).toLongLong() > limit) {
        result.status = CappedRows::Status::TooMany;
        return result;
    }
    // Rows added between the count and the read could pass the limit: read one more than it allows.
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    sql += QStringLiteral(" LIMIT ") + QString::number(limit + 1);
    TextRows rows = SelectTexts(db, sql, binds);
    if (!rows.ok) {
        result.status = CappedRows::Status::Failed;
        result.error = rows.reason;
        return result;
    }
    // With the limit at 30000, a read that returns 30001 rows means rows were added after the
    // count.
    if (rows.rows.size() > limit) {
        result.status = CappedRows::Status::TooMany;
        return result;
    }
    result.rows = std::move(rows.rows);
    return result;
}

} // namespace yz::data
