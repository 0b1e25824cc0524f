// Files written whole or not at all, through a temporary file of the program's own mark beside them.
#pragma once

#include <QByteArray>
#include <QFileInfoList>
#include <QString>
#include <QStringList>
#include <functional>

namespace yz::data {

// The name a write of the file `fileName` gives its temporary file beside it, as a QTemporaryFile pattern:
// ".<fileName>.yanzhou-tmp-XXXXXX", the six X's standing for ASCII letters or digits. No person names a
// file so, which is what lets the start-up remove one that a killed write left.
QString TemporaryNamePattern(const QString& fileName);

// Whether `name` is a temporary name of `fileName` by the pattern above: exactly, case counting.
bool IsTemporaryNameOf(const QString& name, const QString& fileName);

// Writes `bytes` to `path` whole or not at all: into a new temporary file of the pattern above in the same
// folder, flushed to disk, then put in place of the old file in one step. A link is written through (its
// final target is replaced), and a file that was there keeps its permissions. On failure the old file
// stays as it was, the temporary file is removed, and `error` (when given) gets the system's words.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The regular files of `folder` (no links, special files or folders) whose names `named` accepts, with case
// counting, and that have not changed for a minute: what killed writes may have left. A younger one may
// belong to a write still under way, in another instance or on another workstation.
QFileInfoList StaleFilesNamed(const QString& folder, const std::function<bool(const QString&)>& named);

// Removes from `folder` what killed writes of the files `fileNames` left: the stale files (as above) whose
// names are temporary names of one of them.
void RemoveTemporaryLeftovers(const QString& folder, const QStringList& fileNames);

} // namespace yz::data
