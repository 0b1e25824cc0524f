// Dispensing, undoing it and deleting a saved prescription: stock, mark, archive row and sales lines.
#include "DispenseFixture.h"

#include <QDir>

namespace yz::testing {
namespace {

TEST(DispenseRules, StockAndProfitTexts) {
    struct Case {
        const char* stock;
        const char* quantity;
        int sign;
        std::string after;
    };
    // The exact decimal result: no rounding noise of binary arithmetic (3.59999999999999, 20.5439999999999).
    for (const Case& c : {Case{"100", "2.5", -1, "97.5"}, Case{"97.5", "2.5", 1, "100"},
                          Case{"10", "12", -1, "-2"}, Case{"", "3", -1, ""}, Case{"  ", "3", 1, "  "},
                          Case{"0.3", "0.1", -1, "0.2"}, Case{"5袋", "abc", -1, "5"},
                          Case{"-96.7", "100.3", 1, "3.6"}, Case{"4817", "4796.456", -1, "20.544"},
                          Case{"1e400", "0", -1, "1" + std::string(400, '0')}})
        EXPECT_EQ(StockAfter(S(c.stock), S(c.quantity), c.sign), S(c.after.c_str())) << c.stock << " " << c.quantity;
    // A figure too large to be held is never written as 0.
    EXPECT_EQ(StockAfter(S("1e1000"), S("1"), -1), std::nullopt);

    PricedRow row;
    row.price = S("12.500");
    row.purchasePrice = S("10.000");
    row.quantity = S("3");
    EXPECT_EQ(SaleProfit(row), S("7.5"));
    row = {};
    row.price = S("0.050");
    row.purchasePrice = S("0.040");
    row.quantity = S("70");
    EXPECT_EQ(SaleProfit(row), S("0.7")); // 0.7000000000000001 in binary
}

// Stock 100 - 2.5, 10 - 12, an untracked item, one not in the catalogue, a gap row: all out and back.
TEST_F(DispenseTest, DispenseThenUndoRoundTrip) {
    AddItem(S("1"), S("当归"), S("中药"), S("100"));
    AddItem(S("2"), S("黄芪"), S("中药"), S("10"));
    AddItem(S("3"), S("甘草"), S("中药"), S(""));
    AddItem(S("4"), S("{制}附子"), S("中药"), S("50"));
    const PrescriptionSheet sheet = Priced({{S("当归"), S("2.5"), S("中药")},
                                            {S("黄芪"), S("12"), S("中药")},
                                            {S(""), S(""), S("")},
                                            {S("甘草"), S("3"), S("中药")},
                                            {S("党参"), S("9"), S("中药")},
                                            {S("[制]附子"), S("6"), S("中药")}});

    const DispenseResult out = Dispense(sheet, Context());
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_TRUE(out.changed);
    EXPECT_EQ(out.sheet.dispensed, S("-已发药"));
    EXPECT_EQ(out.sheet.rows[0].stock, S("97.5"));
    EXPECT_EQ(out.sheet.rows[1].stock, S("-2"));
    EXPECT_EQ(out.sheet.rows[3].stock, S(""));
    EXPECT_EQ(out.sheet.rows[5].stock, S("44"));
    EXPECT_EQ(StockOf(S("1")), S("97.5"));
    EXPECT_EQ(StockOf(S("2")), S("-2"));
    EXPECT_EQ(StockOf(S("3")), S(""));
    EXPECT_EQ(StockOf(S("4")), S("44"));

    const data::Rows lines = SaleLines(sheet.number);
    ASSERT_EQ(lines.size(), 5);
    const QStringList names = {S("当归"), S("黄芪"), S("甘草"), S("党参"), S("[制]附子")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines.text(i, S("名称")), names[i]);
    EXPECT_EQ(lines.text(0, S("数量")), S("2.5"));
    EXPECT_EQ(lines.text(0, S("单位")), S("g"));
    EXPECT_EQ(lines.text(0, S("单价")), S("12.500"));
    EXPECT_EQ(lines.text(0, S("金额")), S("1.000"));
    EXPECT_EQ(lines.text(0, S("进价")), S("10.000"));
    EXPECT_EQ(lines.text(0, S("分类")), S("中药"));
    EXPECT_EQ(lines.text(0, S("日期")), S("2019-08-06"));
    EXPECT_EQ(lines.text(0, S("医师")), S("李医师"));
    EXPECT_EQ(lines.text(0, S("利润")), S("6.25"));
    EXPECT_EQ(lines.text(0, S("患者")), S("张三"));

    // The archive row carries the mark and the new stock cells; the history list shows the mark.
    const std::optional<PrescriptionSheet> stored = OpenSavedPrescription(sheet.number);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->dispensed, S("-已发药"));
    EXPECT_EQ(stored->rows[0].stock, S("97.5"));
    const ArchiveList list = QueryHistory(TodayFilter(kToday));
    ASSERT_EQ(list.rows.size(), 1);
    EXPECT_TRUE(list.rows[0].text.endsWith(S("]-已发药"))) << list.rows[0].text.toStdString();

