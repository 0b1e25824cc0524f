// Files written whole or not at all, through a temporary file of the program's own mark beside them.
#include "data/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace yz::data {
namespace {

// What sets the program's temporary files apart: ".<file name>" + kMark + kRandomLength characters.
constexpr char16_t kMark[] = u".yanzhou-tmp-";
constexpr int kRandomLength = 6;

QString TemporaryNamePrefix(const QString& fileName) {
    return u'.' + fileName + QString::fromUtf16(kMark);
}

QString RandomName(const QString& fileName) {
    static constexpr char16_t kCharacters[] =
        u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = TemporaryNamePrefix(fileName);
    for (int i = 0; i < kRandomLength; ++i)
        name += QChar(kCharacters[QRandomGenerator::global()->bounded(int(std::size(kCharacters)) - 1)]);
    return name;
}

// Opens a new file of a temporary name of `target`'s beside it; a name that is taken is drawn again. It is
// unbuffered, so that every write reaches the system and a failed one carries the system's error.
bool OpenTemporaryBeside(const QFileInfo& target, QFile& temp, QString* error) {
    const QDir folder = target.absoluteDir();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp.setFileName(folder.filePath(RandomName(target.fileName())));
        if (temp.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        const QFileInfo taken(temp.fileName());
        if (!taken.exists() && !taken.isSymLink())
            break;
    }
    if (error)
        *error = temp.errorString();
    return false;
}

// Flushes what the system holds of the open file to the disk.
bool SyncToDisk(QFile& file) {
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

QString TemporaryNamePattern(const QString& fileName) {
    return TemporaryNamePrefix(fileName) + QString(kRandomLength, u'X');
}

bool IsTemporaryNameOf(const QString& name, const QString& fileName) {
    const QString prefix = TemporaryNamePrefix(fileName);
    return name.size() == prefix.size() + kRandomLength && name.startsWith(prefix, Qt::CaseSensitive) &&
           std::all_of(name.cbegin() + prefix.size(), name.cend(),
                       [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); });
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
    // A link is written through, as a plain write would: its final target gets the new content.
    QFileInfo target(path);
    for (int hops = 0; target.isSymLink() && hops < 40; ++hops)
        target.setFile(target.symLinkTarget());

    QFile temp;
    if (!OpenTemporaryBeside(target, temp, error))
        return false;
    auto removeTemp = qScopeGuard([&temp] {
        temp.close();
        temp.remove();
    });
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (target.exists())
        temp.setPermissions(target.permissions());
    // A write that finds the disk full part of the way writes what fits and says nothing; the system's
    // error shows only when the rest is written again.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 step = temp.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return fail(temp.errorString());
        written += step;
    }
    if (!SyncToDisk(temp))
        return fail(QString::fromStdString(std::error_code(errno, std::generic_category()).message()));
    temp.close();
    if (temp.error() != QFileDevice::NoError)
        return fail(temp.errorString());

    // Unlike QFile::rename, this replaces a file that is there, in one step.
    std::error_code renamed;
    std::filesystem::rename(QFileInfo(temp.fileName()).filesystemAbsoluteFilePath(),
                            target.filesystemAbsoluteFilePath(), renamed);
    if (renamed)
        return fail(QString::fromStdString(renamed.message()));
    removeTemp.dismiss();
    return true;
}

QFileInfoList StaleFilesNamed(const QString& folder, const std::function<bool(const QString&)>& named) {
    const QDir dir(folder);
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-60);
    QFileInfoList found;
    // Listed without name filters, which would ignore case: the names are compared by `named`.
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!named(name))
            continue;
        const QFileInfo file(dir.filePath(name));
        if (!file.isSymLink() && file.isFile() && file.lastModified().toUTC() < stale)
            found << file;
    }
    return found;
}

void RemoveTemporaryLeftovers(const QString& folder, const QStringList& fileNames) {
    const QFileInfoList leftovers = StaleFilesNamed(folder, [&fileNames](const QString& name) {
        return std::any_of(fileNames.cbegin(), fileNames.cend(),
                           [&name](const QString& fileName) { return IsTemporaryNameOf(name, fileName); });
    });
    for (const QFileInfo& leftover : leftovers)
        QFile::remove(leftover.absoluteFilePath());
}

} // namespace yz::data
