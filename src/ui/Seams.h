// Seams to the outside world that need no window: the desktop, the clock, sound and the program's own
// folder (message boxes and file dialogs are the windows' seams, ui/FormSeams.h). In test mode nothing
// blocks or leaves the process: every call is recorded and preset answers are returned.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

namespace yz {

// Switches every seam into (or out of) test mode and forgets recorded calls and preset answers.
void SetSeamsTestMode(bool on);
bool SeamsTestMode();
// Counts the calls of SetSeamsTestMode: a seam kept elsewhere forgets its calls and answers when it changes.
int SeamsGeneration();

namespace Desktop {
// Opens a URL or a file in the desktop's handler ("open"); false when none could take it.
bool OpenUrl(const QUrl& url);
const QList<QUrl>& OpenedUrls();
// Test mode: what OpenUrl answers from now on (true unless set).
void SetOpenSucceeds(bool succeeds);
} // namespace Desktop

namespace Clock {
QDateTime Now();
QDate Today();
// Test mode: a fixed time (an invalid one returns to the system clock).
void SetNow(const QDateTime& now);
} // namespace Clock

namespace Sound {
// Plays a WAV clip (a resource ":/..." or a file) without waiting; silent without an audio device.
void Play(const QString& resource);
const QList<QString>& Played();
// The address a clip is played from: "qrc:/..." for a resource ":/...", else the local file.
QUrl SourceOf(const QString& clip);
} // namespace Sound

namespace Program {
// The folder the running program lies in.
QString Folder();
// Test mode: the folder Folder answers from now on (an empty one returns to the program's real folder).
void SetFolder(const QString& folder);
} // namespace Program

} // namespace yz