    const DispenseResult back = UndoDispense(out.sheet, Context());
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_TRUE(back.changed);
    EXPECT_EQ(back.sheet.dispensed, S(""));
    EXPECT_EQ(back.sheet.rows[0].stock, S("100"));
    EXPECT_EQ(StockOf(S("1")), S("100"));
    EXPECT_EQ(StockOf(S("2")), S("10"));
    EXPECT_EQ(StockOf(S("3")), S(""));
    EXPECT_EQ(StockOf(S("4")), S("50"));
    EXPECT_TRUE(SaleLines(sheet.number).isEmpty());
    EXPECT_EQ(OpenSavedPrescription(sheet.number)->dispensed, S(""));
}

TEST_F(DispenseTest, SecondDispenseReplacesLinesAndUndoGivesBackTheGridAsItNowStands) {
    AddItem(S("1"), S("当归"), S("中药"), S("100"));
    AddItem(S("2"), S("黄芪"), S("中药"), S("100"));
    PrescriptionSheet sheet = Priced({{S("当归"), S("10"), S("中药")}, {S("黄芪"), S("20"), S("中药")}});
    DispenseResult r = Dispense(sheet, Context());
    ASSERT_TRUE(r.ok);

    sheet = r.sheet;
    sheet.rows[0].quantity = S("15");
    sheet.rows[1] = {};
    r = Dispense(sheet, Context());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(StockOf(S("1")), S("90"));
    EXPECT_EQ(StockOf(S("2")), S("80"));
    const data::Rows lines = SaleLines(sheet.number);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.text(0, S("数量")), S("15"));

    r = UndoDispense(r.sheet, Context());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(StockOf(S("1")), S("105")); // 90 + the 15 now on the grid
    EXPECT_EQ(StockOf(S("2")), S("80"));  // the row was taken off the grid
    EXPECT_EQ(CountRows(data::Db::Stock, S("SELECT count(*) FROM [销售管理]")), 0);
}

// Refusals change nothing: no stock, no archive row, no sales line; an undo with nothing to undo
// does not save.
TEST_F(DispenseTest, RefusedOrEmptyActionsChangeNothing) {
    AddItem(S("1"), S("当归"), S("中药"), S("100"));
    const PrescriptionSheet priced = Priced({{S("当归"), S("10"), S("中药")}});
    struct Case {
        const char* what;
        PrescriptionSheet sheet;
        const char* error;
    };
    PrescriptionSheet empty = priced;
    empty.rows = {};
    PrescriptionSheet blankName = priced;
    blankName.header[PrescriptionSheet::Name] = S("   ");
    PrescriptionSheet badDate = priced;
    badDate.header[PrescriptionSheet::Date] = S("");
    for (const Case& c :
         {Case{"empty grid", empty, UnpricedMessage}, Case{"blank name", blankName, MissingNameMessage},
          Case{"no date", badDate, BadDateMessage}}) {
        const DispenseResult r = Dispense(c.sheet, Context());
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.error, S(c.error)) << c.what;
        EXPECT_EQ(r.sheet, c.sheet) << c.what;
    }
    for (const PrescriptionSheet& s : {empty, priced}) {
        const DispenseResult r = UndoDispense(s, Context());
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.sheet, s);
    }
    EXPECT_EQ(StockOf(S("1")), S("100"));
    EXPECT_EQ(CountRows(data::Db::Main, S("SELECT count(*) FROM [档案]")), 0);
    EXPECT_EQ(CountRows(data::Db::Stock, S("SELECT count(*) FROM [销售管理]")), 0);
    EXPECT_FALSE(QFile::exists(Shared().KqtzIniPath));
}

