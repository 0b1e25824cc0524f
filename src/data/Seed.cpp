// Seed contents of the three database files, and writing a missing file complete or not at all.
#include "data/Seed.h"

#include "data/Categories.h"
#include "data/DiskSpace.h"
#include "data/Password.h"
#include "data/Shared.h"
#include "data/WholeFile.h"
#include "text/HerbLayout.h"
#include "text/Pinyin.h"
#include "text/Strokes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>
#include <cstdio>
#include <sqlite3.h>

namespace yz::data {
namespace {

// Read by two callers: BuildDictionaryRows, which needs five fields a row, and
// SeedStrokeDictionaryText, which uses the first and third. Neither expects a header row.
const QString kDictionaryResource = QStringLiteral(":/chardata/dictionary.tsv");
const QString kRadicalsResource = QStringLiteral(":/chardata/radicals.tsv");

// Counters of characters that occur in the seeded drug names and diagnosis phrases start at the value a
// first choice in the input aid gives, so they rank above every character not yet chosen there (whose
// counters equal their frequency rank, at most 9998) and tie with characters the user chooses later.
constexpr qint64 kRaisedCounter = 10000;

QString Unescape(const QByteArray& raw, bool* isNull) {
    *isNull = raw == "\\N";
    if (*isNull)
        return {};
    // Most fields hold no backslash and skip the copy loop.
    if (!raw.contains('\\'))
        return QString::fromUtf8(raw);
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // A backslash as the last byte has nothing to escape, so it is kept as it stands.
        if (c != '\\' || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        // The pre-increment consumes the escape letter, so the loop's own ++i moves past it.
        switch (raw[++i]) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            // An unknown escape keeps both bytes: "\q" stays "\q".
            out += '\\', out += raw[i];
            break;
        }
    }
    return QString::fromUtf8(out);
}

// Returns false only when the resource cannot be opened. What readAll returns is taken as the
// content.
bool ReadResource(const QString& path, QByteArray* out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *out = f.readAll();
    return true;
}

// Reads a seed TSV resource; a resource that is not there gives an empty table and true.
bool ReadTsvResource(const QString& path, bool hasHeader, TsvTable* out, QString* error, bool* present) {
    // A missing resource leaves *out untouched and reports only through *present. A parse error
    // gets the path put in front of it.
    QByteArray bytes;
    *present = ReadResource(path, &bytes);
    if (!*present)
        return true;
    if (!ParseTsv(bytes, hasHeader, out, error)) {
        *error = path + QStringLiteral(": ") + *error;
        return false;
    }
    return true;
}

// A null field (from \N, or a column added by RowSet::derive) reads as an empty string, not as
// "null".
QString Text(const QVariant& v) {
    return v.isValid() ? v.toString() : QString();
}

// A distinct, repeatable key per seed row: a fixed base time plus the row's index in seconds.
QString SeedTimeKey(const QDateTime& base, qsizetype index, const QString& format) {
    // Example: base 2016-01-01 08:00 UTC, index 3, format yyyyMMddHHmmss gives "20160101080003".
    // Each row index gives a different second, so keys within one table never repeat.
    return base.addSecs(index).toString(format);
}

QDateTime BaseTime(int year, int month, int day) {
    // The fixed UTC time keeps the keys the same whatever the local time zone.
    return QDateTime(QDate(year, month, day), QTime(8, 0, 0), Qt::UTC);
}

// Sets the stroke dictionary that the search-key functions read for the time it lives.
class DictionaryTextScope {
public:
    // Saves the current dictionary text and installs the new one. The destructor puts the saved
    // text back on every exit path, early error returns included. Copying is deleted so that the
    // restore runs exactly once.
    explicit DictionaryTextScope(const QString& text) : saved_(Shared().StrokeDictionaryText) {
        Shared().StrokeDictionaryText = text;
    }
    ~DictionaryTextScope() { Shared().StrokeDictionaryText = saved_; }
    DictionaryTextScope(const DictionaryTextScope&) = delete;
    DictionaryTextScope& operator=(const DictionaryTextScope&) = delete;

private:
    QString saved_;
};

// A table's rows with access by column name and columns added to the right.
class RowSet {
public:
    // Holds a borrowed pointer. The SeedRows must outlive the RowSet, and every row must have one
    // value per column.
    explicit RowSet(SeedRows* rows) : r_(rows) {}
    // -1 for a column the data lacks. get then returns an empty string and set does nothing.
    int index(const QString& column) const { return int(r_->columns.indexOf(column)); }
    bool has(const QString& column) const { return index(column) >= 0; }
    QString get(qsizetype row, const QString& column) const {
        const int i = index(column);
        return i < 0 ? QString() : Text(r_->rows[row][i]);
    }
    // Adds the column when the data lacks it; returns whether it was added (so the caller derives it).
    bool derive(const QString& column) {
        if (has(column))
            return false;
        r_->columns << column;
        for (QVariantList& row : r_->rows)
            row << QVariant();
        return true;
    }
    void set(qsizetype row, const QString& column, const QVariant& value) {
        const int i = index(column);
        if (i >= 0)
            r_->rows[row][i] = value;
    }
    qsizetype size() const { return r_->rows.size(); }

private:
    SeedRows* r_;
};

// Fills only the columns the resource lacked; values present in the TSV are kept. Acupoint rows
// get a 12-digit key, others 14 digits: row 0 is "160101080000" for an acupoint and
// "20160101080000" otherwise. Acupoint search keys are the name, '-' and its initials. Other rows
// use CatalogueSearchKey, which reads the stroke dictionary that WriteSeedFile installs.
void DeriveCatalogue(SeedRows* rows) {
    RowSet r(rows);
    const bool id = r.derive(QStringLiteral("ID号"));
    const bool initials = r.derive(QStringLiteral("拼音"));
    const bool key = r.derive(QStringLiteral("查询"));
    const QDateTime base = BaseTime(2016, 1, 1);
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QString name = r.get(i, QStringLiteral("名称"));
        const bool acupoint = r.get(i, QStringLiteral("分类")) == CategoryName(Category::Acupoint);
        const QString pinyin = PinyinInitials(name);
        if (id)
            r.set(i, QStringLiteral("ID号"),
                  SeedTimeKey(base, i,
                              acupoint ? QStringLiteral("yyMMddHHmmss") : QStringLiteral("yyyyMMddHHmmss")));
        if (initials)
            r.set(i, QStringLiteral("拼音"), pinyin);
        if (key)
            r.set(i, QStringLiteral("查询"), acupoint ? name + u'-' + pinyin : CatalogueSearchKey(name));
    }
}

