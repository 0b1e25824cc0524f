#include "DataFixture.h"

#include "data/Keys.h"
#include "data/Password.h"
#include "data/Schema.h"
#include "data/Seed.h"
#include "support/SmallDisk.h"
#include "text/NumberList.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using yz::Shared;
namespace Message = yz::Message;
using yz::data::Db;
namespace data = yz::data;

namespace {

using StartupFolder = yz::testing::DataFolderTest;

int Count(Db db, const char* table) {
    const data::Rows rows =
        data::Select(db, QStringLiteral("SELECT COUNT(*) AS n FROM [%1]").arg(QString::fromUtf8(table)));
    return rows.isEmpty() ? -1 : rows.rows[0].value(0).toInt();
}

} // namespace

TEST_F(StartupFolder, FreshFolderGetsTheThreeFilesWithTheirSeedTables) {
    const yz::StartupResult r = Start();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.seeded, (QStringList{"数据库.dat", "库存管理.dat", "综合设置.dat"}));
    EXPECT_TRUE(r.seedFailed.isEmpty());
    // Nothing but the three files: no temporary file is left behind.
    EXPECT_EQ(QDir(dataFolder_).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"workstation.id", "库存管理.dat", "数据库.dat", "综合设置.dat"}));
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_FALSE(Shared().ClientMode);

    EXPECT_EQ(Count(Db::Main, "设置"), 1);
    EXPECT_EQ(Count(Db::Main, "用户"), 4);
    EXPECT_EQ(Count(Db::Stock, "套打设置"), 24);
    EXPECT_EQ(Count(Db::Dictionary, "输入法编码"), 6759);
    EXPECT_EQ(Count(Db::Dictionary, "部首笔画"), 189);
    for (const char* empty : {"档案", "患者信息"})
        EXPECT_EQ(Count(Db::Main, empty), 0) << empty;
    for (const char* empty : {"进货管理", "进货模板", "销售管理"})
        EXPECT_EQ(Count(Db::Stock, empty), 0) << empty;

    // The settings row: the factory password is stored hashed, the other values literally.
    const data::Rows settings = data::Select(Db::Main, QStringLiteral("SELECT * FROM [设置]"));
    ASSERT_EQ(settings.size(), 1);
    EXPECT_TRUE(settings.text(0, "密码").startsWith("$argon2id$"));
    EXPECT_TRUE(yz::VerifyLoginPassword("952", Shared().LoginPassword));
    EXPECT_EQ(settings.text(0, "科别"), "中医科");
    EXPECT_EQ(settings.text(0, "备用2"), "华文行楷");
    EXPECT_EQ(settings.text(0, "处方字号"), "12");
    EXPECT_EQ(Shared().ItemWidth, 12);
    EXPECT_DOUBLE_EQ(Shared().ProfitRate, 1.25);
    EXPECT_EQ(Shared().WorkstationSuffix, yz::MachineWorkstationSuffix(dataFolder_));
    // A name whose reading depends on the word is seeded with the word's initials.
    const data::Rows word =
        data::Select(Db::Main, QStringLiteral("SELECT [拼音], [查询] FROM [商品] WHERE [名称] = ?"),
                     {QStringLiteral("重感灵片")});
    ASSERT_EQ(word.size(), 1);
    EXPECT_EQ(word.text(0, "拼音"), "zglp");
    EXPECT_TRUE(word.text(0, "查询").startsWith("重感灵片-zglp-"));

    // The dictionary row built from the seed data: counters start at the frequency rank unless raised.
    const data::Rows first =
        data::Select(Db::Dictionary, QStringLiteral("SELECT * FROM [输入法编码] ORDER BY rowid LIMIT 1"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.text(0, "汉字"), "的");
    EXPECT_EQ(first.text(0, "笔画"), "32511354");
    EXPECT_EQ(first.text(0, "词频"), "9998");
    EXPECT_EQ(first.text(0, "姓名"), "9998");
    EXPECT_EQ(first.text(0, "序号"), "1");
}

TEST_F(StartupFolder, SecondStartRewritesNoFile) {
    ASSERT_TRUE(Start().ok);
    data::CloseAll();
    const QStringList files = {"数据库.dat", "库存管理.dat", "综合设置.dat"};
    QList<QByteArray> before;
    QList<QDateTime> stamps;
    for (const QString& f : files) {
        before << Digest(DataFile(f));
        stamps << QFileInfo(DataFile(f)).lastModified();
    }
    const yz::StartupResult again = Start();
    data::CloseAll();
    EXPECT_TRUE(again.seeded.isEmpty());
    for (int i = 0; i < files.size(); ++i) {
        EXPECT_EQ(Digest(DataFile(files[i])), before[i]) << files[i].toStdString();
        EXPECT_EQ(QFileInfo(DataFile(files[i])).lastModified(), stamps[i]) << files[i].toStdString();
    }
}

TEST_F(StartupFolder, OnlyTheDeletedFileComesBackAndOtherDataSurvives) {
    ASSERT_TRUE(Start().ok);
    ASSERT_EQ(data::Insert(Db::Main, "患者信息", {{"序号", "p1"}, {"姓名", "张三"}}),
              data::WriteResult::Stored);
    ASSERT_EQ(data::Insert(Db::Stock, "进货模板", {{"名称", "当归"}}), data::WriteResult::Stored);
    data::CloseAll();
    ASSERT_TRUE(QFile::remove(DataFile("库存管理.dat")));

    const yz::StartupResult r = Start();
    EXPECT_EQ(r.seeded, QStringList{"库存管理.dat"});
    EXPECT_EQ(data::Select(Db::Main, "SELECT * FROM [患者信息] WHERE [姓名] = ?", {"张三"}).size(), 1);
    EXPECT_EQ(Count(Db::Stock, "进货模板"), 0);
    EXPECT_EQ(Count(Db::Stock, "套打设置"), 24);
}

