// Dispensing from several processes at once, and killed at random points: stock, marks and sales lines
// always agree. The children are this test program itself, run on one of the disabled loops below.
#include "DispenseFixture.h"
#include "text/Decimal.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <map>
#include <random>

namespace yz::testing {
namespace {

const QString kStart = QStringLiteral("4817");

// The catalogue the loops share.
const QStringList kHerbs = {QStringLiteral("当归"), QStringLiteral("黄芪"), QStringLiteral("白术"),
                            QStringLiteral("茯苓")};

// Sheet k: three herbs, two of them shared with every other sheet, quantities of its own (decimals that
// binary arithmetic cannot hold: 4817 - 4796.456 is 20.544, not 20.5439999999999).
PrescriptionSheet DispenseLoopSheet(int k) {
    static const char* const quantities[3][3] = {
        {"4796.456", "96.7", "0.1"}, {"0.3", "100.3", "2.2"}, {"1.1", "0.7", "3.3"}};
    PrescriptionSheet s = SampleSheet(S("loop") + QString::number(k));
    s.header[PrescriptionSheet::Name] = S("患者") + QString::number(k);
    s.rows = {};
    const QStringList herbs = {kHerbs[0], kHerbs[1], kHerbs[2 + k % 2]};
    for (int r = 0; r < herbs.size(); ++r)
        s.rows[std::size_t(r)] = {herbs[r],   S(quantities[k % 3][r]),
                                  S("g"),     S("0.100"),
                                  S("1.000"), QString(),
                                  S("中药"),  S("A1"),
                                  S("0.050")};
    return s;
}

// The loops run on a memory file system when there is one: what is tested is locking and atomic
// commits across processes (a killed process leaves its writes in the page cache), not the disk.
QString TestRoot() {
    return QFileInfo(S("/dev/shm")).isWritable() ? S("/dev/shm") : QDir::tempPath();
}

// Starts this program on one disabled loop.
void StartLoop(QProcess& child, const QString& loop, const QString& folder, int k) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(S("YZ_DISPENSE_FOLDER"), folder);
    env.insert(S("YZ_DISPENSE_SHEET"), QString::number(k));
    env.insert(S("QT_QPA_PLATFORM"), S("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {S("--gtest_also_run_disabled_tests"), S("--gtest_filter=DispenseLoop.DISABLED_") + loop});
}

// Checks that the catalogue stock, the archive marks and the sales lines of `sheets` agree.
void ExpectAgreement(int sheets) {
    data::CloseAll();
    for (const data::Db db : {data::Db::Main, data::Db::Stock}) {
        const data::Rows check = data::Select(db, S("PRAGMA integrity_check"));
        ASSERT_EQ(check.size(), 1);
        EXPECT_EQ(check[0].value(0).toString(), S("ok"));
    }
    std::map<QString, QString> expected;
    int lines = 0;
    for (int k = 0; k < sheets; ++k) {
        const PrescriptionSheet sheet = DispenseLoopSheet(k);
        const std::optional<PrescriptionSheet> stored = OpenSavedPrescription(sheet.number);
        const bool out = stored && stored->dispensed == S("-已发药");
        const data::Rows sold = SaleLines(sheet.number);
        SCOPED_TRACE(k);
        ASSERT_EQ(sold.size(), out ? sheet.RowsInUse() : 0);
        lines += int(sold.size());
        for (int r = 0; r < sheet.RowsInUse(); ++r) {
            const PricedRow& row = sheet.rows[std::size_t(r)];
            if (out) {
                expected[row.name] = *ExactSumText(expected[row.name], row.quantity);
                EXPECT_EQ(sold.text(r, S("名称")), row.name);
                EXPECT_EQ(sold.text(r, S("数量")), row.quantity);
            }
        }
    }
    EXPECT_EQ(CountRows(data::Db::Stock, S("SELECT count(*) FROM [销售管理]")), lines);
    for (const QString& herb : kHerbs)
        EXPECT_EQ(StockOf(herb), *ExactSumText(kStart, expected[herb], -1)) << herb.toStdString();
}

class DispenseProcessTest : public DispenseTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        SetUpIn(folder_.path());
        if (HasFatalFailure())
            return;
        for (const QString& herb : kHerbs)
            AddItem(herb, herb, S("中药"), kStart); // the key is the name
    }

    // Runs the loop in two processes at once, sheets 0 and 1, until both end.
    void RunTwoLoopsAtOnce(const QString& loop) {
        data::CloseAll();
        QProcess first, second;
        StartLoop(first, loop, folder_.path(), 0);
        StartLoop(second, loop, folder_.path(), 1);
        for (QProcess* child : {&first, &second}) {
            ASSERT_TRUE(child->waitForFinished(120000));
            EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
        }
    }

