// Start-up: data folder, seed files, local or client mode, settings row and stroke dictionary.
#include "data/Startup.h"

#include "data/Db.h"
#include "data/DiskSpace.h"
#include "data/Seed.h"
#include "data/Settings.h"
#include "data/Shared.h"
#include "data/WholeFile.h"
#include "text/Blanks.h"
#include "text/NumberList.h"
#include "text/Numbers.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>
#include <utility>

namespace yz {
namespace {

QString FolderName() {
    return QString::fromUtf8(DataFolderName);
}

bool IsAsciiLetterOrDigit(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The host named by the host-name file, "" when the file is empty, unreadable or holds no valid name.
QString ReadHostName(const QString& hostFile) {
    QFile f(hostFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString line = QString::fromLatin1(f.readLine());
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    QString host;
    if (!DecodeNumberList(TrimBlanks(line), &host))
        return {};
    return IsValidHostName(host) ? host : QString();
}

// Runs `attempt` with the part of the connections' busy wait that is left until it returns true or the
// wait has passed, pausing a little between tries: for a look that another workstation's commit or roll
// back can hold up for a moment.
template <typename Attempt> void RetryWithinBusyWait(Attempt attempt) {
    const int wait = data::CurrentBusyTimeout();
    QElapsedTimer waited;
    waited.start();
    while (!attempt(std::max(0, wait - int(waited.elapsed()))) && waited.elapsed() < wait)
        QThread::msleep(unsigned(std::clamp(wait - int(waited.elapsed()), 1, 50)));
}

// What killed writes left in the local data folder: the temporary files of the seed writes (the three
// database files) and of the files written whole (the workstation's identifier, the host-name file, the
// logo).
void RemoveLocalWriteLeftovers(const QString& folder) {
    QStringList names = {QString::fromLatin1(kWorkstationIdFileName), QString::fromLatin1(HostNameFileName),
                         QString::fromLatin1(data::LogoFileName)};
    for (const data::DatabaseDef& db : data::DatabaseFiles())
        names << db.fileName;
    data::RemoveTemporaryLeftovers(folder, names);
}

// Whether the rollback journal at `journalPath` names the super-journal `superName` (a file name). A
// journal records its super-journal's path at its end.
bool JournalNamesSuperJournal(const QString& journalPath, const QByteArray& superName) {
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly))
        return false;
    const qint64 tail = 4096 + superName.size();
    if (journal.size() > tail && !journal.seek(journal.size() - tail))
        return true; // cannot tell: keep the super-journal
    return journal.read(tail).contains(superName);
}

// Whether `name` is one SQLite gives a super-journal of the database file `databaseName`: "-mj", six
// upper-case hexadecimal digits, "9" and two more after the file's name, case counting.
bool IsSuperJournalNameOf(const QString& name, const QString& databaseName) {
    const QString prefix = databaseName + QStringLiteral("-mj");
    if (name.size() != prefix.size() + 9 || !name.startsWith(prefix, Qt::CaseSensitive) ||
        name[prefix.size() + 6] != u'9')
        return false;
    return std::all_of(name.cbegin() + prefix.size(), name.cend(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); });
}

// Removes the super-journals ("数据库.dat-mj…") of interrupted commits over two files once no journal
// refers to them any more. A super-journal lists its journals' paths, each ending in a NUL. One changed
// in the last minute may belong to a commit under way and is left alone, as is one that cannot be read
// and anything that is not a regular file.
void RemoveSuperJournalLeftovers(const QString& mainDatabasePath) {
    const QFileInfo main(mainDatabasePath);
    const QFileInfoList found = data::StaleFilesNamed(main.absolutePath(), [&main](const QString& name) {
        return IsSuperJournalNameOf(name, main.fileName());
    });
    for (const QFileInfo& super : found) {
        if (super.size() > (1 << 20))
            continue;
        QFile file(super.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray listed = file.readAll();
        file.close();
        const QByteArray name = QFile::encodeName(super.fileName());
        bool referred = false;
        for (const QByteArray& journal : listed.split('\0'))
            if (!journal.isEmpty() && JournalNamesSuperJournal(QFile::decodeName(journal), name))
                referred = true;
        if (!referred)
            QFile::remove(super.absoluteFilePath());
    }
}

// One look at a database file that exists: the engine's primary result code (SQLITE_OK when it opens and
// reads) and its words. A file the system does not open counts as SQLITE_CANTOPEN.
struct FileLook {
    int code = SQLITE_OK;
    QString detail;
};

// Whether a look or a read that failed so may pass when tried again: another workstation's commit holds
// the file, or a journal that another one is rolling back cannot be opened for a moment. A missing table
// or column, a damaged page or a file that is no database stays as it is.
bool MayPassLater(int code) {
    return code == SQLITE_CANTOPEN || code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// The cause of a failed look or read in the user's words, for "无法读取数据库文件“…”：<cause>。".
QString CauseText(int code) {
    switch (code) {
    case SQLITE_NOTADB:
        return QStringLiteral("文件不是数据库或已损坏");
    case SQLITE_CORRUPT:
        return QStringLiteral("文件已损坏");
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开文件");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("文件正被其他程序或工作站占用");
    case SQLITE_READONLY:
        return QStringLiteral("文件有未完成的写入，没有写入权限无法恢复");
    case SQLITE_ERROR: // the statement names a table or column the file lacks
        return QStringLiteral("文件中缺少所需的表或列");
    default:
        return QStringLiteral("读取失败");
    }
}

// One read of every row `sql` gives from the database file at `path`, straight through SQLite; `row`
// takes each row. The engine's primary result code (SQLITE_OK when every row was read) and its words.
template <typename RowReader>
FileLook ReadEveryRow(const QString& path, const char* sql, int busyWait, RowReader row) {
    if (QFile probe(path); !probe.open(QIODevice::ReadOnly))
        return {SQLITE_CANTOPEN, probe.errorString()};
    // A program killed in the middle of a commit leaves a hot journal that SQLite rolls back on the first
    // read; that needs write access. Read-only is for files that cannot be written anyway.
    const QFileInfo info(path);
    const bool writable = info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                             writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, busyWait);
        rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            row(stmt);
        // A damaged page can end the rows early: the read is whole only when they ran out.
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    FileLook look{rc & 0xff, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString()};
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return look;
}

// Column `c` of the current row as text ("" for Null).
QString ColumnText(sqlite3_stmt* stmt, int c) {
    const void* chars = sqlite3_column_text16(stmt, c);
    const int bytes = sqlite3_column_bytes16(stmt, c);
    return chars ? QString::fromUtf16(static_cast<const char16_t*>(chars), bytes / 2) : QString();
}

// A read at start-up tried again, while it fails in a way that may pass, until the connections' busy
// wait has passed. `reset` empties what a failed try gathered. A failure that stays is written to the
// error output once, with the engine's words.
template <typename Reset, typename RowReader>
FileLook ReadAtStartup(const QString& path, const char* sql, const QString& what, Reset reset,
                       RowReader row) {
    FileLook look;
    RetryWithinBusyWait([&](int waitLeft) {
        reset();
        look = ReadEveryRow(path, sql, waitLeft, row);
        return !MayPassLater(look.code);
    });
    if (look.code != SQLITE_OK)
        data::Report(what + u' ' + QDir::toNativeSeparators(path), look.detail);
    return look;
}

void SetLocalPaths(SharedState& s) {
    const QDir folder(s.DataFolder);
    s.ClientMode = false;
    s.HostShare.clear();
    s.KqtzIniPath = folder.filePath(QStringLiteral("Kqtz.ini"));
    s.PictureFolder = folder.filePath(QStringLiteral("picture"));
    s.MainDatabasePath = folder.filePath(QStringLiteral("数据库.dat"));
    s.StockDatabasePath = folder.filePath(QStringLiteral("库存管理.dat"));
}

} // namespace

QString ChooseDataFolder(const QString& firstRoot, const QString& secondRoot) {
    const QDir first(firstRoot);
    const bool listed = first.exists() && !first.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
    return QDir(listed ? firstRoot : secondRoot).filePath(FolderName());
}

QString DefaultDataFolder() {
    const QString overridden = qEnvironmentVariable("YANZHOU_DATA_FOLDER");
    // A relative folder is taken from the working folder at start-up: the database paths built on it
    // must not depend on where the process stands later.
    if (!overridden.isEmpty())
        return QDir::cleanPath(QDir(overridden).absolutePath());
#ifdef Q_OS_WIN
    return ChooseDataFolder(QStringLiteral("D:/"), QStringLiteral("C:/"));
#else
    QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (root.isEmpty())
        root = QDir::homePath();
    return QDir(root).filePath(FolderName());
#endif
}

QString ShareRoot() {
    const QString overridden = qEnvironmentVariable("YANZHOU_SHARE_ROOT");
    if (!overridden.isEmpty())
        return overridden;
#ifdef Q_OS_WIN
    return QStringLiteral("//");
#else
    return QStringLiteral("/mnt");
#endif
}

bool IsValidHostName(const QString& host) {
    if (host.isEmpty())
        return false;
    for (const QString& label : host.split(u'.')) {
        if (label.isEmpty() || label.startsWith(u'-'))
            return false;
        for (QChar c : label)
            if (!c.isLetterOrNumber() && c != u'-')
                return false;
    }
    return true;
}

QString ReduceHostName(const QString& host, int maxLength) {
    QString out;
    for (QChar c : host) {
        if (out.size() >= maxLength)
            break;
        if (IsAsciiLetterOrDigit(c) || c == u'-')
            out += c;
    }
    return out;
}

QString WorkstationIdentifier(const QString& folder) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(kWorkstationIdFileName));
    const auto valid = [](const QString& id) {
        return id.size() == kWorkstationIdLength &&
               std::all_of(id.cbegin(), id.cend(), [](QChar c) { return IsAsciiLetterOrDigit(c); });
    };
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QString stored = QString::fromLatin1(file.readAll()).trimmed();
        if (valid(stored))
            return stored;
        file.close();
    }
    constexpr char16_t kDigits[] = u"0123456789abcdefghijklmnopqrstuvwxyz";
    QString made;
    for (int i = 0; i < kWorkstationIdLength; ++i)
        made += QChar(kDigits[QRandomGenerator::system()->bounded(36)]);
    // Written whole or not at all; a folder that takes no file leaves the machine's own id to stand in.
    if (data::WriteFileWhole(path, made.toLatin1() + "\r\n"))
        return made;
    const QString machine = ReduceHostName(QString::fromLatin1(QSysInfo::machineUniqueId()), 64);
    return machine.isEmpty() ? QString() : machine.right(kWorkstationIdLength);
}

