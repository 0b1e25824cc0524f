// The desktop, clock, sound and program-folder seams, with the recording test mode.
#include "ui/Seams.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>

namespace yz {
namespace {

struct SeamState {
    bool testMode = false;
    int generation = 0;
    QList<QUrl> urls;
    bool openSucceeds = true;
    QDateTime now;
    QList<QString> sounds;
    QString programFolder;
};

SeamState& State() {
    static SeamState s;
    return s;
}

} // namespace

void SetSeamsTestMode(bool on) {
    const int generation = State().generation;
    State() = SeamState{};
    State().testMode = on;
    State().generation = generation + 1;
}

bool SeamsTestMode() {
    return State().testMode;
}

int SeamsGeneration() {
    return State().generation;
}

namespace Desktop {

bool OpenUrl(const QUrl& url) {
    SeamState& s = State();
    if (s.testMode) {
        s.urls.append(url);
        return s.openSucceeds;
    }
    return QDesktopServices::openUrl(url);
}

const QList<QUrl>& OpenedUrls() {
    return State().urls;
}

void SetOpenSucceeds(bool succeeds) {
    State().openSucceeds = succeeds;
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
    if (s.testMode) {
        s.sounds.append(resource);
        return;
    }
    // The effect plays on the program's event loop; without an application or an audio device the call
    // is silent.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || resource.isEmpty() || QMediaDevices::defaultAudioOutput().isNull())
        return;
    // One effect per clip, kept for the program's life: a clip still plays after the call returns, and
    // a second call restarts the clip already loaded.
    static QHash<QString, QPointer<QSoundEffect>> effects;
    QPointer<QSoundEffect>& effect = effects[resource];
    if (!effect) {
        effect = new QSoundEffect(app);
        effect->setSource(SourceOf(resource));
    }
    effect->play();
}

const QList<QString>& Played() {
    return State().sounds;
}

QUrl SourceOf(const QString& clip) {
    return clip.startsWith(u':') ? QUrl(QStringLiteral("qrc") + clip) : QUrl::fromLocalFile(clip);
}

} // namespace Sound

namespace Program {

QString Folder() {
    const SeamState& s = State();
    if (s.testMode && !s.programFolder.isEmpty())
        return s.programFolder;
    return QCoreApplication::applicationDirPath();
}

void SetFolder(const QString& folder) {
    State().programFolder = folder;
}

} // namespace Program

} // namespace yz
