// The toolbar: what 新建, 续开 and 复制处方 keep and reset, 保存's order, the outward buttons, the
// pointer handling of the click areas and the stroke input aid.
#include "Form2TestFixture.h"

#include "ui/Addresses.h"
#include "app/Form1.h"
#include "text/HerbLayout.h"
#include "prescription/sheet/ItemGridWidget.h"
#include "text/Form21.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace yz::testing {
namespace {

// Three distinct moments: Opened is when Sheet() shows the window, Pressed is when the toolbar
// action runs, and Later is set in the middle of a pause. Because their dates differ, an expected
// stamp such as 20240402101112 shows which moment a field or number came from.
const QDateTime Opened(QDate(2024, 3, 31), QTime(9, 8, 7));
const QDateTime Pressed(QDate(2024, 4, 2), QTime(10, 11, 12));
const QDateTime Later(QDate(2024, 4, 3), QTime(13, 14, 15));

// Services that note what the sheet looked like when each operation was called.
struct Seen {
    // One entry per service call: the call name, the body text and whether the sheet was in herbal
    // layout at that moment. QueryToday notes an empty body.
    QString call;
    QString body;
    bool herbal = false;
};
// A function-local static, so the log outlives the service objects that write to it. SetUp clears
// it, and tests clear it again just before the action they check.
QList<Seen>& SeenLog() {
    static QList<Seen> log;
    return log;
}

class SheetRecordingArchive : public ArchiveServices {
public:
    // Notes the sheet as handed over, then answers with a default-constructed result.
    SheetResult SavePrescription(const PrescriptionSheet& sheet) override {
        Note("SavePrescription", sheet);
        return {};
    }
    std::optional<HistoryList> QueryToday(const HistoryFilter&) override {
        SeenLog().append({QStringLiteral("QueryToday"), QString(), false});
        Record(QStringLiteral("QueryToday"));
        return std::nullopt;
    }
    // Static so the reports fake can write into the same log. Each call is kept both in SeenLog
    // and in the shared call record that Services::Calls() returns.
    static void Note(const char* call, const PrescriptionSheet& sheet) {
        SeenLog().append({QString::fromLatin1(call), sheet.body, sheet.herbalLayout});
        Record(QString::fromLatin1(call));
    }
};

class SheetRecordingReports : public ReportServices {
public:
    Outcome SaveAsTemplate(const PrescriptionSheet& sheet) override {
        SheetRecordingArchive::Note("SaveAsTemplate", sheet);
        return {};
    }
};

// Both recording fakes are installed, one for each service interface used by the save and template
// buttons.
void InstallSheetRecordingServices() {
    InstallServices(std::make_unique<SheetRecordingArchive>());
    InstallServices(std::make_unique<SheetRecordingReports>());
}

class Form2ToolbarTest : public Form2Fixture {
protected:
    void SetUp() override {
        Form2Fixture::SetUp();
        // Every test starts from known live settings, which 新建 is expected to copy into the
        // header: 李医生 into field 7, 张药师 into fields 8 and 10, 中医科 into 3 and 自费 into 14.
        SetSettings(QStringLiteral("李医生"), QStringLiteral("张药师"), QStringLiteral("中医科"),
                    QStringLiteral("自费"));
        SeenLog().clear();
    }
    void TearDown() override {
        ResetServices();
        // Unloads the stroke-aid window that StrokeInputAidOpensAfreshFromTheButtonAndTheMenu
        // opens, before the base teardown runs.
        WindowRegistry::Unload<Form21>();
        Form2Fixture::TearDown();
    }

