// Where the open and save dialogs start: a remembered folder, the program's own folder or one of the user's.
#include "ui/DialogFolder.h"

#include "ui/Seams.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace yz {
namespace {

// A folder a dialog may start in: one that exists and, for a save dialog, one the user may write.
bool Usable(const QString& folder, bool toWrite) {
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && (!toWrite || info.isWritable());
}

QString DialogFolder(DialogStart start, const QString& remembered, bool toWrite) {
    if (!remembered.isEmpty()) {
        const QString folder = QFileInfo(remembered).absolutePath();
        if (Usable(folder, toWrite))
            return folder;
    }
    if (start == DialogStart::ProgramFolder) {
        const QString program = Program::Folder();
        if (IsUsersFolder(program))
            return program;
    }
    const QString users =
        QStandardPaths::writableLocation(start == DialogStart::Pictures ? QStandardPaths::PicturesLocation
                                                                        : QStandardPaths::DocumentsLocation);
    if (Usable(users, toWrite))
        return users;
    return QDir::homePath();
}

} // namespace

bool IsUsersFolder(const QString& folder) {
    if (!Usable(folder, true))
        return false;
    const QString path = QFileInfo(folder).canonicalFilePath();
    return path != QLatin1String("/usr") && !path.startsWith(QLatin1String("/usr/"));
}

QString OpenDialogFolder(DialogStart start, const QString& remembered) {
    return DialogFolder(start, remembered, false);
}

QString SaveDialogPath(const QString& remembered) {
    const QString folder = DialogFolder(DialogStart::Documents, remembered, true);
    const QString name = remembered.isEmpty() ? QString() : QFileInfo(remembered).fileName();
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

} // namespace yz
