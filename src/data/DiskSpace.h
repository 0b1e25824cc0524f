// Telling a file write that failed for want of disk space or of the host's share, and the words for it.
#pragma once

#include <QString>

namespace yz::data {

// Whether a write of `path` that has just failed failed for want of disk space: the writer's own error
// text is the system's for a full disk (ENOSPC), or the disk that holds the path has no room left, or
// less than the `bytesNeeded` of the write (for a writer that removes what it wrote before it fails and
// does not keep the system's words).
bool DiskFull(const QString& path, const QString& error = {}, qint64 bytesNeeded = 0);

// The words for a file that cannot be written for want of disk space, naming it whole:
// "磁盘空间不足，文件“/home/…/Kqtz.ini”无法写入".
QString DiskFullText(const QString& path);

// Why a write of `path` failed with the writer's `error`, for the caller's own sentence: DiskFullText when
// the disk is full (DiskFull), else `otherwise`.
QString FileWriteFailureText(const QString& path, const QString& error, const QString& otherwise,
                             qint64 bytesNeeded = 0);

// The words for a path on the host's share while the share cannot be reached (a client workstation whose
// share folder is not there): "无法连接主机的共享文件夹 /mnt/host/vurudiz/", for the caller's own sentence;
// "" for a path that is not on the share or while the share is there.
QString ShareOutOfReachText(const QString& path);

} // namespace yz::data
