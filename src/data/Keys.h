// Keys made of the time: "yyyyMMddhhmmss", followed by the workstation's suffix where rows from
// several workstations share a table.
#pragma once

#include <QDateTime>
#include <QString>

namespace yz {

// "yyyyMMddhhmmss" of a time: the record number of a new sheet, the key of an imported row.
QString TimestampKey(const QDateTime& now);
// The timestamp followed by the workstation's suffix: the key of a new prescription.
QString PrescriptionNumberAt(const QDateTime& now, const QString& workstationSuffix);
// The same with this workstation's suffix.
QString PrescriptionNumberAt(const QDateTime& now);

} // namespace yz
