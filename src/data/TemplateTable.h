// The hidden row key of [个人模板]: a file made by an earlier version gets it in place.
#pragma once

#include <QString>

namespace yz::data {

// The key column of [个人模板]: an integer that names one row and is never given to another.
inline const QString TemplateKeyColumn = QStringLiteral("编号");

// Gives [个人模板] of the main database its key column when it lacks one: the table is rebuilt in one
// transaction with every row, each keyed by its old row number, so keys already handed out stay valid.
// Returns "" when the table has its key (or the file or table is missing), else why it could not be
// upgraded (the table is then left as it was).
QString UpgradeTemplateTable();

} // namespace yz::data
