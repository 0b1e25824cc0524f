#include "data/StockFile.h"

#include "data/Db.h"
#include "text/Sentence.h"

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

QString FileName(Db db) {
    return QFileInfo(data::DbPath(db)).fileName();
}

} // namespace

bool AttachStockFile(QString* error) {
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString path = data::DbPath(Db::Stock);
    const data::Rows attached = data::Select(Db::Main, QStringLiteral("PRAGMA database_list"));
    if (!attached.ok)
        return fail(WithoutFullStop(attached.reason));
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
    // A stock file that is not there is named as every read and write names it.
    if (data::Exec(Db::Main, QStringLiteral("ATTACH DATABASE ? AS stock"), {uri}) != WriteResult::Stored)
        return fail(data::WriteFailureText(
            Db::Stock, QStringLiteral("数据库文件“%1”无法打开").arg(FileName(Db::Stock))));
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
    // Neither held nor out of reach: a file that cannot be read (a damaged one) says so in its read's words.
    for (const Db db : {Db::Main, Db::Stock}) {
        const data::Rows read = data::Select(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!read.ok)
            return WithoutFullStop(read.reason);
    }
    return otherwise;
}

QString WhyNotStarted() {
    return WhyNotStarted(QStringLiteral("数据库文件“%1”或“%2”正忙或无法写入，请稍后再试")
                             .arg(FileName(Db::Main), FileName(Db::Stock)));
}

} // namespace yz
