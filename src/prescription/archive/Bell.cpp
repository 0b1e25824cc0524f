// The new-prescription bell's tick.
#include "prescription/archive/Bell.h"

#include "text/Numbers.h"

#include <QFile>

namespace yz {

std::optional<QString> ReadFirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The count is a few digits; a longer first line is cut rather than read whole.
    QByteArray line = file.readLine(256);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(line);
}

NewPrescriptionBell::NewPrescriptionBell(Reader reader) : reader_(std::move(reader)) {}

bool NewPrescriptionBell::Tick(bool bellOn, const QString& countFile) {
    if (!bellOn || MessageOpen())
        return false;
    const std::optional<QString> line = reader_(countFile);
    if (!line)
        return false;
    if (LeadingNumber(*line) == LeadingNumber(lastSeen_)) {
        lastSeen_ = *line;
        return false;
    }
    pending_ = *line;
    return true;
}

void NewPrescriptionBell::MessageClosed() {
    if (pending_)
        lastSeen_ = *pending_;
    pending_.reset();
}

} // namespace yz
