// The hidden row key of [个人模板]: a file made by an earlier version gets it in place.
#include "data/TemplateTable.h"

#include "data/Db.h"
#include "data/Schema.h"

namespace yz::data {

QString UpgradeTemplateTable() {
    const QString table = QStringLiteral("个人模板");
    const auto hasKey = [&](QString* error) -> int {
        const Rows columns = Select(Db::Main, QStringLiteral("PRAGMA table_info([个人模板])"));
        if (!columns.ok) {
            *error = columns.reason;
            return -1;
        }
        if (columns.isEmpty())
            return 1; // no file, or no such table: nothing to upgrade
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns.text(i, QStringLiteral("name")) == TemplateKeyColumn)
                return 1;
        return 0;
    };
    QString error;
    if (const int state = hasKey(&error); state != 0)
        return state < 0 ? error : QString();

    const TableDef* def = FindTable(table);
    if (!def)
        return QStringLiteral("未知的表：个人模板");
    TableDef rebuilt = *def;
    rebuilt.name = table + QStringLiteral("_升级");
    QStringList kept;
    for (const ColumnDef& c : def->columns)
        if (c.name != TemplateKeyColumn)
            kept << Bracket(c.name);

    Transaction tx(Db::Main, Transaction::Begin::Immediate);
    if (!tx.active())
        return QStringLiteral("不能开始事务");
    // Another workstation may have upgraded the file meanwhile.
    if (const int state = hasKey(&error); state != 0)
        return state < 0 ? error : QString();
    const QStringList statements = {
        SchemaStatements(DatabaseDef{QString(), QString(), {rebuilt}}).value(0),
        QStringLiteral("INSERT INTO %1 (%2, %3) SELECT rowid, %3 FROM [个人模板] ORDER BY rowid")
            .arg(Bracket(rebuilt.name), Bracket(TemplateKeyColumn), kept.join(u", ")),
        QStringLiteral("DROP TABLE [个人模板]"),
        QStringLiteral("ALTER TABLE %1 RENAME TO [个人模板]").arg(Bracket(rebuilt.name)),
    };
    for (const QString& statement : statements)
        if (Exec(Db::Main, statement) != WriteResult::Stored)
            return QStringLiteral("不能给个人模板表加上编号列");
    if (!tx.Commit())
        return QStringLiteral("不能提交个人模板表的升级");
    return QString();
}

} // namespace yz::data
