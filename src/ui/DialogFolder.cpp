// Where the open dialogs start: a remembered folder, the program's own folder or one of the user's.
#include "ui/DialogFolder.h"

#include "ui/Seams.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace yz {

bool IsUsersFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isWritable())
        return false;
    const QString path = info.canonicalFilePath();
    return path != QLatin1String("/usr") && !path.startsWith(QLatin1String("/usr/"));
}

QString OpenDialogFolder(DialogStart start, const QString& remembered) {
    if (!remembered.isEmpty()) {
        const QString folder = QFileInfo(remembered).absolutePath();
        if (QFileInfo(folder).isDir())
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
    if (!users.isEmpty() && QFileInfo(users).isDir())
        return users;
    return QDir::homePath();
}

} // namespace yz
