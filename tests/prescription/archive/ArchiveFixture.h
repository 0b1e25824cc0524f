// A temporary data folder with an empty main database, and a sample prescription sheet.
#pragma once

#include <QDate>

#include "data/Db.h"
#include "data/Shared.h"
#include "prescription/archive/Archive.h"
#include "prescription/sheet/PrescriptionSheet.h"
#include "support/QStringPrint.h"
#include "support/SampleSheet.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz::testing {

// The day the archive tests save on.
inline const QDate kToday(2019, 8, 6);

// Puts the data files, a picture folder and the day count file in `folder`.
inline void PointArchiveFilesAt(const QString& folder) {
    PointDataFilesAt(Shared(), folder);
    Shared().PictureFolder = QDir(folder).filePath(QStringLiteral("picture"));
    Shared().KqtzIniPath = QDir(folder).filePath(QStringLiteral("Kqtz.ini"));
}

// Saving on kToday, the day count in the current Kqtz.ini.
inline SaveContext Context() {
    return {Shared().KqtzIniPath, kToday};
}

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        SetUpIn(dir_.path());
    }
    // The archive's files in `folder`, the main database empty; the shared values restored after.
    virtual void SetUpIn(const QString& folder) {
        data::CloseAll();
        saved_ = Shared();
        PointArchiveFilesAt(folder);
        CreateEmptyDatabase(QStringLiteral("数据库"), Shared().MainDatabasePath);
    }
    void TearDown() override {
        data::CloseAll();
        Shared() = saved_;
    }

    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    QTemporaryDir dir_;
    SharedState saved_;
};

inline QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}


} // namespace yz::testing
