// The one way every window reads and writes the three database files.
#include "data/Db.h"

#include "data/Schema.h"
#include "data/Shared.h"
#include "text/Numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/uscript.h>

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

// The noncharacters U+FFFE and U+FFFF, which the engine reads back as U+FFFD.
bool IsNoncharacter(char16_t c) {
    return c == 0xFFFE || c == 0xFFFF;
}

// True when the text holds a U+0000, a surrogate half without its partner, U+FFFE or U+FFFF.
bool NeedsMending(const QString& s) {
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c == 0 || QChar::isLowSurrogate(c) || IsNoncharacter(c))
            return true;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= n || !QChar::isLowSurrogate(s[i + 1].unicode()))
                return true;
            ++i;
        }
    }
    return false;
}

// Bound text as the engine can keep it: a surrogate half without its partner becomes U+FFFD (the
// engine's UTF-16 conversion would join it with the next character), so do U+FFFE and U+FFFF (the engine
// stores them but reads them back as U+FFFD, so a text holding one would never find itself again), and
// U+0000 is dropped (the engine's LIKE and NOCASE stop at it, so "张\0三" would match and overwrite
// "张\0四").
QString ValidText(const QString& s) {
    if (!NeedsMending(s))
        return s;
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c.unicode() == 0)
            continue;
        if (c.isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) {
            out += c;
            out += s[++i];
        } else if (c.isSurrogate() || IsNoncharacter(c.unicode())) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    return out;
}

// Every bound value passes here. Texts are made valid (ValidText, which leaves no U+FFFE); and SQLite
// reads a U+FEFF at the front of bound UTF-16 text as a byte-order mark and drops it. A second mark put
// in front is the one it takes, so the valid text is stored and compared exactly as it stands.
QVariant Bindable(const QVariant& v) {
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString s = ValidText(v.toString());
    if (s.isEmpty() || s.front() != QChar(0xFEFF))
        return s;
    return QString(QChar(0xFEFF)) + s;
}

// ICU's collator for Chinese: pinyin order, with letters before Chinese characters (ICU's Chinese
// order alone puts every Chinese name in front of any Latin one) and without regard to case, as the
// engine compares text elsewhere. One per thread, since a collator must not be used by two at once.
class PinyinCollator {
public:
    PinyinCollator() {
        UErrorCode status = U_ZERO_ERROR;
        collator = ucol_open("zh", &status);
        if (U_FAILURE(status) || !collator) {
            Report(QStringLiteral("pinyin order"), QString::fromLatin1(u_errorName(status)));
            return;
        }
        ucol_setStrength(collator, UCOL_SECONDARY);
        const int32_t codes[] = {USCRIPT_LATIN, USCRIPT_HAN};
        ucol_setReorderCodes(collator, codes, 2, &status);
    }
    ~PinyinCollator() {
        if (collator)
            ucol_close(collator);
    }
    PinyinCollator(const PinyinCollator&) = delete;
    PinyinCollator& operator=(const PinyinCollator&) = delete;

    // -1, 0 or 1; byte order when ICU has no collator for Chinese.
    int Compare(const char* a, int lengthA, const char* b, int lengthB) const {
        if (collator) {
            UErrorCode status = U_ZERO_ERROR;
            const UCollationResult r = ucol_strcollUTF8(collator, a, lengthA, b, lengthB, &status);
            if (U_SUCCESS(status))
                return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
        }
        const int order = std::memcmp(a, b, std::size_t(std::min(lengthA, lengthB)));
        if (order != 0)
            return order < 0 ? -1 : 1;
        return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
    }

private:
    UCollator* collator = nullptr;
};

