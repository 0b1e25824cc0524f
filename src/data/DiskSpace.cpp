/*
 * Decides whether a failed file write ran out of disk space or reached for an unreachable host
 * share, and builds the user's words for each. FileWriteFailureText relies on DiskFull, and
 * ShareOutOfReachText reads the shared client settings.
 */
#include "data/DiskSpace.h"

#include "data/Shared.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

namespace yz::data {

bool DiskFull(const QString& path, const QString& error, qint64 bytesNeeded) {
    // Qt words the system's error its own way (and in the user's language once translated); other
    // writers take the C library's words.
    if (!error.isEmpty() && (error.contains(qt_error_string(ENOSPC)) ||
                             error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))))
        return true;
    // Asks about the folder that holds the path, so a file that is not there still finds its disk;
    // an invalid or unready volume counts as not full.
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    return disk.isValid() && disk.isReady() &&
           (disk.bytesAvailable() == 0 || disk.bytesAvailable() < bytesNeeded);
}

QString DiskFullText(const QString& path) {
    return QStringLiteral("磁盘空间不足，文件“%1”无法写入").arg(QDir::toNativeSeparators(path));
}

QString FileWriteFailureText(const QString& path, const QString& error, const QString& otherwise,
                             qint64 bytesNeeded) {
    return DiskFull(path, error, bytesNeeded) ? DiskFullText(path) : otherwise;
}

QString ShareOutOfReachText(const QString& path) {
    const SharedState& s = Shared();
    if (!s.ClientMode || s.HostShare.isEmpty() || QFileInfo(s.HostShare).isDir())
        return {};
    // The slash added to both sides keeps a sibling folder such as /mnt/hostx from matching a
    // share at /mnt/host.
    if (!(QDir::cleanPath(path) + u'/').startsWith(QDir::cleanPath(s.HostShare) + u'/'))
        return {};
    return QStringLiteral("无法连接主机的共享文件夹 %1").arg(QDir::toNativeSeparators(s.HostShare));
}

} // namespace yz::data
