// A save killed at any point leaves whole rows: a child process saves in a loop and is killed with
// SIGKILL at random moments; after each kill the database must pass its integrity check and every
// [档案] row must agree with its patient row and its grid text.
#include "prescription/archive/Archive.h"

#include "ArchiveFixture.h"
#include "catalogue/CatalogueExchange.h"
#include "data/Password.h"
#include "data/Startup.h"
#include "prescription/sheet/ItemGridText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <random>

namespace yz::testing {
namespace {

// The sheet of save number i; every stored text of it can be recomputed from i (kept in field 12).
PrescriptionSheet SaveLoopSheet(qint64 i) {
    const QString n = QString::number(i);
    PrescriptionSheet s = SampleSheet(S("20190806") + QString::number(100000 + i % 37) + S("ws"));
    s.header[PrescriptionSheet::Name] = S("患者") + n;
    s.header[PrescriptionSheet::Age] = QString::number(20 + i % 50) + S("岁");
    s.header[PrescriptionSheet::Diagnosis] = S("诊断") + n + S(" 咳嗽");
    s.header[PrescriptionSheet::Address] = S("光明路") + n;
    s.header[PrescriptionSheet::RecordNumber] = n;
    s.body = S("当归 ") + n + S("g");
    s.rows = {};
    for (int r = 0; r <= i % 6; ++r)
        s.rows[std::size_t(r)] = {S("药") + n + u'-' + QString::number(r),
                                  n,
                                  S("g"),
                                  S("0.100"),
                                  S("1.000"),
                                  S(""),
                                  S("中药"),
                                  S("A") + QString::number(r),
                                  S("0.050")};
    return s;
}

// Not a test: the child's save loop, run by KillsDuringSavesLeaveWholeRows below.
TEST(ArchiveKillTest, DISABLED_SaveLoop) {
    const QString folder = qEnvironmentVariable("YZ_SAVE_LOOP_FOLDER");
    ASSERT_FALSE(folder.isEmpty());
    PointArchiveFilesAt(folder);
    const SaveContext context = Context();
    qint64 i = qEnvironmentVariable("YZ_SAVE_LOOP_START").toLongLong();
    for (bool first = true;; first = false, ++i) {
        const SaveResult r = SavePrescription(SaveLoopSheet(i), context);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        if (first) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}

void ExpectWholeArchive(const QString& kqtzPath) {
    data::CloseAll();
    const data::Rows check = data::Select(data::Db::Main, S("PRAGMA integrity_check"));
    ASSERT_TRUE(check.ok);
    ASSERT_EQ(check.size(), 1);
    EXPECT_EQ(check[0].value(0).toString(), S("ok"));

    const data::Rows rows = data::Select(data::Db::Main, S("SELECT * FROM [档案]"));
    ASSERT_TRUE(rows.ok);
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const qint64 i = rows.text(k, S("12")).toLongLong();
        const PrescriptionSheet expected = SaveLoopSheet(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.text(k, S("序号")), expected.number);
        EXPECT_EQ(rows.text(k, S("0")), expected.header[PrescriptionSheet::Name]);
        EXPECT_EQ(rows.text(k, S("6")), expected.header[PrescriptionSheet::Diagnosis]);
        EXPECT_EQ(rows.text(k, S("T1")), expected.body);
        EXPECT_EQ(rows.text(k, S("计价")), WriteItemGridText(expected.rows));
        const QString year = BirthYearText(expected.header[PrescriptionSheet::Age], kToday.year());
        const data::Rows patient =
            data::Select(data::Db::Main, S("SELECT [诊断] FROM [患者信息] WHERE [序号] = ?"),
                         {PatientKey(expected.header[PrescriptionSheet::Name], year)});
        ASSERT_EQ(patient.size(), 1);
        EXPECT_EQ(patient.text(0, S("诊断")), expected.header[PrescriptionSheet::Diagnosis]);
        const data::Rows phrase =
            data::Select(data::Db::Main, S("SELECT count(*) FROM [诊断] WHERE [序号] = ?"),
                         {DiagnosisPhrase(expected.header[PrescriptionSheet::Diagnosis])});
        EXPECT_EQ(phrase[0].value(0).toInt(), 1);
    }
    QFile count(kqtzPath);
    if (count.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromLatin1(count.readAll());
        // The count, then the mark of the newest prescription added.
        EXPECT_TRUE(QRegularExpression(S("^\\d+\\r\\n([^\\r\\n]+\\r\\n)?$")).match(text).hasMatch())
            << text.toStdString();
    }
}

TEST_F(ArchiveTest, KillsDuringSavesLeaveWholeRows) {
    std::mt19937 random(20190806);
    std::uniform_int_distribution<int> pause(0, 60);
    int kills = 0;
    for (int run = 0; run < 60; ++run) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(S("YZ_SAVE_LOOP_FOLDER"), dir_.path());
        env.insert(S("YZ_SAVE_LOOP_START"), QString::number(run * 1000000LL));
        env.insert(S("QT_QPA_PLATFORM"), S("offscreen"));
        child.setProcessEnvironment(env);
        child.start(
            QCoreApplication::applicationFilePath(),
            {S("--gtest_also_run_disabled_tests"), S("--gtest_filter=ArchiveKillTest.DISABLED_SaveLoop")});
        ASSERT_TRUE(child.waitForStarted(10000));
        bool ready = false;
        while (!ready && child.waitForReadyRead(20000))
            ready = child.readAll().contains("ready");
        ASSERT_TRUE(ready) << child.readAllStandardError().toStdString();
        QThread::msleep(unsigned(pause(random)));
        ASSERT_EQ(child.state(), QProcess::Running) << "the save loop stopped by itself";
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10000));
        ++kills;
        ExpectWholeArchive(Shared().KqtzIniPath);
        if (HasFailure())
            break;
    }
    EXPECT_GE(kills, 50);
    const data::Rows rows = data::Select(data::Db::Main, S("SELECT count(*) FROM [诊断]"));
    EXPECT_GT(rows[0].value(0).toInt(), 60) << "the children saved";
}

