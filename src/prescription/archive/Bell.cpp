// The new-prescription bell's tick.
#include "prescription/archive/Bell.h"

#include "text/Numbers.h"

#include <QFile>

namespace yz {

namespace {
// One line of the count file without its line break. The lines are short; a longer one is cut rather
// than read whole.
QString ReadLine(QFile& file) {
    QByteArray line = file.readLine(256);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}
} // namespace

// The default state is Missing, returned when no file exists.
CountFileReading ReadCountFile(const QString& path) {
    CountFileReading reading;
    QFile file(path);
    if (!file.exists())
        return reading;
    // From here on any failure, including an empty first line, reports Unreadable.
    reading.state = CountFileReading::State::Unreadable;
    if (!file.open(QIODevice::ReadOnly))
        return reading;
    reading.count = ReadLine(file);
    if (reading.count.isEmpty())
        return reading;
    // An empty second line marks a file of the count alone.
    reading.latest = ReadLine(file);
    reading.state = CountFileReading::State::Read;
    return reading;
}

bool TellsOfNewPrescription(const CountFileReading& before, const CountFileReading& now) {
    if (now.latest.isEmpty())
        return LeadingNumber(before.count) != LeadingNumber(now.count);
    // Before "5" with no mark, now "6" with "-": NeutralMark, so no ring.
    return now.latest != NeutralMark && now.latest != before.latest;
}

NewPrescriptionBell::NewPrescriptionBell(Reader reader) : reader_(std::move(reader)) {}

void NewPrescriptionBell::SwitchedOn(const QString& countFile) {
    // The old reading is dropped first, so an unreadable file leaves none and the first tick's
    // reading stands in.
    lastSeen_.reset();
    const CountFileReading reading = reader_(countFile);
    if (reading.state != CountFileReading::State::Unreadable)
        lastSeen_ = reading;
}

bool NewPrescriptionBell::Tick(bool bellOn, const QString& countFile) {
    if (!bellOn || MessageOpen())
        return false;
    const CountFileReading reading = reader_(countFile);
    if (reading.state == CountFileReading::State::Unreadable)
        return false;
    if (!lastSeen_) {
        lastSeen_ = reading;
        return false;
    }
    if (reading.state == CountFileReading::State::Missing)
        return false;
    // A reading without news is remembered, so a count change from a deletion cannot ring later.
    if (!TellsOfNewPrescription(*lastSeen_, reading)) {
        lastSeen_ = reading;
        return false;
    }
    // The reading that rang is remembered only once its message closes.
    pending_ = reading;
    return true;
}

void NewPrescriptionBell::MessageClosed() {
    if (pending_)
        lastSeen_ = *pending_;
    pending_.reset();
}

} // namespace yz
