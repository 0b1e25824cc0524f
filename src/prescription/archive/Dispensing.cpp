// Dispensing, undoing it and deleting a saved prescription, each one transaction over both files.
#include "prescription/archive/Dispensing.h"

#include "data/Db.h"
#include "data/Keys.h"
#include "data/VisitDates.h"
#include "prescription/sheet/ItemGridText.h"
#include "text/Blanks.h"
#include "text/Decimal.h"
#include "text/Numbers.h"
#include "text/Sentence.h"
#include "text/Strokes.h"
#include "ui/Seams.h"

#include <QFileInfo>
#include <QUrl>
#include <optional>

namespace yz {
namespace {

using data::Db;
using data::WriteResult;

// The name the stock file is attached under on the main connection.

QString Mark() {
    // The mark counts only as an exact text match against the stored [发药] cell and against the
    // sheet's dispensed field.
    return QString::fromUtf8(DispensedMarkText);
}


// What an action's error says: what failed, and that nothing changed.
QString NotDone(const QString& action, const QString& what) {
    // Example: NotDone(kDispense, reason) gives "发药没有完成：" + reason + a sentence saying stock,
    // prescription and sales records are unchanged. Every caller returns right after calling it,
    // before any Commit.
    return action + QStringLiteral("没有完成：") + what +
           QStringLiteral("，库存、处方和销售记录都没有改变。");
}

const QString kDispense = QStringLiteral("发药");
const QString kUndo = QStringLiteral("撤消发药");
const QString kDelete = QStringLiteral("删除");

// Moves the quantity of every named grid row out of (sign -1) or back into (sign +1) the stock of its
// catalogue row: same stored name, exactly the same category, the first such row. Untracked stock stays
// blank. Writes the new stock into the rows' stock cells. Runs inside the caller's transaction. "" when
// done, else what could not be done.
QString MoveStock(PricedGrid& rows, int sign) {
    const QString unwritable = QStringLiteral("药品库存无法更新");
    for (PricedRow& row : rows) {
        // Three kinds of row are skipped and keep their stock cell as it is: rows with a blank
        // name, names with no catalogue row, and catalogue rows whose stock is blank.
        if (TrimBlanks(row.name).isEmpty())
            continue;
        // The name is matched in its stored form. A NULL [分类] reads as '', so a grid row with an
        // empty category matches a catalogue row whose category is NULL.
        const data::Rows found =
            data::Select(Db::Main,
                         QStringLiteral("SELECT rowid AS k, [斗位] FROM main.[商品] WHERE [名称] = ? AND "
                                        "ifnull([分类], '') = ? ORDER BY rowid LIMIT 1"),
                         {StoredItemName(row.name), row.category});
        if (!found.ok)
            return QStringLiteral("药品目录无法读取（%1）").arg(BracketedClause(found.reason));
        if (found.isEmpty())
            continue;
        const QString stock = found.text(0, QStringLiteral("斗位"));
        if (TrimBlanks(stock).isEmpty())
            continue;
        // Example: stock "100", quantity "2.5", sign -1 gives "97.5". No value means a figure too
        // large to hold, and that stops the whole move with an error.
        const std::optional<QString> after = StockAfter(stock, row.quantity, sign);
        if (!after)
            return QStringLiteral("“") + row.name + QStringLiteral("”的库存或数量超出范围");
        // The update targets the rowid just read inside the same transaction, so any count other
        // than 1 is handled as a failed write.
        int changed = 0;
        if (data::Exec(Db::Main, QStringLiteral("UPDATE main.[商品] SET [斗位] = ? WHERE rowid = ?"),
                       {*after, found[0].value(QStringLiteral("k"))}, &changed) != WriteResult::Stored ||
            changed != 1)
            return data::WriteFailureText(Db::Main, unwritable);
        row.stock = *after;
    }
    return QString();
}

// Removes every sales line of the number. Dispense calls it before writing fresh lines, and undo
// and delete call it on its own.
bool DeleteSaleLines(const QString& number) {
    return data::Exec(Db::Main, QStringLiteral("DELETE FROM stock.[销售管理] WHERE [ID号] = ?"), {number}) ==
           WriteResult::Stored;
}

// One sales line per named grid row, in row order. A line the table refuses fails the whole dispense.
bool WriteSaleLines(const PrescriptionSheet& sheet) {
    const auto& h = sheet.header;
    const QString sql = QStringLiteral(
        "INSERT INTO stock.[销售管理] ([ID号], [名称], [数量], [单位], [单价], [金额], [进价], [分类], "
        "[日期], [医师], [利润], [患者]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const PricedRow& row : sheet.rows) {
        if (TrimBlanks(row.name).isEmpty())
            continue;
        // Each line repeats the header's date, doctor and patient. The first line the table
        // refuses returns false, and the caller then ends without committing.
        if (data::Exec(Db::Main, sql,
                       {sheet.number, row.name, row.quantity, row.unit, row.price, row.amount,
                        row.purchasePrice, row.category, h[PrescriptionSheet::Date],
                        h[PrescriptionSheet::Doctor], SaleProfit(row), h[PrescriptionSheet::Name]}) !=
            WriteResult::Stored)
            return false;
    }
    return true;
}

// Dispense (out = true) or undo (out = false) on a sheet that passed the first checks.
DispenseResult Move(const PrescriptionSheet& input, const SaveContext& context, bool out) {
    const QString& action = out ? kDispense : kUndo;
    DispenseResult result;
    result.sheet = input;
    // The save's refusal is checked before the stock file is attached or a transaction begins.
    const QString refusal = SaveRefusal(input);
    if (!refusal.isEmpty()) {
        result.error = refusal;
        return result;
    }
    // The attachment lives to the end of the function and so covers the transaction. That is what
    // lets statements on stock.[销售管理] run on the main connection inside it.
    const StockFileAttachment stockFile;
    if (!stockFile.attached()) {
        result.error = NotDone(action, WhyNotStarted(stockFile.error()));
        return result;
    }
    PrescriptionSheet sheet = input;
    SaveResult saved;
    {
        // The immediate begin takes the write lock before the stored mark is read, so no other
        // connection can change the mark between that read and the stock move.
        data::Transaction transaction(Db::Main, data::Transaction::Begin::Immediate);
        if (!transaction.active()) {
            result.error = NotDone(action, WhyNotStarted());
            return result;
        }
        // A new sheet never takes over a prescription it did not store: it takes a free number first.
        const QString claim = ClaimNumber(sheet, Clock::Now());
        if (!claim.isEmpty()) {
            result.error = NotDone(action, claim);
            return result;
        }
        const data::Rows stored = data::Select(
            Db::Main, QStringLiteral("SELECT [发药] FROM main.[档案] WHERE [序号] = ?"), {sheet.number});
        if (!stored.ok) {
            result.error = NotDone(action, ArchiveUnreadable(stored.reason));
            return result;
        }
        // Stock moves in the same transaction that stores the mark, so the stored mark says whether this
        // prescription's stock is out; the sheet may be stale (another workstation dispensed, undid or
        // deleted it since it was opened here). No stored row: nothing is out.
        const bool wasOut = !stored.isEmpty() && stored.text(0, QStringLiteral("发药")) == Mark();
        // Stock moves only when the wanted state differs from the stored one. Example: out is true
        // and the stored mark is empty, so quantities leave with sign -1. Dispensing a row already
        // stored as dispensed only re-saves the sheet and rewrites its sales lines.
        if (out != wasOut) {
            if (const QString moved = MoveStock(sheet.rows, out ? -1 : 1); !moved.isEmpty()) {
                result.error = NotDone(action, moved);
                return result;
            }
        }
        // The mark is set before the save so that the stored row carries it.
        sheet.dispensed = out ? Mark() : QString();
        saved = StorePrescription(sheet, context);
        if (!saved.ok) {
            result.error = NotDone(action, saved.error);
            return result;
        }
        // Old lines are always deleted. On dispense they are rewritten from saved.sheet, the sheet
        // as the save formatted it, so the lines match the stored prescription.
        if (!DeleteSaleLines(sheet.number) || (out && !WriteSaleLines(saved.sheet))) {
            result.error = NotDone(action, data::WriteFailureText(Db::Stock, QStringLiteral("销售记录无法写入库存数据库")));
            return result;
        }
        if (!transaction.Commit()) {
            result.error = NotDone(action, data::WriteFailureText(Db::Main, QStringLiteral("数据库无法写入")));
            return result;
        }
    }
    result.ok = true;
    result.changed = true;
    result.sheet = saved.sheet;
    // The day count receives the number only when the save inserted a new archive row; an update
    // passes an empty string.
    result.warning = RefreshDayCount(context, saved.inserted ? saved.sheet.number : QString());
    return result;
}

} // namespace

// A blank stock comes back unchanged, blanks included, so untracked stock stays untracked.
// Otherwise ExactSumText adds sign × quantity.
std::optional<QString> StockAfter(const QString& stock, const QString& quantity, int sign) {
    if (TrimBlanks(stock).isEmpty())
        return stock;
    return ExactSumText(stock, quantity, sign);
}

// Example: price "12", purchase price "8", quantity "3" gives (12 − 8) × 3 = 12, written "12".
QString SaleProfit(const PricedRow& row) {
    return GeneralNumber((LeadingNumber(row.price) - LeadingNumber(row.purchasePrice)) *
                         LeadingNumber(row.quantity));
}




// Only row 0's name is tested, so a grid whose first row is blank counts as unpriced. It is
// refused with UnpricedMessage before any database work.
DispenseResult Dispense(const PrescriptionSheet& sheet, const SaveContext& context) {
    if (TrimBlanks(sheet.rows[0].name).isEmpty()) {
        DispenseResult result;
        result.sheet = sheet;
        result.error = QString::fromUtf8(UnpricedMessage);
        return result;
    }
    return Move(sheet, context, true);
}

// An unpriced or unmarked sheet returns ok with changed false and the input sheet, so the caller
// shows no error. The sheet's mark is only a first filter, because Move still reads the stored
// mark.
DispenseResult UndoDispense(const PrescriptionSheet& sheet, const SaveContext& context) {
    if (TrimBlanks(sheet.rows[0].name).isEmpty() || sheet.dispensed != Mark()) {
        DispenseResult result;
        result.ok = true;
        result.sheet = sheet;
        return result;
    }
    return Move(sheet, context, false);
}

// Reads outside any transaction. A date ParseVisitDate accepts is shown as yyyy-MM-dd; any other
// text is shown as stored.
std::optional<QString> DeleteConfirmationText(const QString& number, QString* refusal) {
    const data::Rows rows =
        data::Select(Db::Main, QStringLiteral("SELECT [0], [5] FROM [档案] WHERE [序号] = ?"), {number});
    if (!rows.ok || rows.isEmpty()) {
        *refusal = rows.ok ? QString::fromUtf8(NothingToDeleteMessage)
                           : NotDone(kDelete, ArchiveUnreadable(rows.reason));
        return std::nullopt;
    }
    const QString name = rows.text(0, QStringLiteral("0"));
    const QDate visit = ParseVisitDate(rows.text(0, QStringLiteral("5")));
    const QString date =
        visit.isValid() ? visit.toString(QStringLiteral("yyyy-MM-dd")) : rows.text(0, QStringLiteral("5"));
    return QString::fromUtf8(DeleteQuestion) + QStringLiteral("\n\n患者：") + TrimBlanks(name) +
           QStringLiteral("\n日期：") + TrimBlanks(date);
}

// Unlike Move, there is no save refusal check. Inside one transaction it reads the stored mark and
// grid, gives stock back if the row is dispensed, deletes the archive row, deletes the sales
// lines, then commits.
DeleteResult DeletePrescription(const QString& number, const SaveContext& context) {
    DeleteResult result;
    result.number = number;
    const StockFileAttachment stockFile;
    if (!stockFile.attached()) {
        result.error = NotDone(kDelete, WhyNotStarted(stockFile.error()));
        return result;
    }
    {
        data::Transaction transaction(Db::Main, data::Transaction::Begin::Immediate);
        if (!transaction.active()) {
            result.error = NotDone(kDelete, WhyNotStarted());
            return result;
        }
        const data::Rows stored = data::Select(
            Db::Main, QStringLiteral("SELECT [发药], [计价] FROM main.[档案] WHERE [序号] = ?"), {number});
        if (!stored.ok) {
            result.error = NotDone(kDelete, ArchiveUnreadable(stored.reason));
            return result;
        }
        // Not stored (never saved, or deleted on another workstation meanwhile): nothing changes.
        if (stored.isEmpty()) {
            result.error = QString::fromUtf8(NothingToDeleteMessage);
            return result;
        }
        if (stored.text(0, QStringLiteral("发药")) == Mark()) {
            // The stock given back follows the grid stored in [计价], as ReadItemGridText reads it,
            // not any sheet open in a window.
            PricedGrid rows = ReadItemGridText(stored.text(0, QStringLiteral("计价")));
            if (const QString moved = MoveStock(rows, 1); !moved.isEmpty()) {
                result.error = NotDone(kDelete, moved);
                return result;
            }
        }
        if (data::Exec(Db::Main, QStringLiteral("DELETE FROM main.[档案] WHERE [序号] = ?"), {number}) !=
            WriteResult::Stored) {
            result.error = NotDone(kDelete, data::WriteFailureText(Db::Main, QStringLiteral("处方档案无法删除")));
            return result;
        }
        if (!DeleteSaleLines(number)) {
            result.error = NotDone(kDelete, data::WriteFailureText(Db::Stock, QStringLiteral("销售记录无法删除")));
            return result;
        }
        if (!transaction.Commit()) {
            result.error = NotDone(kDelete, data::WriteFailureText(Db::Main, QStringLiteral("数据库无法写入")));
            return result;
        }
    }
    result.ok = true;
    result.warning = RefreshDayCount(context);
    return result;
}

// Starts from an empty sheet, so only the fields copied below carry over. A herbal layout forces
// dose count "7", a western one clears herbalLayout, and any other layout keeps the deleted
// sheet's layout and dose count.
PrescriptionSheet SheetAfterDeletion(const PrescriptionSheet& deleted, const QDateTime& now,
                                     const SheetSettings& settings, const QString& workstationSuffix,
                                     SheetLayout layout) {
    PrescriptionSheet sheet;
    sheet.usageNote = deleted.usageNote;
    sheet.usage = deleted.usage;
    sheet.kind = deleted.kind;
    sheet.doseCount = deleted.doseCount;
    sheet.herbalLayout = deleted.herbalLayout;
    // Each field NewNumberFields(now) returns is written into the header at that field's index.
    for (const auto& [field, value] : NewNumberFields(now))
        sheet.header[std::size_t(field)] = value;
    sheet.header[PrescriptionSheet::Doctor] = settings.doctor;
    sheet.header[PrescriptionSheet::Dispenser] = settings.dispenser;
    sheet.header[PrescriptionSheet::Department] = settings.department;
    sheet.header[PrescriptionSheet::FeeClass] = settings.feeClass;
    sheet.number = PrescriptionNumberAt(now, workstationSuffix);
    sheet.newNumber = true;
    if (layout == SheetLayout::Herbal) {
        sheet.herbalLayout = true;
        sheet.doseCount = QStringLiteral("7");
    } else if (layout == SheetLayout::Western) {
        sheet.herbalLayout = false;
    }
    return sheet;
}

} // namespace yz
