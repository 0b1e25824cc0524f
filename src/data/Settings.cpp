// The first row of [设置], the one settings row every window reads.
#include "data/Settings.h"

namespace yz::data {

SettingsRow ReadSettingsRow(const QString& columns) {
    SettingsRow r;
    r.rows = Select(
        Db::Main,
        QStringLiteral("SELECT rowid AS [yz_rowid], %1 FROM [设置] ORDER BY rowid LIMIT 1").arg(columns));
    if (!r.rows.ok || r.rows.isEmpty())
        return r;
    r.rowid = r.rows[0].value(QStringLiteral("yz_rowid")).toLongLong();
    r.ok = true;
    return r;
}

} // namespace yz::data
