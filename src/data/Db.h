// The one way every window reads and writes the three database files.
// Values always travel as bound parameters; table and column names stand in square brackets.
#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <utility>

namespace yz::data {

enum class Db { Main, Stock, Dictionary };

// The file a connection reads (from Shared(): local or on the host share).
QString DbPath(Db db);

// Rows of a selection. A missing file reads as no rows with ok = true; any other failure gives ok = false.
struct Rows {
    bool ok = true;
    QString error;
    QList<QSqlRecord> rows;

    qsizetype size() const { return rows.size(); }
    bool isEmpty() const { return rows.isEmpty(); }
    const QSqlRecord& operator[](qsizetype i) const { return rows[i]; }
    // Text of a column ("" for Null) in row i.
    QString text(qsizetype i, const QString& column) const;
};

// Stored: the row was written. Refused: a column rule or unique index turned it away (the callers stay
// silent). Failed: anything else (missing file, disk, lock, bad statement); it is printed to stderr as well.
enum class WriteResult { Stored, Refused, Failed };

using Values = QList<std::pair<QString, QVariant>>;

Rows Select(Db db, const QString& sql, const QVariantList& binds = {});

// Runs a statement that changes rows (DELETE, UPDATE ...). Returns Stored on success.
WriteResult Exec(Db db, const QString& sql, const QVariantList& binds = {}, int* rowsAffected = nullptr);

// INSERT INTO [table] ([c1], ...) VALUES (?, ...). A missing file fails.
WriteResult Insert(Db db, const QString& table, const Values& values);

// UPDATE [table] SET [c1] = ?, ... WHERE <where> with the where part's own bound values.
WriteResult Update(Db db, const QString& table, const Values& values, const QString& where,
                   const QVariantList& whereBinds = {}, int* rowsAffected = nullptr);

// One transaction on one file for a write that touches several rows. Rolled back unless committed.
// Immediate takes the write lock at the start (BEGIN IMMEDIATE), so that what the transaction reads
// cannot change under it before it writes (every read-modify-write, such as stock, needs it).
class Transaction {
public:
    enum class Begin { Deferred, Immediate };
    explicit Transaction(Db db, Begin begin = Begin::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool active() const { return active_; }
    bool Commit();

private:
    Db db_;
    bool active_ = false;
};

// Closes every open connection (the paths changed, or a test removes the files).
void CloseAll();

} // namespace yz::data