// Collation "zh": Chinese texts in pinyin order (阿胶, 艾叶, 白芍, 柴胡, 当归; 槟榔, 茯苓, 甘草, 枸杞子,
// 琥珀, 薏苡仁), ASCII before Chinese, letters without regard to case. A malformed byte compares as
// U+FFFD.
int ChineseOrder(void*, int lengthA, const void* a, int lengthB, const void* b) {
    if (lengthA == lengthB && std::memcmp(a, b, std::size_t(lengthA)) == 0)
        return 0;
    thread_local const PinyinCollator collator;
    return collator.Compare(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

int& BusyTimeout() {
    static int milliseconds = 5000;
    return milliseconds;
}

bool IsBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

bool IsBusy(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && IsBusy(code);
}

// The engine's handle of a connection, or null.
sqlite3* Handle(const QSqlDriver* driver) {
    if (!driver)
        return nullptr;
    const QVariant handle = driver->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.constData());
    return nullptr;
}

// Why the last statement this thread ran through here failed, as far as the engine tells: every
// statement starts by clearing it, and a write that fails notes it. The engine says SQLITE_FULL for a
// write that found the disk full; an I/O error, or a journal that could not be made, says so through
// the system's ENOSPC. SQLITE_BUSY or SQLITE_LOCKED: another connection held the file.
thread_local bool lastFoundDiskFull = false;
thread_local bool lastFoundBusy = false;

void ClearLastFailure() {
    lastFoundDiskFull = false;
    lastFoundBusy = false;
}

// Notes why a write that failed with `e` failed: for want of disk space, or on another's lock.
void NoteFailedWrite(const QSqlError& e, const QSqlDriver* driver) {
    sqlite3* handle = Handle(driver);
    bool ok = false;
    int code = e.nativeErrorCode().toInt(&ok);
    // Qt leaves the engine's code out of some errors (a failed commit); the connection still holds it.
    if (!ok)
        code = handle ? sqlite3_extended_errcode(handle) : SQLITE_ERROR;
    const int primary = code & 0xff;
    lastFoundDiskFull = primary == SQLITE_FULL || ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) &&
                                                   handle && sqlite3_system_errno(handle) == ENOSPC);
    lastFoundBusy = IsBusy(code);
}

// The files whose indexes are complete (or cannot be made), by path: each is looked at once until the
// connections are closed.
QSet<QString>& IndexedFiles() {
    static QSet<QString> files;
    return files;
}

// Adds the indexes that a file made by an earlier version lacks, once per file. It never waits for a
// lock: while another connection holds the file, it stops at the first busy and tries again when a
// connection to the file is next opened. An index that cannot be made for another reason (a table
// the file lacks, a read-only file) is left out.
void AddMissingIndexes(Db db, const QString& path, sqlite3* handle, QSqlDatabase& con) {
    const QList<DatabaseDef>& files = DatabaseFiles();
    if (int(db) < 0 || int(db) >= files.size() || !handle || IndexedFiles().contains(path))
        return;
    sqlite3_busy_timeout(handle, 0);
    bool busy = false;
    {
        QSqlQuery q(con);
        for (const QString& statement : IndexStatements(files[int(db)])) {
            if (!q.exec(statement) && IsBusy(q.lastError())) {
                busy = true;
                break;
            }
        }
    }
    sqlite3_busy_timeout(handle, BusyTimeout());
    if (!busy)
        IndexedFiles().insert(path);
}

thread_local ReadWatch* innermostWatch = nullptr;

// A failed read: its words for the user, noted in the innermost watch.
QString NoteFailure(Db db, bool busy) {
    const QString reason = ReadFailureText(db, busy);
    if (innermostWatch)
        innermostWatch->Note(reason);
    return reason;
}

// A client workstation whose file on the host's share is not there: the share cannot be reached.
bool ShareOutOfReach(Db db) {
    const SharedState& s = Shared();
    const QString path = DbPath(db);
    return s.ClientMode && db != Db::Dictionary && !s.HostShare.isEmpty() && path.startsWith(s.HostShare) &&
           !QFileInfo(path).isFile();
}

QString FileName(Db db) {
    return QFileInfo(DbPath(db)).fileName();
}

// The words for a file on the host's share that cannot be reached, naming the share and the file; the
// caller says what could not be done with it ("无法读取").
QString ShareOutOfReachText(Db db) {
    return QStringLiteral("无法连接主机的共享文件夹 %1，数据库文件“%2”")
        .arg(QDir::toNativeSeparators(Shared().HostShare), FileName(db));
}

// A file that is not there (moved away, deleted, its folder gone): nothing is read from it or written
// to it, and it is never created.
bool IsMissing(Db db) {
    const QString path = DbPath(db);
    return path.isEmpty() || !QFileInfo(path).isFile();
}

// "找不到数据库文件“数据库.dat”", for the caller's sentence.
QString MissingFileClause(Db db) {
    return QStringLiteral("找不到数据库文件“%1”").arg(FileName(db));
}

// The file each open connection was opened on.
QString& OpenedPath(Db db) {
    static QString paths[3];
    return paths[int(db)];
}

// How long each open connection waits for a lock (the wait set when it was opened).
int& OpenedBusyTimeout(Db db) {
    static int milliseconds[3];
    return milliseconds[int(db)];
}

// The engine gives up waiting for a lock for good once it has waited in vain, until a statement resets
// it; a statement refused before it starts (a BEGIN IMMEDIATE, a prepare that reads the schema) leaves
// it given up, and the next statement on the connection would fail at once. Each statement starts with
// the connection's full wait again.
void RearmBusyWait(Db db, const QSqlDriver* driver) {
    if (sqlite3* h = Handle(driver))
        sqlite3_busy_timeout(h, OpenedBusyTimeout(db));
}

