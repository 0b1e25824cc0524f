// Dispensing a priced prescription out of catalogue stock, undoing it, and deleting a saved
// prescription. Stock ([商品] in the main file), the dispensed mark, the archive row and the sales lines
// ([销售管理] in the stock file) change together in one transaction: the stock file is attached to the
// main connection and every read of stock happens after BEGIN IMMEDIATE.
#pragma once

#include "data/StockFile.h"
#include "prescription/archive/Archive.h"
#include "prescription/sheet/PrescriptionSheet.h"
#include "prescription/sheet/SheetRules.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace yz {

inline constexpr const char* DispensedMarkText = "-已发药";
inline constexpr const char* UnpricedMessage = "请点自动划价后才能发药！";
inline constexpr const char* DeleteQuestion = "确实要永久删除该档案吗？";
inline constexpr const char* NothingToDeleteMessage = "当前处方没有保存在档案中，没有可删除的处方。";

// ---- Rules on plain text ----

// Stock after a quantity leaves (sign -1) or comes back (sign +1), as general number text of the exact
// decimal result ("100" - "2.5" gives "97.5", "10" - "12" gives "-2", "4817" - "4796.456" gives "20.544").
// An untracked (blank) stock stays as it is. No value when a figure is too large to be held.
std::optional<QString> StockAfter(const QString& stock, const QString& quantity, int sign);

// [利润] of a sales line: (price - purchase price) x quantity, as general number text.
QString SaleProfit(const PricedRow& row);


// ---- Dispensing and undoing it ----

struct DispenseResult {
    bool ok = false;      // the action was stored (or there was nothing to do)
    bool changed = false; // ok: false when nothing was to be done (nothing stored, no list refresh)
    // Not ok: the text for the user; then nothing at all changed (stock, mark, archive row, sales lines).
    QString error;
    QString warning; // ok, but the day-count file was not rewritten
    // The sheet afterwards: the mark, the new stock cells and the save's formatting (the input when
    // not ok or not changed).
    PrescriptionSheet sheet;
};

// 发药: refuses an unpriced sheet (UnpricedMessage) and a sheet the save refuses, before anything moves.
// Otherwise, in one transaction: each named grid row takes its quantity out of the stock of the catalogue
// row of the same stored name and exactly the same category (only when the prescription was not already
// dispensed), the mark is set, the sheet is saved, and its sales lines are replaced by one line per named
// grid row. Whether the stock is already out is read from the stored mark of the archive row, not from
// the sheet, which may be stale (another workstation may have dispensed, undone or deleted it since).
DispenseResult Dispense(const PrescriptionSheet& sheet, const SaveContext& context);

// 撤消发药: nothing to do (ok, not changed) for an unpriced sheet or one whose mark is not set. Otherwise,
// in one transaction: each named row's current quantity goes back to its catalogue row (only when the
// stored archive row is marked dispensed), the sales lines are deleted, the mark cleared and the sheet
// saved.
DispenseResult UndoDispense(const PrescriptionSheet& sheet, const SaveContext& context);

// ---- Deleting a saved prescription ----

// The confirmation: the question, then the patient and the visit date of the stored prescription of
// `number`. No value when there is nothing to delete: `refusal` then says so (NothingToDeleteMessage for a
// prescription not in the archive) or that the archive cannot be read.
std::optional<QString> DeleteConfirmationText(const QString& number, QString* refusal);

struct DeleteResult {
    bool ok = false;
    QString error;   // not ok: the text for the user; nothing changed
    QString warning; // ok, but the day-count file was not refreshed
    QString number;  // the key deleted: the history row to remove is the one with this key
};

// Deletes the archive row of `number` and its sales lines, and, when the stored row is dispensed, gives
// the quantities of its stored grid back to the catalogue, all in one transaction; then refreshes the
// day count. A number the archive does not hold (a sheet never saved, or deleted on another workstation)
// is refused with NothingToDeleteMessage, and nothing changes.
DeleteResult DeletePrescription(const QString& number, const SaveContext& context);

// The new, empty sheet that follows a deletion: header fields cleared except 病历号 and 日期 (of `now`),
// 医师, 配药, 科别 and 费别 (from the settings); a new number; body, symptoms, record, mark and grid
// cleared; the layout of the entry mode (herbal: dose count 7). Usage note, usage and kind stay.
PrescriptionSheet SheetAfterDeletion(const PrescriptionSheet& deleted, const QDateTime& now,
                                     const SheetSettings& settings, const QString& workstationSuffix,
                                     SheetLayout layout);

} // namespace yz
