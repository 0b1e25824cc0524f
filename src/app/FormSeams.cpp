// Message boxes and file dialogs, with the recording test mode.
#include "app/FormSeams.h"

#include <QFileDialog>
#include <QMessageBox>

namespace yz {
namespace {

// Holds the recorded messages and dialog calls, plus queued answers and paths consumed first in,
// first out. A generation of -1 makes the first State() call reset the state.
struct SeamState {
    int generation = -1;
    QList<MessageCall> messages;
    QList<MsgAnswer> answers;
    QList<FileDialogs::Call> dialogs;
    QList<QString> openPaths;
    QList<QString> savePaths;
};

// The recorded calls and queued answers, forgotten whenever the test mode is set again.
SeamState& State() {
    static SeamState s;
    // A new test-mode generation replaces the whole state, so earlier queued answers and records
    // are dropped.
    if (s.generation != SeamsGeneration()) {
        s = SeamState{};
        s.generation = SeamsGeneration();
    }
    return s;
}

} // namespace

namespace Message {

MsgAnswer Show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon, QWidget* parent) {
    SeamState& s = State();
    // In test mode, the call is recorded and the first queued answer is returned. With nothing
    // queued, a YesNo box answers Yes and every other box answers Ok, even OkCancel.
    if (SeamsTestMode()) {
        s.messages.append({text, title, buttons, icon});
        if (!s.answers.isEmpty())
            return s.answers.takeFirst();
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    // Any result other than the four buttons maps to No for a YesNo box and to Cancel otherwise.
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    default:
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
}

// Queued answers are used only by Show in test mode, one per call, in order.
void QueueAnswer(MsgAnswer answer) {
    State().answers.append(answer);
}
const QList<MessageCall>& Calls() {
    return State().messages;
}
// Clears only the recorded messages; queued answers and dialog records stay.
void ClearCalls() {
    State().messages.clear();
}

} // namespace Message

namespace FileDialogs {

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    SeamState& s = State();
    if (SeamsTestMode()) {
        // False marks an open dialog. With no queued path, the empty string is returned, as the
        // real dialog does when cancelled.
        s.dialogs.append({false, caption, dir, filter});
        return s.openPaths.isEmpty() ? QString() : s.openPaths.takeFirst();
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    SeamState& s = State();
    if (SeamsTestMode()) {
        // True marks a save dialog. Save paths come from their own queue, separate from open
        // paths.
        s.dialogs.append({true, caption, dir, filter});
        return s.savePaths.isEmpty() ? QString() : s.savePaths.takeFirst();
    }
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

void QueueOpenPath(const QString& path) {
    State().openPaths.append(path);
}
void QueueSavePath(const QString& path) {
    State().savePaths.append(path);
}
const QList<Call>& Calls() {
    return State().dialogs;
}

} // namespace FileDialogs

} // namespace yz
