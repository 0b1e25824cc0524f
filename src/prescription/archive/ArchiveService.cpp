// The archive services of the prescription window over Archive.* and Dispensing.*.
#include "prescription/archive/ArchiveService.h"

#include "ui/Seams.h"
#include "data/Shared.h"
#include "prescription/archive/Archive.h"
#include "prescription/archive/Dispensing.h"

namespace yz {

namespace {

// Each call takes the count file's path and today's date afresh, so an action after midnight is
// counted under the new day.
SaveContext Context() {
    return {Shared().KqtzIniPath, Clock::Today()};
}

// The list of a filter, or why it cannot be read.
HistoryList ListOf(const HistoryFilter& filter) {
    // The list keeps the filter it was queried with; a failed read gives empty rows and its reason
    // as the error.
    HistoryList list{filter, {}, {}};
    const ArchiveList found = yz::QueryHistory(filter);
    list.error = found.error;
    list.rows.reserve(found.rows.size());
    for (const ArchiveListRow& row : found.rows)
        list.rows.append({row.number, row.text});
    return list;
}

// A failure gives its error and no sheet. A dispensing that changed nothing gives no message and
// no sheet, so the window keeps what it shows and any warning is dropped. Otherwise the warning
// and the new sheet are passed on.
SheetResult FromDispensing(const DispenseResult& r) {
    if (!r.ok)
        return {false, r.error, std::nullopt};
    if (!r.changed)
        return {true, QString(), std::nullopt};
    return {true, r.warning, r.sheet};
}

} // namespace

SheetResult ArchiveService::SavePrescription(const PrescriptionSheet& sheet) {
    const SaveResult r = yz::SavePrescription(sheet, Context());
    // An accepted save passes its warning, often empty; a refused or failed one passes its error.
    // The sheet goes back either way, since even a refusal cleans the body.
    return {r.ok, r.ok ? r.warning : r.error, r.sheet};
}

std::optional<HistoryList> ArchiveService::QueryHistory(const HistoryFilter& filter) {
    return ListOf(filter);
}

// The filter passed in is ignored: the list is always today to today with an empty name box.
std::optional<HistoryList> ArchiveService::QueryToday(const HistoryFilter&) {
    return ListOf(TodayFilter(Clock::Today()));
}

std::optional<HistoryList> ArchiveService::QueryPatientHistory(const HistoryFilter& filter,
                                                               const QString& name) {
    const auto next = PatientHistoryFilter(filter, name, Clock::Today());
    // A blank sheet name gives no filter, and the window is left as it is.
    if (!next)
        return std::nullopt;
    return ListOf(*next);
}

std::optional<HistoryList> ArchiveService::ShiftHistoryRange(const HistoryFilter& filter, int direction) {
    // A negative direction steps to the day before; zero or any positive value steps to the day
    // after.
    return ListOf(direction < 0 ? PreviousDayFilter(filter) : NextDayFilter(filter));
}

std::optional<HistoryFilter> ArchiveService::HistoryFilterChanged(const HistoryFilter& filter) {
    const HistoryFilter next = FilterAfterNameTyped(filter, filter.name, Clock::Today());
    // A blank name leaves the filter equal, so nothing is returned and the list is not re-queried.
    if (next == filter)
        return std::nullopt;
    return next;
}

SheetResult ArchiveService::ReopenPrescription(const QString& key) {
    // A row whose prescription is gone (deleted on another workstation) leaves the sheet as it is; one
    // that cannot be read says why.
    QString failure;
    auto sheet = OpenSavedPrescription(key, &failure);
    // A missing row gives no sheet with an empty failure, so nothing is said to the user.
    return {sheet.has_value(), failure, std::move(sheet)};
}

Outcome ArchiveService::DeleteConfirmation(const PrescriptionSheet& sheet) {
    QString refusal;
    const std::optional<QString> question = DeleteConfirmationText(sheet.number, &refusal);
    // When a question comes back it is the text to confirm. Otherwise the refusal is returned with
    // false.
    return question ? Outcome{true, *question} : Outcome{false, refusal};
}

DeletionResult ArchiveService::DeleteShownPrescription(const PrescriptionSheet& sheet,
                                                       const SheetSettings& settings, SheetLayout layout) {
    const DeleteResult r = DeletePrescription(sheet.number, Context());
    DeletionResult result;
    if (!r.ok) {
        result.ok = false;
        result.message = r.error;
        return result;
    }
    result.message = r.warning;
    // The shown sheet is replaced by the sheet SheetAfterDeletion builds from the current time and
    // this workstation's suffix.
    result.sheet = SheetAfterDeletion(sheet, Clock::Now(), settings, Shared().WorkstationSuffix, layout);
    result.deletedKey = r.number;
    return result;
}

SheetResult ArchiveService::Dispense(const PrescriptionSheet& sheet) {
    return FromDispensing(yz::Dispense(sheet, Context()));
}

SheetResult ArchiveService::UndoDispense(const PrescriptionSheet& sheet) {
    return FromDispensing(yz::UndoDispense(sheet, Context()));
}

} // namespace yz
