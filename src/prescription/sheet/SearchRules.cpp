// Search as you type: category query, pick-list rows, stroke keys.
#include "prescription/sheet/SearchRules.h"

#include "data/Db.h"
#include "prescription/sheet/SheetRules.h"
#include "text/LikePattern.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringView>

using namespace Qt::StringLiterals;

namespace yz {
namespace {

const QString kCatalogueSql =
    QStringLiteral("SELECT rowid, * FROM [商品] WHERE [查询] LIKE '%' || ? || '%' ESCAPE '\\' "
                   "AND [分类] = ? ORDER BY [名称] COLLATE zh, rowid");
const QString kTemplateSql =
    QStringLiteral("SELECT rowid, * FROM [个人模板] WHERE [查询] LIKE '%' || ? || '%' "
                   "ESCAPE '\\' AND [分类] = ? ORDER BY [排序], rowid");

// The rows of a whole category in query order, as the cache loads them.
const QString kCatalogueLoadSql =
    QStringLiteral("SELECT rowid, [ID号], [查询], [名称], [常用量], [单位], [用法] FROM [商品] "
                   "WHERE [分类] = ? ORDER BY [名称] COLLATE zh, rowid");
const QString kTemplateLoadSql = QStringLiteral("SELECT rowid, [序号], [查询], [名称] FROM [个人模板] "
                                                "WHERE [分类] = ? ORDER BY [排序], rowid");

// ASCII letters folded to lower case; LIKE compares nothing else without regard to case.
QString FoldAscii(const QString& text) {
    QString folded = text;
    QChar* p = folded.data();
    for (qsizetype i = 0, n = folded.size(); i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'A' && c <= u'Z')
            p[i] = QChar(char16_t(c + 32));
    }
    return folded;
}

CatalogueValue ValueOf(const QSqlRecord& r, int column) {
    const QVariant v = r.value(column);
    return CatalogueValue{v.toString(), v.isNull()};
}

// What tells a changed database file: where it is, its size and time, and the change counter and
// version number SQLite keeps in the file's header (raised by every committed write).
struct FileStamp {
    QString path;
    qint64 size = -1;
    qint64 modified = 0;
    QByteArray header;

    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(100);
    if (head.size() < 100)
        return std::nullopt; // empty or not yet a database: read it fresh every time
    FileStamp stamp;
    stamp.path = path;
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch();
    stamp.header = head.mid(24, 4) + head.mid(92, 8);
    return stamp;
}

struct CachedRow {
    PickListEntry entry;
    QString foldedKey;
};

struct CategoryRows {
    FileStamp stamp;
    QList<CachedRow> rows;
};

// Cached categories by table ("商品"/"个人模板") and category.
QMap<QString, CategoryRows>& Cache() {
    static QMap<QString, CategoryRows> cache;
    return cache;
}

// Reads a whole category; ok false when the query failed.
bool LoadCategory(bool catalogue, const QString& category, QList<CachedRow>& out) {
    const data::Rows rows =
        data::Select(data::Db::Main, catalogue ? kCatalogueLoadSql : kTemplateLoadSql, {category});
    if (!rows.ok)
        return false;
    out.clear();
    out.reserve(rows.size());
    for (const QSqlRecord& r : rows.rows) {
        // A Null search key matches no text, not even the empty one: such a row is never listed.
        const QVariant key = r.value(2);
        if (key.isNull())
            continue;
        CachedRow row;
        row.entry.key = r.value(0).toLongLong();
        row.entry.id = r.value(1).toString();
        row.foldedKey = FoldAscii(key.toString());
        if (catalogue) {
            const auto [text, twin] =
                PickListRow(r.value(3).toString(), ValueOf(r, 4), ValueOf(r, 5), ValueOf(r, 6));
            row.entry.text = text;
            row.entry.twin = twin;
        } else {
            row.entry.text = r.value(3).toString();
        }
        out.append(std::move(row));
    }
    return true;
}

} // namespace

std::optional<QSqlRecord> RowByKey(const QString& table, qint64 key) {
    const data::Rows rows = data::Select(
        data::Db::Main, QStringLiteral("SELECT rowid, * FROM [%1] WHERE rowid = ?").arg(table), {key});
    if (!rows.ok || rows.isEmpty())
        return std::nullopt;
    return rows[0];
}

