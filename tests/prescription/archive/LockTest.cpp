// Another connection holds a database file locked: reads say why they failed and are never taken for
// empty lists, writes name the file that is locked, and opening a file never waits on each index.
#include "DispenseFixture.h"

#include "catalogue/CatalogueExchange.h"
#include "catalogue/CatalogueList.h"
#include "catalogue/CatalogueRowStore.h"
#include "data/Settings.h"
#include "prescription/archive/ArchiveService.h"
#include "prescription/printing/OverlayLayout.h"
#include "reports/OutpatientLog.h"
#include "prescription/sheet/HeaderRules.h"
#include "prescription/sheet/SearchRules.h"
#include "stock/Purchases.h"
#include "support/LockHolder.h"
#include "support/ShareOutOfReach.h"
#include "templates/Phrases.h"
#include "templates/RecordTemplates.h"
#include "templates/TemplateLibrary.h"
#include "workbook/Workbook.h"

#include <QElapsedTimer>
#include <functional>

namespace yz::testing {
namespace {

class LockTest : public DispenseTest {
protected:
    void SetUpIn(const QString& folder) override {
        DispenseTest::SetUpIn(folder);
        AddItem(S("1"), S("当归"), S("中药"), S("100"));
        ASSERT_TRUE(SavePrescription(Saved(), Context()).ok);
    }
    void TearDown() override {
        data::SetBusyTimeout(5000);
        DispenseTest::TearDown();
    }
    static PrescriptionSheet Saved() { return Priced({{S("当归"), S("10"), S("中药")}}); }
    static QString MainFile() { return Shared().MainDatabasePath; }
};

// The words of a file another connection holds: they name the file and say it is in use.
void ExpectNamesLockedFile(const QString& text, const char* file) {
    EXPECT_TRUE(text.contains(S("“%1”").arg(S(file))) && text.contains(S("占用"))) << text.toStdString();
}

TEST_F(LockTest, OpeningAFileStopsAddingIndexesAtTheFirstBusy) {
    for (const char* index : {"档案_5", "档案_0", "档案_40", "患者信息_序号", "商品_名称", "诊断_名称"})
        ASSERT_EQ(data::Exec(data::Db::Main, S("DROP INDEX [%1]").arg(S(index))), data::WriteResult::Stored);
    {
        LockHolder lock(MainFile(), LockHolder::Kind::Exclusive, 400);
        QElapsedTimer clock;
        clock.start();
        const data::Rows r = data::Select(data::Db::Main, S("SELECT * FROM [档案]"));
        // One wait for the read itself, none for the indexes (six of them waited 400 ms each).
        EXPECT_LT(clock.elapsed(), 1500);
        EXPECT_FALSE(r.ok);
        ExpectNamesLockedFile(r.reason, "数据库.dat");
    }
    data::CloseAll();
    const data::Rows indexes =
        data::Select(data::Db::Main, S("SELECT count(*) AS n FROM sqlite_master WHERE type = 'index' AND "
                                       "name IN ('档案_5', '档案_0', '档案_40', '患者信息_序号', '商品_名称', "
                                       "'诊断_名称')"));
    ASSERT_TRUE(indexes.ok);
    EXPECT_EQ(indexes.text(0, S("n")), S("6")) << "added once the lock is gone";
}

TEST_F(LockTest, ReadsUnderALockSayWhyAndAreNeverEmptyLists) {
    ArchiveService service;
    LockHolder lock(MainFile(), LockHolder::Kind::Exclusive);

    const std::optional<HistoryList> history = service.QueryToday({});
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->rows.isEmpty());
    ExpectNamesLockedFile(history->error, "数据库.dat");
    EXPECT_FALSE(QueryHistory(*PatientHistoryFilter({}, S("张三"), kToday)).ok);

    const SheetResult reopened = service.ReopenPrescription(Saved().number);
    EXPECT_FALSE(reopened.sheet);
    ExpectNamesLockedFile(reopened.message, "数据库.dat");

    // The pick lists (patients, phrases, the herb search) leave why in the watch around them.
    const std::function<bool()> reads[] = {
        [] { return PatientPickList(S("张"), 2019).isEmpty(); },
        [] { return DiagnosisPickList(S("感")).isEmpty(); },
        [] { return !FilterPickList(0, S("dg"), S("中药")).ok; },
    };
    for (const auto& read : reads) {
        ClearSearchCache();
        data::ReadWatch watch;
        EXPECT_TRUE(read());
        ExpectNamesLockedFile(watch.failure(), "数据库.dat");
    }

