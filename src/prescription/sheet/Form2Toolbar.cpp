// Form2: the prescription window's toolbar — new sheet, continue, copy, save, print and the other windows.
#include "prescription/sheet/Form2.h"

#include "data/Keys.h"
#include "ui/Addresses.h"
#include "ui/FormRegistry.h"
#include "ui/Seams.h"
#include "prescription/sheet/ItemGridWidget.h"
#include "prescription/sheet/Services.h"
#include "prescription/sheet/SheetRules.h"
#include "text/Form21.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <initializer_list>

namespace yz {

namespace {

// How long 复制处方 shows the emptied body before the copy comes back.
constexpr qint64 CopyPauseMs = 300;

} // namespace

void Form2::WireToolbar() {
    connect(Command17, &QPushButton::clicked, this, [] { WindowRegistry::ShowFresh<Form21>(); });
}

void Form2::ToolbarAction(int index) {
    if (index < 0 || index >= int(Picture4.size()) || !Picture4[std::size_t(index)])
        return;
    Picture4[std::size_t(index)]->setFrameStyle(QFrame::NoFrame);
    // While 复制处方 waits with the event loop running, a further toolbar click (a double click on the
    // same area, or another area) would change the sheet the copy is about to be put back on.
    if (copyPauseRunning)
        return;

    SheetLoading = true;
    HidePickLists();

    switch (index) {
    case 0:
        NewSheet();
        break;
    case 1:
        ContinueSheet();
        break;
    case 9:
        CopySheet(); // ends after its pause
        return;
    case 2:
        SaveSheet();
        break;
    case 3:
        ShowOutcome(PrintSvc().PrintPrescription(SnapshotWithSettings()));
        break;
    case 11:
        ShowOutcome(PrintSvc().PrintOntoForm(SnapshotWithSettings()));
        break;
    case 4:
        ReportSvc().OpenLog();
        break;
    case 7:
        ReportSvc().OpenStatistics();
        break;
    case 6:
        RecordSvc().OpenMedicalRecord();
        break;
    case 5:
        ShowOutcome(ReportSvc().SaveAsTemplate(Snapshot()));
        break;
    case 8:
        OpenAddress(HelpPageAddress());
        break;
    default:
        break;
    }

    SheetLoading = false;
}

void Form2::LayOutByEntryMode() {
    const SheetLayout layout = EntryModeOf(EntryMode).layout;
    if (layout == SheetLayout::Herbal) {
        ApplyLayout(true);
        SetDoseCount(QStringLiteral("7"));
    } else if (layout == SheetLayout::Western) {
        ApplyLayout(false);
    }
}

void Form2::NewSheet() {
    CloseMedicalRecord();
    for (QLineEdit* field : Text5)
        field->clear();
    NewPrescription();
    SetPrescriptionNumber(PrescriptionNumberAt(Clock::Now()));
    SetBody(QString());
    SetUsageNote(QString());
    SetMainSymptoms(QString());
    StartEmptyGrid();
    Text5[0]->setFocus();
    LayOutByEntryMode();
    SetDispensedMark(QString());
    CurrentMedicalRecord.clear();
    Label17->clear();
}

void Form2::ContinueSheet() {
    CloseMedicalRecord();
    StampNewNumber(Clock::Now());
    SetBody(QString());
    SetUsageNote(QString());
    StartEmptyGrid();
    Text1->setFocus();
    LayOutByEntryMode();
    SetDispensedMark(QString());
    for (int field : {9, 15, 16})
        SetHeaderField(field, QString());
    Label17->clear();
}

// What 复制处方 keeps while its pause runs.
struct Form2::PendingCopy {
    QElapsedTimer started;
    QString number; // the copy's prescription number
    QString body;
    QString note;
};

void Form2::CopySheet() {
    ClearGrid();
    PendingCopy copy;
    copy.number = PrescriptionNumberAt(Clock::Now());
    SetPrescriptionNumber(copy.number);

    copy.started.start();
    copy.body = Body();
    copy.note = UsageNote();
    SetBody(QString());
    SetUsageNote(QString());

    // The sheet shows its emptied body for a moment while the window keeps handling its events; the
    // copy comes back when the pause is over. The action, and SheetLoading, lasts until then.
    copyPauseRunning = true;
    FinishCopyAfterPause(copy);
}

void Form2::FinishCopyAfterPause(const PendingCopy& copy) {
    if (const qint64 left = CopyPauseMs - copy.started.elapsed(); left > 0) {
        QTimer::singleShot(int(left), Qt::PreciseTimer, this, [this, copy] { FinishCopyAfterPause(copy); });
        return;
    }
    copyPauseRunning = false;

    // Something else may have put another prescription on the sheet meanwhile (a saved one re-opened
    // from the history list): the copy then does not overwrite it.
    if (PrescriptionNumber() == copy.number) {
        SetHeaderFields(NewNumberFields(Clock::Now()));
        SetBody(copy.body);
        SetUsageNote(copy.note);
        SetDispensedMark(QString());
        Text1->setFocus();
        List8->hide();
    }
    SheetLoading = false;
}

void Form2::SaveSheet() {
    if (HerbalLayout())
        RC1();
    // A save that was refused or failed leaves the list as it is: nothing new is in it.
    if (SavePrescription())
        QueryToday();
    List8->hide();
}

} // namespace yz