QString WorkstationSuffixOf(const QString& hostName, const QString& identifier) {
    if (identifier.isEmpty()) {
        const QString host = ReduceHostName(hostName, kWorkstationSuffixLength);
        return host.isEmpty() ? QStringLiteral("ws") : host;
    }
    QString host = ReduceHostName(hostName, kWorkstationSuffixLength - 1 - int(identifier.size()));
    if (host.isEmpty())
        host = QStringLiteral("ws");
    return host + u'-' + identifier;
}

QString MachineWorkstationSuffix(const QString& folder) {
    return WorkstationSuffixOf(QSysInfo::machineHostName(), WorkstationIdentifier(folder));
}

int ItemWidthFromSetting(const QString& setting) {
    const double n = std::round(LeadingNumber(setting));
    return n == 15.0 ? 15 : 12;
}

QString DatabaseFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return QStringLiteral("不是文件");
    // A workstation committing holds the file for a moment, and while another rolls back what a killed one
    // left of a commit over two files, a journal it has just removed cannot be opened: a look that fails
    // so is tried again until the connections' busy wait has passed. Reading the schema reads the file's
    // header and first page: a file that is not a database or whose start is damaged fails here. The
    // engine's own words (English) go to stderr; the user reads the cause in Chinese.
    const FileLook look = ReadAtStartup(
        path, "SELECT count(*) FROM sqlite_master", QStringLiteral("checking"), [] {}, [](sqlite3_stmt*) {});
    return look.code == SQLITE_OK ? QString() : CauseText(look.code);
}