bool IsHerbalTemplateKind(const QString& kind) {
    static const QStringList herbal = {QStringLiteral("中药经方"), QStringLiteral("中药方剂"),
                                       QStringLiteral("个人组套"), QStringLiteral("个人验方")};
    return herbal.contains(kind);
}

// 排序 is added when missing but only ever set for 病史模板 rows. Those rows get empty text in 拼音, 排序
// and 查询 even when the resource gave values, and they skip the herb layout. For the four herbal
// kinds, 内容 is replaced by the text of LayOutHerbs called with 12.
void DeriveTemplates(SeedRows* rows) {
    RowSet r(rows);
    const bool number = r.derive(QStringLiteral("序号"));
    const bool initials = r.derive(QStringLiteral("拼音"));
    const bool key = r.derive(QStringLiteral("查询"));
    r.derive(QStringLiteral("排序"));
    const QDateTime base = BaseTime(2016, 2, 1);
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QString title = r.get(i, QStringLiteral("名称"));
        const QString kind = r.get(i, QStringLiteral("分类"));
        if (number)
            r.set(i, QStringLiteral("序号"), SeedTimeKey(base, i, QStringLiteral("yyyyMMddHHmmss")));
        if (kind == QStringLiteral("病史模板")) {
            // Empty text rather than null: InsertRows binds a non-null empty string as '' and not
            // as NULL.
            r.set(i, QStringLiteral("拼音"), QStringLiteral(""));
            r.set(i, QStringLiteral("排序"), QStringLiteral(""));
            r.set(i, QStringLiteral("查询"), QStringLiteral(""));
            continue;
        }
        if (initials)
            r.set(i, QStringLiteral("拼音"), PinyinInitials(title));
        if (key)
            r.set(i, QStringLiteral("查询"), TemplateSearchKey(title));
        if (IsHerbalTemplateKind(kind) && r.has(QStringLiteral("内容")))
            r.set(i, QStringLiteral("内容"), LayOutHerbs(r.get(i, QStringLiteral("内容")), 12).text);
    }
}

