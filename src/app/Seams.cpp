// Seams to the outside world, with the recording test mode.
#include "app/Seams.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace yz {
namespace {

struct SeamState {
    bool testMode = false;
    QList<MessageCall> messages;
    QList<MsgAnswer> answers;
    QList<FileDialogs::Call> dialogs;
    QList<QString> openPaths;
    QList<QString> savePaths;
    QList<QUrl> urls;
    QDateTime now;
    QList<QString> sounds;
};

SeamState& State() {
    static SeamState s;
    return s;
}

} // namespace

void SetSeamsTestMode(bool on) {
    State() = SeamState{};
    State().testMode = on;
}

bool SeamsTestMode() {
    return State().testMode;
}

namespace Message {

MsgAnswer Show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon, QWidget* parent) {
    SeamState& s = State();
    if (s.testMode) {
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

void QueueAnswer(MsgAnswer answer) {
    State().answers.append(answer);
}
const QList<MessageCall>& Calls() {
    return State().messages;
}
void ClearCalls() {
    State().messages.clear();
}

} // namespace Message

namespace FileDialogs {

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    SeamState& s = State();
    if (s.testMode) {
        s.dialogs.append({false, caption, dir, filter});
        return s.openPaths.isEmpty() ? QString() : s.openPaths.takeFirst();
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    SeamState& s = State();
    if (s.testMode) {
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

namespace Desktop {

bool OpenUrl(const QUrl& url) {
    SeamState& s = State();
    if (s.testMode) {
        s.urls.append(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

const QList<QUrl>& OpenedUrls() {
    return State().urls;
}

} // namespace Desktop

namespace Clock {

QDateTime Now() {
    const SeamState& s = State();
    if (s.testMode && s.now.isValid())
        return s.now;
    return QDateTime::currentDateTime();
}

QDate Today() {
    return Now().date();
}

void SetNow(const QDateTime& now) {
    State().now = now;
}

} // namespace Clock

namespace Sound {

void Play(const QString& resource) {
    SeamState& s = State();
    if (s.testMode)
        s.sounds.append(resource);
    // Playing the sound comes with the new-prescription bell; until then a call outside test mode does
    // nothing.
}

const QList<QString>& Played() {
    return State().sounds;
}

} // namespace Sound

} // namespace yz
