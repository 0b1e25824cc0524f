#include "data/WholeFile.h"

#include "data/DiskSpace.h"
#include "support/QStringPrint.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace data = yz::data;

namespace {

QByteArray ContentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

// A new file and a replaced one get exactly the bytes, nothing is left beside them, a replaced file keeps
// its permissions and a link is written through to its target.
TEST(WholeFile, WritesWholeAndReplacesLeavingNothingBeside) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Kqtz.ini");
    QString error;
    ASSERT_TRUE(data::WriteFileWhole(path, "3\r\n", &error)) << error.toStdString();
    EXPECT_EQ(ContentOf(path), "3\r\n");

    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(data::WriteFileWhole(path, "12\r\n", &error)) << error.toStdString();
    EXPECT_EQ(ContentOf(path), "12\r\n");
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner); // owner, group, other
    EXPECT_TRUE(error.isEmpty());

    ASSERT_TRUE(QFile::link(path, dir.filePath("link.ini")));
    ASSERT_TRUE(data::WriteFileWhole(dir.filePath("link.ini"), "7\r\n", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath("link.ini")).isSymLink());
    EXPECT_EQ(ContentOf(path), "7\r\n");

    ASSERT_TRUE(data::WriteFileWhole(dir.filePath("empty"), QByteArray(), &error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(dir.filePath("empty")).size(), 0);
    EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"Kqtz.ini", "empty", "link.ini"}));
}

// A write that cannot be made fails with the system's words and leaves the folder as it was: no temporary
// file, the old content in place.
TEST(WholeFile, FailedWriteLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    {
        QFile plain(dir.filePath("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("keep");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("logo.jpg")); // a folder where the file should go: refused at the end
    const QStringList before = EntriesOf(dir.path());
    for (const char* target : {"missing/Kqtz.ini", "plain/Kqtz.ini", "logo.jpg"}) {
        QString error;
        EXPECT_FALSE(data::WriteFileWhole(dir.filePath(target), "1\r\n", &error)) << target;
        EXPECT_FALSE(error.isEmpty()) << target;
        EXPECT_EQ(EntriesOf(dir.path()), before) << target;
        EXPECT_TRUE(EntriesOf(dir.filePath("logo.jpg")).isEmpty()) << target;
    }
    EXPECT_EQ(ContentOf(dir.filePath("plain")), "keep");
}

// A file larger than the room left on the disk: the write fails part of the way with the system's words for
// a full disk (not an unknown error once the temporary file is gone), and the old file stays.
TEST(WholeFile, AWriteLargerThanTheRoomLeftSaysTheDiskIsFull) {
    yz::testing::SmallDisk disk;
    if (!disk.available())
        GTEST_SKIP() << "no disk of the test's own: " << disk.why().toStdString();
    const QString path = disk.File("logo.jpg");
    ASSERT_TRUE(data::WriteFileWhole(path, "old"));
    disk.Fill(40);
    QString error;
    EXPECT_FALSE(data::WriteFileWhole(path, QByteArray(50000, 'x'), &error));
    EXPECT_TRUE(data::DiskFull(path, error)) << error.toStdString();
    EXPECT_EQ(ContentOf(path), "old");
    EXPECT_EQ(QDir(disk.path()).entryList({"*logo*"}, QDir::Files | QDir::Hidden), QStringList{"logo.jpg"});
}

// The names QTemporaryFile makes of the pattern (as the seed writes do) are the program's own temporary
// names, so that the start-up recognises what a killed seed write left.
TEST(WholeFile, TemporaryNamesOfThePatternAreRecognised) {
    QTemporaryDir dir;
    for (const QString& file : {QStringLiteral("数据库.dat"), QStringLiteral("logo.jpg")}) {
        QTemporaryFile temp(dir.filePath(data::TemporaryNamePattern(file)));
        ASSERT_TRUE(temp.open());
        const QString name = QFileInfo(temp.fileName()).fileName();
        EXPECT_TRUE(data::IsTemporaryNameOf(name, file)) << name.toStdString();
        EXPECT_FALSE(data::IsTemporaryNameOf(name, file.toUpper())) << name.toStdString();
    }
}