// Runs only when the resource has no 名称 column. 名称 becomes the 序号 phrase, '-' and its initials; a
// phrase with initials "ab" gives "phrase-ab".
void DerivePhrases(SeedRows* rows) {
    RowSet r(rows);
    if (!r.derive(QStringLiteral("名称")))
        return;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QString phrase = r.get(i, QStringLiteral("序号"));
        r.set(i, QStringLiteral("名称"), phrase + u'-' + PinyinInitials(phrase));
    }
}

// The derived 序号 is the symptom followed by its initials with no separator between them.
void DeriveSymptoms(SeedRows* rows) {
    RowSet r(rows);
    const bool initials = r.derive(QStringLiteral("拼音"));
    const bool key = r.derive(QStringLiteral("序号"));
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QString symptom = r.get(i, QStringLiteral("名称"));
        const QString pinyin = PinyinInitials(symptom);
        if (initials)
            r.set(i, QStringLiteral("拼音"), pinyin);
        if (key)
            r.set(i, QStringLiteral("序号"), symptom + pinyin);
    }
}

// Every row's 密码 becomes the hash of the factory password, whatever the resource held. With no
// rows nothing is hashed. A failed hash fails this table and so the whole file.
bool DeriveSettings(SeedRows* rows, QString* error) {
    RowSet r(rows);
    r.derive(QStringLiteral("密码"));
    if (r.size() == 0)
        return true;
    const QString hash = HashLoginPassword(QString::fromLatin1(FactoryPassword()));
    if (hash.isEmpty()) {
        *error = QStringLiteral("cannot hash the factory password");
        return false;
    }
    for (qsizetype i = 0; i < r.size(); ++i)
        r.set(i, QStringLiteral("密码"), hash);
    return true;
}

// The seeded drug names (herbs, granules, western drugs) and diagnosis phrases.
void SeedCharacterUses(QStringList* drugNames, QStringList* diagnosisPhrases) {
    TsvTable t;
    QString error;
    bool present = false;
    if (ReadTsvResource(QStringLiteral(":/seed/数据库/商品.tsv"), true, &t, &error, &present) && present) {
        const int kind = int(t.columns.indexOf(QStringLiteral("分类")));
        const int name = int(t.columns.indexOf(QStringLiteral("名称")));
        static const QStringList drugKinds = {CategoryName(Category::Herb), CategoryName(Category::Granule),
                                              CategoryName(Category::Western)};
        if (kind >= 0 && name >= 0)
            for (const QVariantList& row : t.rows)
                if (drugKinds.contains(Text(row[kind])))
                    *drugNames << Text(row[name]);
    }
    t = TsvTable{};
    if (ReadTsvResource(QStringLiteral(":/seed/数据库/诊断.tsv"), true, &t, &error, &present) && present) {
        const int kind = int(t.columns.indexOf(QStringLiteral("拼音")));
        const int phrase = int(t.columns.indexOf(QStringLiteral("序号")));
        if (kind >= 0 && phrase >= 0)
            for (const QVariantList& row : t.rows)
                if (Text(row[kind]) == QStringLiteral("诊断名称"))
                    *diagnosisPhrases << Text(row[phrase]);
    }
}