// A grid row takes stock only from the catalogue row of its own category, whichever comes first.
TEST_F(DispenseTest, StockComesFromTheRowOfExactlyTheSameCategory) {
    AddItem(S("k"), S("当归"), S("中药颗粒"), S("100"));
    AddItem(S("h"), S("当归"), S("中药"), S("100"));
    ASSERT_TRUE(Dispense(Priced({{S("当归"), S("10"), S("中药")}}, S("n1")), Context()).ok);
    EXPECT_EQ(StockOf(S("k")), S("100"));
    EXPECT_EQ(StockOf(S("h")), S("90"));
    ASSERT_TRUE(Dispense(Priced({{S("当归"), S("3"), S("中药颗粒")}}, S("n2")), Context()).ok);
    EXPECT_EQ(StockOf(S("k")), S("97"));
    EXPECT_EQ(StockOf(S("h")), S("90"));
    // A category cell matching no catalogue row (a blank one, a mere prefix) moves no stock.
    ASSERT_TRUE(
        Dispense(Priced({{S("当归"), S("1"), S("")}, {S("当归"), S("1"), S("中")}}, S("n3")), Context()).ok);
    EXPECT_EQ(StockOf(S("k")), S("97"));
    EXPECT_EQ(StockOf(S("h")), S("90"));
    EXPECT_EQ(SaleLines(S("n3")).size(), 2);
}

