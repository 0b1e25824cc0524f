// The folder an open dialog starts in.
#pragma once

#include <QString>

namespace yz {

enum class DialogStart {
    Pictures,      // the user's pictures folder
    ProgramFolder, // the program's own folder where it is the user's, else the user's documents folder
};

// Whether `folder` is one where the user keeps files: a folder the user may write, outside /usr. A
// program unpacked into a folder of its own lies in such a folder; one installed with the system's
// packages lies among the system's programs, where the user keeps nothing.
bool IsUsersFolder(const QString& folder);

// Where an open dialog starts: the folder of `remembered` (a file chosen before) while that folder
// exists; else the folder `start` names; else the home folder.
QString OpenDialogFolder(DialogStart start, const QString& remembered = QString());

} // namespace yz