TEST_F(StartupFolder, StartupValuesFromTheSettingsRowAndTheDictionary) {
    ASSERT_TRUE(Start().ok);
    const QString text = Shared().StrokeDictionaryText;
    EXPECT_EQ(text.count(u'&'), 6759);
    EXPECT_TRUE(text.startsWith("的32511354&一1&"));
    EXPECT_TRUE(text.endsWith(u'&'));

    // A stored password with a trailing line feed reads without it.
    const QString hash = yz::HashLoginPassword("952");
    ASSERT_EQ(data::Update(Db::Main, "设置", {{"密码", hash + "\n"}, {"处方字号", "15"}}, {}),
              data::WriteResult::Stored);
    ASSERT_TRUE(Start().ok);
    EXPECT_EQ(Shared().LoginPassword, hash);
    EXPECT_EQ(Shared().ItemWidth, 15);

    ASSERT_EQ(data::Update(Db::Main, "设置", {{"处方字号", "14"}}, {}), data::WriteResult::Stored);
    ASSERT_TRUE(Start().ok);
    EXPECT_EQ(Shared().ItemWidth, 12);
}

TEST(Startup, ItemWidthIsFifteenOnlyForFifteen) {
    const struct {
        const char* setting;
        int width;
    } cases[] = {{"15", 15}, {"12", 12},    {"", 12},     {"14", 12},
                 {"16", 12}, {" 15号", 15}, {"15.2", 15}, {"abc", 12}};
    for (const auto& c : cases)
        EXPECT_EQ(yz::ItemWidthFromSetting(QString::fromUtf8(c.setting)), c.width) << c.setting;
}

