// A temporary data folder with an empty main database, and a sample prescription sheet.
#pragma once

#include <QDate>

#include "data/Db.h"
#include "data/Shared.h"
#include "prescription/archive/Archive.h"
#include "prescription/sheet/PrescriptionSheet.h"
#include "support/QStringPrint.h"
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

// 张三, 男, 35, visit 2019-08-06, two priced herbs, a herbal sheet.
inline PrescriptionSheet SampleSheet(const QString& number = QStringLiteral("20190806093000ws")) {
    PrescriptionSheet s;
    s.header = {S("张三"),       S("男"),          S("35"),     S("中医科"),        S("光明路12号 5号楼"),
                S("2019-08-06"), S("感冒 咳嗽"),   S("李医师"), S("王药师"),        S("6.65"),
                S("赵复核"),     S("13800000000"), S("B-17"),   S("青霉素"),        S("自费"),
                S("8"),          S("14.65"),       S("YB123"),  S("2019年08月06日")};
    s.body = S("当归 70g    黄芪 105g");
    s.usageNote = S("饭后服\r\n忌辛辣");
    s.symptoms = S("咳嗽三天");
    s.usage = S("水煎服，日一剂");
    s.doseCount = S("7");
    s.herbalLayout = true;
    s.kind = S("中医");
    s.number = number;
    s.rows[0] = {S("当归"), S("70"),   S("g"),  S("0.050"), S("3.500"),
                 S("120"),  S("中药"), S("A1"), S("0.040")};
    // An amount that is not quantity × price comes back as stored.
    s.rows[1] = {S("黄芪"), S("105"), S("g"), S("0.030"), S("3.999"), S(""), S("中药"), S("B2"), S("0.020")};
    s.gridTotal = S("14.65");
    s.record = S("咳嗽$三天$$$$$$感冒$$");
    return s;
}

} // namespace yz::testing
