// A temporary data folder with an empty main database for the window tests of the shell.
#pragma once

#include "app/Form1.h"
#include "app/Seams.h"
#include "app/Shutdown.h"
#include "app/WindowRegistry.h"
#include "data/Db.h"
#include "data/Schema.h"
#include "data/Shared.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz::testing {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SharedState& s = Shared();
        saved = s;
        s.DataFolder = dir.path();
        s.PictureFolder = dir.path();
        s.MainDatabasePath = QDir(dir.path()).filePath(QStringLiteral("数据库.dat"));
        s.StockDatabasePath = QDir(dir.path()).filePath(QStringLiteral("库存管理.dat"));
        s.DictionaryDatabasePath = QDir(dir.path()).filePath(QStringLiteral("综合设置.dat"));
        CreateEmptyDatabase(QStringLiteral("数据库"), s.MainDatabasePath);
        data::CloseAll();
        SetSeamsTestMode(true);
        EndProcessCalls().clear();
    }

    void TearDown() override {
        delete Form1::Instance();
        WindowRegistry::UnloadAll();
        data::CloseAll();
        Shared() = saved;
    }

    // Writes a database file with the tables of one of the three files and no rows.
    static void CreateEmptyDatabase(const QString& stem, const QString& path) {
        const data::DatabaseDef* def = data::FindDatabase(stem);
        ASSERT_NE(def, nullptr);
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shell-fixture"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString& statement : data::SchemaStatements(*def))
                ASSERT_TRUE(q.exec(statement))
                    << statement.toStdString() << q.lastError().text().toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("shell-fixture"));
    }

    QTemporaryDir dir;
    SharedState saved;
};

} // namespace yz::testing
