// The catalogue's workbooks: a category written out as a sheet, and drugs read in from a workbook.
#include "catalogue/CatalogueExchange.h"

#include "data/Categories.h"
#include "data/Keys.h"
#include "data/Schema.h"
#include "text/Blanks.h"
#include "text/Numbers.h"
#include "text/Pinyin.h"
#include "text/Strokes.h"
#include "workbook/WorkbookProcess.h"

#include <optional>

namespace yz {
namespace {

constexpr int kColumns = 10;

// The [商品] columns of the workbook's ten columns, in sheet order.
const QStringList& WorkbookColumns() {
    static const QStringList columns{
        QStringLiteral("名称"), QStringLiteral("常用量"), QStringLiteral("单位"),  QStringLiteral("用法"),
        QStringLiteral("拼音"), QStringLiteral("分类"),   QStringLiteral("备用1"), QStringLiteral("单价"),
        QStringLiteral("斗位"), QStringLiteral("备用2")};
    return columns;
}

// The catalogue's price rule: blanks give the empty text, anything else its leading number as "0.000".
QString PriceText(const QString& cell) {
    const QString trimmed = TrimBlanks(cell);
    return trimmed.isEmpty() ? QString() : FixedNumber(LeadingNumber(trimmed), 3);
}

// A sheet row's cells as the catalogue will store them, so that what is chosen from a cell (a default
// for a blank one, the name's initials) is chosen on the text that is kept.
QStringList StoredCells(const SheetRow& row) {
    QStringList cells;
    cells.reserve(row.cells.size());
    for (const QString& cell : row.cells)
        cells << data::StoredText(cell);
    return cells;
}

// Whether a sheet row holds a drug: a data row (row 1 is the header) whose name is not empty as stored.
bool IsDrugRow(const SheetRow& row) {
    return row.number >= 2 && row.cells.size() >= kColumns && !data::StoredText(row.cells[0]).isEmpty();
}

// Why [商品] turned away the row made of sheet row `row`: a column that may not be empty left empty,
// else a row the table cannot take.
QString RefusedRowText(const SheetRow& row, const data::Values& values) {
    const QString name = data::StoredText(row.cells[0]);
    const data::TableDef* table = data::FindTable(QStringLiteral("商品"));
    for (const auto& [column, value] : values) {
        const data::ColumnDef* def = table ? table->column(column) : nullptr;
        if (def && (def->rules & data::NoEmpty) && value.toString().isEmpty())
            return QStringLiteral("第%1行的药品“%2”没有%3").arg(row.number).arg(name, column);
    }
    return QStringLiteral("第%1行的药品“%2”无法存入药品目录").arg(row.number).arg(name);
}

// A 14-digit start key that no earlier import has used, so two imports in one second keep apart; ""
// with `failure` set when the catalogue cannot be read (a key that may be taken is never used).
QString FreeStartKey(QDateTime start, QString* failure) {
    for (int tries = 0; tries < 3600; ++tries) {
        const QString key = TimestampKey(start);
        const data::Rows used =
            data::Select(data::Db::Main,
                         QStringLiteral("SELECT 1 FROM [商品] WHERE substr([ID号], 1, 14) = ? "
                                        "AND length([ID号]) > 14 LIMIT 1"),
                         {key});
        if (!used.ok) {
            *failure = used.reason;
            return QString();
        }
        if (used.isEmpty())
            return key;
        start = start.addSecs(1);
    }
    return TimestampKey(start);
}

} // namespace

QStringList CatalogueWorkbookHeader() {
    return {QStringLiteral("名称"),     QStringLiteral("常用量"), QStringLiteral("单位"),
            QStringLiteral("用法用量"), QStringLiteral("拼音"),   QStringLiteral("分类"),
            QStringLiteral("进价"),     QStringLiteral("售价"),   QStringLiteral("库存量")};
}

CatalogueSheet CatalogueWorkbook(const QString& category) {
    CatalogueSheet result;
    QStringList bracketed;
    for (const QString& c : WorkbookColumns())
        bracketed << u'[' + c + u']';
    // Chinese name order, as the catalogue window lists; equal names keep table order.
    const data::Rows found = data::Select(
        data::Db::Main,
        QStringLiteral("SELECT %1 FROM [商品] WHERE [分类] = ? ORDER BY [名称] COLLATE zh, rowid")
            .arg(bracketed.join(u", ")),
        {category});
    if (!found.ok) {
        result.error = found.reason;
        return result;
    }
    QList<QStringList> rows;
    rows.reserve(found.size());
    for (const QSqlRecord& record : found.rows) {
        QStringList cells;
        cells.reserve(kColumns);
        for (int c = 0; c < kColumns; ++c) {
            const QVariant v = record.value(c);
            cells << (v.isNull() ? QString() : v.toString());
        }
        rows << cells;
    }
    result.ok = true;
    result.sheet = PlainSheet(CatalogueWorkbookHeader(), rows);
    return result;
}

QList<data::Values> ImportedDrugRows(const QList<SheetRow>& rows, const QString& category,
                                     const QString& startKey) {
    QString defaultDose, defaultUnit;
    if (category == CategoryName(Category::Herb)) {
        defaultDose = QStringLiteral("10");
        defaultUnit = QStringLiteral("g");
    } else if (category == CategoryName(Category::Granule)) {
        defaultDose = QStringLiteral("1");
        defaultUnit = QStringLiteral("袋");
    }
    QList<data::Values> result;
    result.reserve(rows.size());
    for (const SheetRow& row : rows) {
        if (!IsDrugRow(row))
            continue;
        const QStringList c = StoredCells(row);
        // Brackets are stored as braces, as the catalogue stores every name; braces stay.
        const QString name = StoredItemName(c[0]);
        const auto orDefault = [](const QString& cell, const QString& fallback) {
            return cell.isEmpty() ? fallback : cell;
        };
        result.append({{QStringLiteral("名称"), name},
                       {QStringLiteral("常用量"), orDefault(c[1], defaultDose)},
                       {QStringLiteral("单位"), orDefault(c[2], defaultUnit)},
                       {QStringLiteral("用法"), c[3]},
                       {QStringLiteral("拼音"), orDefault(c[4], PinyinInitials(name))},
                       {QStringLiteral("分类"), category},
                       {QStringLiteral("备用1"), PriceText(c[6])},
                       {QStringLiteral("单价"), PriceText(c[7])},
                       {QStringLiteral("斗位"), c[8]},
                       {QStringLiteral("备用2"), c[9]},
                       {QStringLiteral("查询"), CatalogueSearchKey(name)},
                       {QStringLiteral("ID号"), startKey + QString::number(999 + row.number)}});
    }
    return result;
}

DrugImport ImportDrugsFromWorkbook(const QString& path, const QString& category, const QDateTime& start) {
    DrugImport result;
    // The file is read by the reader program: a workbook that crashes a reading library, takes too much
    // memory or never ends costs that program, never this one.
    const EncodedSheet sheet = ReadFirstSheetInReader(path, kColumns);
    if (!sheet.ok) {
        result.error = sheet.error;
        return result;
    }
    const QString startKey = FreeStartKey(start, &result.error);
    if (startKey.isEmpty())
        return result;
    // The rows go in by batches, so that only the encoded sheet is held whole.
    std::optional<data::Transaction> transaction;
    SheetRowCursor cursor(sheet.bytes);
    QList<SheetRow> batch;
    int added = 0;
    for (bool more = true; more;) {
        SheetRow row;
        more = cursor.Next(row);
        if (more)
            batch.append(std::move(row));
        if (batch.size() < 2000 && more)
            continue;
        QList<SheetRow> drugs;
        for (SheetRow& r : batch)
            if (IsDrugRow(r))
                drugs.append(std::move(r));
        batch.clear();
        // A price that cannot be held would be stored as another number: the workbook is refused, and
        // the rows of the batches before it go with the transaction.
        for (const SheetRow& r : drugs) {
            for (const auto& [column, caption] : {std::pair{6, u"进价"}, std::pair{7, u"售价"}}) {
                const QString cell = TrimBlanks(data::StoredText(r.cells[column]));
                if (!cell.isEmpty() && !MoneyFigureFits(cell)) {
                    result.error = QStringLiteral("第%1行的%2“%3”超出范围")
                                       .arg(r.number)
                                       .arg(QString::fromUtf16(caption), cell);
                    return result;
                }
            }
        }
        // One row for each of `drugs`, in the same order.
        const QList<data::Values> rows = ImportedDrugRows(drugs, category, startKey);
        if (rows.isEmpty())
            continue;
        if (!transaction) {
            transaction.emplace(data::Db::Main);
            if (!transaction->active()) {
                result.error = data::WriteFailureText(data::Db::Main);
                return result;
            }
        }
        QStringList columns;
        for (const auto& [column, value] : rows.first())
            columns << column;
        QList<QVariantList> values;
        values.reserve(rows.size());
        for (const data::Values& r : rows) {
            QVariantList v;
            v.reserve(r.size());
            for (const auto& [column, value] : r)
                v << value;
            values << v;
        }
        // A row the table's rules turn away refuses the whole workbook: all the drugs or none.
        int stored = 0;
        qsizetype refused = -1;
        const data::WriteResult written =
            data::InsertRows(data::Db::Main, QStringLiteral("商品"), columns, values, &stored, &refused);
        if (written == data::WriteResult::Refused) {
            result.error = RefusedRowText(drugs[refused], rows[refused]);
            return result;
        }
        if (written != data::WriteResult::Stored) {
            // Rolled back first, so that a look at the lock sees another connection's only.
            transaction.reset();
            result.error = data::WriteFailureText(data::Db::Main);
            return result;
        }
        added += stored;
    }
    if (transaction && !transaction->Commit()) {
        result.error = data::WriteFailureText(data::Db::Main);
        return result;
    }
    result.ok = true;
    result.added = added;
    return result;
}

} // namespace yz
