// Record templates in [个人模板].
#include "templates/RecordTemplates.h"

#include "data/Db.h"
#include "data/Keys.h"
#include "data/TemplateTable.h"
#include "text/Blanks.h"

namespace yz::templates {

using data::Db;
using data::WriteResult;

QString RecordTemplateCategory() {
    // The same text is stored in [分类] and used as the filter, so saves and listings agree on it.
    return QStringLiteral("病史模板");
}

TemplateListing ListRecordTemplates() {
    TemplateListing listing;
    // Any non-empty text from UpgradeTemplateTable is a failure reason; it is reported without
    // querying.
    listing.error = data::UpgradeTemplateTable();
    if (!listing.error.isEmpty()) {
        listing.ok = false;
        return listing;
    }
    const data::TextRows rows = data::SelectTexts(
        Db::Main,
        QStringLiteral("SELECT [编号], [名称] FROM [个人模板] WHERE [分类] = ? ORDER BY [名称] COLLATE zh, [编号]"),
        {RecordTemplateCategory()});
    listing.ok = rows.ok;
    listing.error = rows.reason;
    for (const QStringList& row : rows.rows)
        listing.rows.append({row.value(0).toLongLong(), row.value(1)});
    return listing;
}

RecordTemplateStatus SaveRecordTemplate(const QString& name, const RecordFields& fields, const QDateTime& now) {
    if (!data::UpgradeTemplateTable().isEmpty())
        return RecordTemplateStatus::Failed;
    // The write lock is taken before the name lookup, so the lookup and the write see the same
    // table. Every early return below leaves without committing.
    data::Transaction tx(Db::Main, data::Transaction::Begin::Immediate);
    if (!tx.active())
        return RecordTemplateStatus::Failed;
    const data::TextRows found = data::SelectTexts(
        Db::Main,
        QStringLiteral("SELECT [编号] FROM [个人模板] WHERE [名称] = ? COLLATE NOCASE AND [分类] = ? "
                       "ORDER BY [名称] COLLATE zh, [编号] LIMIT 1"),
        {name, RecordTemplateCategory()});
    if (!found.ok)
        return RecordTemplateStatus::Failed;
    const QString empty = QStringLiteral("");
    // Both the update and the insert write all these columns. An overwritten template therefore
    // gets a fresh time key, and [拼音], [查询] and [排序] are left empty.
    const data::Values values = {{QStringLiteral("序号"), TimestampKey(now)},
                                 {QStringLiteral("名称"), name},
                                 {QStringLiteral("拼音"), empty},
                                 {QStringLiteral("内容"), PackRecordFields(fields, kRecordTemplateMark)},
                                 {QStringLiteral("分类"), RecordTemplateCategory()},
                                 {QStringLiteral("查询"), empty},
                                 {QStringLiteral("排序"), empty}};
    WriteResult written;
    if (!found.rows.isEmpty()) {
        written = data::Update(Db::Main, QStringLiteral("个人模板"), values, QStringLiteral("[编号] = ?"),
                               {found.rows[0].value(0).toLongLong()});
    } else {
        // Only a new template needs 主诉 (field 0) and 病史 (field 1). Returning here writes nothing.
        if (TrimBlanks(fields[0]).isEmpty() || TrimBlanks(fields[1]).isEmpty())
            return RecordTemplateStatus::NeedsComplaintAndHistory;
        written = data::Insert(Db::Main, QStringLiteral("个人模板"), values);
    }
    // Both the write and the commit must succeed for Stored.
    if (written != WriteResult::Stored || !tx.Commit())
        return RecordTemplateStatus::Failed;
    return RecordTemplateStatus::Stored;
}

std::optional<QString> RecordTemplateText(qint64 key) {
    // Gone and Failed both give nullopt; the packed body is returned unparsed.
    const TemplateRead read = LoadTemplate(key);
    if (read.status != TemplateRead::Status::Found)
        return std::nullopt;
    return read.entry.body;
}

} // namespace yz::templates