    // A window opened at `Opened` in mode `mode`, with a priced, dispensed prescription on it, and the
    // clock moved on to `Pressed`.
    Form2* Sheet(int mode = 0) {
        Clock::SetNow(Opened);
        Form2* f = WindowRegistry::ShowFresh<Form2>();
        f->SelectEntryMode(mode);
        // Every header field first gets h<i>; fields 0 and 6 are then overwritten. A kept field
        // therefore reads h18, while a reset one reads empty or a default.
        for (int i = 0; i < Form2::HeaderCount; ++i)
            f->SetHeaderField(i, QStringLiteral("h%1").arg(i));
        f->SetHeaderField(0, QStringLiteral("王五"));
        f->SetHeaderField(6, QStringLiteral("感冒"));
        f->SetBody(QStringLiteral("黄芪30g甘草3g"));
        f->SetUsageNote(QStringLiteral("饭后服"));
        f->SetMainSymptoms(QStringLiteral("咳嗽"));
        f->SetUsage(QStringLiteral("水煎服"));
        f->SetDoseCount(QStringLiteral("5"));
        f->SetDispensedMark(QStringLiteral("-已发药"));
        f->Text1->setText(QStringLiteral("hq"));
        f->Label17->setText(QStringLiteral("中药共 2 味"));
        // Two priced rows: 黄芪 at 30 × 0.2 and 挂号费 at 1 × 5. These are the source of the amounts
        // 6.00, 5.00 and 11.00 that the copy test checks in fields 9, 15 and 16.
        f->SetGridCell(0, ItemGrid::Name, QStringLiteral("黄芪"));
        f->SetGridCell(0, ItemGrid::Category, QStringLiteral("中药"));
        f->SetGridCell(0, ItemGrid::Drawer, QStringLiteral("A1"));
        f->SetGridCell(0, ItemGrid::PurchasePrice, QStringLiteral("0.1"));
        f->SetGridCell(0, ItemGrid::Quantity, QStringLiteral("30"));
        f->SetGridCell(0, ItemGrid::Price, QStringLiteral("0.2"));
        f->SetGridCell(1, ItemGrid::Name, QStringLiteral("挂号费"));
        f->SetGridCell(1, ItemGrid::Category, QStringLiteral("收费项目"));
        f->SetGridCell(1, ItemGrid::Quantity, QStringLiteral("1"));
        f->SetGridCell(1, ItemGrid::Price, QStringLiteral("5"));
        f->List31->addItem(QStringLiteral("黄芪@30@"));
        // The scroll position, the List31 entry and the shown List3 and List8 are set so that
        // tests can check which actions reset them and which keep them.
        f->VScroll1->setValue(4);
        Form2::CurrentMedicalRecord = QStringLiteral("主诉$");
        f->List3->show();
        f->List8->show();
        // Clears the set-up's own calls and moves the clock to Pressed, so only the action under
        // test is recorded and anything it stamps carries 2024-04-02.
        Services::ClearCalls();
        Clock::SetNow(Pressed);
        return f;
    }

    // Scans every row from the Name column through PurchasePrice inclusive. This relies on those
    // ItemGrid columns lying between the two in enum order.
    static bool GridEmpty(const Form2* f) {
        for (int row = 0; row < Form2::GridRows; ++row)
            for (int column = ItemGrid::Name; column <= ItemGrid::PurchasePrice; ++column)
                if (!f->GridCell(row, column).isEmpty())
                    return false;
        return true;
    }

    static void WaitForCopy(Form2* f) {
        // Polls until CopyPending() turns false, failing after 3000 ms. The ASSERT only leaves
        // this helper.
        ASSERT_TRUE(QTest::qWaitFor([f] { return !f->CopyPending(); }, 3000));
    }

