// Writing one row of the catalogue grid back to [商品].
#include "catalogue/CatalogueRowStore.h"

#include "catalogue/CatalogueList.h"
#include "text/Blanks.h"
#include "text/Numbers.h"
#include "text/Strokes.h"

namespace yz::catalogue {
namespace {

using data::Db;

const QString kTable = QStringLiteral("商品");

QString WithoutCrLfPairs(QString s) {
    s.replace(QStringLiteral("\r\n"), QString());
    return s;
}

QString CellOf(const FieldRow& cells, int field) {
    return field < cells.size() ? cells[field] : QString();
}

// An empty text as a value: "" in the column, never Null.
QVariant Text(const QString& s) {
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// Whether [商品] holds the key (letter case aside, as the key's unique index compares). A failed
// look-up counts as free: the keys on screen still keep the grid's own rows apart.
bool KeyStored(const QString& key) {
    const data::Rows rows =
        data::Select(Db::Main, QStringLiteral("SELECT 1 FROM [商品] WHERE [ID号] = ? LIMIT 1"), {key});
    return rows.ok && !rows.isEmpty();
}

bool KeyInUse(const QString& key, const QSet<QString>& inUse) {
    return inUse.contains(key) || KeyStored(key);
}

} // namespace

QString StoredPrice(const QString& cell) {
    const QString trimmed = TrimBlanks(cell);
    if (trimmed.isEmpty())
        return QString();
    return FixedNumber(LeadingNumber(trimmed), 3);
}

QString StoredGridName(const QString& nameCell) {
    return WithoutCrLfPairs(StoredItemName(TrimBlanks(nameCell)));
}

QString GridSearchKey(const QString& nameCell, const QString& initialsCell) {
    QString strokeSource = TrimBlanks(nameCell);
    strokeSource.remove(u'[');
    strokeSource.remove(u']');
    strokeSource = WithoutCrLfPairs(strokeSource);
    return CatalogueSearchKey(StoredGridName(nameCell), TrimBlanks(initialsCell), StrokeCode(strokeSource));
}

data::Values CatalogueItemValues(const FieldRow& cells) {
    const auto trimmed = [&cells](int field) { return TrimBlanks(CellOf(cells, field)); };
    data::Values values = {
        {QStringLiteral("名称"), StoredGridName(CellOf(cells, NameField))},
        {QStringLiteral("常用量"), trimmed(DoseField)},
        {QStringLiteral("单位"), trimmed(UnitField)},
        {QStringLiteral("用法"), trimmed(UsageField)},
        {QStringLiteral("拼音"), trimmed(InitialsField)},
        {QStringLiteral("分类"), trimmed(CategoryField)},
        {QStringLiteral("单价"), StoredPrice(CellOf(cells, SaleField))},
        {QStringLiteral("备用1"), StoredPrice(CellOf(cells, PurchaseField))},
        {QStringLiteral("斗位"), trimmed(StockField)},
        {QStringLiteral("备用2"), trimmed(DrawerField)},
        {QStringLiteral("查询"), GridSearchKey(CellOf(cells, NameField), CellOf(cells, InitialsField))},
        {QStringLiteral("ID号"), trimmed(IdField)},
    };
    for (auto& value : values)
        value.second = Text(value.second.toString());
    return values;
}

RowStoreResult StoreCatalogueRow(const FieldRow& cells) {
    const QString key = CellOf(cells, IdField);
    if (TrimBlanks(key).isEmpty())
        return {RowStore::NoKey, false};

    const auto outcome = [](data::WriteResult r) {
        return r == data::WriteResult::Refused ? RowStore::Refused : RowStore::Failed;
    };
    data::Transaction transaction(Db::Main, data::Transaction::Begin::Immediate);
    if (!transaction.active())
        return {RowStore::Failed, false};
    const data::Values values = CatalogueItemValues(cells);
    int updated = 0;
    data::WriteResult r =
        data::Update(Db::Main, kTable, values, QStringLiteral("[ID号] = ?"), {key}, &updated);
    if (r != data::WriteResult::Stored)
        return {outcome(r), false};
    const bool added = updated == 0;
    if (added) {
        r = data::Insert(Db::Main, kTable, values);
        if (r != data::WriteResult::Stored)
            return {outcome(r), false};
    }
    if (!transaction.Commit())
        return {RowStore::Failed, false};
    return {RowStore::Stored, added};
}

QString NewCatalogueKey(const QDateTime& now, const QSet<QString>& inUse) {
    const QString base = now.toString(QStringLiteral("yyMMddHHmmss"));
    if (!KeyInUse(base, inUse))
        return base;
    for (int n = 2;; ++n) {
        const QString key = base + u'-' + QString::number(n);
        if (!KeyInUse(key, inUse))
            return key;
    }
}

} // namespace yz::catalogue
