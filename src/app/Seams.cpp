// The desktop, clock and sound seams, with the recording test mode.
#include "app/Seams.h"

#include <QDesktopServices>

namespace yz {
namespace {

struct SeamState {
    bool testMode = false;
    int generation = 0;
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