// The host-name file and the share decide between client and local mode.
TEST_F(StartupFolder, ClientModeTable) {
    ASSERT_TRUE(Start().ok); // a local installation first
    data::CloseAll();
    const QString local = dataFolder_;
    const QString hostFolder = QDir(shareRoot_).filePath("host-1/vurudiz");

    // The host's own main database, told apart by its settings.
    auto makeHostShare = [&] {
        QDir().mkpath(hostFolder);
        QFile::copy(DataFile("数据库.dat"), hostFolder + "/数据库.dat");
        QFile::copy(DataFile("库存管理.dat"), hostFolder + "/库存管理.dat");
        QFile::setPermissions(hostFolder + "/数据库.dat", QFile::ReadOwner | QFile::WriteOwner);
        Shared().MainDatabasePath = hostFolder + "/数据库.dat";
        data::CloseAll();
        ASSERT_EQ(data::Update(Db::Main, "设置", {{"处方字号", "15"}, {"密码", "host-hash"}}, {}),
                  data::WriteResult::Stored);
        data::CloseAll();
    };
    auto writeHostFile = [&](const QByteArray& content) {
        QFile f(DataFile("ymkf-12.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    };
    const QByteArray hostList = yz::EncodeNumberList("host-1").toLatin1() + "\r\n";

    struct Case {
        const char* what;
        bool hostFile;
        QByteArray content;
        bool share;
        bool client;
    };
    const Case cases[] = {
        {"no host file", false, {}, true, false},
        {"host file and reachable share", true, hostList, true, true},
        {"host file, blanks around the list", true, "  " + hostList, true, true},
        {"empty host file", true, "", true, false},
        {"not a number list", true, "abc\r\n", true, false},
        // Without the name check this path would lead to the share through "x/..".
        {"invalid host name", true, yz::EncodeNumberList("x/../host-1").toLatin1() + "\r\n", true, false},
        {"host file and no share", true, hostList, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(shareRoot_).removeRecursively();
        QDir().mkpath(shareRoot_ + "/x");
        QFile::remove(DataFile("ymkf-12.jpg"));
        if (c.share)
            makeHostShare();
        if (c.hostFile)
            writeHostFile(c.content);

        ASSERT_TRUE(Start().ok);
        const yz::SharedState& s = Shared();
        EXPECT_EQ(s.ClientMode, c.client);
        EXPECT_EQ(Message::Calls().size(), c.hostFile && !c.client ? 1 : 0);
        if (!Message::Calls().isEmpty()) {
            EXPECT_EQ(Message::Calls()[0].text, "无法连接远程数据库，患者数据将保存在本地数据库！");
        }
        EXPECT_EQ(s.DataFolder, local);
        EXPECT_EQ(s.DictionaryDatabasePath, local + "/综合设置.dat");
        if (c.client) {
            const QString share = hostFolder + "/";
            EXPECT_EQ(s.HostShare, share);
            EXPECT_EQ(s.MainDatabasePath, share + "数据库.dat");
            EXPECT_EQ(s.StockDatabasePath, share + "库存管理.dat");
            EXPECT_EQ(s.KqtzIniPath, share + "Kqtz.ini");
            EXPECT_EQ(s.PictureFolder, share + "picture");
            EXPECT_EQ(s.LoginPassword, "host-hash");
            EXPECT_EQ(s.ItemWidth, 15);
        } else {
            EXPECT_TRUE(s.HostShare.isEmpty());
            EXPECT_EQ(s.MainDatabasePath, local + "/数据库.dat");
            EXPECT_EQ(s.StockDatabasePath, local + "/库存管理.dat");
            EXPECT_EQ(s.KqtzIniPath, local + "/Kqtz.ini");
            EXPECT_EQ(s.PictureFolder, local + "/picture");
            EXPECT_TRUE(yz::VerifyLoginPassword("952", s.LoginPassword));
            EXPECT_EQ(s.ItemWidth, 12);
        }
        EXPECT_EQ(s.StrokeDictionaryText.count(u'&'), 6759);
    }
}

TEST_F(StartupFolder, DataFolderThatCannotBeCreatedEndsTheProgramWithAMessage) {
    QFile blocker(root_.filePath("a-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = root_.filePath("a-file/数据");
    qputenv("YANZHOU_DATA_FOLDER", folder.toUtf8());

    const yz::StartupResult r = Start();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.exitCode, 0);
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.contains(QDir::toNativeSeparators(folder)));
}

TEST_F(StartupFolder, StartupStepsReturnTheirMessagesAndShowNone) {
    // The host cannot be reached: the start-up says so in its result and the caller shows it.
    QFile host(DataFile("ymkf-12.jpg"));
    QDir().mkpath(dataFolder_);
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.write(yz::EncodeNumberList("nohost").toLatin1() + "\r\n");
    host.close();
    data::CloseAll();
    const yz::StartupResult r = yz::RunStartup(QStringLiteral("打印机甲"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.messages, QStringList{"无法连接远程数据库，患者数据将保存在本地数据库！"});
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(Shared().DefaultPrinterName, "打印机甲");
}

TEST(Startup, DataFolderRuleOverTwoRoots) {
    QTemporaryDir tmp;
    const QString first = tmp.filePath("first"), second = tmp.filePath("second");
    QDir().mkpath(second);
    const QString onFirst = first + "/砚舟处方数据库", onSecond = second + "/砚舟处方数据库";

    EXPECT_EQ(yz::ChooseDataFolder(first, second), onSecond) << "first root missing";
    QDir().mkpath(first);
    EXPECT_EQ(yz::ChooseDataFolder(first, second), onSecond) << "first root empty";
    QFile hidden(first + "/.hidden");
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    EXPECT_EQ(yz::ChooseDataFolder(first, second), onSecond) << "only a hidden entry";
    QDir().mkpath(first + "/visible");
    EXPECT_EQ(yz::ChooseDataFolder(first, second), onFirst) << "one visible folder";
}

TEST(Startup, HostNamesThatMayBecomePartOfAPath) {
    for (const char* good : {"host", "HOST-1", "pc.clinic.local", "诊室1"})
        EXPECT_TRUE(yz::IsValidHostName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "a b", "-x", "a..b", "x:"})
        EXPECT_FALSE(yz::IsValidHostName(QString::fromUtf8(bad))) << bad;
}

// Two machines whose names differ only at the end, or that share one name (installed from one image),
// get suffixes of their own; one machine gets the same suffix at every start.
TEST(Startup, WorkstationSuffixSetsEveryWorkstationApart) {
    EXPECT_EQ(yz::ReduceHostName("my_pc.local", 36), "mypclocal");
    EXPECT_EQ(yz::ReduceHostName("诊室-PC01", 36), "-PC01");
    EXPECT_EQ(yz::ReduceHostName("abcdefghijklmnopqrstuvwxyz", 16), "abcdefghijklmnop");

    QTemporaryDir first, second;
    const QString id = yz::WorkstationIdentifier(first.path());
    EXPECT_EQ(id.size(), yz::kWorkstationIdLength);
    EXPECT_EQ(yz::WorkstationIdentifier(first.path()), id); // kept, not made again
    EXPECT_NE(yz::WorkstationIdentifier(second.path()), id);

    const QString front = yz::WorkstationSuffixOf("zhensuo-qiantai-01", id);
    const QString back = yz::WorkstationSuffixOf("zhensuo-qiantai-02", id);
    EXPECT_EQ(front, "zhensuo-qiantai-01-" + id);
    EXPECT_NE(front, back);
    EXPECT_NE(yz::WorkstationSuffixOf("zhensuo-qiantai-01", yz::WorkstationIdentifier(second.path())), front);
    const QString longName = yz::WorkstationSuffixOf(QString(60, u'a'), id);
    EXPECT_EQ(longName.size(), yz::kWorkstationSuffixLength);
    EXPECT_TRUE(longName.endsWith("-" + id));
    EXPECT_EQ(yz::WorkstationSuffixOf("诊室", id), "ws-" + id);
    EXPECT_EQ(yz::WorkstationSuffixOf("zhensuo-qiantai-01", QString()), "zhensuo-qiantai-01");
    EXPECT_EQ(yz::WorkstationSuffixOf("", QString()), "ws");

    const QString suffix = yz::MachineWorkstationSuffix(first.path());
    EXPECT_TRUE(suffix.endsWith("-" + id));
    EXPECT_LE(suffix.size(), yz::kWorkstationSuffixLength);
    EXPECT_EQ(yz::MachineWorkstationSuffix(first.path()), suffix);
    EXPECT_LE(yz::PrescriptionNumberAt(QDateTime(QDate(2024, 1, 5), QTime(7, 3, 9)), longName).size(), 50);
}

// A seed file that cannot be completed leaves nothing behind, and an existing file is never replaced.
TEST(Seed, FailedOrRefusedWriteLeavesNoFile) {
    QTemporaryDir tmp;
    // The 24 overlay rows repeat their flags, so a unique rule on the flag column breaks the seed.
    data::DatabaseDef broken = *data::FindDatabase("库存管理");
    for (data::TableDef& t : broken.tables)
        if (t.name == "套打设置")
            t.columns[0].rules |= data::Unique;
    QString error;
    const QString path = tmp.filePath("库存管理.dat");
    EXPECT_FALSE(data::WriteSeedFile(broken, path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    EXPECT_FALSE(data::WriteSeedFile(*data::FindDatabase("库存管理"), path, &error));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "keep me");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

TEST(Seed, TsvFieldsAndEscapes) {
    data::TsvTable t;
    QString error;
    ASSERT_TRUE(data::ParseTsv("a\tb\tc\n\\N\t\tx\\ty\\\\z\\n\nq\\r\t1\t2\n", true, &t, &error));
    EXPECT_EQ(t.columns, (QStringList{"a", "b", "c"}));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_FALSE(t.rows[0][0].isValid());
    EXPECT_TRUE(t.rows[0][1].isValid());
    EXPECT_EQ(t.rows[0][1].toString(), "");
    EXPECT_EQ(t.rows[0][2].toString(), "x\ty\\z\n");
    EXPECT_EQ(t.rows[1][0].toString(), "q\r");

    EXPECT_FALSE(data::ParseTsv("a\tb\n1\n", true, &t, &error));
    EXPECT_TRUE(error.contains("line 2"));
}

// A host whose settings row cannot be read: client mode stays, the login password is the local one.
namespace {

// Runs a block with the permissions of an ordinary user, so that file modes refuse access even when the
// tests run as root.
class Unprivileged {
public:
    Unprivileged() {
        if (::geteuid() == 0)
            switched_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~Unprivileged() {
        if (switched_) {
            [[maybe_unused]] const int a = ::seteuid(0);
            [[maybe_unused]] const int b = ::setegid(0);
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool switched_ = false;
};

// The connections' busy wait set for a block, the one before restored after.
class BusyWaitOf {
public:
    explicit BusyWaitOf(int milliseconds) : before_(data::CurrentBusyTimeout()) {
        data::SetBusyTimeout(milliseconds);
    }
    ~BusyWaitOf() { data::SetBusyTimeout(before_); }
    BusyWaitOf(const BusyWaitOf&) = delete;
    BusyWaitOf& operator=(const BusyWaitOf&) = delete;

private:
    int before_;
};

// What another workstation holds of a database file for a while: a lock in the middle of a commit, or a
// journal that only its writer may open. Released after `releasedAfter` milliseconds by a thread of its
// own, or (-1) only by End.
class HeldFile {
public:
    enum class Hold { Lock, UnopenableJournal };
    HeldFile(const QString& path, Hold hold, int releasedAfter) : journal_(path + "-journal") {
        if (hold == Hold::Lock) {
            EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &holder_, SQLITE_OPEN_READWRITE, nullptr),
                      SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(holder_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            QFile f(journal_);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'j'));
            f.close();
            QFile::setPermissions(journal_, QFileDevice::Permissions());
        }
        if (releasedAfter >= 0)
            releaser_ = std::thread([this, releasedAfter] {
                std::this_thread::sleep_for(std::chrono::milliseconds(releasedAfter));
                Release();
            });
    }
    ~HeldFile() { End(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Waits for the releasing thread, or releases the file now.
    void End() {
        if (releaser_.joinable())
            releaser_.join();
        else
            Release();
    }

private:
    void Release() {
        if (holder_) {
            sqlite3_exec(holder_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder_);
            holder_ = nullptr;
        }
        QFile::remove(journal_);
    }

    QString journal_;
    sqlite3* holder_ = nullptr;
    std::thread releaser_;
};

// Whether the refusal is Chinese throughout: no Latin letter outside the file's path (the engine's
// words go to stderr).
bool SaysItInChineseOnly(QString text, const QString& path) {
    text.remove(QDir::toNativeSeparators(path));
    return !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

// Makes the data folder and its database files writable by anyone, for the start-ups run Unprivileged.
void OpenDataFolderToEveryone(const QString& root, const QString& folder) {
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                    QFile::ExeOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther);
    for (const char* name : {"数据库.dat", "库存管理.dat", "综合设置.dat"})
        QFile::setPermissions(QDir(folder).filePath(QString::fromUtf8(name)),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
}

} // namespace

// A client whose host row cannot be read logs in with its local row, password and herb width both; when
// the local row cannot be read either, nobody logs in.
TEST_F(StartupFolder, ClientWithoutHostSettingsTakesTheLocalRowOnlyWhenItWasRead) {
    ASSERT_TRUE(Start().ok);
    ASSERT_EQ(data::Update(Db::Main, "设置", {{"处方字号", "15"}}, {}), data::WriteResult::Stored);
    data::CloseAll();
    const QString hostFolder = QDir(shareRoot_).filePath("host-1/vurudiz");
    QDir().mkpath(hostFolder);
    ASSERT_TRUE(QFile::copy(DataFile("数据库.dat"), hostFolder + "/数据库.dat"));
    QFile::setPermissions(hostFolder + "/数据库.dat", QFile::ReadOwner | QFile::WriteOwner);
    Shared().MainDatabasePath = hostFolder + "/数据库.dat";
    ASSERT_EQ(data::Exec(Db::Main, "DELETE FROM [设置]"), data::WriteResult::Stored);
    data::CloseAll();
    QFile f(DataFile(QString::fromLatin1(yz::HostNameFileName)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(yz::EncodeNumberList("host-1").toLatin1() + "\r\n");
    f.close();

    const QString hostMain = QDir::toNativeSeparators(hostFolder + "/数据库.dat");
    ASSERT_TRUE(Start().ok);
    EXPECT_TRUE(Shared().ClientMode);
    EXPECT_EQ(Shared().MainDatabasePath, hostFolder + "/数据库.dat");
    EXPECT_TRUE(yz::VerifyLoginPassword("952", Shared().LoginPassword));
    EXPECT_EQ(Shared().ItemWidth, 15);
    // The client is told once, before the login, whose password it logs in with and why.
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text,
              QStringLiteral("无法读取主机的登录密码：数据库文件“%1”中没有设置记录。将使用本机数据库中的登录密码。")
                  .arg(hostMain));
    // Reads after start-up reach the host's file again.
    EXPECT_EQ(Count(Db::Main, "设置"), 0);

    // A host table that cannot be read is named with its cause.
    ASSERT_EQ(data::Exec(Db::Main, "DROP TABLE [设置]"), data::WriteResult::Stored);
    data::CloseAll();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Start().ok);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text,
              QStringLiteral("无法读取主机的登录密码：数据库文件“%1”无法读取，文件中缺少所需的表或列。"
                             "将使用本机数据库中的登录密码。")
                  .arg(hostMain));

    Shared().MainDatabasePath = DataFile("数据库.dat");
    ASSERT_EQ(data::Exec(Db::Main, "ALTER TABLE [设置] RENAME TO [设置旧]"), data::WriteResult::Stored);
    data::CloseAll();
    Shared().LoginPassword.clear();
    const BusyWaitOf shortWait(200);
    const yz::StartupResult r = Start();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(Shared().LoginPassword.isEmpty());
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text,
              QStringLiteral("无法读取登录密码：数据库文件“%1”无法读取，文件中缺少所需的表或列。程序将退出。")
                  .arg(hostMain));
}

// A settings row that cannot be read is no empty password: the start ends naming the file by its path and
// the cause, before any login. A table or column that is not there is not looked for again: the start
// ends at once, with one line on the error output.
TEST_F(StartupFolder, ASettingsRowThatCannotBeReadLetsNobodyIn) {
    ASSERT_TRUE(Start().ok);
    data::CloseAll();
    const QString path = DataFile("数据库.dat");
    const auto run = [&path](const char* sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    };
    run("CREATE TABLE [设置留] AS SELECT * FROM [设置]");
    struct Case {
        const char* name;
        const char* damage;
        const char* message; // %1 the file's path
    };
    const Case cases[] = {
        {"no row", "DELETE FROM [设置]", "无法读取登录密码：数据库文件“%1”中没有设置记录。程序将退出。"},
        {"table gone", "ALTER TABLE [设置] RENAME TO [设置旧]",
         "无法读取登录密码：数据库文件“%1”无法读取，文件中缺少所需的表或列。程序将退出。"},
        {"column gone", "ALTER TABLE [设置] DROP COLUMN [处方字号]",
         "无法读取登录密码：数据库文件“%1”无法读取，文件中缺少所需的表或列。程序将退出。"},
    };
    const BusyWaitOf wait(3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run("DROP TABLE IF EXISTS [设置旧]");
        run("DROP TABLE IF EXISTS [设置]");
        run("CREATE TABLE [设置] AS SELECT * FROM [设置留]");
        run(c.damage);
        Shared().LoginPassword.clear();
        QElapsedTimer took;
        took.start();
        ::testing::internal::CaptureStderr();
        const yz::StartupResult r = Start();
        const QString errors = QString::fromStdString(::testing::internal::GetCapturedStderr());
        EXPECT_LT(took.elapsed(), 1500);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(Shared().LoginPassword.isEmpty());
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text, QString::fromUtf8(c.message).arg(QDir::toNativeSeparators(path)));
        EXPECT_LE(errors.count(u'\n'), 1) << errors.toStdString();
    }
}

// The start-up's reads of the settings row and of the stroke dictionary wait for what another workstation
// holds for a moment, as the look at the files does, and name what they could not read past the wait by
// its cause: a lock, or a journal that cannot be opened.
TEST_F(StartupFolder, StartupReadsWaitForWhatMayPassAndNameItsCause) {
    ASSERT_TRUE(Start().ok);
    data::CloseAll();
    OpenDataFolderToEveryone(root_.path(), dataFolder_);
    using Hold = HeldFile::Hold;
    struct Case {
        const char* name;
        Hold hold;
        int releasedAfter; // milliseconds; -1: held until the read has ended
        int busyWait;
        const char* cause; // "" when the read passes
    };
    const Case cases[] = {
        {"lock of a commit", Hold::Lock, 300, 3000, ""},
        {"journal unopenable for a moment", Hold::UnopenableJournal, 300, 3000, ""},
        {"lock held past the wait", Hold::Lock, -1, 300, "文件正被其他程序或工作站占用"},
        {"journal unopenable past the wait", Hold::UnopenableJournal, -1, 300, "无法打开文件"},
    };
    for (const char* file : {"数据库.dat", "综合设置.dat"}) {
        const QString path = DataFile(QString::fromUtf8(file));
        const bool settings = QString::fromUtf8(file) == "数据库.dat";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file) + ": " + c.name);
            const BusyWaitOf wait(c.busyWait);
            HeldFile held(path, c.hold, c.releasedAfter);
            QString problem;
            QString read; // the password hash or the dictionary text
            QElapsedTimer took;
            took.start();
            ::testing::internal::CaptureStderr();
            {
                Unprivileged user;
                if (settings) {
                    const yz::StartupSettingsRead r = yz::ReadStartupSettings(path);
                    problem = r.problem;
                    read = r.password;
                } else {
                    const yz::StrokeDictionaryRead r = yz::ReadStrokeDictionary(path);
                    problem = r.problem;
                    read = r.text;
                }
            }
            const std::string errors = ::testing::internal::GetCapturedStderr();
            const qint64 elapsed = took.elapsed();
            held.End();
            if (*c.cause == 0) {
                EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
                EXPECT_GE(elapsed, c.releasedAfter / 2);
                if (settings)
                    EXPECT_TRUE(yz::VerifyLoginPassword("952", read));
                else
                    EXPECT_EQ(read.count(u'&'), 6759);
                EXPECT_TRUE(errors.empty()) << errors;
                continue;
            }
            EXPECT_GE(elapsed, c.busyWait);
            EXPECT_LT(elapsed, c.busyWait + 2000);
            EXPECT_TRUE(read.isEmpty());
            const QString cause = QString::fromUtf8(c.cause);
            EXPECT_EQ(problem, settings ? QStringLiteral("数据库文件“%1”无法读取，%2。")
                                              .arg(QDir::toNativeSeparators(path), cause)
                                        : cause);
            // The engine's words, once, naming the file.
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
            EXPECT_NE(errors.find(QDir::toNativeSeparators(path).toStdString()), std::string::npos) << errors;
        }
    }
}

// Every search key takes its stroke digits from the dictionary read at the start: a dictionary that
// cannot be read (its table gone, a damaged page the look at the file does not reach) or that holds no
// row ends the start, naming the file and the cause, instead of letting keys be written without them.
TEST_F(StartupFolder, AStrokeDictionaryThatCannotBeReadEndsTheStart) {
    ASSERT_TRUE(Start().ok);
    data::CloseAll();
    const QString path = DataFile("综合设置.dat");
    const QByteArray original = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(original.isEmpty());
    const auto run = [&path](const char* sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    };
    // The table's root page overwritten: the file's first page, which the look reads, stays whole.
    const auto damageRootPage = [&] {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h,
                                     "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                                     "sqlite_master WHERE name = '输入法编码'",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const qint64 root = sqlite3_column_int64(st, 0);
        const qint64 pageSize = sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        sqlite3_close(h);
        ASSERT_GT(root, 1);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((root - 1) * pageSize));
        f.write(QByteArray(int(pageSize), '\x7f'));
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* cause;
    };
    const Case cases[] = {
        {"no row", [&] { run("DELETE FROM [输入法编码]"); }, "笔画字典中没有记录"},
        {"table gone", [&] { run("ALTER TABLE [输入法编码] RENAME TO [输入法编码旧]"); },
         "文件中缺少所需的表或列"},
        {"damaged page", damageRootPage, "文件已损坏"},
    };
    const BusyWaitOf wait(3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        QElapsedTimer took;
        took.start();
        ::testing::internal::CaptureStderr();
        const yz::StartupResult r = Start();
        ::testing::internal::GetCapturedStderr();
        EXPECT_LT(took.elapsed(), 1500); // nothing that may pass: no wait
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(Shared().StrokeDictionaryText.isEmpty());
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("无法读取数据库文件“%1”：%2。程序将退出。")
                                                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(c.cause)));
        data::CloseAll();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(original);
    }
    ASSERT_TRUE(Start().ok);
    EXPECT_EQ(Shared().StrokeDictionaryText.count(u'&'), 6759);
}

// A database file that is there but cannot be read is named with its cause and ends the program; no login
// is offered over it.
TEST_F(StartupFolder, DamagedDatabaseFileEndsTheProgramNamingFileAndCause) {
    ASSERT_TRUE(Start().ok);
    data::CloseAll();
    OpenDataFolderToEveryone(root_.path(), dataFolder_);
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther;
    const BusyWaitOf shortWait(200); // a file that cannot be opened is looked at again for this long
    const QByteArray original = [&] {
        QFile f(DataFile("数据库.dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(original.isEmpty());
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const QString&)> damage;
        const char* cause;
        const char* engine; // the engine's (or the system's) words, on stderr
    };
    const auto overwrite = [](const QByteArray& bytes) {
        return [bytes](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
    };
    QByteArray badHeader = original;
    badHeader.replace(0, 16, QByteArray(16, 'x'));
    const Case cases[] = {
        {"not a database", "数据库.dat", overwrite(QByteArray("这不是数据库\n").repeated(200)), "不是数据库",
         "file is not a database"},
        {"damaged header", "库存管理.dat", overwrite(badHeader), "不是数据库", "file is not a database"},
        {"no permission", "综合设置.dat",
         [](const QString& path) { QFile::setPermissions(path, QFile::WriteOwner); }, "无法打开文件",
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = DataFile(QString::fromUtf8(c.file));
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        c.damage(path);
        yz::StartupResult r;
        ::testing::internal::CaptureStderr();
        {
            Unprivileged user;
            r = Start();
        }
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.exitCode, 0);
        ASSERT_EQ(Message::Calls().size(), 1);
        const QString text = Message::Calls()[0].text;
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.cause))) << text.toStdString();
        EXPECT_TRUE(SaysItInChineseOnly(text, path)) << text.toStdString();
        EXPECT_NE(errors.find(c.engine), std::string::npos) << errors;
        // The damaged file is reported, never replaced by a fresh seed.
        EXPECT_TRUE(QFileInfo::exists(path));
        QFile::setPermissions(path, everyone);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(before);
    }
}

