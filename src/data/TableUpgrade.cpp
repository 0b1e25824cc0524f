// Tables of a file made by an earlier version get the row key column their definition added since.
#include "data/TableUpgrade.h"

#include "data/Schema.h"

namespace yz::data {

QString UpgradeTableKey(Db db, const QString& table, const QString& keyColumn) {
    // The columns the table has now; empty when there is no such table.
    const auto present = [&](QStringList* names, QString* error) {
        const Rows columns = Select(db, QStringLiteral("PRAGMA table_info(%1)").arg(Bracket(table)));
        if (!columns.ok) {
            *error = columns.reason;
            return false;
        }
        names->clear();
        for (qsizetype i = 0; i < columns.size(); ++i)
            *names << columns.text(i, QStringLiteral("name"));
        return true;
    };
    QStringList names;
    QString error;
    if (!present(&names, &error))
        return error;
    if (names.isEmpty() || names.contains(keyColumn))
        return QString();

    const TableDef* def = FindTable(table);
    if (!def)
        return QStringLiteral("未知的表：") + table;
    Transaction tx(db, Transaction::Begin::Immediate);
    if (!tx.active())
        return WriteFailureText(db, QStringLiteral("不能开始事务"));
    // Another workstation may have upgraded the file meanwhile.
    if (!present(&names, &error))
        return error;
    if (names.isEmpty() || names.contains(keyColumn))
        return QString();

    TableDef rebuilt = *def;
    rebuilt.name = table + QStringLiteral("_升级");
    QStringList kept;
    for (const ColumnDef& c : def->columns)
        if (c.name != keyColumn && names.contains(c.name))
            kept << Bracket(c.name);
    QStringList statements = {
        SchemaStatements(DatabaseDef{QString(), QString(), {rebuilt}}).value(0),
        QStringLiteral("INSERT INTO %1 (%2, %3) SELECT rowid, %3 FROM %4 ORDER BY rowid")
            .arg(Bracket(rebuilt.name), Bracket(keyColumn), kept.join(u", "), Bracket(table)),
        QStringLiteral("DROP TABLE %1").arg(Bracket(table)),
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Bracket(rebuilt.name), Bracket(table)),
    };
    // The indexes went with the old table.
    statements << IndexStatements(DatabaseDef{QString(), QString(), {*def}});
    for (const QString& statement : statements)
        if (Exec(db, statement) != WriteResult::Stored)
            return WriteFailureText(db, QStringLiteral("不能给") + table + QStringLiteral("表加上") + keyColumn +
                                            QStringLiteral("列"));
    if (!tx.Commit())
        return WriteFailureText(db, QStringLiteral("不能提交") + table + QStringLiteral("表的升级"));
    return QString();
}

} // namespace yz::data
