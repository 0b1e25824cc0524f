// A second connection that holds a database file locked while it lives, as another workstation or
// program does, and a short wait for locks in the data layer meanwhile.
#pragma once

#include "data/Db.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <gtest/gtest.h>

namespace yz::testing {

class LockHolder {
public:
    // Reserved: others may still read but not write (BEGIN IMMEDIATE). Exclusive: nobody else reads
    // either (BEGIN EXCLUSIVE).
    enum class Kind { Reserved, Exclusive };
    // Reopened: the data layer's connections are closed, to reopen with the short wait. Kept: they stay
    // as they are (with what is attached to them), waiting as long as they were opened to.
    enum class Connections { Reopened, Kept };

    LockHolder(const QString& path, Kind kind, int waitMilliseconds = 200,
               Connections connections = Connections::Reopened)
        : name_(QStringLiteral("test-lock-holder-") + QString::number(quintptr(this))) {
        data::SetBusyTimeout(waitMilliseconds);
        if (connections == Connections::Reopened)
            data::CloseAll();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(kind == Kind::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE")
                                                   : QStringLiteral("BEGIN IMMEDIATE")))
            << q.lastError().text().toStdString();
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    void Release() {
        if (name_.isEmpty())
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
        name_.clear();
        data::SetBusyTimeout(5000);
    }

private:
    QString name_;
};

} // namespace yz::testing
