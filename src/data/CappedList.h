// Listing queries that refuse a result too long to hold: the purchase list, the sales list and the
// outpatient log list at most 30,000 rows.
#pragma once

#include "data/Db.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace yz::data {

constexpr int kListRowLimit = 30000;

struct CappedRows {
    enum class Status { Listed, TooMany, Failed };
    Status status = Status::Listed;
    QString error;         // why the read failed, in the user's words (ReadFailureText)
    QList<QStringList> rows; // the columns of each row as texts ("" for Null); empty unless Listed
};

// SELECT <columns> FROM <from> [ORDER BY <orderBy>] with the bound values of <from>'s conditions.
// More than `limit` rows give TooMany and no rows; the count is taken first, so a refusal never reads
// the rows themselves. A file that is not there fails, naming it ("找不到数据库文件“库存管理.dat”。").
CappedRows SelectCapped(Db db, const QString& columns, const QString& from, const QString& orderBy,
                        const QVariantList& binds, int limit = kListRowLimit);

} // namespace yz::data