    lock.Release();
    const std::optional<HistoryList> after = service.QueryToday({});
    EXPECT_TRUE(after->error.isEmpty());
}

// A write that could not begin for another's lock leaves the next statement its whole wait: a lock that
// clears within the wait never refuses it. (The engine gave up waiting for good after the write; each
// statement starts the wait anew.)
TEST_F(LockTest, AWriteRefusedByALockLeavesTheNextStatementItsWait) {
    LockHolder lock(MainFile(), LockHolder::Kind::Exclusive, 300);
    ASSERT_FALSE(data::Transaction(data::Db::Main, data::Transaction::Begin::Immediate).active());
    for (const char* next : {"the read after the write", "the read after that"}) {
        SCOPED_TRACE(next);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(data::Select(data::Db::Main, S("SELECT count(*) FROM [档案]")).ok);
        EXPECT_GE(clock.elapsed(), 250);
    }
}

// A client workstation whose host share is gone: its reads fail and say the share cannot be reached.
TEST_F(LockTest, ReadsFromAShareOutOfReachSaySo) {
    const SharedState kept = Shared();
    Shared().ClientMode = true;
    Shared().HostShare = Path(S("share/host/vurudiz/"));
    Shared().MainDatabasePath = Shared().HostShare + S("数据库.dat");
    data::CloseAll();
    data::ReadWatch watch;
    const ArchiveList list = QueryHistory(TodayFilter(kToday));
    EXPECT_FALSE(list.ok);
    EXPECT_TRUE(list.error.contains(S("共享文件夹"))) << list.error.toStdString();
    EXPECT_TRUE(watch.failure().contains(S("共享文件夹")));
    EXPECT_FALSE(FilterPickList(0, S(""), S("中药")).ok);
    Shared() = kept;
}

// Dispensing names the file that is locked; a plain save and a drug import need the main file only.
TEST_F(LockTest, WritesNameTheLockedFile) {
    const QString workbook = Path(S("drugs.xlsx"));
    ASSERT_EQ(WriteWorkbook(workbook, PlainSheet(CatalogueWorkbookHeader(), {{S("黄芪")}})), QString());
    const struct {
        const char* file;
        bool main;
    } cases[] = {{"数据库.dat", true}, {"库存管理.dat", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(Dispense(Saved(), Context()).ok); // the stock file is attached now
        ASSERT_TRUE(UndoDispense(OpenSavedPrescription(Saved().number).value(), Context()).ok);
        LockHolder lock(c.main ? MainFile() : Shared().StockDatabasePath, LockHolder::Kind::Reserved);
        const DispenseResult dispensed = Dispense(Saved(), Context());
        EXPECT_FALSE(dispensed.ok);
        ExpectNamesLockedFile(dispensed.error, c.file);
        const DeleteResult deleted = DeletePrescription(Saved().number, Context());
        EXPECT_FALSE(deleted.ok);
        ExpectNamesLockedFile(deleted.error, c.file);

        const SaveResult saved = SavePrescription(Saved(), Context());
        EXPECT_EQ(saved.ok, !c.main) << saved.error.toStdString();
        if (c.main)
            ExpectNamesLockedFile(saved.error, c.file);
        const DrugImport imported = ImportDrugsFromWorkbook(workbook, S("中药"), QDateTime(kToday, QTime(9, 0)));
        EXPECT_EQ(imported.ok, !c.main) << imported.error.toStdString();
        if (c.main)
            ExpectNamesLockedFile(imported.error, c.file);
        lock.Release();
        EXPECT_EQ(StockOf(S("1")), S("100"));
    }
}

// 删除(D) asks first: its read of the archive, held up by another workstation's exclusive lock or by a
// share out of reach, names the lock or the share instead of an unreadable archive alone.
TEST_F(LockTest, TheDeletionsQuestionNamesTheLockOrTheShare) {
    QString refusal;
    {
        LockHolder lock(MainFile(), LockHolder::Kind::Exclusive);
        EXPECT_EQ(DeleteConfirmationText(Saved().number, &refusal), std::nullopt);
        EXPECT_EQ(refusal, S("删除没有完成：处方档案无法读取（数据库文件“数据库.dat”正被其他程序或工作站占用，"
                             "暂时无法读取，请稍后再试），库存、处方和销售记录都没有改变。"));
    }
    {
        ShareGone gone;
        EXPECT_EQ(DeleteConfirmationText(Saved().number, &refusal), std::nullopt);
        EXPECT_TRUE(refusal.startsWith(S("删除没有完成：处方档案无法读取（")) &&
                    ShareGone::SaysInChinese(refusal, S("数据库.dat")))
            << refusal.toStdString();
    }
}

// A damaged file keeps the writes over both files from starting: each names the file it cannot read,
// the main file's damage not taken for the stock file's.
TEST_F(LockTest, TwoFileWritesNameTheDamagedFile) {
    for (const bool main : {true, false}) {
        const QString path = main ? MainFile() : Shared().StockDatabasePath;
        const QString file = main ? S("数据库.dat") : S("库存管理.dat");
        SCOPED_TRACE(file.toStdString());
        data::CloseAll();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray kept = f.readAll();
        f.close();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
        f.close();
        const QString damaged = S("数据库文件“%1”无法读取，文件可能已损坏").arg(file);
        const QString said[] = {
            Dispense(Saved(), Context()).error,
            DeletePrescription(Saved().number, Context()).error,
            stock::DeletePurchase(1),
            stock::SaveStockIn(Delivery()).message,
        };
        for (const QString& text : said)
            EXPECT_TRUE(text.contains(damaged)) << text.toStdString();
        data::CloseAll();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
        f.close();
    }
    EXPECT_EQ(StockOf(S("1")), S("100"));
}

// The writes of the templates, phrases, record templates, catalogue, print-over layout and settings
// say why they failed in the same words as a prescription's save: the file another workstation holds
// locked, or the host's share out of reach. Each routine gives its status or its text; a status is
// worded by data::WriteFailureText, as the windows word it.
TEST_F(LockTest, EveryWriteNamesTheLockOrTheShare) {
    templates::TemplateEntry entry;
    entry.serial = S("20190806100000");
    entry.title = S("四物汤");
    entry.category = S("个人验方");
    const qint64 templateKey = templates::SaveTemplate(entry).key;
    ASSERT_NE(templateKey, 0);
    ASSERT_EQ(AddPhrase(DiagnosisPhraseKind, S("头痛"), S("tt")), PhraseAdd::Stored);
    ASSERT_EQ(data::Exec(data::Db::Main, S("INSERT INTO [设置] ([单位名称]) VALUES ('诊所')")), data::WriteResult::Stored);
    static const auto worded = [](data::Db db, bool failed) {
        return failed ? data::WriteFailureText(db, S("未知原因")) : S("写入成功");
    };
    const struct {
        const char* name;
        data::Db db;
        std::function<QString()> write;
    } writes[] = {
        {"模板", data::Db::Main,
         [&] {
             entry.title = S("八珍汤");
             return worded(data::Db::Main, templates::SaveTemplate(entry).status == templates::SaveStatus::Failed);
         }},
        {"删除模板", data::Db::Main, [&] { return worded(data::Db::Main, !templates::DeleteTemplate(templateKey)); }},
        {"常用词", data::Db::Main,
         [] {
             return worded(data::Db::Main, AddPhrase(DiagnosisPhraseKind, S("咳嗽"), S("ks")) ==
                                               PhraseAdd::Failed);
         }},
        {"删除常用词", data::Db::Main, [] { return worded(data::Db::Main, !DeletePhrase(S("头痛-tt"))); }},
        {"病历模板", data::Db::Main,
         [] {
             RecordFields fields;
             fields[0] = S("头痛");
             fields[1] = S("三天");
             return worded(data::Db::Main, templates::SaveRecordTemplate(S("感冒"), fields, QDateTime(kToday, QTime(10, 0))) ==
                                               templates::RecordTemplateStatus::Failed);
         }},
        {"药品", data::Db::Main,
         [] {
             FieldRow cells(catalogue::FieldCount);
             cells[catalogue::NameField] = S("白芍");
             cells[catalogue::InitialsField] = S("bs");
             cells[catalogue::CategoryField] = S("中药");
             cells[catalogue::IdField] = S("2");
             return worded(data::Db::Main, catalogue::StoreCatalogueRow(cells).outcome == catalogue::RowStore::Failed);
         }},
        {"删除药品", data::Db::Main,
         [] { return worded(data::Db::Main, catalogue::DeleteDrug(S("1")) == data::WriteResult::Failed); }},
        {"设置", data::Db::Main,
         [] { return worded(data::Db::Main, data::WriteLiveSettings(data::LiveSettings{}) == data::WriteResult::Failed); }},
        {"套打设置", data::Db::Stock, [] { return SaveOverlayLayout(OverlayLayout{}); }},
        {"日志边距", data::Db::Main, [] { return reports::SaveLogMargins(S("10"), S("20")); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        const char* file = w.db == data::Db::Main ? "数据库.dat" : "库存管理.dat";
        // Held for writing, or also for reading: a write says it in its own words, never in a read's.
        for (const LockHolder::Kind kind : {LockHolder::Kind::Reserved, LockHolder::Kind::Exclusive}) {
            LockHolder lock(w.db == data::Db::Main ? MainFile() : Shared().StockDatabasePath, kind);
            EXPECT_EQ(w.write(), S("数据库文件“%1”正被其他程序或工作站占用").arg(S(file)));
        }
        {
            ShareGone gone;
            const QString said = w.write();
            EXPECT_TRUE(said.startsWith(S("无法连接主机的共享文件夹 /nonexistent-yz-share/host/vurudiz/，数据库文件“%1”")
                                            .arg(S(file))))
                << said.toStdString();
        }
    }
}

// A write over both files attaches the stock file for its own time only: after it, another workstation's
// lock on the stock file holds up none of the writes of the main file alone.
TEST_F(LockTest, AStockLockHoldsUpNoMainWriteAfterATwoFileWrite) {
    data::SetBusyTimeout(300);
    data::CloseAll();
    const QString number = Saved().number;
    const stock::StockInEntry delivery = Delivery();
    const auto lastPurchase = [] {
        return data::Select(data::Db::Stock, S("SELECT max(rowid) FROM [进货管理]"))[0].value(0).toLongLong();
    };
    const struct {
        const char* name;
        std::function<bool()> write;
    } twoFileWrites[] = {
        {"发药", [&] { return Dispense(Saved(), Context()).ok; }},
        {"撤消发药", [&] { return UndoDispense(OpenSavedPrescription(number).value(), Context()).ok; }},
        {"入库", [&] { return stock::SaveStockIn(delivery).status == stock::StockInResult::Status::Saved; }},
        {"删除进货", [&] { return stock::DeletePurchase(lastPurchase()).isEmpty(); }},
        {"删除", [&] { return DeletePrescription(number, Context()).ok; }},
    };
    int round = 0;
    for (const auto& c : twoFileWrites) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.write());
        LockHolder lock(Shared().StockDatabasePath, LockHolder::Kind::Reserved, 300,
                        LockHolder::Connections::Kept);
        QElapsedTimer clock;
        clock.start();
        ++round;
        templates::TemplateEntry entry;
        entry.serial = S("20190806100000");
        entry.title = S("四物汤%1").arg(round);
        entry.category = S("个人验方");
        EXPECT_EQ(templates::SaveTemplate(entry).status, templates::SaveStatus::Stored);
        RecordFields fields;
        fields[0] = S("头痛");
        fields[1] = S("三天");
        EXPECT_EQ(templates::SaveRecordTemplate(S("感冒%1").arg(round), fields, QDateTime(kToday, QTime(10, 0))),
                  templates::RecordTemplateStatus::Stored);
        FieldRow cells(catalogue::FieldCount);
        cells[catalogue::NameField] = S("白芍");
        cells[catalogue::InitialsField] = S("bs");
        cells[catalogue::CategoryField] = S("中药");
        cells[catalogue::IdField] = S("2");
        EXPECT_EQ(catalogue::StoreCatalogueRow(cells).outcome, catalogue::RowStore::Stored);
        EXPECT_LT(clock.elapsed(), 250) << "none of them waited for the lock";
    }
}

} // namespace
} // namespace yz::testing