QList<KeyedText> KeyedTextList(const BoundQuery& query) {
    QList<KeyedText> list;
    const data::Rows rows = data::Select(data::Db::Main, query.sql, query.binds);
    list.reserve(rows.size());
    for (const QSqlRecord& r : rows.rows)
        list.append({r.value(0).toLongLong(), r.value(1).toString()});
    return list;
}

QString RemoveSearchQuotes(const QString& text) {
    QString result = text;
    result.remove(u'\'');
    return result;
}

BoundQuery ContainsText(const QString& column, const QString& text) {
    for (const QChar c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return {column + QStringLiteral(" LIKE '%' || ? || '%' ESCAPE '\\'"), {LiteralLikeText(text)}};
    }
    return {QStringLiteral("instr(%1, ?) > 0").arg(column), {text.isNull() ? u""_s : text}};
}

bool SearchKeyContains(const QString& key, bool keyIsNull, const QString& text) {
    if (keyIsNull)
        return false;
    return QStringView(FoldAscii(key)).contains(QStringView(FoldAscii(text)));
}

BoundQuery CategoryQuery(int entryMode, const QString& searchText, const QString& category) {
    return {EntryModeOf(entryMode).catalogue ? kCatalogueSql : kTemplateSql,
            {LiteralLikeText(searchText), category}};
}

BoundQuery CategoryQuery(int entryMode, const QString& searchText) {
    return CategoryQuery(entryMode, searchText, EntryModeOf(entryMode).caption);
}

QStringList PickList::texts() const {
    QStringList list;
    list.reserve(rows.size());
    for (const PickListEntry& e : rows)
        list.append(e.text);
    return list;
}

QStringList PickList::twins() const {
    QStringList list;
    if (!catalogue)
        return list;
    list.reserve(rows.size());
    for (const PickListEntry& e : rows)
        list.append(e.twin);
    return list;
}

PickList FilterPickList(int entryMode, const QString& searchText, const QString& category) {
    PickList result;
    result.catalogue = EntryModeOf(entryMode).catalogue;
    const QString cacheKey =
        (result.catalogue ? QStringLiteral("商品|") : QStringLiteral("个人模板|")) + category;

    // The rows of the category as the file holds them now.
    const std::optional<FileStamp> stamp = StampOf(data::DbPath(data::Db::Main));
    QList<CachedRow> fresh;
    const QList<CachedRow>* rows = nullptr;
    auto& cache = Cache();
    auto it = cache.find(cacheKey);
    if (stamp && it != cache.end() && it->stamp == *stamp) {
        rows = &it->rows;
    } else {
        if (it != cache.end())
            cache.erase(it);
        if (!LoadCategory(result.catalogue, category, fresh)) {
            result.ok = false;
            return result;
        }
        if (stamp) {
            // A write that landed while the rows were read changes the stamp again, so the next
            // keystroke reads them anew.
            it = cache.insert(cacheKey, CategoryRows{*stamp, std::move(fresh)});
            rows = &it->rows;
        } else {
            rows = &fresh;
        }
    }

    // The typed text as the stored ones were cleaned when written, as the engine compares it elsewhere.
    const QString needle = FoldAscii(data::StoredText(searchText));
    const QStringView needleView(needle);
    for (const CachedRow& row : *rows) {
        if (QStringView(row.foldedKey).contains(needleView))
            result.rows.append(row.entry);
    }
    return result;
}

PickList FilterPickList(int entryMode, const QString& searchText) {
    return FilterPickList(entryMode, searchText, EntryModeOf(entryMode).caption);
}

void ClearSearchCache() {
    Cache().clear();
}

std::optional<QSqlRecord> CatalogueRowByKey(qint64 key) {
    return RowByKey(QStringLiteral("商品"), key);
}

std::optional<QSqlRecord> TemplateRowByKey(qint64 key) {
    return RowByKey(QStringLiteral("个人模板"), key);
}

QString AppendStroke(const QString& text, int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex > 4)
        return text;
    return text + QChar(char16_t(u'1' + buttonIndex));
}

QString StrokeBackspace(const QString& text) {
    if (text.isEmpty())
        return text;
    qsizetype cut = 1;
    if (text.size() >= 2 && text.back().isLowSurrogate() && text.at(text.size() - 2).isHighSurrogate())
        cut = 2;
    return text.left(text.size() - cut);
}

} // namespace yz