// Whether a connection of this program's has a transaction open (on any of the files).
bool InOwnTransaction() {
    for (Db db : {Db::Main, Db::Stock, Db::Dictionary}) {
        const QString name = ConnectionName(db);
        if (!QSqlDatabase::contains(name))
            continue;
        const QSqlDatabase con = QSqlDatabase::database(name, false);
        if (sqlite3* h = con.isOpen() ? Handle(con.driver()) : nullptr; h && !sqlite3_get_autocommit(h))
            return true;
    }
    return false;
}

// Opens (or reuses) the connection of one file; false when it cannot, with `error` saying why (in the
// engine's words). A missing file is never created.
bool Connection(Db db, QSqlDatabase& out, QString& error) {
    const QString path = DbPath(db);
    const QString name = ConnectionName(db);
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase existing = QSqlDatabase::database(name, false);
        if (existing.isOpen() && OpenedPath(db) == path && QFileInfo::exists(path)) {
            RearmBusyWait(db, existing.driver());
            out = existing;
            return true;
        }
        existing.close();
        existing = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    if (IsMissing(db)) {
        error = QStringLiteral("database file missing: ") + path;
        return false;
    }
    QSqlDatabase con = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    con.setDatabaseName(DatabaseUri(path));
    con.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeout()));
    if (!con.open()) {
        error = con.lastError().text();
        con = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return false;
    }
    sqlite3* h = Handle(con.driver());
    if (h) {
        sqlite3_create_function(h, "val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, ValFunction, nullptr,
                                nullptr);
        sqlite3_create_collation(h, "zh", SQLITE_UTF8, nullptr, ChineseOrder);
    }
    AddMissingIndexes(db, path, h, con);
    OpenedPath(db) = path;
    OpenedBusyTimeout(db) = BusyTimeout();
    out = con;
    return true;
}

bool IsConstraint(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xff) == SQLITE_CONSTRAINT;
}

// Opens the file's connection and prepares the statement on it. False when the connection (a missing
// file among the reasons) or the statement failed: `error` says why and it is reported to stderr.
bool PrepareOn(Db db, const QString& sql, std::unique_ptr<QSqlQuery>& q, QString& error, bool forwardOnly,
               bool* busy = nullptr) {
    QSqlDatabase con;
    ClearLastFailure();
    if (!Connection(db, con, error)) {
        Report(sql, error);
        return false;
    }
    q = std::make_unique<QSqlQuery>(con);
    q->setForwardOnly(forwardOnly);
    if (!q->prepare(sql)) {
        error = q->lastError().text();
        // Preparing reads the file's schema, which a lock can hold up too.
        lastFoundBusy = IsBusy(q->lastError());
        if (busy)
            *busy = lastFoundBusy;
        Report(sql, error);
        q.reset();
        return false;
    }
    return true;
}

// The statement prepared for a write.
bool PrepareWrite(Db db, const QString& sql, std::unique_ptr<QSqlQuery>& prepared) {
    QString error;
    return PrepareOn(db, sql, prepared, error, false);
}

} // namespace

QString StoredText(const QString& text) {
    return ValidText(text);
}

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

QString DatabaseUri(const QString& path) {
    QString p = QDir::fromNativeSeparators(path);
    // "C:/..." becomes "/C:/...", "//host/..." stays as it is: the URI's authority stays empty.
    if (!p.startsWith(u'/'))
        p.prepend(u'/');
    QString uri = QStringLiteral("file://");
    static const char hex[] = "0123456789ABCDEF";
    for (const char ch : p.toUtf8()) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::strchr("-._~/:", c)) {
            uri += QChar(c);
        } else {
            uri += u'%';
            uri += QChar(hex[c >> 4]);
            uri += QChar(hex[c & 15]);
        }
    }
    return uri + QStringLiteral("?mode=rw");
}

QString Rows::text(qsizetype i, const QString& column) const {
    if (i < 0 || i >= rows.size())
        return {};
    const QVariant v = rows[i].value(column);
    return v.isNull() ? QString() : v.toString();
}