StartupSettingsRead ReadStartupSettings(const QString& path) {
    StartupSettingsRead settings;
    bool found = false;
    const FileLook look = ReadAtStartup(
        path, "SELECT [密码], [处方字号] FROM [设置] ORDER BY rowid LIMIT 1",
        QStringLiteral("reading [设置] in"), [&found] { found = false; },
        [&](sqlite3_stmt* stmt) {
            found = true;
            settings.password = ColumnText(stmt, 0).remove(u'\n');
            settings.itemWidth = ColumnText(stmt, 1);
        });
    const QString file = QDir::toNativeSeparators(path);
    if (look.code != SQLITE_OK)
        settings.problem = QStringLiteral("数据库文件“%1”无法读取，%2。").arg(file, CauseText(look.code));
    else if (!found)
        settings.problem = data::NoSettingsRowText(file);
    return settings;
}

StrokeDictionaryRead ReadStrokeDictionary(const QString& path) {
    StrokeDictionaryRead dictionary;
    int rows = 0;
    const FileLook look = ReadAtStartup(
        path, "SELECT [汉字], [笔画] FROM [输入法编码] ORDER BY rowid",
        QStringLiteral("reading the stroke dictionary in"),
        [&] {
            dictionary.text.clear();
            dictionary.text.reserve(80000);
            rows = 0;
        },
        [&](sqlite3_stmt* stmt) {
            dictionary.text += ColumnText(stmt, 0);
            dictionary.text += ColumnText(stmt, 1);
            dictionary.text += u'&';
            ++rows;
        });
    if (look.code != SQLITE_OK || rows == 0) {
        dictionary.text.clear();
        dictionary.problem =
            look.code != SQLITE_OK ? CauseText(look.code) : QStringLiteral("笔画字典中没有记录");
    }
    return dictionary;
}

