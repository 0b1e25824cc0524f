// The drug catalogue's listings over [商品], deleting a drug and clearing a category.
#include "catalogue/CatalogueList.h"

#include "prescription/sheet/SearchRules.h"
#include "text/Blanks.h"
#include "text/LikePattern.h"
#include "text/Numbers.h"

#include <algorithm>

namespace yz::catalogue {
namespace {

using data::Db;

// The eleven columns in the order of the Field enum, NameField through IdField, so that a result
// row's index is its field.
const QString kColumns = QStringLiteral("[名称], [常用量], [单位], [用法], [拼音], [分类], [单价], [备用1], "
                                        "[斗位], [备用2], [ID号]");

// Every order ends in rowid, so rows that tie keep their stored order. Stock sorts on val([斗位])
// rather than the text. A value outside the enum falls back to rowid alone.
QString OrderClause(Order order) {
    switch (order) {
    case Order::Name:
        return QStringLiteral("[名称] COLLATE zh, rowid");
    case Order::SalePrice:
        return QStringLiteral("[单价], rowid");
    case Order::PurchasePrice:
        return QStringLiteral("[备用1], rowid");
    case Order::Stock:
        return QStringLiteral("val([斗位]), rowid");
    case Order::Drawer:
        return QStringLiteral("[备用2], rowid");
    }
    return QStringLiteral("rowid");
}

// Reads every column as text. Any row that is not eleven fields long is cut or padded to
// FieldCount. Only names holding a brace go through ShownName. On a failed query, ok and error
// come from the data layer and rows is whatever it returned.
Listing Run(const QString& sql, const QVariantList& binds) {
    data::TextRows rows = data::SelectTexts(Db::Main, sql, binds);
    Listing out;
    out.ok = rows.ok;
    out.error = rows.reason;
    out.rows = std::move(rows.rows);
    for (FieldRow& row : out.rows) {
        if (row.size() != FieldCount)
            row.resize(FieldCount);
        QString& name = row[NameField];
        if (name.contains(u'{') || name.contains(u'}'))
            name = ShownName(name);
    }
    return out;
}

// `failure` is set to listing.error whether or not the query ran. The blank rows go after the
// records.
QList<FieldRow> WithBlanks(Listing listing, int count, const QString& fill, QString* failure) {
    if (failure)
        *failure = listing.error;
    QList<FieldRow> rows = std::move(listing.rows);
    rows << BlankRows(count, fill);
    return rows;
}

} // namespace

// Index to order: 1 is name, 3 is sale price, 4 is drawer, 8 is purchase price, 10 is stock. Every
// other index does not sort.
std::optional<Order> HeaderOrder(int index) {
    switch (index) {
    case 1:
        return Order::Name;
    case 3:
        return Order::SalePrice;
    case 4:
        return Order::Drawer;
    case 8:
        return Order::PurchasePrice;
    case 10:
        return Order::Stock;
    default:
        return std::nullopt;
    }
}

QString ShownName(const QString& stored) {
    QString shown = stored;
    shown.replace(u'{', u'[');
    shown.replace(u'}', u']');
    return shown;
}

// LiteralLikeText together with ESCAPE '\' keeps "%" and "_" in the search text literal. An empty
// text binds '%%', which matches every row whose [查询] is not Null.
Listing ListCategory(const QString& category, const QString& searchText, Order order) {
    const QString sql = QStringLiteral("SELECT %1 FROM [商品] WHERE [查询] LIKE '%' || ? || '%' ESCAPE '\\' "
                                       "AND [分类] = ? ORDER BY %2")
                            .arg(kColumns, OrderClause(order));
    return Run(sql, {LiteralLikeText(searchText), category});
}

QString ThresholdText(const QString& boxText) {
    return GeneralNumber(LeadingNumber(boxText));
}

// The box text is first reduced to its number text, for example "abc" to "0", and then bound as a
// number. `<> 0` drops stocks whose value is 0.
Listing ListLowStock(const QString& category, const QString& thresholdBoxText) {
    const QString sql = QStringLiteral("SELECT %1 FROM [商品] WHERE val([斗位]) < ? AND val([斗位]) <> 0 "
                                       "AND [分类] = ? ORDER BY %2")
                            .arg(kColumns, OrderClause(Order::Name));
    return Run(sql, {LeadingNumber(ThresholdText(thresholdBoxText)), category});
}

// A count of 0 gives an empty list. Each row is a copy of the same eleven-field blank.
QList<FieldRow> BlankRows(int count, const QString& fill) {
    QList<FieldRow> rows;
    rows.reserve(count);
    const FieldRow blank(FieldCount, fill);
    for (int i = 0; i < count; ++i)
        rows << blank;
    return rows;
}

// Reload pads with 21 rows of null fields. The sort and the stock alarm pad with " " fields, and
// the sort adds 23 rows.
QList<FieldRow> ReloadEntries(const QString& category, const QString& searchText, QString* failure) {
    return WithBlanks(ListCategory(category, searchText, Order::Name), kScreenRows, QString(), failure);
}

QList<FieldRow> SortedEntries(const QString& category, const QString& searchText, Order order,
                              QString* failure) {
    return WithBlanks(ListCategory(category, searchText, order), kScreenRows + 2, QStringLiteral(" "), failure);
}

QList<FieldRow> LowStockEntries(const QString& category, const QString& thresholdBoxText, QString* failure) {
    return WithBlanks(ListLowStock(category, thresholdBoxText), kScreenRows, QStringLiteral(" "), failure);
}

// The subquery picks the lowest rowid carrying the key, so at most one row goes even when the key
// is duplicated.
data::WriteResult DeleteDrug(const QString& id) {
    return data::Exec(Db::Main,
                      QStringLiteral("DELETE FROM [商品] WHERE rowid = "
                                     "(SELECT rowid FROM [商品] WHERE [ID号] = ? ORDER BY rowid LIMIT 1)"),
                      {id});
}

// When the delete does not store, the function returns without Commit.
data::WriteResult ClearCategory(const QString& category) {
    data::Transaction transaction(Db::Main);
    if (!transaction.active())
        return data::WriteResult::Failed;
    const data::WriteResult r =
        data::Exec(Db::Main, QStringLiteral("DELETE FROM [商品] WHERE [分类] = ?"), {category});
    if (r != data::WriteResult::Stored)
        return r;
    return transaction.Commit() ? data::WriteResult::Stored : data::WriteResult::Failed;
}

// Example: maximum 5 gives value 3 and screen row 2, which is entry 5, the last screenful's third
// row.
AddRowTarget AddDrugRowTarget(int maximum) {
    if (maximum <= 0)
        return {0, 0};
    if (maximum == 1)
        return {0, 1};
    return {maximum - 2, 2};
}

bool IsBlankEntry(const FieldRow& entry) {
    return std::all_of(entry.begin(), entry.end(), [](const QString& f) { return TrimBlanks(f).isEmpty(); });
}

// Example: 30 entries gives maximum 9 and plain entry 9. If entries 9 to 29 are blank, plain is
// returned. If the last drug is entry 24, firstBlank is 25, the value is clamp(23, 0, 9) = 9 and
// the screen row is 16. When firstBlank is 1, the value is 0 and the screen row is 1.
std::optional<AddRowTarget> AddDrugRowTarget(const QList<FieldRow>& entries) {
    const int count = int(entries.size());
    const int maximum = std::max(0, count - kScreenRows);
    int firstBlank = count; // the first entry after the last one that is not blank
    while (firstBlank > 0 && IsBlankEntry(entries[firstBlank - 1]))
        --firstBlank;
    const AddRowTarget plain = AddDrugRowTarget(maximum);
    const int plainEntry = plain.value + plain.screenRow;
    if (plainEntry >= firstBlank && plainEntry < count)
        return plain;
    if (firstBlank >= count)
        return std::nullopt;
    const int value = std::clamp(firstBlank - 2, 0, maximum);
    return AddRowTarget{value, firstBlank - value};
}

// A grid at the top stays at 0.
int ValueAfterDelete(int valueBefore) {
    return std::max(0, valueBefore - 1);
}

double ProfitRateOf(const QString& boxText) {
    return LeadingNumber(boxText);
}

QString ProfitRateText(double rate) {
    return GeneralNumber(rate);
}

} // namespace yz::catalogue