Rows Select(Db db, const QString& sql, const QVariantList& binds) {
    Rows result;
    std::unique_ptr<QSqlQuery> prepared;
    bool busy = false;
    if (!PrepareOn(db, sql, prepared, result.error, true, &busy)) {
        result.ok = false;
        result.reason = NoteFailure(db, busy);
        return result;
    }
    QSqlQuery& q = *prepared;
    for (const QVariant& v : binds)
        q.addBindValue(Bindable(v));
    bool ran = q.exec();
    if (ran) {
        while (q.next())
            result.rows.append(q.record());
        // next() also ends at a failure (a damaged page, a lost share): then the rows are not the whole.
        ran = !q.lastError().isValid();
    }
    if (!ran) {
        result.ok = false;
        result.error = q.lastError().text();
        result.rows.clear();
        result.reason = NoteFailure(db, IsBusy(q.lastError()));
        Report(sql, result.error);
    }
    return result;
}

TextRows SelectTexts(Db db, const QString& sql, const QVariantList& binds) {
    TextRows result;
    QSqlDatabase con;
    QString error;
    ClearLastFailure();
    if (!Connection(db, con, error)) {
        result.ok = false;
        result.error = error;
        result.reason = NoteFailure(db, false);
        Report(sql, error);
        return result;
    }
    // Straight through the engine: texts come as UTF-8 without a detour through variants, and a
    // value equal to the one above it in the same column shares that row's string.
    sqlite3* h = Handle(con.driver());
    if (!h) {
        result.ok = false;
        result.error = QStringLiteral("no database handle");
        result.reason = NoteFailure(db, false);
        Report(sql, result.error);
        return result;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    for (int i = 0; rc == SQLITE_OK && i < binds.size(); ++i) {
        const QVariant& v = binds[i];
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            break;
        default: {
            const QByteArray text = ValidText(v.toString()).toUtf8();
            rc = sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc == SQLITE_OK) {
        const int columns = sqlite3_column_count(stmt);
        QList<QByteArray> lastBytes(columns);
        QStringList last(columns);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                const int bytes = sqlite3_column_bytes(stmt, i);
                if (!text || bytes == 0) {
                    row << QString();
                    continue;
                }
                const QByteArrayView view(text, bytes);
                if (lastBytes[i] != view) {
                    lastBytes[i] = view.toByteArray();
                    last[i] = QString::fromUtf8(view);
                    // fromUtf8 takes a U+FEFF at the front for a byte-order mark and drops it; here it
                    // is the text's own first character.
                    if (view.startsWith("\xEF\xBB\xBF"))
                        last[i].prepend(QChar(0xFEFF));
                }
                row << last[i];
            }
            result.rows << std::move(row);
        }
        // A read is complete only when the rows ran out; a damaged page can end them early.
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        result.ok = false;
        result.error = QString::fromUtf8(sqlite3_errmsg(h));
        result.rows.clear();
        result.reason = NoteFailure(db, IsBusy(rc));
        Report(sql, result.error);
    }
    sqlite3_finalize(stmt);
    return result;
}

WriteResult Exec(Db db, const QString& sql, const QVariantList& binds, int* rowsAffected) {
    if (rowsAffected)
        *rowsAffected = 0;
    std::unique_ptr<QSqlQuery> prepared;
    if (!PrepareWrite(db, sql, prepared))
        return WriteResult::Failed;
    QSqlQuery& q = *prepared;
    for (const QVariant& v : binds)
        q.addBindValue(Bindable(v));
    if (!q.exec()) {
        if (IsConstraint(q.lastError()))
            return WriteResult::Refused;
        NoteFailedWrite(q.lastError(), q.driver());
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

WriteResult InsertRows(Db db, const QString& table, const QStringList& columns,
                       const QList<QVariantList>& rows, int* stored, qsizetype* refusedAt) {
    if (stored)
        *stored = 0;
    const QString sql = InsertSql(table, columns);
    std::unique_ptr<QSqlQuery> prepared;
    if (!PrepareWrite(db, sql, prepared))
        return WriteResult::Failed;
    QSqlQuery& q = *prepared;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QVariantList& row = rows[r];
        for (qsizetype i = 0; i < row.size(); ++i)
            q.bindValue(int(i), Bindable(row[i]));
        if (!q.exec()) {
            if (IsConstraint(q.lastError())) {
                if (!refusedAt)
                    continue;
                *refusedAt = r;
                return WriteResult::Refused;
            }
            NoteFailedWrite(q.lastError(), q.driver());
            Report(sql, q.lastError().text());
            return WriteResult::Failed;
        }
        if (stored)
            ++*stored;
    }
    return WriteResult::Stored;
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
    ClearLastFailure();
    if (!Connection(db, con, error))
        return;
    if (begin == Begin::Deferred) {
        active_ = con.transaction();
        if (!active_)
            NoteFailedWrite(con.lastError(), con.driver());
        return;
    }
    QSqlQuery q(con);
    active_ = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!active_) {
        NoteFailedWrite(q.lastError(), q.driver());
        Report(QStringLiteral("BEGIN IMMEDIATE"), q.lastError().text());
    }
}

