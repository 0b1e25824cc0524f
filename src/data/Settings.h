// The first row of [设置], the one settings row every window reads.
#pragma once

#include "data/Db.h"

#include <QString>

namespace yz::data {

struct SettingsRow {
    bool ok = false; // false when there is no row or it cannot be read
    qint64 rowid = -1;
    Rows rows;

    // Text of a column ("" for Null, a column not read, or no row).
    QString text(const char* column) const { return rows.text(0, QString::fromUtf8(column)); }
    // The stored login password hash: [密码] without line feeds.
    QString password() const { return text("密码").remove(u'\n'); }
};

// Reads the first row in rowid order, fresh at every call. `columns` is a fixed column list from code
// ("*" or "[密码], [处方字号]"); a column it names that the table lacks makes the read fail.
SettingsRow ReadSettingsRow(const QString& columns = QStringLiteral("*"));

} // namespace yz::data
