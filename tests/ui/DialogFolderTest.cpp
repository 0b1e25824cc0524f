// Where the open dialogs start: a remembered folder, the program's own folder where it is the user's,
// the user's documents or pictures folder, the home folder.
#include "ui/DialogFolder.h"

#include "support/QStringPrint.h"
#include "support/TemporaryHome.h"
#include "ui/Seams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace yz {
namespace {

// A new temporary folder counts as the user's; system program folders, a missing path, an empty
// path and a folder the user may not write do not.
TEST(DialogFolder, TheProgramsFolderOnlyWhereItIsTheUsers) {
    QTemporaryDir unpacked;
    EXPECT_TRUE(IsUsersFolder(unpacked.path()));
    EXPECT_FALSE(IsUsersFolder(QStringLiteral("/usr/bin")));
    EXPECT_FALSE(IsUsersFolder(QStringLiteral("/usr/local/bin")));
    EXPECT_FALSE(IsUsersFolder(unpacked.filePath(QStringLiteral("gone"))));
    EXPECT_FALSE(IsUsersFolder(QString()));
    // A folder the user may not write (the superuser writes everywhere).
    if (geteuid() != 0) {
        // Drops the owner's write permission for the check; the call after it gives write
        // permission back.
        QFile::setPermissions(unpacked.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(IsUsersFolder(unpacked.path()));
        QFile::setPermissions(unpacked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(DialogFolder, RememberedThenProgramThenTheUsersFolderThenHome) {
    testing::TemporaryHome home;
    QTemporaryDir unpacked, earlier;
    const QString chosen = earlier.filePath(QStringLiteral("药品.xlsx"));
    const QString vanished = earlier.filePath(QStringLiteral("gone/药品.xlsx"));
    const QString installed = QStringLiteral("/usr/bin");

    struct Case {
        DialogStart start;
        QString program;
        QString remembered;
        QString documentsOrPictures; // made before the call when not empty
        QString expected;
    };
    const QString documents = home.path() + QStringLiteral("/Documents");
    const QString pictures = home.path() + QStringLiteral("/Pictures");
    // Traced through the cases: a remembered file whose folder exists gives that folder. If the
    // folder is gone, or nothing is remembered, a user-owned program folder is used for
    // ProgramFolder. An installed program instead gets Documents if it exists, otherwise home.
    // Pictures never uses the program folder and gives the Pictures folder if it exists, otherwise
    // home.
    const Case cases[] = {
        {DialogStart::ProgramFolder, unpacked.path(), chosen, {}, earlier.path()},
        {DialogStart::ProgramFolder, unpacked.path(), vanished, {}, unpacked.path()},
        {DialogStart::ProgramFolder, unpacked.path(), {}, {}, unpacked.path()},
        {DialogStart::ProgramFolder, installed, {}, {}, home.path()},
        {DialogStart::ProgramFolder, installed, vanished, {}, home.path()},
        {DialogStart::Pictures, unpacked.path(), {}, {}, home.path()},
        {DialogStart::ProgramFolder, installed, {}, QStringLiteral("Documents"), documents},
        {DialogStart::Pictures, installed, {}, QStringLiteral("Pictures"), pictures},
        {DialogStart::Pictures, unpacked.path(), chosen, {}, earlier.path()},
    };
    for (const Case& c : cases) {
        // Folders made earlier stay in the temporary home, so Pictures comes only after every case
        // that expects home.
        if (!c.documentsOrPictures.isEmpty())
            home.Make(c.documentsOrPictures);
        // The program folder is shared state, so it is set for each case and cleared after it.
        Program::SetFolder(c.program);
        EXPECT_EQ(OpenDialogFolder(c.start, c.remembered), c.expected)
            << c.program.toStdString() << " " << c.remembered.toStdString();
        Program::SetFolder(QString());
    }
}

} // namespace
} // namespace yz