    // For example, Pressed gives 20240402101112ws7.
    static QString Number(const QDateTime& t) { return t.toString(QStringLiteral("yyyyMMddhhmmss")) + "ws7"; }
};

TEST_F(Form2ToolbarTest, NewSheetStartsABlankPrescriptionWithDefaults) {
    struct Case {
        int mode;
        bool herbalAfter;
        QString dose; // the dose count after 新建
    };
    // Herbal modes re-lay herbal and reset the dose count; 收费项目 and 用法及备注 leave the layout; western
    // modes re-lay western.
    for (const Case& c : {Case{0, true, "7"}, Case{6, true, "7"}, Case{4, true, "5"}, Case{5, true, "5"},
                          Case{3, false, "5"}}) {
        SCOPED_TRACE(c.mode);
        // Sheet() shows a fresh window for each case, so no state carries from one mode to the
        // next.
        Form2* f = Sheet(c.mode);
        ASSERT_FALSE(f->GridTotal().isEmpty());
        f->ToolbarAction(0);

        for (int i = 0; i < Form2::HeaderCount; ++i) {
            // Fields missing from the map are expected to be empty through value()'s default.
            // Field 12 is the Pressed time stamp, 5 its date and 18 the date written out in
            // Chinese.
            static const QMap<int, QString> defaults = {
                {12, "20240402101112"}, {5, "2024-04-02"}, {18, "2024年04月02日"},
                {7, "李医生"},          {8, "张药师"},     {10, "张药师"},
                {3, "中医科"},          {14, "自费"},      {13, "无"}};
            EXPECT_EQ(f->HeaderField(i), defaults.value(i)) << "field " << i;
        }
        EXPECT_EQ(f->PrescriptionNumber(), Number(Pressed));
        EXPECT_EQ(f->Body(), "");
        EXPECT_EQ(f->UsageNote(), "");
        EXPECT_TRUE(f->text9->isHidden());
        EXPECT_EQ(f->MainSymptoms(), "");
        EXPECT_TRUE(GridEmpty(f));
        EXPECT_EQ(f->VScroll1->value(), 0);
        EXPECT_EQ(f->List31->count(), 0);
        EXPECT_EQ(f->DispensedMark(), "");
        EXPECT_EQ(Form2::CurrentMedicalRecord, "");
        EXPECT_EQ(f->Label17->text(), "");
        // 新建 puts the focus in the first header box, unlike 续开 and the copy, which focus Text1.
        EXPECT_EQ(f->focusWidget(), f->Text5[0]);
        EXPECT_EQ(f->HerbalLayout(), c.herbalAfter);
        EXPECT_EQ(f->DoseCount(), c.dose);
        // Kept: usage combo, search box. Emptying a grid that held rows blanks its total.
        EXPECT_EQ(f->Usage(), "水煎服");
        EXPECT_EQ(f->GridTotal(), "");
        EXPECT_EQ(f->Text1->text(), "hq");
        EXPECT_TRUE(f->List3->isHidden());
        EXPECT_TRUE(f->List8->isHidden());
        EXPECT_FALSE(f->SheetLoading);
        EXPECT_EQ(Services::Calls(), QStringList{"CloseMedicalRecord"});
    }
}

TEST_F(Form2ToolbarTest, ContinueKeepsThePatientOnANewSheet) {
    Form2* f = Sheet();
    ASSERT_FALSE(f->GridTotal().isEmpty());
    f->ToolbarAction(1);

    for (int i = 0; i < Form2::HeaderCount; ++i) {
        static const QMap<int, QString> changed = {
            {12, "20240402101112"}, {5, "2024-04-02"}, {9, ""}, {15, ""}, {16, ""}};
        const QString kept = i == 0 ? "王五" : i == 6 ? "感冒" : QStringLiteral("h%1").arg(i);
        EXPECT_EQ(f->HeaderField(i), changed.value(i, kept)) << "field " << i;
    }
    EXPECT_EQ(f->PrescriptionNumber(), Number(Pressed));
    EXPECT_EQ(f->Body(), "");
    EXPECT_EQ(f->UsageNote(), "");
    EXPECT_TRUE(GridEmpty(f));
    EXPECT_EQ(f->VScroll1->value(), 0);
    EXPECT_EQ(f->List31->count(), 0);
    EXPECT_EQ(f->DispensedMark(), "");
    EXPECT_EQ(f->Label17->text(), "");
    EXPECT_EQ(f->focusWidget(), f->Text1);
    EXPECT_EQ(f->DoseCount(), "7");
    // Kept: symptoms, usage combo, the medical record. The emptied grid's total is blank.
    EXPECT_EQ(f->MainSymptoms(), "咳嗽");
    EXPECT_EQ(f->Usage(), "水煎服");
    // 续开 keeps the medical record, whereas 新建 empties it.
    EXPECT_EQ(Form2::CurrentMedicalRecord, "主诉$");
    EXPECT_EQ(f->GridTotal(), "");
    EXPECT_FALSE(f->SheetLoading);
    EXPECT_EQ(Services::Calls(), QStringList{"CloseMedicalRecord"});
}

TEST_F(Form2ToolbarTest, CopyPutsTheSamePrescriptionOnANewSheetAfterItsPause) {
    Form2* f = Sheet();
    // Before the copy, the amounts are the grid's: 30 × 0.2 = 6.00 for 黄芪 in field 9, 1 × 5 = 5.00
    // for 挂号费 in field 15, and their sum 11.00 in field 16.
    ASSERT_EQ(QStringList({f->HeaderField(9), f->HeaderField(15), f->HeaderField(16)}),
              QStringList({"6.00", "5.00", "11.00"}));

    // During the pause the sheet shows the emptied body; the record number and date come from the
    // time at its end.
    QString bodyDuringPause = "?";
    bool loadingDuringPause = false;
    // Fires 100 ms in, inside the pause. It captures what the sheet shows mid-pause and moves the
    // clock to Later, so the end of the pause can be told apart from the press.
    QTimer::singleShot(100, f, [&] {
        bodyDuringPause = f->Body();
        loadingDuringPause = f->SheetLoading;
        Clock::SetNow(Later);
    });
    QElapsedTimer clock;
    clock.start();
    // The action returns before the copy is finished: straight afterwards the number is Pressed
    // and the grid is already empty.
    f->ToolbarAction(9);
    EXPECT_EQ(f->PrescriptionNumber(), Number(Pressed));
    EXPECT_TRUE(GridEmpty(f));
    WaitForCopy(f);
    // The pause lasts at least 300 ms, measured from before the action was called.
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_EQ(bodyDuringPause, "");
    EXPECT_TRUE(loadingDuringPause);

    EXPECT_EQ(f->PrescriptionNumber(), Number(Pressed));
    // The stamp and the date carry Later, the time at the end of the pause, while the number keeps
    // Pressed.
    EXPECT_EQ(f->HeaderField(12), "20240403131415");
    EXPECT_EQ(f->HeaderField(5), "2024-04-03");
    EXPECT_EQ(f->Body(), "黄芪30g甘草3g");
    EXPECT_EQ(f->UsageNote(), "饭后服");
    EXPECT_FALSE(f->text9->isHidden());
    EXPECT_EQ(f->DispensedMark(), "");
    EXPECT_EQ(f->focusWidget(), f->Text1);
    EXPECT_TRUE(f->List8->isHidden());
    EXPECT_FALSE(f->SheetLoading);
    // The emptied grid leaves the amounts blank until the copy is priced; everything else stays.
    EXPECT_TRUE(GridEmpty(f));
    EXPECT_EQ(QStringList({f->HeaderField(9), f->HeaderField(15), f->HeaderField(16)}),
              QStringList({"", "", ""}));
    EXPECT_EQ(f->GridTotal(), "");
    EXPECT_EQ(f->HeaderField(0), "王五");
    EXPECT_EQ(f->HeaderField(18), "h18");
    EXPECT_EQ(f->DoseCount(), "5");
    EXPECT_EQ(f->Usage(), "水煎服");
    EXPECT_EQ(f->MainSymptoms(), "咳嗽");
    EXPECT_EQ(f->List31->count(), 1);
    EXPECT_EQ(f->VScroll1->value(), 4);
    EXPECT_EQ(Form2::CurrentMedicalRecord, "主诉$");
    EXPECT_TRUE(Services::Calls().isEmpty());
}

TEST_F(Form2ToolbarTest, ClicksDuringTheCopyPauseDoNotLoseOrMoveTheCopy) {
    Form2* f = Sheet();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QLabel* copyArea = f->Label18[9];
    // A double click on 复制处方, and a click on 新建 before the pause ends, each at a later time.
    QTimer::singleShot(100, f, [&] {
        Clock::SetNow(Later);
        f->ToolbarAction(0);
    });
    // The click area's centre is mapped into window coordinates because the event is sent to the
    // window handle, not to the label.
    QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, {}, copyArea->mapTo(f, copyArea->rect().center()));
    WaitForCopy(f);

