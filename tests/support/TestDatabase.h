// Builds a database file with the tables of one of the three files and no rows, for the tests.
#pragma once

#include "data/Schema.h"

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

} // namespace yz::testing
