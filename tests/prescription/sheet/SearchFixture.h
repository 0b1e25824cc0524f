// A temporary main database with the tables the search lists read, for the search, header and
// symptom rule tests.
#pragma once

#include "support/TestDatabase.h"

#include "data/Db.h"
#include "data/Schema.h"
#include "data/Shared.h"
#include "prescription/sheet/SearchRules.h"
#include "support/QStringPrint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz::testing {

class MainDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedPath = Shared().MainDatabasePath;
        data::CloseAll();
        ClearSearchCache();
        Shared().MainDatabasePath = QDir(dir.path()).filePath(QStringLiteral("数据库.dat"));
        yz::testing::CreateEmptyDatabase(QStringLiteral("数据库"), Shared().MainDatabasePath);
    }

    void TearDown() override {
        data::CloseAll();
        ClearSearchCache();
        Shared().MainDatabasePath = savedPath;
    }

    static void Put(const QString& table, const data::Values& values) { PutMainRow(table, values); }

    QTemporaryDir dir;
    QString savedPath;
};

} // namespace yz::testing
