// The folder an open or save dialog starts in.
#pragma once

#include <QString>

namespace yz {

enum class DialogStart {
    Pictures,      // the user's pictures folder
    ProgramFolder, // the program's own folder where it is the user's, else the user's documents folder
    Documents,     // the user's documents folder
};

// Whether `folder` is one where the user keeps files: a folder the user may write, outside /usr. A
// program unpacked into a folder of its own lies in such a folder; one installed with the system's
// packages lies among the system's programs, where the user keeps nothing.
bool IsUsersFolder(const QString& folder);

// Where an open dialog starts: the folder of `remembered` (a file chosen before) while that folder
// exists; else the folder `start` names; else the home folder.
QString OpenDialogFolder(DialogStart start, const QString& remembered = QString());

// Where a save dialog starts, never the working folder: the folder of `remembered` (a file chosen
// before) while it exists and the user may write it; else the user's documents folder while the user
// may write it; else the home folder. The file name of `remembered` follows that folder, so the dialog
// proposes it again; with nothing remembered it is the folder alone.
QString SaveDialogPath(const QString& remembered = QString());

} // namespace yz
