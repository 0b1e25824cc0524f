// Message boxes, file dialogs and input boxes, with the recording test mode.
#include "ui/FormSeams.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <memory>

namespace yz {
namespace {

struct SeamState {
    int generation = -1;
    QList<MessageCall> messages;
    QList<MsgAnswer> answers;
    QList<FileDialogs::Call> dialogs;
    QList<QString> openPaths;
    QList<QString> savePaths;
    QList<InputBox::Call> inputs;
    QList<QString> inputAnswers;
};

// The recorded calls and queued answers, forgotten whenever the test mode is set again.
SeamState& State() {
    // One state object is shared by messages, file dialogs and input boxes, and it is created on
    // first use. Every public function in this file reaches it only through State(), so the reset
    // below happens lazily at the next call after the test mode has been set again.
    static SeamState s;
    // A changed generation replaces the whole struct. This drops the recorded calls and every
    // queued answer or path from the earlier setting, and then stamps the state with the current
    // generation.
    if (s.generation != SeamsGeneration()) {
        s = SeamState{};
        s.generation = SeamsGeneration();
    }
    return s;
}

} // namespace

namespace Message {

// The result is in pixels, since QFontMetrics measures in pixels. For example, a title whose bold
// advance is 40 gives 40 * 5 / 4 + 110 = 160.
int MessageBoxMinimumWidth(const QString& title) {
    // The title in the title bar's (bold) face, the window icon before it and the close button after.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) * 5 / 4 + 110;
}

// The caller owns the returned box. Show keeps it in a unique_ptr only for the length of exec(),
// so the box is deleted as soon as it returns.
std::unique_ptr<QMessageBox> BuildMessageBox(const QString& text, const QString& title, MsgButtons buttons,
                                             MsgIcon icon, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    // A title bar with a close button only.
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The platform shows the program's name for an empty title: a blank keeps it empty to the eye.
    box->setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
    box->setText(text);
    switch (icon) {
    case MsgIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    // Wide enough for the title next to the title bar's buttons: a short text must not cut "提示" to "…".
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(
            new QSpacerItem(MessageBoxMinimumWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

// In test mode the call is recorded first and then answered from the queue, oldest answer first.
// With nothing queued, a YesNo box answers Yes, and both Ok and OkCancel boxes answer Ok.
MsgAnswer Show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon, QWidget* parent) {
    SeamState& s = State();
    if (SeamsTestMode()) {
        s.messages.append({text, title, buttons, icon});
        if (!s.answers.isEmpty())
            return s.answers.takeFirst();
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    const std::unique_ptr<QMessageBox> shown = BuildMessageBox(text, title, buttons, icon, parent);
    QMessageBox& box = *shown;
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
        // Any result that matches none of the four buttons counts as the negative choice: No for a
        // YesNo box, Cancel for the others, including an Ok-only box.
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
}

// Answers are consumed one per Show, and only in test mode. Outside test mode they stay queued
// until the next reset.
void QueueAnswer(MsgAnswer answer) {
    State().answers.append(answer);
}
const QList<MessageCall>& Calls() {
    return State().messages;
}
// This clears the recorded calls only; answers still queued are kept.
void ClearCalls() {
    State().messages.clear();
}

} // namespace Message

namespace FileDialogs {

// The call is recorded with save = false. Open and save dialogs draw from separate queues, and an
// empty queue yields an empty QString, which callers read as cancelled.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    SeamState& s = State();
    if (SeamsTestMode()) {
        s.dialogs.append({false, caption, dir, filter});
        return s.openPaths.isEmpty() ? QString() : s.openPaths.takeFirst();
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

// The call is recorded with save = true and answered from the save-path queue, independently of
// the open-path queue.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    SeamState& s = State();
    if (SeamsTestMode()) {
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

namespace InputBox {

QString Ask(QWidget* parent, const QString& title, const QString& prompt, const QString& defaultText) {
    SeamState& s = State();
    if (SeamsTestMode()) {
        s.inputs.append({title, prompt, defaultText});
        return s.inputAnswers.isEmpty() ? QString() : s.inputAnswers.takeFirst();
    }
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancelled prompt and an OK with an empty field both return an empty string, so callers
    // cannot tell them apart.
    return ok ? text : QString();
}

void QueueAnswer(const QString& text) {
    State().inputAnswers.append(text);
}
const QList<Call>& Calls() {
    return State().inputs;
}

} // namespace InputBox

} // namespace yz
