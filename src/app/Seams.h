// Seams to the outside world: message boxes, file dialogs, the desktop, the clock and sound.
// In test mode nothing blocks or leaves the process: every call is recorded and preset answers are returned.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

class QWidget;

namespace yz {

// Switches every seam into (or out of) test mode and forgets recorded calls and preset answers.
void SetSeamsTestMode(bool on);
bool SeamsTestMode();

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Information, Warning, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageCall {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

namespace Message {
// Shows a modal message box (title "提示", OK only unless given otherwise) and returns the button pressed.
MsgAnswer Show(const QString& text, const QString& title = QStringLiteral("提示"),
               MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None, QWidget* parent = nullptr);
// Test mode: the answer of the next box (Ok / Yes by default when nothing is queued).
void QueueAnswer(MsgAnswer answer);
const QList<MessageCall>& Calls();
void ClearCalls();
} // namespace Message

namespace FileDialogs {
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
// Test mode: the path the next dialog returns ("" = cancelled).
void QueueOpenPath(const QString& path);
void QueueSavePath(const QString& path);
struct Call {
    bool save = false;
    QString caption;
    QString dir;
    QString filter;
};
const QList<Call>& Calls();
} // namespace FileDialogs

namespace Desktop {
// Opens a URL or a file in the desktop's handler ("open").
bool OpenUrl(const QUrl& url);
const QList<QUrl>& OpenedUrls();
} // namespace Desktop

namespace Clock {
QDateTime Now();
QDate Today();
// Test mode: a fixed time (an invalid one returns to the system clock).
void SetNow(const QDateTime& now);
} // namespace Clock

namespace Sound {
// Plays a built-in WAV clip from the resources without waiting; silent without an audio device.
void Play(const QString& resource);
const QList<QString>& Played();
} // namespace Sound

} // namespace yz