    EXPECT_EQ(f->PrescriptionNumber(), Number(Pressed));
    EXPECT_EQ(f->Body(), "黄芪30g甘草3g");
    EXPECT_EQ(f->UsageNote(), "饭后服");
    EXPECT_EQ(f->HeaderField(0), "王五");
    // The copy still completes after the double click and the 新建: the body and patient come back,
    // and the stamp is from the end of the pause.
    EXPECT_EQ(f->HeaderField(12), "20240403131415");
    EXPECT_FALSE(f->SheetLoading);
    EXPECT_TRUE(Services::Calls().isEmpty());

    // The copy's sheet replaced during the pause (a saved prescription re-opened): the kept text is not
    // put onto the other prescription.
    f = Sheet();
    QTimer::singleShot(100, f, [&] {
        // The number is changed mid-pause. The copy then finds a different number and leaves the
        // body and stamp as they are, which is why field 12 stays h12.
        f->SetPrescriptionNumber(QStringLiteral("20230101000000ws7"));
        f->SetBody(QStringLiteral("旧处方"));
    });
    f->ToolbarAction(9);
    WaitForCopy(f);
    EXPECT_EQ(f->Body(), "旧处方");
    EXPECT_EQ(f->HeaderField(12), "h12");
    EXPECT_FALSE(f->SheetLoading);

