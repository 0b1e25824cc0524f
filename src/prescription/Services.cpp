// The neighbouring operations the prescription window calls, as recording stubs.
#include "prescription/Services.h"

namespace yz {

namespace {
// The call list is a function-local static, so it is created on first use and shared by every
// Services object, including subclasses that call Record.
QStringList& CallList() {
    static QStringList calls;
    return calls;
}
// The stub is built on first call, so Svc() has an object to dereference even if InstallServices
// never runs.
std::unique_ptr<Services>& Installed() {
    static std::unique_ptr<Services> services = std::make_unique<Services>();
    return services;
}
} // namespace

Services::~Services() = default;

const QStringList& Services::Calls() {
    return CallList();
}
void Services::ClearCalls() {
    CallList().clear();
}
// Names are appended in call order, and only ClearCalls empties the list.
void Services::Record(const QString& name) {
    CallList() << name;
}

void Services::SavePrescription(Form2&) {
    Record(QStringLiteral("SavePrescription"));
}
void Services::QueryHistory(Form2&) {
    Record(QStringLiteral("QueryHistory"));
}
void Services::QueryToday(Form2&) {
    Record(QStringLiteral("QueryToday"));
}
void Services::QueryPatientHistory(Form2&) {
    Record(QStringLiteral("QueryPatientHistory"));
}
// The direction is not recorded, so a shift back and a shift forward both add the same name.
void Services::ShiftHistoryRange(Form2&, int) {
    Record(QStringLiteral("ShiftHistoryRange"));
}
void Services::HistoryFilterChanged(Form2&) {
    Record(QStringLiteral("HistoryFilterChanged"));
}
// The row is dropped too, so only the operation's name reaches the list.
void Services::ReopenPrescription(Form2&, int) {
    Record(QStringLiteral("ReopenPrescription"));
}
void Services::DeleteShownPrescription(Form2&) {
    Record(QStringLiteral("DeleteShownPrescription"));
}
void Services::AutoPrice(Form2&) {
    Record(QStringLiteral("AutoPrice"));
}
void Services::SortByDrawer(Form2&) {
    Record(QStringLiteral("SortByDrawer"));
}
void Services::Dispense(Form2&) {
    Record(QStringLiteral("Dispense"));
}
void Services::UndoDispense(Form2&) {
    Record(QStringLiteral("UndoDispense"));
}
void Services::BellTick(Form2&) {
    Record(QStringLiteral("BellTick"));
}
void Services::PrintPrescription(Form2&) {
    Record(QStringLiteral("PrintPrescription"));
}
void Services::PrintItemList(Form2&) {
    Record(QStringLiteral("PrintItemList"));
}
void Services::PrintInfusionCard(Form2&) {
    Record(QStringLiteral("PrintInfusionCard"));
}
void Services::PrintOntoForm(Form2&) {
    Record(QStringLiteral("PrintOntoForm"));
}
void Services::AttachPicture(Form2&) {
    Record(QStringLiteral("AttachPicture"));
}
void Services::ShowPreviousPicture(Form2&) {
    Record(QStringLiteral("ShowPreviousPicture"));
}
void Services::ShowNextPicture(Form2&) {
    Record(QStringLiteral("ShowNextPicture"));
}
void Services::DeletePicture(Form2&) {
    Record(QStringLiteral("DeletePicture"));
}
void Services::OpenPicture(Form2&) {
    Record(QStringLiteral("OpenPicture"));
}
void Services::CloseMedicalRecord() {
    Record(QStringLiteral("CloseMedicalRecord"));
}
void Services::OpenMedicalRecord() {
    Record(QStringLiteral("OpenMedicalRecord"));
}
void Services::OpenLog() {
    Record(QStringLiteral("OpenLog"));
}
void Services::OpenStatistics() {
    Record(QStringLiteral("OpenStatistics"));
}
void Services::SaveAsTemplate(Form2&) {
    Record(QStringLiteral("SaveAsTemplate"));
}
void Services::OpenHelp() {
    Record(QStringLiteral("OpenHelp"));
}

// This is a reference to the installed object. InstallServices destroys the previous object, so a
// reference taken before it must not be used afterwards.
Services& Svc() {
    return *Installed();
}

// A null pointer puts a fresh stub in place rather than leaving the slot empty, so Svc() keeps
// working. Either way the recorded calls are kept, since ClearCalls is the only thing that empties
// them.
void InstallServices(std::unique_ptr<Services> services) {
    Installed() = services ? std::move(services) : std::make_unique<Services>();
}

} // namespace yz
