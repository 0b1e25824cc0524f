// A temporary main database with the tables the search lists read, for the search, header and
// symptom rule tests.
#pragma once

#include "data/Db.h"
#include "data/Schema.h"
#include "data/Shared.h"
#include "prescription/SearchRules.h"
#include "text/QStringPrint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz::testing {

// Points the shared main database path at an empty file in a temporary folder and runs the schema
// statements of the database definition found under that name, so each test starts on empty
// tables; TearDown puts the saved path back.
class MainDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedPath = Shared().MainDatabasePath;
        // Closing and clearing first keeps anything opened or cached under the previous path out
        // of this test.
        data::CloseAll();
        ClearSearchCache();
        Shared().MainDatabasePath = QDir(dir.path()).filePath(QStringLiteral("数据库.dat"));
        // An empty file is created before any schema statement runs against it.
        QFile file(Shared().MainDatabasePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const data::DatabaseDef* db = data::FindDatabase(QStringLiteral("数据库"));
        ASSERT_NE(db, nullptr);
        // An ASSERT inside the loop ends SetUp at the first statement not reported as Stored.
        for (const QString& statement : data::SchemaStatements(*db))
            ASSERT_EQ(data::Exec(data::Db::Main, statement), data::WriteResult::Stored)
                << statement.toStdString();
    }

    void TearDown() override {
        data::CloseAll();
        ClearSearchCache();
        Shared().MainDatabasePath = savedPath;
    }

    // A failed ASSERT here returns only from Put, so a test that calls it goes on after a failed
    // insert.
    static void Put(const QString& table, const data::Values& values) {
        ASSERT_EQ(data::Insert(data::Db::Main, table, values), data::WriteResult::Stored);
    }

    QTemporaryDir dir;
    QString savedPath;
};

} // namespace yz::testing
