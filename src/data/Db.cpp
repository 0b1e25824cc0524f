// The one way every window reads and writes the three database files.
#include "data/Db.h"

#include "data/Schema.h"
#include "data/Shared.h"
#include "text/Numbers.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <cstdio>
#include <sqlite3.h>

namespace yz::data {
namespace {

QString ConnectionName(Db db) {
    switch (db) {
    case Db::Main:
        return QStringLiteral("yz-main");
    case Db::Stock:
        return QStringLiteral("yz-stock");
    case Db::Dictionary:
        return QStringLiteral("yz-dictionary");
    }
    return {};
}

void ValFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_double(ctx, 0.0);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_double(ctx, LeadingNumber(QString::fromUtf8(text ? text : "")));
}

void Report(const QString& what, const QString& error) {
    std::fprintf(stderr, "yanzhou: %s: %s\n", qPrintable(what), qPrintable(error));
}

// Adds the indexes that a file made by an earlier version lacks. An index that exists costs a schema
// look-up only; one that cannot be made (a table the file lacks, a read-only file) is left out.
void AddMissingIndexes(Db db, QSqlDatabase& con) {
    const QList<DatabaseDef>& files = DatabaseFiles();
    if (int(db) < 0 || int(db) >= files.size())
        return;
    QSqlQuery q(con);
    for (const QString& statement : IndexStatements(files[int(db)]))
        q.exec(statement);
}

enum class OpenState { Open, Missing, Failed };

// The file each open connection was opened on.
QString& OpenedPath(Db db) {
    static QString paths[3];
    return paths[int(db)];
}

// Opens (or reuses) the connection of one file. A missing file is never created.
OpenState Connection(Db db, QSqlDatabase& out, QString& error) {
    const QString path = DbPath(db);
    const QString name = ConnectionName(db);
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase existing = QSqlDatabase::database(name, false);
        if (existing.isOpen() && OpenedPath(db) == path && QFileInfo::exists(path)) {
            out = existing;
            return OpenState::Open;
        }
        existing.close();
        existing = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return OpenState::Missing;
    QSqlDatabase con = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    con.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    con.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!con.open()) {
        error = con.lastError().text();
        con = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return OpenState::Failed;
    }
    const QVariant handle = con.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        if (sqlite3* h = *static_cast<sqlite3* const*>(handle.constData()))
            sqlite3_create_function(h, "val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, ValFunction,
                                    nullptr, nullptr);
    }
    AddMissingIndexes(db, con);
    OpenedPath(db) = path;
    out = con;
    return OpenState::Open;
}

bool IsConstraint(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xff) == SQLITE_CONSTRAINT;
}

} // namespace

QString DbPath(Db db) {
    const SharedState& s = Shared();
    switch (db) {
    case Db::Main:
        return s.MainDatabasePath;
    case Db::Stock:
        return s.StockDatabasePath;
    case Db::Dictionary:
        return s.DictionaryDatabasePath;
    }
    return {};
}

QString Rows::text(qsizetype i, const QString& column) const {
    if (i < 0 || i >= rows.size())
        return {};
    const QVariant v = rows[i].value(column);
    return v.isNull() ? QString() : v.toString();
}

Rows Select(Db db, const QString& sql, const QVariantList& binds) {
    Rows result;
    QSqlDatabase con;
    QString error;
    switch (Connection(db, con, error)) {
    case OpenState::Missing:
        return result;
    case OpenState::Failed:
        result.ok = false;
        result.error = error;
        Report(sql, error);
        return result;
    case OpenState::Open:
        break;
    }
    QSqlQuery q(con);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        result.ok = false;
        result.error = q.lastError().text();
        Report(sql, result.error);
        return result;
    }
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec()) {
        result.ok = false;
        result.error = q.lastError().text();
        Report(sql, result.error);
        return result;
    }
    while (q.next())
        result.rows.append(q.record());
    return result;
}

WriteResult Exec(Db db, const QString& sql, const QVariantList& binds, int* rowsAffected) {
    if (rowsAffected)
        *rowsAffected = 0;
    QSqlDatabase con;
    QString error;
    switch (Connection(db, con, error)) {
    case OpenState::Missing:
        Report(sql, QStringLiteral("database file missing: ") + DbPath(db));
        return WriteResult::Failed;
    case OpenState::Failed:
        Report(sql, error);
        return WriteResult::Failed;
    case OpenState::Open:
        break;
    }
    QSqlQuery q(con);
    if (!q.prepare(sql)) {
        Report(sql, q.lastError().text());
        return WriteResult::Failed;
    }
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec()) {
        if (IsConstraint(q.lastError()))
            return WriteResult::Refused;
        Report(sql, q.lastError().text());
        return WriteResult::Failed;
    }
    if (rowsAffected)
        *rowsAffected = q.numRowsAffected();
    return WriteResult::Stored;
}

WriteResult Insert(Db db, const QString& table, const Values& values) {
    QStringList columns;
    QVariantList binds;
    for (const auto& [column, value] : values) {
        columns << column;
        binds << value;
    }
    return Exec(db, InsertSql(table, columns), binds);
}

WriteResult Update(Db db, const QString& table, const Values& values, const QString& where,
                   const QVariantList& whereBinds, int* rowsAffected) {
    QStringList sets;
    QVariantList binds;
    for (const auto& [column, value] : values) {
        sets << Bracket(column) + QStringLiteral(" = ?");
        binds << value;
    }
    binds << whereBinds;
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(Bracket(table), sets.join(u", "));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return Exec(db, sql, binds, rowsAffected);
}

Transaction::Transaction(Db db, Begin begin) : db_(db) {
    QSqlDatabase con;
    QString error;
    if (Connection(db, con, error) != OpenState::Open)
        return;
    if (begin == Begin::Deferred) {
        active_ = con.transaction();
        return;
    }
    QSqlQuery q(con);
    active_ = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!active_)
        Report(QStringLiteral("BEGIN IMMEDIATE"), q.lastError().text());
}

Transaction::~Transaction() {
    if (!active_)
        return;
    QSqlDatabase con;
    QString error;
    if (Connection(db_, con, error) == OpenState::Open)
        con.rollback();
}

bool Transaction::Commit() {
    if (!active_)
        return false;
    active_ = false;
    QSqlDatabase con;
    QString error;
    if (Connection(db_, con, error) != OpenState::Open)
        return false;
    if (!con.commit()) {
        Report(QStringLiteral("COMMIT"), con.lastError().text());
        con.rollback();
        return false;
    }
    return true;
}

void CloseAll() {
    for (Db db : {Db::Main, Db::Stock, Db::Dictionary}) {
        const QString name = ConnectionName(db);
        if (QSqlDatabase::contains(name)) {
            {
                QSqlDatabase con = QSqlDatabase::database(name, false);
                con.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
    }
}

} // namespace yz::data