Transaction::~Transaction() {
    if (!active_)
        return;
    QSqlDatabase con;
    QString error;
    if (Connection(db_, con, error))
        con.rollback();
}

bool Transaction::Commit() {
    if (!active_)
        return false;
    active_ = false;
    QSqlDatabase con;
    QString error;
    ClearLastFailure();
    if (!Connection(db_, con, error))
        return false;
    if (!con.commit()) {
        NoteFailedWrite(con.lastError(), con.driver());
        Report(QStringLiteral("COMMIT"), con.lastError().text());
        con.rollback();
        return false;
    }
    return true;
}

PreparedSelect::PreparedSelect(Db db, const QString& sql) : db_(db), sql_(sql) {
    PrepareOn(db, sql, query_, error_, true, &busy_);
}

PreparedSelect::~PreparedSelect() = default;

Rows PreparedSelect::Run(const QVariantList& binds) {
    Rows result;
    ClearLastFailure();
    if (!query_) {
        result.ok = false;
        result.error = error_;
        result.reason = NoteFailure(db_, busy_);
        return result;
    }
    RearmBusyWait(db_, query_->driver());
    for (qsizetype i = 0; i < binds.size(); ++i)
        query_->bindValue(int(i), Bindable(binds[i]));
    bool ran = query_->exec();
    if (ran) {
        while (query_->next())
            result.rows.append(query_->record());
        // A damaged page can end the rows early; that shows only as an error after the last row.
        ran = !query_->lastError().isValid();
    }
    if (!ran) {
        result.ok = false;
        result.error = query_->lastError().text();
        result.rows.clear();
        if (error_.isEmpty())
            error_ = result.error;
        result.reason = NoteFailure(db_, IsBusy(query_->lastError()));
        Report(sql_, result.error);
    }
    query_->finish();
    return result;
}

void CloseAll() {
    IndexedFiles().clear();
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

void SetBusyTimeout(int milliseconds) {
    BusyTimeout() = milliseconds;
}

int CurrentBusyTimeout() {
    return BusyTimeout();
}

void Report(const QString& what, const QString& error) {
    std::fprintf(stderr, "yanzhou: %s: %s\n", qPrintable(what), qPrintable(error));
}

QString LockedFileText(Db db) {
    return QStringLiteral("数据库文件“%1”正被其他程序或工作站占用").arg(FileName(db));
}

QString ReadFailureText(Db db, bool busy) {
    if (busy)
        return LockedFileText(db) + QStringLiteral("，暂时无法读取，请稍后再试。");
    if (ShareOutOfReach(db))
        return ShareOutOfReachText(db) + QStringLiteral("无法读取。请检查网络和主机。");
    if (IsMissing(db))
        return MissingFileClause(db) + QStringLiteral("。");
    // The engine's own words (English) go to stderr with the statement (Report); the user reads the file's name.
    return QStringLiteral("数据库文件“%1”无法读取，文件可能已损坏。").arg(FileName(db));
}

QString DiskFullText(Db db) {
    return QStringLiteral("磁盘空间不足，数据库文件“%1”无法写入").arg(FileName(db));
}

QString WriteFailureCause(Db db) {
    if (lastFoundDiskFull)
        return DiskFullText(db);
    // Inside a transaction of ours the look at the lock would find our own: then only the engine's
    // word about the failed statement counts.
    if (lastFoundBusy || (!InOwnTransaction() && IsLocked(db)))
        return LockedFileText(db);
    if (ShareOutOfReach(db))
        return ShareOutOfReachText(db) + QStringLiteral("无法写入");
    if (IsMissing(db))
        return MissingFileClause(db);
    return {};
}

QString WriteFailureText(Db db, const QString& otherwise) {
    const QString cause = WriteFailureCause(db);
    return cause.isEmpty() ? otherwise : cause;
}

QString WriteFailureText(Db db) {
    return WriteFailureText(db, QStringLiteral("数据库无法写入"));
}

bool IsLocked(Db db) {
    const QString path = DbPath(db);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    sqlite3* h = nullptr;
    bool locked = false;
    if (sqlite3_open_v2(DatabaseUri(path).toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(h, 0);
        locked = IsBusy(sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(h);
    return locked;
}

ReadWatch::ReadWatch() : outer_(innermostWatch) {
    innermostWatch = this;
}

ReadWatch::~ReadWatch() {
    innermostWatch = outer_;
}

void ReadWatch::Note(const QString& reason) {
    if (failure_.isEmpty())
        failure_ = reason;
}

} // namespace yz::data