    QTemporaryDir folder_{TestRoot() + S("/yz-dispense-XXXXXX")};
};

// Not a test: sheet k dispensed and undone 200 times, then dispensed once more when k is 0.
TEST(DispenseLoop, DISABLED_DispenseAndUndo) {
    PointArchiveFilesAt(qEnvironmentVariable("YZ_DISPENSE_FOLDER"));
    const int k = qEnvironmentVariableIntValue("YZ_DISPENSE_SHEET");
    PrescriptionSheet sheet = DispenseLoopSheet(k);
    for (int i = 0; i < 200; ++i) {
        DispenseResult r = Dispense(sheet, Context());
        ASSERT_TRUE(r.ok) << i << r.error.toStdString();
        r = UndoDispense(r.sheet, Context());
        ASSERT_TRUE(r.ok) << i << r.error.toStdString();
        sheet = r.sheet;
    }
    if (k == 0) {
        ASSERT_TRUE(Dispense(sheet, Context()).ok);
    }
}

// Not a test: dispenses or undoes the sheets in turn, each from its stored state, until killed.
TEST(DispenseLoop, DISABLED_UntilKilled) {
    PointArchiveFilesAt(qEnvironmentVariable("YZ_DISPENSE_FOLDER"));
    for (qint64 i = 0;; ++i) {
        const PrescriptionSheet fresh = DispenseLoopSheet(int(i % 3));
        const std::optional<PrescriptionSheet> stored = OpenSavedPrescription(fresh.number);
        PrescriptionSheet sheet = fresh;
        if (stored)
            sheet.dispensed = stored->dispensed;
        const DispenseResult r =
            sheet.dispensed.isEmpty() ? Dispense(sheet, Context()) : UndoDispense(sheet, Context());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        if (i == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}

// Not a test: two new sheets of 当归 10 g dispensed one after the other, both numbered as a workstation
// sharing its suffix with another would number them in one second.
TEST(DispenseLoop, DISABLED_NewSheetsOfOneNumber) {
    PointArchiveFilesAt(qEnvironmentVariable("YZ_DISPENSE_FOLDER"));
    const int k = qEnvironmentVariableIntValue("YZ_DISPENSE_SHEET");
    for (int i = 0; i < 2; ++i) {
        PrescriptionSheet sheet = SampleSheet(S("20190806093000ws"));
        sheet.newNumber = true;
        sheet.header[PrescriptionSheet::Name] = S("患者") + QString::number(k * 2 + i);
        sheet.rows = {};
        sheet.rows[0] = {kHerbs[0], S("10"),   S("g"),  S("0.100"), S("1.000"),
                         QString(), S("中药"), S("A1"), S("0.050")};
        const DispenseResult r = Dispense(sheet, Context());
        ASSERT_TRUE(r.ok) << i << r.error.toStdString();
        EXPECT_EQ(r.sheet.dispensed, S("-已发药"));
    }
}

// Two workstations of one suffix dispense two new sheets each at once: four prescriptions stored, each
// with its own number and sales line, and the stock down by all four.
TEST_F(DispenseProcessTest, TwoWorkstationsOfOneSuffixKeepEveryPrescription) {
    RunTwoLoopsAtOnce(S("NewSheetsOfOneNumber"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(
        CountRows(data::Db::Main, S("SELECT count(DISTINCT [序号]) FROM [档案] WHERE [发药] = '-已发药'")),
        4);
    EXPECT_EQ(CountRows(data::Db::Main, S("SELECT count(DISTINCT [0]) FROM [档案]")), 4);
    EXPECT_EQ(CountRows(data::Db::Stock, S("SELECT count(DISTINCT [ID号]) FROM [销售管理]")), 4);
    EXPECT_EQ(CountRows(data::Db::Stock, S("SELECT sum([数量]) FROM [销售管理]")), 40);
    EXPECT_EQ(StockOf(kHerbs[0]), S("4777")); // 4817 less the four sheets' 10 g
}

TEST_F(DispenseProcessTest, TwoProcessesDispensingSharedHerbsBothCount) {
    RunTwoLoopsAtOnce(S("DispenseAndUndo"));
    if (HasFatalFailure())
        return;
    ExpectAgreement(2);
    EXPECT_EQ(StockOf(S("当归")), S("20.544")); // sheet 0 is still dispensed
    EXPECT_EQ(StockOf(S("黄芪")), S("4720.3"));
    EXPECT_EQ(SaleLines(S("loop0")).size(), 3);
    EXPECT_EQ(SaleLines(S("loop1")).size(), 0);
}

TEST_F(DispenseProcessTest, KilledAtRandomPointsStockMarksAndLinesAgree) {
    data::CloseAll();
    std::mt19937 random(20190806);
    std::uniform_int_distribution<int> pause(0, 40);
    int kills = 0, interrupted = 0;
    for (int run = 0; run < 52; ++run) {
        QProcess child;
        StartLoop(child, S("UntilKilled"), folder_.path(), 0);
        ASSERT_TRUE(child.waitForStarted(10000));
        bool ready = false;
        while (!ready && child.waitForReadyRead(20000))
            ready = child.readAll().contains("ready");
        ASSERT_TRUE(ready);
        QThread::msleep(unsigned(pause(random)));
        ASSERT_EQ(child.state(), QProcess::Running) << "the loop stopped by itself";
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10000));
        ++kills;
        // A journal left behind: the kill came in the middle of a transaction.
        if (QFile::exists(Shared().MainDatabasePath + S("-journal")) ||
            QFile::exists(Shared().StockDatabasePath + S("-journal")))
            ++interrupted;
        ExpectAgreement(3);
        data::CloseAll();
        if (HasFailure())
            break;
    }
    EXPECT_GE(kills, 50);
    RecordProperty("interrupted_transactions", interrupted);
}

} // namespace
} // namespace yz::testing
