// The neighbouring operations the prescription window calls, as recording stubs.
#include "prescription/sheet/Services.h"

namespace yz {

namespace {
// One list, created on first use, that the stubs of every subsystem append to, so calls from
// different subsystems come out in a single sequence in the order they were made. Calls() returns
// it by reference, so a caller that holds it also sees calls made later.
QStringList& CallList() {
    static QStringList calls;
    return calls;
}

// One slot per subsystem type, built on first use and already holding a default stub of T, so the
// accessors below can dereference it without checking.
template <class T> std::unique_ptr<T>& Installed() {
    static std::unique_ptr<T> services = std::make_unique<T>();
    return services;
}

template <class T> void Install(std::unique_ptr<T> services) {
    // A null pointer puts a fresh stub in place, so the slot never holds null. Assigning destroys
    // the instance installed before, so a reference taken earlier from ArchiveSvc() and the others
    // must not be kept across an install.
    Installed<T>() = services ? std::move(services) : std::make_unique<T>();
}
} // namespace

// The virtual destructor lets a slot typed unique_ptr<ArchiveServices> destroy an installed
// subclass as that subclass.
Services::~Services() = default;

const QStringList& Services::Calls() {
    return CallList();
}
void Services::ClearCalls() {
    // Empties the shared list in place; a reference from Calls() stays valid and then shows no
    // calls.
    CallList().clear();
}
// Protected, so only the stubs and the subclasses that override them can add names.
void Services::Record(const QString& name) {
    CallList() << name;
}

// Records the name and returns a default SheetResult: ok is true, the message is empty and there
// is no sheet, so the window has nothing to show or change.
SheetResult ArchiveServices::SavePrescription(const PrescriptionSheet&) {
    Record(QStringLiteral("SavePrescription"));
    return {};
}
// A nullopt list tells the window to keep the history list it already shows.
std::optional<HistoryList> ArchiveServices::QueryHistory(const HistoryFilter&) {
    Record(QStringLiteral("QueryHistory"));
    return std::nullopt;
}
std::optional<HistoryList> ArchiveServices::QueryToday(const HistoryFilter&) {
    Record(QStringLiteral("QueryToday"));
    return std::nullopt;
}
std::optional<HistoryList> ArchiveServices::QueryPatientHistory(const HistoryFilter&, const QString&) {
    Record(QStringLiteral("QueryPatientHistory"));
    return std::nullopt;
}
std::optional<HistoryList> ArchiveServices::ShiftHistoryRange(const HistoryFilter&, int) {
    Record(QStringLiteral("ShiftHistoryRange"));
    return std::nullopt;
}
std::optional<HistoryFilter> ArchiveServices::HistoryFilterChanged(const HistoryFilter&) {
    Record(QStringLiteral("HistoryFilterChanged"));
    return std::nullopt;
}
SheetResult ArchiveServices::ReopenPrescription(const QString&) {
    Record(QStringLiteral("ReopenPrescription"));
    return {};
}
// The one stub that returns a message: ok together with the question text. A window that goes on
// after the question then reaches DeleteShownPrescription.
Outcome ArchiveServices::DeleteConfirmation(const PrescriptionSheet&) {
    Record(QStringLiteral("DeleteConfirmation"));
    return {true, QStringLiteral("确实要永久删除该档案吗？")};
}
DeletionResult ArchiveServices::DeleteShownPrescription(const PrescriptionSheet&, const SheetSettings&,
                                                        SheetLayout) {
    // The default DeletionResult has an empty deletedKey and no sheet, so no history row is
    // removed and the sheet stays as it is.
    Record(QStringLiteral("DeleteShownPrescription"));
    return {};
}
SheetResult ArchiveServices::Dispense(const PrescriptionSheet&) {
    Record(QStringLiteral("Dispense"));
    return {};
}
SheetResult ArchiveServices::UndoDispense(const PrescriptionSheet&) {
    Record(QStringLiteral("UndoDispense"));
    return {};
}

SheetResult PricingServices::AutoPrice(const PrescriptionSheet&) {
    Record(QStringLiteral("AutoPrice"));
    return {};
}
SheetResult PricingServices::SortByDrawer(const PrescriptionSheet&) {
    Record(QStringLiteral("SortByDrawer"));
    return {};
}
void PricingServices::BellSwitchedOn() {
    Record(QStringLiteral("BellSwitchedOn"));
}
// An empty message means the bell did not ring, so the window has nothing to show and never
// reaches BellMessageClosed.
Outcome PricingServices::BellTick() {
    Record(QStringLiteral("BellTick"));
    return {};
}
void PricingServices::BellMessageClosed() {
    Record(QStringLiteral("BellMessageClosed"));
}

Outcome PrintServices::PrintPrescription(const PrescriptionSheet&) {
    Record(QStringLiteral("PrintPrescription"));
    return {};
}
Outcome PrintServices::PrintItemList(const PrescriptionSheet&) {
    Record(QStringLiteral("PrintItemList"));
    return {};
}
Outcome PrintServices::PrintInfusionCard(const PrescriptionSheet&) {
    Record(QStringLiteral("PrintInfusionCard"));
    return {};
}
Outcome PrintServices::PrintOntoForm(const PrescriptionSheet&) {
    Record(QStringLiteral("PrintOntoForm"));
    return {};
}
PictureResult PrintServices::AttachPicture(const QString&, const QString&, const std::function<QString()>&) {
    // The chooser is never called, so no file dialog opens.
    Record(QStringLiteral("AttachPicture"));
    return {};
}
PictureResult PrintServices::ShowPreviousPicture(const QString&, const PictureView&) {
    Record(QStringLiteral("ShowPreviousPicture"));
    return {};
}
PictureResult PrintServices::ShowNextPicture(const QString&, const PictureView&) {
    Record(QStringLiteral("ShowNextPicture"));
    return {};
}
PictureResult PrintServices::DeletePicture(const QString&, const PictureView&) {
    Record(QStringLiteral("DeletePicture"));
    return {};
}
// No view in the result, so the picture viewer stays as it is.
PictureResult PrintServices::ShowFirstPicture(const QString&) {
    Record(QStringLiteral("ShowFirstPicture"));
    return {};
}
Outcome PrintServices::OpenPicture(const PictureView&) {
    Record(QStringLiteral("OpenPicture"));
    return {};
}

std::optional<QString> RecordServices::CloseMedicalRecord() {
    // nullopt reads as "the record window was not open", so there is no record text to take over.
    Record(QStringLiteral("CloseMedicalRecord"));
    return std::nullopt;
}
void RecordServices::OpenMedicalRecord() {
    Record(QStringLiteral("OpenMedicalRecord"));
}

void ReportServices::OpenLog() {
    Record(QStringLiteral("OpenLog"));
}
void ReportServices::OpenStatistics() {
    Record(QStringLiteral("OpenStatistics"));
}
Outcome ReportServices::SaveAsTemplate(const PrescriptionSheet&) {
    Record(QStringLiteral("SaveAsTemplate"));
    return {};
}
void ReportServices::OpenHelp() {
    Record(QStringLiteral("OpenHelp"));
}

// The first call to any of these accessors creates that subsystem's stub; later calls return
// whatever is installed at that moment.
ArchiveServices& ArchiveSvc() {
    return *Installed<ArchiveServices>();
}
PricingServices& PricingSvc() {
    return *Installed<PricingServices>();
}
PrintServices& PrintSvc() {
    return *Installed<PrintServices>();
}
RecordServices& RecordSvc() {
    return *Installed<RecordServices>();
}
ReportServices& ReportSvc() {
    return *Installed<ReportServices>();
}

void InstallServices(std::unique_ptr<ArchiveServices> services) {
    Install(std::move(services));
}
void InstallServices(std::unique_ptr<PricingServices> services) {
    Install(std::move(services));
}
void InstallServices(std::unique_ptr<PrintServices> services) {
    Install(std::move(services));
}
void InstallServices(std::unique_ptr<RecordServices> services) {
    Install(std::move(services));
}
void InstallServices(std::unique_ptr<ReportServices> services) {
    Install(std::move(services));
}

// Each empty pointer goes through Install and gets a fresh stub. The shared call list is left as
// it is; ClearCalls empties it.
void ResetServices() {
    InstallServices(std::unique_ptr<ArchiveServices>());
    InstallServices(std::unique_ptr<PricingServices>());
    InstallServices(std::unique_ptr<PrintServices>());
    InstallServices(std::unique_ptr<RecordServices>());
    InstallServices(std::unique_ptr<ReportServices>());
}

} // namespace yz
