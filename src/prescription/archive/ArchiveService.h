// The archive services the prescription window calls, over the archive (save, history, re-opening) and
// dispensing (dispense, undo, delete) on the data folder of the running program.
#pragma once

#include "prescription/sheet/Services.h"

namespace yz {

class ArchiveService : public ArchiveServices {
public:
    SheetResult SavePrescription(const PrescriptionSheet& sheet) override;
    std::optional<HistoryList> QueryHistory(const HistoryFilter& filter) override;
    std::optional<HistoryList> QueryToday(const HistoryFilter& filter) override;
    std::optional<HistoryList> QueryPatientHistory(const HistoryFilter& filter, const QString& name) override;
    std::optional<HistoryList> ShiftHistoryRange(const HistoryFilter& filter, int direction) override;
    std::optional<HistoryFilter> HistoryFilterChanged(const HistoryFilter& filter) override;
    SheetResult ReopenPrescription(const QString& key) override;
    Outcome DeleteConfirmation(const PrescriptionSheet& sheet) override;
    DeletionResult DeleteShownPrescription(const PrescriptionSheet& sheet, const SheetSettings& settings,
                                           SheetLayout layout) override;
    SheetResult Dispense(const PrescriptionSheet& sheet) override;
    SheetResult UndoDispense(const PrescriptionSheet& sheet) override;
};

} // namespace yz