// Unlike other tables, a missing dictionary resource is an error. 序号 is left out of the column
// list, so the engine numbers it. A fifth field that is not a number gives rank 0.
bool BuildDictionaryRows(SeedRows* out, QString* error) {
    TsvTable t;
    bool present = false;
    if (!ReadTsvResource(kDictionaryResource, false, &t, error, &present))
        return false;
    if (!present) {
        *error = kDictionaryResource + QStringLiteral(" is missing");
        return false;
    }
    out->columns = {QStringLiteral("汉字"), QStringLiteral("部首"), QStringLiteral("笔画"),
                    QStringLiteral("查询"), QStringLiteral("词频"), QStringLiteral("药物"),
                    QStringLiteral("姓名"), QStringLiteral("诊断"), QStringLiteral("地址"),
                    QStringLiteral("症状")};
    out->rows.reserve(t.rows.size());
    for (const QVariantList& row : t.rows) {
        if (row.size() != 5) {
            *error = kDictionaryResource + QStringLiteral(": a row without 5 fields");
            return false;
        }
        const qint64 rank = Text(row[4]).toLongLong();
        // The rank seeds 词频 and all five use counters alike. RaiseSeedCounters then lifts only 药物
        // and 诊断.
        out->rows << QVariantList{row[0], row[1], row[2], row[3], rank, rank, rank, rank, rank, rank};
    }
    QStringList drugNames, diagnosisPhrases;
    SeedCharacterUses(&drugNames, &diagnosisPhrases);
    RaiseSeedCounters(out, drugNames, diagnosisPhrases);
    return true;
}

// Each row needs exactly 3 fields. 编号 is left to the engine, and a non-numeric 词频 becomes 0.
bool BuildRadicalRows(SeedRows* out, QString* error) {
    TsvTable t;
    bool present = false;
    if (!ReadTsvResource(kRadicalsResource, false, &t, error, &present))
        return false;
    if (!present) {
        *error = kRadicalsResource + QStringLiteral(" is missing");
        return false;
    }
    out->columns = {QStringLiteral("部首"), QStringLiteral("笔画"), QStringLiteral("词频")};
    for (const QVariantList& row : t.rows) {
        if (row.size() != 3) {
            *error = kRadicalsResource + QStringLiteral(": a row without 3 fields");
            return false;
        }
        out->rows << QVariantList{row[0], row[1], Text(row[2]).toLongLong()};
    }
    return true;
}

void Report(const QString& text) {
    std::fprintf(stderr, "yanzhou: %s\n", qPrintable(text));
}

// A sqlite3 handle closed when it goes out of scope.
struct SqliteFile {
    sqlite3* db = nullptr;
    ~SqliteFile() {
        if (db)
            sqlite3_close(db);
    }
    QString error() const {
        return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no database");
    }
    // On failure *err holds the statement and the engine's message. sqlite3_free does nothing on a
    // null message.
    bool exec(const QString& sql, QString* err) const {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        *err = sql + QStringLiteral(": ") + QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        return false;
    }
};

// Prepares one statement and reuses it for every row. Values bind by position in rows.columns,
// which is also the column list of the INSERT, so the order always matches. Qt int and long long
// values bind as integers, null or invalid values as NULL, and everything else as text. It stops
// at the first failing row, numbered from 1, and finalizes the statement on every path after a
// successful prepare.
bool InsertRows(const SqliteFile& file, const TableDef& table, const SeedRows& rows, QString* error) {
    if (rows.rows.isEmpty())
        return true;
    const QByteArray sql = InsertSql(table.name, rows.columns).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(file.db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        *error = table.name + QStringLiteral(": ") + file.error();
        return false;
    }
    bool ok = true;
    for (qsizetype r = 0; ok && r < rows.rows.size(); ++r) {
        const QVariantList& row = rows.rows[r];
        // Every parameter is rebound on every row, so only the reset is needed between steps.
        sqlite3_reset(stmt);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row[c];
            if (!v.isValid() || v.isNull()) {
                sqlite3_bind_null(stmt, c + 1);
            } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
                sqlite3_bind_int64(stmt, c + 1, v.toLongLong());
            } else {
                const QByteArray text = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes the engine copy the bytes, because the QByteArray is
                // destroyed at the end of the loop body. A null array still binds as '' and not as
                // NULL.
                sqlite3_bind_text(stmt, c + 1, text.isNull() ? "" : text.constData(), int(text.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        // The schema's NOT NULL, CHECK and unique-index constraints reject bad seed rows here.
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            *error = QStringLiteral("%1 row %2: %3").arg(table.name).arg(r + 1).arg(file.error());
            ok = false;
        }
    }
    sqlite3_finalize(stmt);
    return ok;
}

} // namespace