// A failure after the stock moved (the sales lines refused by a trigger) leaves everything as it was.
TEST_F(DispenseTest, FailureAfterTheStockMovedRollsEverythingBack) {
    AddItem(S("1"), S("当归"), S("中药"), S("100"));
    const PrescriptionSheet sheet = Priced({{S("当归"), S("10"), S("中药")}});
    RunOn(Shared().StockDatabasePath, {S("CREATE TRIGGER fail_lines BEFORE INSERT ON [销售管理] "
                                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END")});
    DispenseResult r = Dispense(sheet, Context());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(S("没有改变"))) << r.error.toStdString();
    EXPECT_EQ(r.sheet, sheet);
    EXPECT_EQ(StockOf(S("1")), S("100"));
    EXPECT_EQ(CountRows(data::Db::Main, S("SELECT count(*) FROM [档案]")), 0);

    // Dispensed without the trigger, then a deletion and an undo that cannot remove the lines.
    RunOn(Shared().StockDatabasePath, {S("DROP TRIGGER fail_lines")});
    r = Dispense(sheet, Context());
    ASSERT_TRUE(r.ok);
    RunOn(Shared().StockDatabasePath, {S("CREATE TRIGGER keep_lines BEFORE DELETE ON [销售管理] "
                                         "BEGIN SELECT RAISE(ABORT, 'locked'); END")});
    const DispenseResult undo = UndoDispense(r.sheet, Context());
    EXPECT_FALSE(undo.ok);
    EXPECT_EQ(undo.sheet, r.sheet);
    const DeleteResult gone = DeletePrescription(sheet.number, Context());
    EXPECT_FALSE(gone.ok);
    EXPECT_FALSE(gone.error.isEmpty());
    EXPECT_EQ(StockOf(S("1")), S("90"));
    EXPECT_EQ(SaleLines(sheet.number).size(), 1);
    EXPECT_EQ(OpenSavedPrescription(sheet.number)->dispensed, S("-已发药"));
}

// A dispense whose prescription row cannot be written says so in one sentence, not the save's sentence
// inside its own.
TEST_F(DispenseTest, AFailedArchiveWriteIsOneSentence) {
    AddItem(S("1"), S("当归"), S("中药"), S("100"));
    RunOn(Shared().MainDatabasePath, {S("CREATE TRIGGER fail_archive BEFORE INSERT ON [档案] "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")});
    const DispenseResult r = Dispense(Priced({{S("当归"), S("10"), S("中药")}}), Context());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, S("发药没有完成：处方记录无法写入数据库，库存、处方和销售记录都没有改变。"));
    EXPECT_EQ(StockOf(S("1")), S("100"));
    // The save alone keeps its own sentence.
    EXPECT_EQ(SavePrescription(Priced({{S("当归"), S("10"), S("中药")}}), Context()).error,
              S("保存失败：处方记录无法写入数据库，处方没有保存。"));
}

TEST_F(DispenseTest, MissingStockFileIsReportedAndNothingMoves) {
    AddItem(S("1"), S("当归"), S("中药"), S("100"));
    data::CloseAll();
    ASSERT_TRUE(QFile::remove(Shared().StockDatabasePath));
    const DispenseResult r = Dispense(Priced({{S("当归"), S("10"), S("中药")}}), Context());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, S("发药没有完成：找不到数据库文件“库存管理.dat”，库存、处方和销售记录都没有改变。"));
    EXPECT_FALSE(QFile::exists(Shared().StockDatabasePath)) << "never created";
    EXPECT_EQ(StockOf(S("1")), S("100"));
    EXPECT_EQ(CountRows(data::Db::Main, S("SELECT count(*) FROM [档案]")), 0);
}

// The stock file follows its path (a host share in client mode), however odd the folder's name.
TEST_F(DispenseTest, SalesLinesGoToTheStockFileOfTheCurrentPath) {
    ASSERT_TRUE(Dispense(Priced({{S("当归"), S("1"), S("中药")}}, S("n1")), Context()).ok);
    const QString other = Path(S("主机 #1?%共享"));
    ASSERT_TRUE(QDir().mkpath(other));
    Shared().StockDatabasePath = QDir(other).filePath(S("库存管理.dat"));
    CreateEmptyDatabase(S("库存管理"), Shared().StockDatabasePath);
    ASSERT_TRUE(Dispense(Priced({{S("当归"), S("1"), S("中药")}}, S("n2")), Context()).ok);
    EXPECT_EQ(SaleLines(S("n1")).size(), 0);
    EXPECT_EQ(SaleLines(S("n2")).size(), 1);
}

// Another workstation dispensed (or undid) the prescription after this sheet was opened: the archive
// row decides whether stock still has to move, so it never moves twice.
TEST_F(DispenseTest, StaleSheetNeverMovesStockTwice) {
    AddItem(S("1"), S("当归"), S("中药"), S("100"));
    const PrescriptionSheet sheet = Priced({{S("当归"), S("10"), S("中药")}});
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    const DispenseResult first = Dispense(sheet, Context());
    ASSERT_TRUE(first.ok);
    ASSERT_TRUE(Dispense(sheet, Context()).ok); // the stale copy, still undispensed
    EXPECT_EQ(StockOf(S("1")), S("90"));
    ASSERT_TRUE(UndoDispense(first.sheet, Context()).ok);
    ASSERT_TRUE(UndoDispense(first.sheet, Context()).ok); // the stale copy, still dispensed
    EXPECT_EQ(StockOf(S("1")), S("100"));
    EXPECT_EQ(SaleLines(sheet.number).size(), 0);

    // Deleted elsewhere while this sheet still shows it dispensed: the deletion gave the stock back.
    const DispenseResult again = Dispense(first.sheet, Context());
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(StockOf(S("1")), S("90"));
    ASSERT_TRUE(DeletePrescription(sheet.number, Context()).ok);
    EXPECT_EQ(StockOf(S("1")), S("100"));
    ASSERT_TRUE(UndoDispense(again.sheet, Context()).ok);
    EXPECT_EQ(StockOf(S("1")), S("100"));
}

// A sheet opened here goes stale while another workstation dispenses, undoes or deletes it; a save of
// the stale sheet keeps the stored mark (or stores a re-created row undispensed), so the next 发药 or
// 撤消发药 here moves stock only when the stored mark says so.
TEST_F(DispenseTest, SavingAStaleSheetKeepsTheStoredDispensedMark) {
    AddItem(S("1"), S("当归"), S("中药"), S("100"));
    const QString mark = S(DispensedMarkText);
    const PrescriptionSheet fresh = Priced({{S("当归"), S("10"), S("中药")}});
    ASSERT_TRUE(SavePrescription(fresh, Context()).ok);
    const PrescriptionSheet dispensed = Dispense(fresh, Context()).sheet;
    ASSERT_EQ(dispensed.dispensed, mark);
    ASSERT_TRUE(UndoDispense(dispensed, Context()).ok);

    enum class Elsewhere { Dispensed, Undone, Deleted };
    struct Case {
        Elsewhere elsewhere;
        bool shownDispensed;  // the stale sheet's mark
        QString storedAfterSave;
        QString stockAfterSave;
    };
    const Case cases[] = {{Elsewhere::Dispensed, false, mark, S("90")},
                          {Elsewhere::Undone, true, S(""), S("100")},
                          {Elsewhere::Deleted, true, S(""), S("100")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.elsewhere));
        // The other workstation starts from what is stored now, this one keeps its stale copy.
        const PrescriptionSheet stale = c.shownDispensed ? dispensed : fresh;
        if (c.shownDispensed) {
            ASSERT_TRUE(Dispense(fresh, Context()).ok);
        }
        data::CloseAll(); // the other workstation's own connection
        switch (c.elsewhere) {
        case Elsewhere::Dispensed:
            ASSERT_TRUE(Dispense(fresh, Context()).ok);
            break;
        case Elsewhere::Undone:
            ASSERT_TRUE(UndoDispense(dispensed, Context()).ok);
            break;
        case Elsewhere::Deleted:
            ASSERT_TRUE(DeletePrescription(fresh.number, Context()).ok);
            break;
        }
        data::CloseAll();

        const SaveResult saved = SavePrescription(stale, Context());
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        EXPECT_EQ(saved.sheet.dispensed, c.storedAfterSave);
        EXPECT_EQ(OpenSavedPrescription(fresh.number)->dispensed, c.storedAfterSave);
        EXPECT_EQ(StockOf(S("1")), c.stockAfterSave);
        EXPECT_EQ(SaleLines(fresh.number).size(), c.storedAfterSave.isEmpty() ? 0 : 1);

        // The stale sheet's next action moves stock at most once.
        ASSERT_TRUE(Dispense(stale, Context()).ok);
        EXPECT_EQ(StockOf(S("1")), S("90"));
        ASSERT_TRUE(UndoDispense(dispensed, Context()).ok);
        ASSERT_TRUE(UndoDispense(dispensed, Context()).ok);
        EXPECT_EQ(StockOf(S("1")), S("100"));
    }
}

TEST_F(DispenseTest, DeletingGivesDispensedStockBackInOneStep) {
    AddItem(S("1"), S("当归"), S("中药"), S("100"));
    AddItem(S("2"), S("当归"), S("中药颗粒"), S("100"));
    AddItem(S("3"), S("甘草"), S("中药"), S(""));
    const PrescriptionSheet sheet =
        Priced({{S("当归"), S("2.5"), S("中药")}, {S("甘草"), S("3"), S("中药")}}, S("d1"));
    ASSERT_TRUE(Dispense(sheet, Context()).ok);
    const PrescriptionSheet plain = Priced({{S("当归"), S("7"), S("中药")}}, S("d2"));
    ASSERT_TRUE(SavePrescription(plain, Context()).ok);

    QString refusal;
    EXPECT_EQ(DeleteConfirmationText(S("d1"), &refusal),
              S("确实要永久删除该档案吗？\n\n患者：张三\n日期：2019-08-06"));
    // A number the archive does not hold (a sheet never saved) is not asked about.
    EXPECT_EQ(DeleteConfirmationText(S("never"), &refusal), std::nullopt);
    EXPECT_EQ(refusal, S("当前处方没有保存在档案中，没有可删除的处方。"));

    const DeleteResult gone = DeletePrescription(S("d1"), Context());
    ASSERT_TRUE(gone.ok) << gone.error.toStdString();
    EXPECT_EQ(gone.number, S("d1"));
    EXPECT_EQ(StockOf(S("1")), S("100"));
    EXPECT_EQ(StockOf(S("2")), S("100"));
    EXPECT_EQ(StockOf(S("3")), S(""));
    EXPECT_TRUE(SaleLines(S("d1")).isEmpty());
    EXPECT_FALSE(OpenSavedPrescription(S("d1")));

    // Not dispensed: its stray sales lines go, the stock stays.
    RunOn(Shared().StockDatabasePath, {S("INSERT INTO [销售管理] ([ID号], [名称]) VALUES ('d2', '当归')")});
    ASSERT_TRUE(DeletePrescription(S("d2"), Context()).ok);
    EXPECT_EQ(StockOf(S("1")), S("100"));
    EXPECT_TRUE(SaleLines(S("d2")).isEmpty());
    EXPECT_EQ(CountRows(data::Db::Main, S("SELECT count(*) FROM [档案]")), 0);

    // Gone already (deleted on another workstation after the question): refused, and its stray sales
    // lines and the stock stay as they are.
    RunOn(Shared().StockDatabasePath, {S("INSERT INTO [销售管理] ([ID号], [名称]) VALUES ('d2', '当归')")});
    const DeleteResult none = DeletePrescription(S("d2"), Context());
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.error, S("当前处方没有保存在档案中，没有可删除的处方。"));
    EXPECT_EQ(SaleLines(S("d2")).size(), 1);
    EXPECT_EQ(StockOf(S("1")), S("100"));
}

TEST_F(DispenseTest, SheetAfterDeletionIsANewEmptyPrescription) {
    PrescriptionSheet old = Priced({{S("当归"), S("2.5"), S("中药")}});
    old.dispensed = S("-已发药");
    old.doseCount = S("3");
    const QDateTime now(QDate(2020, 1, 2), QTime(3, 4, 5));
    const SheetSettings settings{S("李医师"), S("王药师"), S("内科"), S("医保")};
    const PrescriptionSheet fresh = SheetAfterDeletion(old, now, settings, S("ws"), SheetLayout::Herbal);
    PrescriptionSheet expected;
    expected.header[PrescriptionSheet::RecordNumber] = S("20200102030405");
    expected.header[PrescriptionSheet::Date] = S("2020-01-02");
    expected.header[PrescriptionSheet::Doctor] = S("李医师");
    expected.header[PrescriptionSheet::Dispenser] = S("王药师");
    expected.header[PrescriptionSheet::Department] = S("内科");
    expected.header[PrescriptionSheet::FeeClass] = S("医保");
    expected.number = S("20200102030405ws");
    expected.newNumber = true;
    expected.usageNote = old.usageNote;
    expected.usage = old.usage;
    expected.kind = old.kind;
    expected.doseCount = S("7");
    expected.herbalLayout = true;
    EXPECT_EQ(fresh, expected);

    const PrescriptionSheet western = SheetAfterDeletion(old, now, settings, S("ws"), SheetLayout::Western);
    EXPECT_FALSE(western.herbalLayout);
    EXPECT_EQ(western.doseCount, S("3"));
    EXPECT_TRUE(SheetAfterDeletion(old, now, settings, S("ws"), SheetLayout::Unchanged).herbalLayout);
}

} // namespace
} // namespace yz::testing