constexpr int kImportLoopRows = 20000;

// Whether the rollback journal at `path` starts with its mark, which SQLite writes when it syncs the
// journal at the start of a commit.
bool JournalIsMarked(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(8) == QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
}

// Not a test: the child's import loop, run by KillsDuringImportCommitsLeaveAStartableCatalogue below.
TEST(ArchiveKillTest, DISABLED_ImportLoop) {
    const QString folder = qEnvironmentVariable("YZ_IMPORT_LOOP_FOLDER");
    ASSERT_FALSE(folder.isEmpty());
    PointArchiveFilesAt(folder);
    QDateTime start(QDate(2024, 1, 2), QTime(3, 4, 5));
    for (bool first = true;; first = false, start = start.addSecs(1)) {
        const DrugImport imported =
            ImportDrugsFromWorkbook(qEnvironmentVariable("YZ_IMPORT_LOOP_BOOK"), S("中药"), start);
        ASSERT_TRUE(imported.ok) << imported.error.toStdString();
        ASSERT_EQ(imported.added, kImportLoopRows);
        if (first) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}

// A child importing a large workbook again and again is killed while its transaction is open (its
// journal is there); the program's start-up then runs on the folder: it rolls back what the commit left,
// starts, and the catalogue holds whole imports only.
TEST_F(ArchiveTest, KillsDuringImportCommitsLeaveAStartableCatalogue) {
    const QString book = Path(S("drugs.xlsx"));
    QList<QStringList> drugs;
    for (int i = 0; i < kImportLoopRows; ++i)
        drugs << QStringList{S("药") + QString::number(i), S("10"), S("g"), S("水煎服"), QString(),
                             S("中药"), S("0.1"), S("0.2"), S("100"), S("A1")};
    ASSERT_EQ(WriteWorkbook(book, PlainSheet(CatalogueWorkbookHeader(), drugs)), QString());
    // The settings row start-up reads the login password from.
    PutMainRow(S("设置"), {{S("密码"), HashLoginPassword(S("952"))}});
    const QString journal = Shared().MainDatabasePath + S("-journal");

    std::mt19937 random(20240102);
    std::uniform_int_distribution<int> pause(0, 3000);
    int hotJournals = 0;
    for (int run = 0; run < 8; ++run) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(S("YZ_IMPORT_LOOP_FOLDER"), dir_.path());
        env.insert(S("YZ_IMPORT_LOOP_BOOK"), book);
        child.setProcessEnvironment(env);
        child.start(
            QCoreApplication::applicationFilePath(),
            {S("--gtest_also_run_disabled_tests"), S("--gtest_filter=ArchiveKillTest.DISABLED_ImportLoop")});
        ASSERT_TRUE(child.waitForStarted(10000));
        bool ready = false;
        while (!ready && child.waitForReadyRead(60000))
            ready = child.readAll().contains("ready");
        ASSERT_TRUE(ready) << child.readAllStandardError().toStdString();
        // Wait for the next import's commit: its journal has been synced and starts with the journal's
        // mark; the database pages are being written. Then let it run on a little.
        QElapsedTimer waited;
        waited.start();
        while (!JournalIsMarked(journal) && waited.elapsed() < 60000)
            QThread::usleep(100);
        QThread::usleep(unsigned(pause(random)));
        ASSERT_EQ(child.state(), QProcess::Running) << "the import loop stopped by itself";
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10000));
        data::CloseAll();
        if (QFileInfo::exists(journal))
            ++hotJournals;

        qputenv("YANZHOU_DATA_FOLDER", dir_.path().toUtf8());
        const StartupResult started = RunStartup(QString());
        qunsetenv("YANZHOU_DATA_FOLDER");
        ASSERT_TRUE(started.ok) << started.messages.join(u'\n').toStdString();
        EXPECT_TRUE(started.messages.isEmpty()) << started.messages.join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(journal));
        const data::Rows check = data::Select(data::Db::Main, S("PRAGMA integrity_check"));
        ASSERT_EQ(check.size(), 1);
        EXPECT_EQ(check[0].value(0).toString(), S("ok"));
        const data::Rows imports = data::Select(
            data::Db::Main, S("SELECT count(*), count(DISTINCT substr([ID号], 1, 14)) FROM [商品]"));
        ASSERT_EQ(imports.size(), 1);
        EXPECT_EQ(imports[0].value(0).toInt(), imports[0].value(1).toInt() * kImportLoopRows);
        if (HasFailure())
            break;
    }
    EXPECT_GE(hotJournals, 4) << "the kills fell inside the import's transaction";
}

} // namespace
} // namespace yz::testing