bool ParseTsv(const QByteArray& utf8, bool hasHeader, TsvTable* out, QString* error) {
    *out = TsvTable{};
    qsizetype expected = -1;
    int lineNumber = 0;
    bool headerPending = hasHeader;
    for (QByteArray line : utf8.split('\n')) {
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        QVariantList fields;
        QStringList names;
        for (const QByteArray& raw : line.split('\t')) {
            bool isNull = false;
            const QString field = Unescape(raw, &isNull);
            if (headerPending)
                names << field;
            else
                fields << (isNull ? QVariant() : QVariant(field));
        }
        if (headerPending) {
            out->columns = names;
            expected = names.size();
            headerPending = false;
            continue;
        }
        if (expected < 0)
            expected = fields.size();
        if (fields.size() != expected) {
            *error = QStringLiteral("line %1 has %2 fields, %3 expected")
                         .arg(lineNumber)
                         .arg(fields.size())
                         .arg(expected);
            return false;
        }
        out->rows << fields;
    }
    return true;
}

// The two character tables come from the character resources, all others from
// ":/seed/<stem>/<table>.tsv". A missing TSV gives an empty table and true. Each header column
// must exist in the table definition, which is checked before derivation appends any columns.
bool BuildSeedRows(const DatabaseDef& db, const TableDef& table, SeedRows* out, QString* error) {
    *out = SeedRows{};
    if (table.name == QStringLiteral("输入法编码"))
        return BuildDictionaryRows(out, error);
    if (table.name == QStringLiteral("部首笔画"))
        return BuildRadicalRows(out, error);

    const QString path = QStringLiteral(":/seed/%1/%2.tsv").arg(db.stem, table.name);
    TsvTable t;
    bool present = false;
    if (!ReadTsvResource(path, true, &t, error, &present))
        return false;
    if (!present)
        return true;
    for (const QString& c : t.columns) {
        if (!table.column(c)) {
            *error = path + QStringLiteral(": unknown column ") + c;
            return false;
        }
    }
    out->columns = t.columns;
    out->rows = t.rows;
    return DeriveSeedColumns(table, out, error);
}

// Dispatch by table name; only the settings table can fail. Tables not listed pass through
// unchanged.
bool DeriveSeedColumns(const TableDef& table, SeedRows* rows, QString* error) {
    if (table.name == QStringLiteral("商品"))
        DeriveCatalogue(rows);
    else if (table.name == QStringLiteral("个人模板"))
        DeriveTemplates(rows);
    else if (table.name == QStringLiteral("诊断"))
        DerivePhrases(rows);
    else if (table.name == QStringLiteral("地址"))
        DeriveSymptoms(rows);
    else if (table.name == QStringLiteral("设置"))
        return DeriveSettings(rows, error);
    return true;
}

// Works per QChar, and only dictionary entries that are a single QChar are compared. If a needed
// column is missing, nothing changes. 词频 and the other three counters keep the rank.
void RaiseSeedCounters(SeedRows* dictionary, const QStringList& drugNames,
                       const QStringList& diagnosisPhrases) {
    QSet<QChar> drugs, diagnoses;
    for (const QString& name : drugNames)
        for (QChar c : name)
            drugs.insert(c);
    for (const QString& phrase : diagnosisPhrases)
        for (QChar c : phrase)
            diagnoses.insert(c);
    const int character = int(dictionary->columns.indexOf(QStringLiteral("汉字")));
    const int drug = int(dictionary->columns.indexOf(QStringLiteral("药物")));
    const int diagnosis = int(dictionary->columns.indexOf(QStringLiteral("诊断")));
    if (character < 0 || drug < 0 || diagnosis < 0)
        return;
    for (QVariantList& row : dictionary->rows) {
        const QString c = Text(row[character]);
        if (c.size() != 1)
            continue;
        if (drugs.contains(c[0]))
            row[drug] = kRaisedCounter;
        if (diagnoses.contains(c[0]))
            row[diagnosis] = kRaisedCounter;
    }
}