    // Closing the window during the pause ends the copy without touching the closed window.
    f = Sheet();
    f->ToolbarAction(9);
    WindowRegistry::Unload<Form2>();
    // Waits past the pause of at least 300 ms, so any pending end of the copy has had its chance
    // to run.
    QTest::qWait(400);
    EXPECT_EQ(WindowRegistry::IfLoaded<Form2>(), nullptr);
}

TEST_F(Form2ToolbarTest, SaveRelaysTheHerbalBodyThenSavesThenListsToday) {
    InstallSheetRecordingServices();
    struct Case {
        int mode;
        QString bodyAtSave;
    };
    const QString raw = QStringLiteral("黄芪30g甘草3g");
    // In herbal mode 0 the expected body is LayOutHerbs of the raw text at Shared().ItemWidth. In
    // western mode 3 it is the raw text.
    for (const Case& c : {Case{0, LayOutHerbs(raw, Shared().ItemWidth).text}, Case{3, raw}}) {
        SCOPED_TRACE(c.mode);
        Form2* f = Sheet(c.mode);
        // Makes sure the expected text is not null, so the comparisons below cannot pass on two
        // empty values.
        ASSERT_NE(c.bodyAtSave, QString());
        SeenLog().clear();
        f->ToolbarAction(2);
        const auto& log = SeenLog();
        // Saving comes before today's list; the log entry at index 0 is therefore the save.
        ASSERT_EQ(Services::Calls(), QStringList({"SavePrescription", "QueryToday"}));
        EXPECT_EQ(log[0].body, c.bodyAtSave);
        EXPECT_EQ(f->Body(), c.bodyAtSave);
        // The number stays Opened, unlike 新建 and the copy, which take the time of the press.
        EXPECT_EQ(f->PrescriptionNumber(), Number(Opened));
        EXPECT_TRUE(f->List8->isHidden());
        EXPECT_FALSE(f->SheetLoading);
    }
}

