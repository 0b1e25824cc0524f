// Search as you type on the prescription window: the category query over catalogue items and
// templates, the rows of the pick list, and the stroke keys beside the search box.
//
// Wiring (window side):
//   Text1 changed:   text = RemoveSearchQuotes(Text1 text); put it back in the box when it differs
//                    (that change comes round again and finds nothing to remove);
//                    list = FilterPickList(EntryMode, text, Command1[EntryMode] caption);
//                    List1 <- list.texts(), List6 <- list.twins() (empty in template modes);
//                    keep list.rows beside List1 so a pick reads rows[List1 index].key.
//   category click:  the same with an empty text.
//   stroke button i: Text1 = AppendStroke(Text1 text, i);  "←": Text1 = StrokeBackspace(Text1 text).
//   "?":             message box kStrokeHelpTitle / kStrokeHelpText, OK only, no icon.
//   pick:            CatalogueRowByKey(key) / TemplateRowByKey(key) read the picked row itself.
//
// Every typed text reaches the database as a bound value and is matched literally: "%", "_" and
// "\" find themselves, a quote or "' or 1=1 --" is just text to look for.
#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace yz {

// A statement with its bound values, in the order of its "?" marks.
struct BoundQuery {
    QString sql;
    QVariantList binds;
};

// A row of a small pick list: the row's rowid and the text the list shows.
struct KeyedText {
    qint64 key = 0;
    QString text;
};

// The rows of a query whose first two columns are the rowid and the text to show, in query order;
// none when the query cannot run.
QList<KeyedText> KeyedTextList(const BoundQuery& query);

// Every column of one row (rowid first), looked up by its rowid; nothing when the row is gone.
// `table` is one of the program's own table names, never typed text.
std::optional<QSqlRecord> RowByKey(const QString& table, qint64 key);

// The search box (and the symptom search box) drop every single quote typed into them.
QString RemoveSearchQuotes(const QString& text);

// The condition "`column` holds the text", the way LIKE '%' || text || '%' decides (ASCII letters without
// regard to case, every other character exactly, no wildcards), with its bound value. A text without
// ASCII letters is matched by instr(), which decides the same and runs several times faster over a
// long index.
BoundQuery ContainsText(const QString& column, const QString& text);

// Whether a stored search key contains the typed text the way the category query's LIKE decides:
// ASCII letters without regard to case, every other character exactly, no wildcards; a Null key
// never matches (not even the empty text).
bool SearchKeyContains(const QString& key, bool keyIsNull, const QString& text);

// The query of one category's rows whose search key holds the text. Entry modes 0..4 list catalogue
// rows ([商品]), 5..8 templates ([个人模板]). Catalogue rows are ordered by their stored name, templates by
// their sort key; rows of equal order keep table order. Columns: rowid, then every column of the table.
// `category` is the caption of the mode's category button; the short form takes the caption the mode was
// built with.
BoundQuery CategoryQuery(int entryMode, const QString& searchText, const QString& category);
BoundQuery CategoryQuery(int entryMode, const QString& searchText);

// One row of the pick list.
struct PickListEntry {
    qint64 key = 0; // rowid of the row in [商品] or [个人模板]: the pick acts on this row
    QString id;     // [ID号] of a catalogue row, [序号] of a template
    QString text;   // the row shown in List1
    QString twin;   // the usage twin for List6 (catalogue rows only)
};

struct PickList {
    bool ok = true;        // false: the query could not run (the list is then empty)
    bool catalogue = true; // true: List6 takes the twins; false: template names, no twins
    QList<PickListEntry> rows;

    QStringList texts() const;
    QStringList twins() const; // empty for templates
};

// The rows of the category of `entryMode` whose key contains `searchText`, in query order, with the
// catalogue rows formatted as the pick list and its usage twin show them and templates as their
// name. The text is used as given (the window removes quotes first). A missing database file gives
// no rows. Rows of a category are kept in memory between keystrokes and read again whenever the
// database file has changed since.
PickList FilterPickList(int entryMode, const QString& searchText, const QString& category);
PickList FilterPickList(int entryMode, const QString& searchText);

// Forgets the rows kept between keystrokes (tests; after a database file was swapped).
void ClearSearchCache();

// The picked rows themselves, every column, looked up by the entry's key; nothing when the row is gone.
std::optional<QSqlRecord> CatalogueRowByKey(qint64 key);
std::optional<QSqlRecord> TemplateRowByKey(qint64 key);

// Stroke buttons 0..4 type the digits 1..5; another index leaves the text as it is.
QString AppendStroke(const QString& text, int buttonIndex);
// "←": the last character goes, whatever it is (a character outside the basic plane as a whole).
QString StrokeBackspace(const QString& text);

inline const QString kStrokeHelpTitle = QStringLiteral("笔画查询提示");
inline const QString kStrokeHelpText =
    QStringLiteral("1、输入药名中每个字的首笔笔画查询，如“诺氟沙星片”输入“丶丿丶丨丿”。\r\n"
                   "2、短药名如中药仅输入首笔笔画有时会查不到，最后一字可多输几笔笔画。\r\n"
                   "     如：“党参”可输入“丨ㄑ丶一”，后三笔为“参”字的头三笔笔画。");

} // namespace yz
