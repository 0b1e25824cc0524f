// The operations of the neighbouring parts of the program that the prescription window calls, split by
// subsystem: the archive (save, history, re-opening, deleting, dispensing), pricing (automatic pricing,
// the drawer order, the bell), printing and pictures, the medical record, and the reports (log,
// statistics, templates, help).
//
// Every operation takes and returns plain values: the window turns its widgets into a
// PrescriptionSheet, calls the operation and shows what comes back. Each subsystem is installed on its
// own. The default implementation of each is a stub that records the call by name and changes nothing
// (nothing to show, no message); the code that implements a subsystem overrides it and installs its
// instance.
#pragma once

#include "prescription/printing/Pictures.h"
#include "prescription/sheet/PrescriptionSheet.h"
#include "prescription/sheet/SheetRules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace yz {

// How an operation went: a message for the user ("" = none).
struct Outcome {
    bool ok = true;
    QString message;
};

// An operation on the sheet: its message, and the sheet to show when the operation changed it.
struct SheetResult {
    bool ok = true;
    QString message;
    std::optional<PrescriptionSheet> sheet;
};

// A deletion: its message, the sheet that follows it, and the key of the deleted prescription, whose
// history row goes ("" when nothing was deleted).
struct DeletionResult : SheetResult {
    QString deletedKey;
};

// The history list's three filter boxes as typed: name or initials, first and last visit date.
struct HistoryFilter {
    QString name;
    QString from;
    QString to;
    bool operator==(const HistoryFilter&) const = default;
};

// One listed saved prescription: the row's text and the key it is acted on by.
struct HistoryRow {
    QString key;
    QString text;
    bool operator==(const HistoryRow&) const = default;
};

// A refilled history list: the filters it was made with (the window shows them) and its rows. A list
// that could not be read says why in `error`; the window shows that and keeps the list it shows.
struct HistoryList {
    HistoryFilter filter;
    QList<HistoryRow> rows;
    QString error;
};

// An operation on the pictures: its message, and the viewer to show when it changed (PictureView, the
// viewer's counter and shown file, is in prescription/printing/Pictures.h).
struct PictureResult {
    QString message;
    std::optional<PictureView> view;
};

// The recorder the stubs share: the names of the stub operations called so far, in order.
class Services {
public:
    virtual ~Services();
    static const QStringList& Calls();
    static void ClearCalls();

protected:
    static void Record(const QString& name);
};

// Saving, the history list, re-opening, deleting and dispensing. A history operation gives no list
// (nullopt) when the list is to stay as it is.
class ArchiveServices : public Services {
public:
    virtual SheetResult SavePrescription(const PrescriptionSheet& sheet);
    virtual std::optional<HistoryList> QueryHistory(const HistoryFilter& filter);
    virtual std::optional<HistoryList> QueryToday(const HistoryFilter& filter);
    virtual std::optional<HistoryList> QueryPatientHistory(const HistoryFilter& filter, const QString& name);
    // The day before (direction -1) or after (+1) the range's last day.
    virtual std::optional<HistoryList> ShiftHistoryRange(const HistoryFilter& filter, int direction);
    // The name box changed: the filters to show (the range may widen); the list is not refilled.
    virtual std::optional<HistoryFilter> HistoryFilterChanged(const HistoryFilter& filter);
    virtual SheetResult ReopenPrescription(const QString& key);
    // The question asked before the prescription on the sheet is deleted (it names the patient and date);
    // not ok when there is nothing to delete (the prescription is not in the archive), the message then
    // saying so.
    virtual Outcome DeleteConfirmation(const PrescriptionSheet& sheet);
    // Deletes the prescription on the sheet; the sheet that follows is a new one with the settings'
    // defaults, laid out as `layout` says. A prescription no longer in the archive (deleted elsewhere since
    // the question) is not ok: nothing changes, the sheet included.
    virtual DeletionResult DeleteShownPrescription(const PrescriptionSheet& sheet,
                                                   const SheetSettings& settings, SheetLayout layout);
    virtual SheetResult Dispense(const PrescriptionSheet& sheet);
    virtual SheetResult UndoDispense(const PrescriptionSheet& sheet);
};

// Automatic pricing, the drawer order of the grid and the new-prescription bell.
class PricingServices : public Services {
public:
    virtual SheetResult AutoPrice(const PrescriptionSheet& sheet);
    virtual SheetResult SortByDrawer(const PrescriptionSheet& sheet);
    // The bell's timer is switched on: the count file as it is now is taken as read, without ringing.
    virtual void BellSwitchedOn();
    // One tick of the bell's timer: a message when the bell rang. The window shows it and, once it is
    // closed, calls BellMessageClosed and lists today's patients.
    virtual Outcome BellTick();
    virtual void BellMessageClosed();
};

// The prints of a sheet, and the pictures of a prescription by its number.
class PrintServices : public Services {
public:
    virtual Outcome PrintPrescription(const PrescriptionSheet& sheet);
    virtual Outcome PrintItemList(const PrescriptionSheet& sheet);
    virtual Outcome PrintInfusionCard(const PrescriptionSheet& sheet);
    virtual Outcome PrintOntoForm(const PrescriptionSheet& sheet);
    // `chooseFile` asks the user for the picture file ("" = cancelled).
    virtual PictureResult AttachPicture(const QString& number, const QString& patientName,
                                        const std::function<QString()>& chooseFile);
    virtual PictureResult ShowPreviousPicture(const QString& number, const PictureView& shown);
    virtual PictureResult ShowNextPicture(const QString& number, const PictureView& shown);
    virtual PictureResult DeletePicture(const QString& number, const PictureView& shown);
    // The first picture of the prescription (1/n), or the empty viewer: what re-opening shows.
    virtual PictureResult ShowFirstPicture(const QString& number);
    virtual Outcome OpenPicture(const PictureView& shown);
};

// The medical record of the sheet.
class RecordServices : public Services {
public:
    // The record window closes: its packed record text, nullopt when it was not open.
    virtual std::optional<QString> CloseMedicalRecord();
    virtual void OpenMedicalRecord();
};

// The log, the statistics, the templates and the help page.
class ReportServices : public Services {
public:
    virtual void OpenLog();
    virtual void OpenStatistics();
    virtual Outcome SaveAsTemplate(const PrescriptionSheet& sheet);
    virtual void OpenHelp();
};

// The installed services of each subsystem (the stubs until something else is installed).
ArchiveServices& ArchiveSvc();
PricingServices& PricingSvc();
PrintServices& PrintSvc();
RecordServices& RecordSvc();
ReportServices& ReportSvc();

// Installs the services of one subsystem; nullptr reinstalls its stub.
void InstallServices(std::unique_ptr<ArchiveServices> services);
void InstallServices(std::unique_ptr<PricingServices> services);
void InstallServices(std::unique_ptr<PrintServices> services);
void InstallServices(std::unique_ptr<RecordServices> services);
void InstallServices(std::unique_ptr<ReportServices> services);
// Reinstalls every stub.
void ResetServices();

} // namespace yz
