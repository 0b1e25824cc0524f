// Form2: the prescription window 处方录入 — saving, the history list, re-opening, deleting and dispensing
// through the installed archive services.
#include "prescription/sheet/Form2.h"
#include "data/Settings.h"
#include "prescription/sheet/SheetRules.h"

#include "ui/FormSeams.h"
#include "ui/Seams.h"
#include "text/StrokeInputWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace yz {

void Form2::WireArchive() {
    connect(List2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ReopenHistoryRow(List2->row(item)); });
    connect(Command14, &QPushButton::clicked, this, [this] { DispenseSheet(); });
    connect(Command9, &QPushButton::clicked, this, [this] { UndoDispenseSheet(); });
    // Enter in the name box goes on to 今日患者 without querying.
    connect(Text2, &QLineEdit::returnPressed, this, [this] { Command2->setFocus(); });
    RegisterStrokeInput(Text2, QStringLiteral("姓名"));
}

bool Form2::SavePrescription() {
    const SheetResult result = ArchiveSvc().SavePrescription(SnapshotWithSettings());
    ShowSheetResult(result);
    if (result.ok)
        MarkSaved();
    return result.ok;
}

void Form2::ReopenHistoryRow(int row) {
    const QString key = HistoryKey(row);
    if (key.isEmpty())
        return;
    // The record window packs its fields into the record of the sheet shown so far before the
    // re-opened prescription brings its own record.
    CloseMedicalRecord();
    SelectedHistoryRow = row;
    const SheetResult result = ArchiveSvc().ReopenPrescription(key);
    ShowSheetResult(result);
    if (result.sheet)
        settingsFieldsPending = false; // the header is the stored prescription's
    if (!result.sheet) {
        ShowSheetInHistory();
        return;
    }
    if (result.sheet->herbalLayout) {
        const bool wasLoading = std::exchange(SheetLoading, true);
        RC1();
        SheetLoading = wasLoading;
    }
    for (QListWidget* list : {List3, List4, List5})
        list->hide();
    ShowFirstPicture();
}

void Form2::DeleteShownPrescription() {
    const PrescriptionSheet sheet = Snapshot();
    // A prescription that is not in the archive is not asked about: there is nothing to delete.
    const Outcome question = ArchiveSvc().DeleteConfirmation(sheet);
    if (!question.ok) {
        Message::Show(question.message);
        return;
    }
    if (Message::Show(question.message, QStringLiteral("提示"), MsgButtons::OkCancel, MsgIcon::Warning,
                      this) != MsgAnswer::Ok)
        return;
    const data::SettingsRead settings = data::CurrentSettings();
    const DeletionResult result =
        ArchiveSvc().DeleteShownPrescription(sheet, SheetSettingsOf(settings), EntryModeOf(EntryMode).layout);
    // The record window holds the deleted prescription's record: it closes before the sheet that
    // follows brings its own, so that record never passes to the next prescription.
    if (result.sheet)
        CloseMedicalRecord();
    ShowSheetResult(result);
    if (!result.sheet)
        return;
    FollowSettingsRead(settings);
    // The row that goes is the one of the deleted key, wherever the list has it now.
    if (!result.deletedKey.isEmpty()) {
        for (int i = List2->count() - 1; i >= 0; --i)
            if (HistoryKey(i) == result.deletedKey)
                delete List2->takeItem(i);
    }
    SelectedHistoryRow = -1;
    ShowSheetInHistory();
    VScroll1->setValue(0);
    List31->clear();
    List8->hide();
    Text5[0]->setFocus();
}

void Form2::ShowSheetInHistory() {
    if (!List2)
        return;
    const QString number = PrescriptionNumber();
    for (int i = 0; i < List2->count(); ++i) {
        if (!number.isEmpty() && HistoryKey(i) == number) {
            List2->setCurrentRow(i);
            return;
        }
    }
    List2->setCurrentItem(nullptr);
    List2->clearSelection();
}

void Form2::HighlightRowMenu(const QLabel* hovered) {
    for (QLabel* l : Label9) {
        if (!l)
            continue;
        const bool lit = l == hovered;
        QPalette p = l->palette();
        p.setColor(QPalette::Window, lit ? palette().color(QPalette::Highlight) : QColor(Qt::white));
        p.setColor(QPalette::WindowText, lit ? QColor(Qt::white) : QColor(Qt::black));
        l->setPalette(p);
        l->setAutoFillBackground(true);
    }
}

void Form2::DispenseSheet() {
    const SheetResult result = ArchiveSvc().Dispense(SnapshotWithSettings());
    ShowSheetResult(result);
    if (!result.ok || !result.sheet)
        return;
    const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    Text3->setText(today);
    Text4->setText(today);
    QueryHistory();
}

void Form2::UndoDispenseSheet() {
    const SheetResult result = ArchiveSvc().UndoDispense(SnapshotWithSettings());
    ShowSheetResult(result);
    if (result.ok && result.sheet)
        QueryHistory();
}

} // namespace yz
