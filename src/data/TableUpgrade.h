// Tables of a file made by an earlier version get the row key column their definition added since.
#pragma once

#include "data/Db.h"

#include <QString>

namespace yz::data {

// Gives `table` of `db` its never reused row key column `keyColumn` (an AutoNumber of its definition) when
// it lacks one: the table is rebuilt in one transaction to its definition with every row, each keyed by
// its old row number, so keys already handed out stay valid; the other columns it lacked stay empty.
// Returns "" when the table has its key (or the file or table is missing), else why it could not be
// upgraded (the table is then left as it was).
QString UpgradeTableKey(Db db, const QString& table, const QString& keyColumn);

} // namespace yz::data