StartupResult RunStartup(const QString& defaultPrinterName) {
    StartupResult result;
    SharedState& s = Shared();
    data::CloseAll();

    s.ProfitRate = 1.25;
    s.DefaultPrinterName = defaultPrinterName;

    // Data folder: every missing level is created at every start.
    s.DataFolder = DefaultDataFolder();
    if (!QDir().mkpath(s.DataFolder) || !QFileInfo(s.DataFolder).isDir()) {
        result.messages << QStringLiteral("无法创建数据文件夹“%1”，程序将退出。")
                               .arg(QDir::toNativeSeparators(s.DataFolder));
        result.ok = false;
        result.exitCode = 1;
        return result;
    }

    // The suffix's identifier is kept in the local folder, which stays this workstation's own.
    s.WorkstationSuffix = MachineWorkstationSuffix(s.DataFolder);
    RemoveLocalWriteLeftovers(s.DataFolder);
    const data::SeedOutcome seed = data::SeedMissingFiles(s.DataFolder);
    result.seeded = seed.written;
    result.seedFailed = seed.failed;
    for (const QString& failed : seed.failed) {
        const QString path = QDir(s.DataFolder).filePath(failed);
        result.messages << (seed.diskFull.contains(failed)
                                ? data::DiskFullText(path) + QStringLiteral("，程序将退出。")
                                : QStringLiteral("无法创建数据库文件“%1”，程序将退出。").arg(QDir::toNativeSeparators(path)));
    }
    if (!seed.failed.isEmpty()) {
        // Without its files the program cannot work: no login over missing data.
        result.ok = false;
        result.exitCode = 1;
        return result;
    }

    // The dictionary always stays local; main and stock move to the host in client mode.
    s.DictionaryDatabasePath = QDir(s.DataFolder).filePath(QStringLiteral("综合设置.dat"));
    SetLocalPaths(s);
    const QString localMain = s.MainDatabasePath;

    const QFileInfo hostFile(QDir(s.DataFolder).filePath(QString::fromLatin1(HostNameFileName)));
    if (hostFile.isFile() && !hostFile.isHidden()) {
        const QString host = ReadHostName(hostFile.filePath());
        QString share;
        if (!host.isEmpty()) {
            QString root = ShareRoot();
            if (!root.endsWith(u'/'))
                root += u'/';
            share = root + host + QStringLiteral("/vurudiz/");
        }
        if (!share.isEmpty() && QFileInfo(share + QStringLiteral("数据库.dat")).isFile()) {
            s.ClientMode = true;
            s.HostShare = share;
            s.KqtzIniPath = share + QStringLiteral("Kqtz.ini");
            s.PictureFolder = share + QStringLiteral("picture");
            s.MainDatabasePath = share + QStringLiteral("数据库.dat");
            s.StockDatabasePath = share + QStringLiteral("库存管理.dat");
        } else {
            result.messages << QStringLiteral("无法连接远程数据库，患者数据将保存在本地数据库！");
        }
    }

    // The day-count file is written whole after every save, on the share in client mode.
    const QFileInfo dayCount(s.KqtzIniPath);
    data::RemoveTemporaryLeftovers(dayCount.absolutePath(), {dayCount.fileName()});

    // A file that is there but cannot be read would otherwise look like an empty catalogue and a lost
    // password: name it and its cause, and end.
    for (const QString& path : {s.MainDatabasePath, s.StockDatabasePath, s.DictionaryDatabasePath}) {
        const QString problem = DatabaseFileProblem(path);
        if (problem.isEmpty())
            continue;
        result.messages << QStringLiteral("无法读取数据库文件“%1”：%2。程序将退出。")
                               .arg(QDir::toNativeSeparators(path), problem);
        result.ok = false;
        result.exitCode = 2;
        return result;
    }

    // The check above has rolled back what an interrupted commit left; its super-journal can go now.
    RemoveSuperJournalLeftovers(s.MainDatabasePath);

    // The login password comes from the settings row. A row that cannot be read is no empty password:
    // without it nobody logs in. A client whose host row cannot be read logs in with the local row, when
    // that one is read, and is told so.
    StartupSettingsRead settings = ReadStartupSettings(s.MainDatabasePath);
    if (!settings.problem.isEmpty() && s.ClientMode) {
        StartupSettingsRead local = ReadStartupSettings(localMain);
        if (local.problem.isEmpty()) {
            result.messages << QStringLiteral("无法读取主机的登录密码：%1将使用本机数据库中的登录密码。")
                                   .arg(settings.problem);
            settings = std::move(local);
        }
    }
    if (!settings.problem.isEmpty()) {
        result.messages << QStringLiteral("无法读取登录密码：%1程序将退出。").arg(settings.problem);
        result.ok = false;
        result.exitCode = 2;
        return result;
    }
    s.LoginPassword = settings.password;
    s.ItemWidth = ItemWidthFromSetting(settings.itemWidth);

    // Every search key takes its stroke digits from this text: without it they would be written without
    // them, so a dictionary that cannot be read, or holds no row, ends the start as a file does.
    StrokeDictionaryRead dictionary = ReadStrokeDictionary(s.DictionaryDatabasePath);
    s.StrokeDictionaryText = std::move(dictionary.text);
    if (!dictionary.problem.isEmpty()) {
        result.messages << QStringLiteral("无法读取数据库文件“%1”：%2。程序将退出。")
                               .arg(QDir::toNativeSeparators(s.DictionaryDatabasePath), dictionary.problem);
        result.ok = false;
        result.exitCode = 2;
        return result;
    }
    return result;
}

} // namespace yz