TEST_F(Form2ToolbarTest, OutwardButtonsCallTheirServiceOnce) {
    InstallSheetRecordingServices();
    // Toolbar index paired with the one service call it must make.
    const QList<std::pair<int, QString>> cases = {{3, "PrintPrescription"}, {11, "PrintOntoForm"},
                                                  {4, "OpenLog"},           {7, "OpenStatistics"},
                                                  {6, "OpenMedicalRecord"}, {5, "SaveAsTemplate"}};
    for (const auto& [index, call] : cases) {
        SCOPED_TRACE(index);
        Form2* f = Sheet();
        f->ToolbarAction(index);
        EXPECT_EQ(Services::Calls(), QStringList{call});
        EXPECT_EQ(f->Body(), "黄芪30g甘草3g"); // the sheet is left as it is
        EXPECT_TRUE(f->List3->isHidden());
        EXPECT_FALSE(f->SheetLoading);
    }
    // No outward button opens a browser address; only 操作帮助 does, as checked below.
    EXPECT_TRUE(Desktop::OpenedUrls().isEmpty());

    // 存为组套 hands over the body with the layout that picks the template category.
    for (int mode : {0, 3}) {
        Form2* f = Sheet(mode);
        SeenLog().clear();
        f->ToolbarAction(5);
        ASSERT_EQ(SeenLog().size(), 1);
        EXPECT_EQ(SeenLog()[0].body, "黄芪30g甘草3g");
        // The herbal flag handed over matches the entry mode: true only for mode 0.
        EXPECT_EQ(SeenLog()[0].herbal, mode == 0);
    }

    // 操作帮助 opens the help page in the browser and calls nothing else.
    Form2* f = Sheet();
    f->ToolbarAction(8);
    EXPECT_TRUE(Services::Calls().isEmpty());
    ASSERT_EQ(Desktop::OpenedUrls().size(), 1);
    EXPECT_EQ(Desktop::OpenedUrls()[0], QUrl(HelpPageAddress()));
}

TEST_F(Form2ToolbarTest, ReleaseRunsTheAreaPressedWhateverTheButtonAndPointer) {
    Form2* f = Sheet();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QWindow* window = f->windowHandle();
    auto at = [f](int index) {
        QLabel* area = f->Label18[std::size_t(index)];
        return area->mapTo(f, area->rect().center());
    };
    // The first Picture4 frame shows a border while an area is pressed and loses it on release.
    QFrame* box = f->Picture4[0];
    ASSERT_NE(box, nullptr);

    // Right button down on 新建, up over 打印: 新建 runs, 打印 does not.
    QTest::mousePress(window, Qt::RightButton, {}, at(0));
    EXPECT_NE(box->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(Services::Calls(), QStringList());
    // Released over 打印 (index 3), yet what runs is 新建: the only recorded call is
    // CloseMedicalRecord, and header field 0 is emptied.
    QTest::mouseRelease(window, Qt::RightButton, {}, at(3));
    EXPECT_EQ(box->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(Services::Calls(), QStringList{"CloseMedicalRecord"});
    EXPECT_EQ(f->HeaderField(0), "");
}

TEST_F(Form2ToolbarTest, StrokeInputAidOpensAfreshFromTheButtonAndTheMenu) {
    Form2* f = Sheet();
    // Command17 and Form1's StrokeAidAction each leave a visible Form21 loaded. TearDown unloads
    // it.
    f->Command17->click();
    Form21* first = WindowRegistry::IfLoaded<Form21>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());

    Form1 main;
    main.StrokeAidAction->trigger();
    Form21* second = WindowRegistry::IfLoaded<Form21>();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
}

} // namespace
} // namespace yz::testing