// A workstation that starts while another commits is not turned away: a database file held locked, or
// one whose journal cannot be opened for a moment (another process rolling back or writing it), is looked
// at again for the connections' busy wait. Held longer than that, the file is refused in Chinese.
TEST_F(StartupFolder, StartupWaitsForAFileAnotherProcessHoldsForAMoment) {
    ASSERT_TRUE(Start().ok);
    data::CloseAll();
    OpenDataFolderToEveryone(root_.path(), dataFolder_);
    using Hold = HeldFile::Hold;
    struct Case {
        const char* name;
        Hold hold;
        const char* file;
        int releasedAfter; // milliseconds; -1: held until the start-up has ended
        int busyWait;
        const char* cause; // "" when the start-up passes
    };
    const Case cases[] = {
        {"lock of a commit", Hold::Lock, "库存管理.dat", 300, 3000, ""},
        {"journal unopenable for a moment", Hold::UnopenableJournal, "数据库.dat", 300, 3000, ""},
        {"lock held past the wait", Hold::Lock, "库存管理.dat", -1, 300, "文件正被其他程序或工作站占用"},
        {"journal unopenable past the wait", Hold::UnopenableJournal, "数据库.dat", -1, 300, "无法打开文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = DataFile(QString::fromUtf8(c.file));
        const BusyWaitOf wait(c.busyWait);
        HeldFile held(path, c.hold, c.releasedAfter);
        yz::StartupResult r;
        QElapsedTimer took;
        took.start();
        ::testing::internal::CaptureStderr();
        {
            Unprivileged user;
            r = Start();
        }
        const std::string errors = ::testing::internal::GetCapturedStderr();
        const qint64 elapsed = took.elapsed();
        held.End();
        if (*c.cause == 0) {
            EXPECT_TRUE(r.ok) << r.messages.join(u'|').toStdString();
            EXPECT_TRUE(Message::Calls().isEmpty());
            EXPECT_GE(elapsed, c.releasedAfter / 2);
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_GE(elapsed, c.busyWait);
        EXPECT_LT(elapsed, c.busyWait + 2000);
        ASSERT_EQ(Message::Calls().size(), 1);
        const QString text = Message::Calls()[0].text;
        EXPECT_EQ(text, QStringLiteral("无法读取数据库文件“%1”：%2。程序将退出。")
                            .arg(QDir::toNativeSeparators(path), QString::fromUtf8(c.cause)));
        EXPECT_TRUE(SaysItInChineseOnly(text, path)) << text.toStdString();
        EXPECT_NE(errors.find(QDir::toNativeSeparators(path).toStdString()), std::string::npos) << errors;
    }
}

// Seed files that cannot be written end the program after their message.
TEST_F(StartupFolder, SeedFilesThatCannotBeWrittenEndTheProgram) {
    QDir().mkpath(dataFolder_);
    QFile::setPermissions(root_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(dataFolder_,
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    yz::StartupResult r;
    {
        Unprivileged user;
        r = Start();
    }
    QFile::setPermissions(dataFolder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(r.seedFailed.size(), 3);
    ASSERT_EQ(Message::Calls().size(), 3);
    for (const yz::MessageCall& call : Message::Calls())
        EXPECT_TRUE(call.text.contains("无法创建数据库文件") && call.text.contains("程序将退出"));
}

// A data folder on a disk without room for the seed files: the start says the disk is full, names each
// file that did not fit, ends the program and leaves no part-written file behind.
TEST_F(StartupFolder, SeedFilesOnAFullDiskSaySo) {
    yz::testing::SmallDisk disk;
    if (!disk.available())
        GTEST_SKIP() << "no disk of the test's own: " << disk.why().toStdString();
    disk.Fill(200);
    qputenv("YANZHOU_DATA_FOLDER", disk.path().toUtf8());
    const yz::StartupResult r = Start();
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(Message::Calls().isEmpty());
    QStringList said;
    for (const yz::MessageCall& call : Message::Calls())
        said << call.text;
    // The small stock file fits; the catalogue and the stroke dictionary do not.
    const QString full = QStringLiteral("磁盘空间不足，文件“%1”无法写入，程序将退出。");
    EXPECT_EQ(said, (QStringList{full.arg(QDir(disk.path()).filePath("数据库.dat")),
                                 full.arg(QDir(disk.path()).filePath("综合设置.dat"))}));
    EXPECT_EQ(QDir(disk.path()).entryList({"*.dat*"}, QDir::Files | QDir::Hidden), QStringList{"库存管理.dat"});
}

namespace {

enum class Kind { File, Link, Fifo };

// Sets the entry's own modification time (not a link's target's) an hour back.
void AgeByAnHour(const QString& path) {
    const timespec hourAgo{::time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0)
        << path.toStdString();
}

// A file (or a link to an old file, or a FIFO) made in `folder` and aged an hour unless fresh.
void MakeLeftoverLike(const QString& folder, const QString& name, Kind kind, bool old) {
    const QString path = QDir(folder).filePath(name);
    if (kind == Kind::File) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    } else if (kind == Kind::Link) {
        const QString target = path + ".target";
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        AgeByAnHour(target);
        ASSERT_TRUE(QFile::link(target, path));
    } else {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    if (old)
        AgeByAnHour(path);
}

bool ExistsAsEntry(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

// What a killed write of one of the program's own files left (its temporary name, exactly, a regular file,
// an hour old) is removed at the next start. A person's copies, names of another case or shape, links,
// FIFOs and fresh files (a write under way elsewhere) stay.
TEST_F(StartupFolder, OnlyLeftoversOfTheProgramsOwnWritesAreRemoved) {
    struct Case {
        const char* name;
        Kind kind;
        bool old;
        bool removed;
    };
    const Case local[] = {
        // copies a technician made, and older temporary names that cannot be told from such copies
        {"Kqtz.ini.backup", Kind::File, true, false},
        {"logo.jpg.backup", Kind::File, true, false},
        {"workstation.id.before", Kind::File, true, false},
        {"KQTZ.INI.a1b2c3", Kind::File, true, false},
        {"Kqtz.ini.a1b2c3", Kind::File, true, false},
        {".数据库.dat.a1B2c3", Kind::File, true, false},
        // the program's own temporary files
        {".Kqtz.ini.yanzhou-tmp-aBc123", Kind::File, true, true},
        {".workstation.id.yanzhou-tmp-x1Y2z3", Kind::File, true, true},
        {".ymkf-12.jpg.yanzhou-tmp-AbCdEf", Kind::File, true, true},
        {".logo.jpg.yanzhou-tmp-123456", Kind::File, true, true},
        {".数据库.dat.yanzhou-tmp-a1B2c3", Kind::File, true, true},
        {".综合设置.dat.yanzhou-tmp-Zz9yX8", Kind::File, true, true},
        {".库存管理.dat.yanzhou-tmp-qwerty", Kind::File, false, false},
        // marked, but not exactly, not the program's file, or not a regular file
        {".LOGO.JPG.yanzhou-tmp-123456", Kind::File, true, false},
        {".logo.jpg.YANZHOU-TMP-123456", Kind::File, true, false},
        {".logo.jpg.yanzhou-tmp-12345", Kind::File, true, false},
        {".logo.jpg.yanzhou-tmp-1234567", Kind::File, true, false},
        {".logo.jpg.yanzhou-tmp-12345_", Kind::File, true, false},
        {".notes.txt.yanzhou-tmp-abcdef", Kind::File, true, false},
        {".logo.jpg.yanzhou-tmp-link01", Kind::Link, true, false},
        {".Kqtz.ini.yanzhou-tmp-fifo01", Kind::Fifo, true, false},
    };
    QDir().mkpath(dataFolder_);
    for (const Case& c : local)
        MakeLeftoverLike(dataFolder_, QString::fromUtf8(c.name), c.kind, c.old);
    MakeLeftoverLike(dataFolder_, "Kqtz.ini", Kind::File, true);
    ASSERT_TRUE(Start().ok);
    for (const Case& c : local)
        EXPECT_EQ(ExistsAsEntry(DataFile(QString::fromUtf8(c.name))), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo::exists(DataFile(".logo.jpg.yanzhou-tmp-link01.target")));
    EXPECT_TRUE(QFileInfo::exists(DataFile("Kqtz.ini")));

    // A client workstation does the same beside the host's day-count file, on the share.
    const QString hostFolder = QDir(shareRoot_).filePath("host-1/vurudiz");
    QDir().mkpath(hostFolder);
    ASSERT_TRUE(QFile::copy(DataFile("数据库.dat"), hostFolder + "/数据库.dat"));
    ASSERT_TRUE(QFile::copy(DataFile("库存管理.dat"), hostFolder + "/库存管理.dat"));
    {
        QFile host(DataFile("ymkf-12.jpg"));
        ASSERT_TRUE(host.open(QIODevice::WriteOnly | QIODevice::Truncate));
        host.write(yz::EncodeNumberList("host-1").toLatin1() + "\r\n");
    }
    const Case share[] = {
        {"Kqtz.ini.backup", Kind::File, true, false},
        {"KQTZ.INI.a1b2c3", Kind::File, true, false},
        {".Kqtz.ini.yanzhou-tmp-gHiJkL", Kind::File, true, true},
        {".Kqtz.ini.yanzhou-tmp-mNoPqR", Kind::File, false, false},
    };
    for (const Case& c : share)
        MakeLeftoverLike(hostFolder, QString::fromUtf8(c.name), c.kind, c.old);
    ASSERT_TRUE(Start().ok);
    ASSERT_TRUE(Shared().ClientMode);
    for (const Case& c : share)
        EXPECT_EQ(ExistsAsEntry(hostFolder + u'/' + QString::fromUtf8(c.name)), !c.removed) << c.name;
}

// A data folder given relative to the working folder is made absolute once, at start-up, so that every
// database path built on it stays valid.
TEST_F(StartupFolder, RelativeDataFolderIsMadeAbsolute) {
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root_.path()));
    qputenv("YANZHOU_DATA_FOLDER", "数据/./");
    const yz::StartupResult r = Start();
    ASSERT_TRUE(QDir::setCurrent(working));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(Shared().DataFolder, QDir::cleanPath(dataFolder_));
    EXPECT_TRUE(QFileInfo(Shared().MainDatabasePath).isAbsolute());
    EXPECT_TRUE(QFileInfo::exists(DataFile("数据库.dat")));
    // Reads and writes reach the folder's files from anywhere.
    data::CloseAll();
    EXPECT_EQ(Count(Db::Main, "设置"), 1);
    EXPECT_EQ(data::Exec(Db::Main, QStringLiteral("UPDATE [设置] SET [处方字号] = ?"), {QStringLiteral("15")}),
              data::WriteResult::Stored);
}

// The super-journal of a commit over two files that was cut short goes once no journal names it; one that
// a journal still names, or a fresh one (a commit under way), stays.
TEST_F(StartupFolder, SuperJournalsNoJournalNamesAreRemoved) {
    QDir().mkpath(dataFolder_);
    const auto write = [&](const QString& name, const QByteArray& bytes, bool old) {
        QFile f(DataFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush();
        if (old)
            f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    };
    const QByteArray liveJournal = QFile::encodeName(DataFile("其他.dat-journal"));
    write("其他.dat-journal", QByteArray(9000, 'j') + QFile::encodeName(DataFile("数据库.dat-mj1A2B3C9D4")) + "tail",
          true);
    write("数据库.dat-mj0F0F0F9AA", QFile::encodeName(DataFile("数据库.dat-journal")) + '\0' +
                                      QFile::encodeName(DataFile("库存管理.dat-journal")) + '\0',
          true);
    write("数据库.dat-mj1A2B3C9D4", QFile::encodeName(DataFile("数据库.dat-journal")) + '\0' + liveJournal + '\0',
          true);
    write("数据库.dat-mj5E5E5E901", liveJournal + '\0', false);
    write("库存管理.dat-mj777777977", QByteArray(), true);
    // Not SQLite's: a person's note, a name of another case, a FIFO (which a read would wait on for ever).
    write("数据库.dat-mj-notes", "a note", true);
    write("数据库.DAT-MJ0F0F0F9AA", QFile::encodeName(DataFile("数据库.dat-journal")) + '\0', true);
    MakeLeftoverLike(dataFolder_, "数据库.dat-mj0A0A0A9BB", Kind::Fifo, true);
    ASSERT_TRUE(Start().ok);
    for (const char* stays : {"数据库.dat-mj-notes", "数据库.DAT-MJ0F0F0F9AA", "数据库.dat-mj0A0A0A9BB"})
        EXPECT_TRUE(ExistsAsEntry(DataFile(QString::fromUtf8(stays)))) << stays;
    EXPECT_FALSE(QFileInfo::exists(DataFile("数据库.dat-mj0F0F0F9AA")));
    EXPECT_TRUE(QFileInfo::exists(DataFile("数据库.dat-mj1A2B3C9D4")));
    EXPECT_TRUE(QFileInfo::exists(DataFile("数据库.dat-mj5E5E5E901")));
    EXPECT_TRUE(QFileInfo::exists(DataFile("库存管理.dat-mj777777977"))); // not the main file's
}
