// The template library [个人模板] as the template window edits it.
#include "templates/TemplateLibrary.h"

#include "data/Db.h"
#include "data/TemplateTable.h"
#include "text/Blanks.h"
#include "text/HerbLayout.h"
#include "text/Strokes.h"

namespace yz::templates {

using data::Db;
using data::WriteResult;

namespace {

// Used by Update and Insert; the SQL texts spell the table out themselves.
const QString kTable = QStringLiteral("个人模板");

QString Column(const char* name) {
    return QString::fromUtf8(name);
}

} // namespace

// Indexed by the Category values 0 to 4. Index 5 or -1 gives an empty string, which matches no
// [分类].
QString CategoryCaption(int index) {
    static const char16_t* const captions[CategoryCount] = {u"个人验方", u"中药经方", u"病历常用语",
                                                             u"西成药组套", u"用法及备注"};
    return index >= 0 && index < CategoryCount ? QString::fromUtf16(captions[index]) : QString();
}

bool IsHerbalCategory(int index) {
    return index == PersonalFormulas || index == ClassicFormulas;
}

TemplateListing ListTemplates(const QString& category, const QString& filter) {
    TemplateListing listing;
    // A non-empty result is the reason the table could not be prepared; the listing fails without
    // a query.
    listing.error = data::UpgradeTemplateTable();
    if (!listing.error.isEmpty()) {
        listing.ok = false;
        return listing;
    }
    const QString order = QStringLiteral(" ORDER BY [排序], [编号]");
    // An empty filter skips the LIKE on [查询] and lists the whole category. Both branches sort by
    // [排序], then [编号].
    const data::TextRows rows =
        filter.isEmpty()
            ? data::SelectTexts(Db::Main,
                                QStringLiteral("SELECT [编号], [名称] FROM [个人模板] WHERE [分类] = ?") + order,
                                {category})
            : data::SelectTexts(Db::Main,
                                QStringLiteral("SELECT [编号], [名称] FROM [个人模板] "
                                               "WHERE [查询] LIKE '%' || ? || '%' AND [分类] = ?") +
                                    order,
                                {filter, category});
    listing.ok = rows.ok;
    listing.error = rows.reason;
    for (const QStringList& row : rows.rows)
        listing.rows.append({row.value(0).toLongLong(), row.value(1)});
    return listing;
}

TemplateRead LoadTemplate(qint64 key) {
    const data::Rows rows = data::Select(
        Db::Main,
        QStringLiteral("SELECT [序号], [名称], [拼音], [内容], [排序], [分类] FROM [个人模板] WHERE [编号] = ?"),
        {key});
    TemplateRead read;
    // A failed read keeps the default status Failed, with the reason set.
    if (!rows.ok) {
        read.error = rows.reason;
        return read;
    }
    // A read that succeeds but finds no row means the key is gone.
    if (rows.isEmpty()) {
        read.status = TemplateRead::Status::Gone;
        return read;
    }
    read.status = TemplateRead::Status::Found;
    TemplateEntry& e = read.entry;
    e.key = key;
    e.serial = rows.text(0, Column("序号"));
    e.title = rows.text(0, Column("名称"));
    e.initials = rows.text(0, Column("拼音"));
    e.body = rows.text(0, Column("内容"));
    e.sortKey = rows.text(0, Column("排序"));
    e.category = rows.text(0, Column("分类"));
    return read;
}

TemplateCount CountTemplates(const QString& category) {
    const data::Rows rows =
        data::Select(Db::Main, QStringLiteral("SELECT COUNT(*) AS [n] FROM [个人模板] WHERE [分类] = ?"), {category});
    TemplateCount count;
    count.error = rows.reason;
    // COUNT(*) always yields one row on success, so an empty result is also treated as not
    // counted.
    count.ok = rows.ok && !rows.isEmpty();
    if (count.ok)
        count.rows = rows[0].value(QStringLiteral("n")).toInt();
    return count;
}

QString ProposedSortKey(int rowsInCategory) {
    // Padding and taking the last three digits makes the text sort as a number up to 999. For
    // example, 7 rows give "0008", which becomes "008".
    return (QStringLiteral("000") + QString::number(rowsInCategory + 1)).right(3);
}

SavedBody NormaliseTemplateBody(const QString& body, bool herbal, int itemWidth) {
    QString text = body;
    // Each pass trims blanks and removes at most one trailing CR LF, so blanks between the breaks
    // go too. For example, "当归\r\n \r\n" needs two passes to become "当归".
    for (int pass = 0; pass < 21; ++pass) {
        text = TrimBlanks(text);
        if (text.endsWith(QLatin1String("\r\n")))
            text.chop(2);
    }
    // A non-herbal body keeps its caret at the start.
    if (!herbal)
        return {text, 0};
    // These replacements run before the layout, so 、 and the brackets reach LayOutFormula as
    // blanks.
    text.replace(u'克', u'g');
    for (const QChar c : {QChar(u'、'), QChar(u'（'), QChar(u'）')})
        text.replace(c, u' ');
    const HerbLayoutResult laid = LayOutFormula(text, itemWidth);
    return {laid.text, laid.caret};
}

QString TemplateKeyOf(const QString& title, const QString& initials) {
    // Built from the untrimmed title, while SaveTemplate stores the title trimmed.
    return TemplateSearchKey(title, initials, StrokeCode(title));
}

TemplateSave SaveTemplate(const TemplateEntry& entry) {
    // The result starts as Failed with key 0, so every early return below reports a failure.
    TemplateSave result;
    if (!data::UpgradeTemplateTable().isEmpty())
        return result;
    const data::Values values = {{Column("序号"), entry.serial},
                                 {Column("名称"), TrimBlanks(entry.title)},
                                 {Column("拼音"), entry.initials},
                                 {Column("内容"), entry.body},
                                 {Column("分类"), entry.category},
                                 {Column("查询"), TemplateKeyOf(entry.title, entry.initials)},
                                 {Column("排序"), entry.sortKey}};
    data::Transaction tx(Db::Main, data::Transaction::Begin::Immediate);
    if (!tx.active())
        return result;
    // A stored entry is first updated; the count of updated rows tells a missing row from an
    // updated one.
    if (entry.key != 0) {
        int updated = 0;
        if (data::Update(Db::Main, kTable, values, QStringLiteral("[编号] = ?"), {entry.key}, &updated) !=
            WriteResult::Stored)
            return result;
        if (updated > 0) {
            // The key is set even when the commit fails, so callers must check the status first.
            result.status = tx.Commit() ? SaveStatus::Stored : SaveStatus::Failed;
            result.key = entry.key;
            return result;
        }
        // The row is gone (deleted on another workstation): the entry is stored as a new one.
    }
    // The title check applies only to new rows and to rows that are gone. Returning here leaves
    // the transaction uncommitted.
    if (TrimBlanks(entry.title).isEmpty()) {
        result.status = SaveStatus::NeedsTitle;
        return result;
    }
    if (data::Insert(Db::Main, kTable, values) != WriteResult::Stored)
        return result;
    // Keys only grow, and the write lock is held: the largest key is the row just added.
    const data::Rows added = data::Select(Db::Main, QStringLiteral("SELECT MAX([编号]) AS [k] FROM [个人模板]"));
    // The commit comes only after the new key has been read, so the lock is still held while MAX
    // is taken.
    if (!added.ok || added.isEmpty() || !tx.Commit())
        return result;
    result.status = SaveStatus::Stored;
    result.key = added[0].value(QStringLiteral("k")).toLongLong();
    return result;
}

bool DeleteTemplate(qint64 key) {
    // Key 0 is an entry that was never stored, so there is nothing to delete and the database is
    // not touched.
    if (key == 0)
        return true;
    if (!data::UpgradeTemplateTable().isEmpty())
        return false;
    // A delete that matches no row still returns Stored, so it counts as success.
    return data::Exec(Db::Main, QStringLiteral("DELETE FROM [个人模板] WHERE [编号] = ?"), {key}) ==
           WriteResult::Stored;
}

} // namespace yz::templates