// A function-local static, so the text is built once per process and kept, an empty result
// included. A missing or unreadable resource gives an empty string. Example row: character 字,
// stroke digits "123" gives "字123&".
QString SeedStrokeDictionaryText() {
    static const QString text = [] {
        TsvTable t;
        QString error;
        bool present = false;
        if (!ReadTsvResource(kDictionaryResource, false, &t, &error, &present))
            return QString();
        // Each row: character, radical, stroke digits, ...
        QString s;
        s.reserve(t.rows.size() * 12);
        for (const QVariantList& row : t.rows)
            if (row.size() >= 3)
                s += Text(row[0]) + Text(row[2]) + u'&';
        return s;
    }();
    return text;
}

// Refuses an existing path, and also a symlink whose target is gone, since exists() is false for
// it. The file is built under a temporary name in the target's folder and renamed only after a
// successful commit and close. On any early return, the inner SqliteFile closes before
// QTemporaryFile deletes the partial file.
bool WriteSeedFile(const DatabaseDef& db, const QString& path, QString* error) {
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink()) {
        *error = path + QStringLiteral(" exists");
        return false;
    }
    // Search keys of the catalogue and the templates need the stroke dictionary, whatever the order in
    // which the files are written.
    DictionaryTextScope dictionary(SeedStrokeDictionaryText());

    // How the temporary name is formed is up to TemporaryNamePattern.
    QTemporaryFile temp(target.absoluteDir().filePath(TemporaryNamePattern(target.fileName())));
    if (!temp.open()) {
        *error = path + QStringLiteral(": ") + temp.errorString();
        return false;
    }
    // The file is closed so the engine opens it by name. It exists, which SQLITE_OPEN_READWRITE
    // without SQLITE_OPEN_CREATE requires.
    temp.close();
    {
        SqliteFile file;
        if (sqlite3_open_v2(temp.fileName().toUtf8().constData(), &file.db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            *error = path + QStringLiteral(": ") + file.error();
            return false;
        }
        // Everything runs in one transaction with the rollback journal kept in memory. A failed
        // build is thrown away with the temporary file anyway.
        if (!file.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"), error) ||
            !file.exec(QStringLiteral("BEGIN"), error))
            return false;
        for (const QString& statement : SchemaStatements(db))
            if (!file.exec(statement, error))
                return false;
        // Tables are filled in definition order, each from BuildSeedRows.
        for (const TableDef& table : db.tables) {
            SeedRows rows;
            if (!BuildSeedRows(db, table, &rows, error) || !InsertRows(file, table, rows, error))
                return false;
        }
        if (!file.exec(QStringLiteral("COMMIT"), error))
            return false;
        // The close is checked so that a failure to finish writing is caught. Setting db to null
        // stops the destructor from closing the handle a second time.
        if (sqlite3_close(file.db) != SQLITE_OK) {
            *error = path + QStringLiteral(": ") + file.error();
            return false;
        }
        file.db = nullptr;
    }
    // The rename never replaces a file that appeared in the meantime.
    if (!temp.rename(path)) {
        *error = path + QStringLiteral(": ") + temp.errorString();
        return false;
    }
    // Without this, the QTemporaryFile destructor would delete the file now under its final name.
    temp.setAutoRemove(false);
    return true;
}

// Writes each file that is absent, in DatabaseFiles order; existing files and symlinks are
// skipped. A failure is reported on stderr and listed in failed, and the loop still tries the
// remaining files. diskFull is the subset of failures whose message carries the engine's full-disk
// text or which DiskFull judges to be full.
SeedOutcome SeedMissingFiles(const QString& folder) {
    SeedOutcome outcome;
    for (const DatabaseDef& db : DatabaseFiles()) {
        const QString path = QDir(folder).filePath(db.fileName);
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink())
            continue;
        QString error;
        if (WriteSeedFile(db, path, &error)) {
            outcome.written << db.fileName;
        } else {
            Report(QStringLiteral("cannot write %1: %2").arg(path, error));
            outcome.failed << db.fileName;
            // The engine's words for a full disk, or the system's when the file could not be made.
            if (error.contains(QString::fromUtf8(sqlite3_errstr(SQLITE_FULL))) || DiskFull(path, error))
                outcome.diskFull << db.fileName;
        }
    }
    return outcome;
}

} // namespace yz::data
