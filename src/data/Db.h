// The one way every window reads and writes the three database files.
// Values always travel as bound parameters; table and column names stand in square brackets.
#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>

class QSqlQuery;

namespace yz::data {

enum class Db { Main, Stock, Dictionary };

// The file a connection reads (from Shared(): local or on the host share).
QString DbPath(Db db);

// The URI a connection opens `path` with: read-write, never creating a missing file. A path on another
// host ("//host/share/...", a UNC path on Windows) keeps its two leading slashes inside the URI's path,
// since SQLite refuses a URI authority other than "localhost".
QString DatabaseUri(const QString& path);

// A text as the files keep it and as every bound value is compared: U+0000 dropped, and a surrogate half
// without its partner, U+FFFE and U+FFFF each as U+FFFD. A check of a text before it is stored, or a
// comparison of a typed text with stored ones outside the engine, takes the text through here first.
QString StoredText(const QString& text);

// Rows of a selection. Any failure gives ok = false with the reason in the user's words: a file that is
// not there among them ("找不到数据库文件“数据库.dat”。", or on a client the host's share that cannot
// be reached), so that a file that has gone is never read as an empty one. Reading never creates it.
struct Rows {
    bool ok = true;
    QString error;
    QString reason; // a failure in the user's words (ReadFailureText)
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

// Rows of a selection as texts, one list per row in column order ("" for Null): the lighter read for
// long listings. Failures as for Select; a read that stops on an error returns ok = false and no rows.
struct TextRows {
    bool ok = true;
    QString error;
    QString reason; // a failure in the user's words (ReadFailureText)
    QList<QStringList> rows;
};
TextRows SelectTexts(Db db, const QString& sql, const QVariantList& binds = {});

// Runs a statement that changes rows (DELETE, UPDATE ...). Returns Stored on success.
WriteResult Exec(Db db, const QString& sql, const QVariantList& binds = {}, int* rowsAffected = nullptr);

// INSERT INTO [table] ([c1], ...) VALUES (?, ...). A missing file fails.
WriteResult Insert(Db db, const QString& table, const Values& values);

// The same INSERT for many rows, prepared once: each row holds the values of `columns` in order. A row
// that the rules refuse is skipped; `stored` counts the rows written. Failed at the first other failure
// (run it inside a Transaction to keep none of them then). With `refusedAt` given, the first row the rules
// refuse ends the run instead: Refused, with that row's index in `refusedAt`.
WriteResult InsertRows(Db db, const QString& table, const QStringList& columns,
                       const QList<QVariantList>& rows, int* stored = nullptr, qsizetype* refusedAt = nullptr);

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

// One selection prepared once on a file's connection and run many times with new bound values, for
// loops that look up one row per item. Keep it only as long as the loop: closing the connections
// (CloseAll, another file path) leaves it unusable.
class PreparedSelect {
public:
    PreparedSelect(Db db, const QString& sql);
    ~PreparedSelect();
    PreparedSelect(const PreparedSelect&) = delete;
    PreparedSelect& operator=(const PreparedSelect&) = delete;

    // False once preparing (a missing file among the reasons) or a run has failed; error() says why.
    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    // The rows for these values. A failed run gives ok = false, and error() keeps the first failure.
    Rows Run(const QVariantList& binds);

private:
    Db db_;
    bool busy_ = false; // preparing failed on a lock
    QString sql_;
    QString error_;
    std::unique_ptr<QSqlQuery> query_;
};

// Closes every open connection (the paths changed, or a test removes the files).
void CloseAll();

// How long a statement waits for another connection's lock before it fails, in milliseconds (5 s unless
// set); setting it is for connections opened afterwards.
void SetBusyTimeout(int milliseconds);
int CurrentBusyTimeout();

// Writes the engine's own words (English) about `what` to the error output, for whoever looks into a
// failure; the user is told in Chinese by the caller.
void Report(const QString& what, const QString& error);

// Why a read of the file failed, in the user's words and naming the file: another program or
// workstation holds it locked, the host's share cannot be reached, the file is not there
// ("找不到数据库文件“库存管理.dat”。"), or else the file may be damaged (the engine's own text is English and
// goes to stderr only).
QString ReadFailureText(Db db, bool busy);

// Whether another connection holds the file locked against writing right now (a look of its own that
// does not wait), to name the file that keeps a write from starting.
bool IsLocked(Db db);

// Why a write of the file could not be done, in the user's words for the caller's own sentence (no
// full stop), "" when no cause is known: the disk is full (DiskFullText, when the engine said so of the
// last statement), another connection holds the file locked (LockedFileText: the engine said the last
// statement found it busy, or a look at the file finds it locked now), the host's share cannot be
// reached ("无法连接主机的共享文件夹 …，数据库文件“数据库.dat”无法写入"), or the file is not there
// ("找不到数据库文件“数据库.dat”"). Inside a transaction of
// ours only the engine's word tells of a lock, since a look would find the transaction's own.
QString WriteFailureCause(Db db);

// WriteFailureCause, or `otherwise` (the caller's own words) when no cause is known.
QString WriteFailureText(Db db, const QString& otherwise);

// WriteFailureText with "数据库无法写入" for an unknown cause.
QString WriteFailureText(Db db);

// The words for a file that another connection holds locked: "数据库文件“数据库.dat”正被其他程序或工作站占用".
QString LockedFileText(Db db);

// The words for a file that cannot be written for want of disk space:
// "磁盘空间不足，数据库文件“数据库.dat”无法写入".
QString DiskFullText(Db db);

// Collects why a read failed while it lives, for callers whose results cannot carry it (the pick
// lists): every read that fails in its lifetime on this thread notes its ReadFailureText in the
// innermost watch; failure() gives the first one ("" when every read went well).
class ReadWatch {
public:
    ReadWatch();
    ~ReadWatch();
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;
    const QString& failure() const { return failure_; }
    void Note(const QString& reason);

private:
    ReadWatch* outer_;
    QString failure_;
};

} // namespace yz::data
