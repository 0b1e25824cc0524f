// Writing one row of the catalogue grid back to [商品].
#include "catalogue/CatalogueRowStore.h"

#include "catalogue/CatalogueList.h"
#include "data/Schema.h"
#include "text/Blanks.h"
#include "text/Numbers.h"
#include "text/Strokes.h"

#include <cmath>
#include <optional>

namespace yz::catalogue {
namespace {

using data::Db;

// The table name without brackets, as Update, Insert and ColumnWidth take it.
const QString kTable = QStringLiteral("商品");

// Only CR LF pairs go. A lone CR or LF stays.
QString WithoutCrLfPairs(QString s) {
    s.replace(QStringLiteral("\r\n"), QString());
    return s;
}

// A field past the end of a short row reads as a null string. CatalogueItemValues later turns that
// into "".
QString CellOf(const FieldRow& cells, int field) {
    return field < cells.size() ? cells[field] : QString();
}

// An empty text as a value: "" in the column, never Null.
QVariant Text(const QString& s) {
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// Whether [商品] holds the key (letter case aside, as the key's unique index compares); nothing when
// the look-up failed (a lock, a lost share), which never counts the key as free.
std::optional<bool> KeyStored(const QString& key) {
    const data::Rows rows =
        data::Select(Db::Main, QStringLiteral("SELECT 1 FROM [商品] WHERE [ID号] = ? LIMIT 1"), {key});
    if (!rows.ok)
        return std::nullopt;
    return !rows.isEmpty();
}

// The grid's own keys are checked first, so a key already typed into the grid costs no query. A
// failed look-up passes on as nothing.
std::optional<bool> KeyInUse(const QString& key, const QSet<QString>& inUse) {
    if (inUse.contains(key))
        return true;
    return KeyStored(key);
}

} // namespace

// A cell of blanks gives a null string, which CatalogueItemValues stores as "".
QString StoredPrice(const QString& cell) {
    const QString trimmed = TrimBlanks(cell);
    if (trimmed.isEmpty())
        return QString();
    // A number too large for a double ("1e400") is kept as written rather than stored as "0".
    const double value = LeadingNumber(trimmed);
    return std::isfinite(value) ? FixedNumber(value, 3) : trimmed;
}

// The order matters: the name is trimmed first, then converted by StoredItemName, and only then
// loses its CR LF pairs.
QString StoredGridName(const QString& nameCell) {
    return WithoutCrLfPairs(StoredItemName(TrimBlanks(nameCell)));
}

// The stroke code is taken from the name with "[" and "]" removed. The name part of the key keeps
// the braces that StoredGridName gives it.
QString GridSearchKey(const QString& nameCell, const QString& initialsCell) {
    QString strokeSource = TrimBlanks(nameCell);
    strokeSource.remove(u'[');
    strokeSource.remove(u']');
    strokeSource = WithoutCrLfPairs(strokeSource);
    return CatalogueSearchKey(StoredGridName(nameCell), TrimBlanks(initialsCell), StrokeCode(strokeSource));
}

// The array must stay in Field enum order. A field outside 0 to 10 gives "", and FieldWidth turns
// that into 0.
QString FieldColumn(int field) {
    static const char16_t* const columns[FieldCount] = {u"名称", u"常用量", u"单位", u"用法",
                                                        u"拼音", u"分类",   u"单价", u"备用1",
                                                        u"斗位", u"备用2",  u"ID号"};
    return field >= 0 && field < FieldCount ? QString::fromUtf16(columns[field]) : QString();
}

int FieldWidth(int field) {
    const QString column = FieldColumn(field);
    return column.isEmpty() ? 0 : data::ColumnWidth(kTable, column);
}

// Twelve values: [查询] sits between [备用2] and [ID号]. The loop turns every value into text, so a
// null string becomes "" and is never stored as Null.
data::Values CatalogueItemValues(const FieldRow& cells) {
    const auto trimmed = [&cells](int field) { return TrimBlanks(CellOf(cells, field)); };
    data::Values values = {
        {FieldColumn(NameField), StoredGridName(CellOf(cells, NameField))},
        {FieldColumn(DoseField), trimmed(DoseField)},
        {FieldColumn(UnitField), trimmed(UnitField)},
        {FieldColumn(UsageField), trimmed(UsageField)},
        {FieldColumn(InitialsField), trimmed(InitialsField)},
        {FieldColumn(CategoryField), trimmed(CategoryField)},
        {FieldColumn(SaleField), StoredPrice(CellOf(cells, SaleField))},
        {FieldColumn(PurchaseField), StoredPrice(CellOf(cells, PurchaseField))},
        {FieldColumn(StockField), trimmed(StockField)},
        {FieldColumn(DrawerField), trimmed(DrawerField)},
        {QStringLiteral("查询"), GridSearchKey(CellOf(cells, NameField), CellOf(cells, InitialsField))},
        {FieldColumn(IdField), trimmed(IdField)},
    };
    for (auto& value : values)
        value.second = Text(value.second.toString());
    return values;
}

// Raw cell texts are compared, so a trailing blank typed into a cell counts as a change even
// though the stored value is trimmed.
FieldSet ChangedFields(const FieldRow& cells, const FieldRow* listed) {
    if (!listed)
        return kAllFields;
    FieldSet changed = 0;
    for (int field = 0; field < FieldCount; ++field)
        if (CellOf(cells, field) != CellOf(*listed, field))
            changed |= FieldBit(field);
    return changed;
}

// The key cell is used untrimmed in the WHERE clause. The immediate transaction takes the write
// lock before the look-up, so no other writer can add the key between the check and the insert.
RowStoreResult StoreCatalogueRow(const FieldRow& cells, FieldSet edited) {
    const QString key = CellOf(cells, IdField);
    // A named row without a key is one whose key could not be given (its look-up failed): not stored.
    if (TrimBlanks(key).isEmpty())
        return {TrimBlanks(CellOf(cells, NameField)).isEmpty() ? RowStore::NoKey : RowStore::Failed, false};

    const auto outcome = [](data::WriteResult r) {
        return r == data::WriteResult::Refused ? RowStore::Refused : RowStore::Failed;
    };
    data::Transaction transaction(Db::Main, data::Transaction::Begin::Immediate);
    if (!transaction.active())
        return {RowStore::Failed, false};
    const data::Values values = CatalogueItemValues(cells);
    // The columns of the edited fields; the search key follows the name and the initials.
    const bool keyEdited = (edited & (FieldBit(NameField) | FieldBit(InitialsField))) != 0;
    data::Values written;
    for (const auto& value : values) {
        const QString& column = value.first;
        // [查询] is taken when the name or initials were edited. Every other column is taken only
        // when its own field's bit is set.
        bool take = column == QStringLiteral("查询") && keyEdited;
        for (int field = 0; field < FieldCount && !take; ++field)
            take = (edited & FieldBit(field)) && column == FieldColumn(field);
        if (take)
            written << value;
    }
    int updated = 0;
    // With no column to update, a SELECT alone decides whether the key exists.
    if (written.isEmpty()) {
        const data::Rows rows = data::Select(
            Db::Main, QStringLiteral("SELECT 1 FROM [商品] WHERE [ID号] = ? LIMIT 1"), {key});
        if (!rows.ok)
            return {RowStore::Failed, false};
        updated = int(rows.size());
    } else {
        const data::WriteResult r =
            data::Update(Db::Main, kTable, written, QStringLiteral("[ID号] = ?"), {key}, &updated);
        if (r != data::WriteResult::Stored)
            return {outcome(r), false};
    }
    // A new row is inserted with all twelve values, not just the edited ones.
    const bool added = updated == 0;
    if (added) {
        const data::WriteResult r = data::Insert(Db::Main, kTable, values);
        if (r != data::WriteResult::Stored)
            return {outcome(r), false};
    }
    if (!transaction.Commit())
        return {RowStore::Failed, false};
    return {RowStore::Stored, added};
}

// The hour is in 24-hour form. The loop ends only on a free key or on a failed look-up. Example:
// base taken, then base + "-2" taken, then base + "-3" free gives "-3".
QString NewCatalogueKey(const QDateTime& now, const QSet<QString>& inUse) {
    const QString base = now.toString(QStringLiteral("yyMMddHHmmss"));
    for (int n = 1;; ++n) {
        const QString key = n == 1 ? base : base + u'-' + QString::number(n);
        const std::optional<bool> used = KeyInUse(key, inUse);
        if (!used)
            return QString();
        if (!*used)
            return key;
    }
}

} // namespace yz::catalogue
