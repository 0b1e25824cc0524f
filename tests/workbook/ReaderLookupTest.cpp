// Where the program looks for the workbook reader: in the folders it is given, in their order, and
// nowhere else (an installed program carries no path of the build that made it).
#include "workbook/WorkbookProcess.h"

#include "support/QStringPrint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz {
namespace {

enum class Holds { Nothing, Reader, FileThatCannotRun };

QString Folder(const QTemporaryDir& dir, Holds holds) {
    if (holds != Holds::Nothing) {
        QFile reader(dir.filePath(QStringLiteral("yanzhou-workbook-reader")));
        EXPECT_TRUE(reader.open(QIODevice::WriteOnly));
        reader.write("#!/bin/sh\n");
        reader.close();
        EXPECT_TRUE(reader.setPermissions(holds == Holds::Reader
                                              ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              : QFile::ReadOwner | QFile::WriteOwner));
    }
    return dir.path();
}

TEST(WorkbookReaderLookup, TakesTheFirstFolderThatHoldsTheReaderAndNoOther) {
    QTemporaryDir beside, installed, empty, unrunnable;
    const QString withReader = Folder(beside, Holds::Reader), inInstall = Folder(installed, Holds::Reader),
                  none = Folder(empty, Holds::Nothing), plain = Folder(unrunnable, Holds::FileThatCannotRun);
    const QString reader = QStringLiteral("/yanzhou-workbook-reader");
    EXPECT_EQ(FindWorkbookReader({withReader, inInstall}), withReader + reader);
    EXPECT_EQ(FindWorkbookReader({none, inInstall}), inInstall + reader);
    EXPECT_EQ(FindWorkbookReader({plain, inInstall}), inInstall + reader);
    // A program away from the reader, with no installed one, finds none: the import then says so.
    EXPECT_EQ(FindWorkbookReader({none}), QString());
    EXPECT_EQ(FindWorkbookReader({}), QString());
}

} // namespace
} // namespace yz
