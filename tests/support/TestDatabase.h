// Builds a database file with the tables of one of the three files and no rows, for the tests.
#pragma once

#include "data/Db.h"
#include "data/Schema.h"
#include "data/Shared.h"

#include <QDir>
#include <QTemporaryDir>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace yz::testing {

// Writes `path` with the tables of the file named by `stem` ("数据库", "库存管理" or "综合设置").
inline void CreateEmptyDatabase(const QString& stem, const QString& path) {
    const data::DatabaseDef* def = data::FindDatabase(stem);
    ASSERT_NE(def, nullptr);
    const QString connection = QStringLiteral("test-empty-database");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& statement : data::SchemaStatements(*def))
            ASSERT_TRUE(q.exec(statement)) << statement.toStdString() << q.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Runs statements on a file through a connection of its own (a trigger the test plants, a table as an
// earlier version wrote it, another workstation's writes).
inline void RunOn(const QString& path, const QStringList& statements) {
    const QString name = QStringLiteral("test-plant");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& s : statements)
            ASSERT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Puts the data folder, the picture folder and the three database files of the shared values in `folder`.
inline void PointDataFilesAt(SharedState& s, const QString& folder) {
    const QDir dir(folder);
    s.DataFolder = folder;
    s.PictureFolder = folder;
    s.MainDatabasePath = dir.filePath(QStringLiteral("数据库.dat"));
    s.StockDatabasePath = dir.filePath(QStringLiteral("库存管理.dat"));
    s.DictionaryDatabasePath = dir.filePath(QStringLiteral("综合设置.dat"));
}

// Adds one row to a table of the main database; the row must be stored.
inline void PutMainRow(const QString& table, const data::Values& values) {
    ASSERT_EQ(data::Insert(data::Db::Main, table, values), data::WriteResult::Stored);
}

// One [患者信息] row.
inline void AddPatient(const char* key, const char* name, const char* sex, const char* year, const char* card,
                       const char* phone, const char* address, const char* fee, const char* allergy) {
    PutMainRow(QStringLiteral("患者信息"), {{QStringLiteral("序号"), QString::fromUtf8(key)},
                                            {QStringLiteral("姓名"), QString::fromUtf8(name)},
                                            {QStringLiteral("性别"), QString::fromUtf8(sex)},
                                            {QStringLiteral("年龄"), QString::fromUtf8(year)},
                                            {QStringLiteral("医疗证号"), QString::fromUtf8(card)},
                                            {QStringLiteral("电话"), QString::fromUtf8(phone)},
                                            {QStringLiteral("住址"), QString::fromUtf8(address)},
                                            {QStringLiteral("费别"), QString::fromUtf8(fee)},
                                            {QStringLiteral("过敏史"), QString::fromUtf8(allergy)}});
}

// The settings row every installation has, all its columns empty, in the main database at `path`.
inline void PutEmptySettingsRow(const QString& path) {
    RunOn(path, {QStringLiteral("INSERT INTO [设置] DEFAULT VALUES")});
}

// The settings row of the main database replaced by one of `values`.
inline void PutSettingsRow(const data::Values& values) {
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [设置]")), data::WriteResult::Stored);
    PutMainRow(QStringLiteral("设置"), values);
}

// An empty 数据库.dat (its tables, no rows) in a temporary folder as the main database; the data
// files' paths are restored afterwards.
class EmptyMainDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        saved = Shared();
        PointDataFilesAt(Shared(), dir.path());
        CreateEmptyDatabase(QStringLiteral("数据库"), Shared().MainDatabasePath);
        data::CloseAll();
    }
    void TearDown() override {
        data::CloseAll();
        Shared() = saved;
    }

    QTemporaryDir dir;
    SharedState saved;
};

} // namespace yz::testing
