#include "data/StockFile.h"

#include "data/Db.h"

#include <QFileInfo>
#include <QUrl>

namespace yz {

using data::Db;
using data::WriteResult;

namespace {

const QString kStockSchema = QStringLiteral("stock");

bool SameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

bool AttachStockFile(QString* error) {
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString path = data::DbPath(Db::Stock);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return fail(QStringLiteral("找不到库存数据库 ") + path);
    const data::Rows attached = data::Select(Db::Main, QStringLiteral("PRAGMA database_list"));
    if (!attached.ok)
        return fail(QStringLiteral("数据库无法打开"));
    if (attached.isEmpty())
        return fail(QStringLiteral("找不到数据库 ") + data::DbPath(Db::Main));
    for (qsizetype i = 0; i < attached.size(); ++i) {
        if (attached.text(i, QStringLiteral("name")) != kStockSchema)
            continue;
        if (SameFile(attached.text(i, QStringLiteral("file")), path))
            return true;
        if (data::Exec(Db::Main, QStringLiteral("DETACH DATABASE stock")) != WriteResult::Stored)
            return fail(QStringLiteral("库存数据库无法切换"));
    }
    // The path goes in as a bound URI, so that a missing file is never created.
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=rw");
    if (data::Exec(Db::Main, QStringLiteral("ATTACH DATABASE ? AS stock"), {uri}) != WriteResult::Stored)
        return fail(QStringLiteral("库存数据库无法打开"));
    return true;
}

void DetachStockFile() {
    const data::Rows attached = data::Select(Db::Main, QStringLiteral("PRAGMA database_list"));
    for (qsizetype i = 0; i < attached.size(); ++i) {
        if (attached.text(i, QStringLiteral("name")) == kStockSchema) {
            // A failure (a statement still open) leaves it attached: the save then waits for it too.
            data::Exec(Db::Main, QStringLiteral("DETACH DATABASE stock"));
            return;
        }
    }
}

QString WhyNotStarted(const QString& otherwise) {
    for (const Db db : {Db::Main, Db::Stock})
        if (data::IsLocked(db))
            return data::LockedFileText(db);
    for (const Db db : {Db::Main, Db::Stock})
        if (const QString cause = data::WriteFailureCause(db); !cause.isEmpty())
            return cause;
    return otherwise;
}

} // namespace yz
