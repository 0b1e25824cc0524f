// Keys made of the time.
#include "data/Keys.h"

#include "data/Shared.h"

namespace yz {

QString TimestampKey(const QDateTime& now) {
    // Zero-padded 24-hour fields give fourteen digits that sort as the times do; two calls within
    // one second give the same key.
    return now.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString PrescriptionNumberAt(const QDateTime& now, const QString& workstationSuffix) {
    return TimestampKey(now) + workstationSuffix;
}

QString PrescriptionNumberAt(const QDateTime& now) {
    return PrescriptionNumberAt(now, Shared().WorkstationSuffix);
}

} // namespace yz
