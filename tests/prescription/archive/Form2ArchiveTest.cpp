// The prescription window over the real archive on a temporary data folder: saving, the history list,
// re-opening, dispensing, undoing it and deleting through the pop-up.
#include "prescription/sheet/Form2TestFixture.h"

#include "prescription/archive/ArchiveService.h"
#include "prescription/archive/Bell.h"
#include "prescription/archive/PricingService.h"
#include "prescription/sheet/ItemGridWidget.h"
#include "reports/Form12.h"
#include "support/LockHolder.h"

#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace yz::testing {
namespace {

const QString Today = QStringLiteral("2024-03-31"); // the fixture's clock

class Form2ArchiveTest : public Form2Fixture {
protected:
    void SetUp() override {
        Form2Fixture::SetUp();
        SharedState& s = Shared();
        s.KqtzIniPath = dir.filePath(QStringLiteral("Kqtz.ini"));
        CreateEmptyDatabase(QStringLiteral("库存管理"), s.StockDatabasePath);
        InstallServices(std::make_unique<ArchiveService>());
    }

    Form2* Window() {
        Form2* f = WindowRegistry::ShowFresh<Form2>();
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        Message::ClearCalls();
        return f;
    }

    // A catalogue row with a stock text ("" = not tracked).
    static void AddStockItem(const QString& id, const QString& name, const QString& category,
                             const QString& stock) {
        PutMainRow(QStringLiteral("商品"), {{QStringLiteral("ID号"), id},
                                            {QStringLiteral("名称"), name},
                                            {QStringLiteral("拼音"), QStringLiteral("x")},
                                            {QStringLiteral("分类"), category},
                                            {QStringLiteral("斗位"), stock}});
    }

    static QString StockOf(const QString& id) {
        return data::Select(data::Db::Main, QStringLiteral("SELECT [斗位] FROM [商品] WHERE [ID号] = ?"),
                            {id})
            .text(0, QStringLiteral("斗位"));
    }

    static int Count(data::Db db, const QString& sql, const QString& key) {
        const data::Rows rows = data::Select(db, sql, {key});
        return rows.isEmpty() ? -1 : rows[0].value(0).toInt();
    }
    static int ArchiveRows(const QString& number) {
        return Count(data::Db::Main, QStringLiteral("SELECT COUNT(*) FROM [档案] WHERE [序号] = ?"), number);
    }
    static int SaleLines(const QString& number) {
        return Count(data::Db::Stock, QStringLiteral("SELECT COUNT(*) FROM [销售管理] WHERE [ID号] = ?"),
                     number);
    }

    static void ClickRow(Form2* f, int row) {
        ASSERT_LT(row, f->List2->count());
        const QRect r = f->List2->visualItemRect(f->List2->item(row));
        QTest::mouseClick(f->List2->viewport(), Qt::LeftButton, {}, r.center());
    }

    static int RowOfKey(Form2* f, const QString& key) {
        for (int i = 0; i < f->List2->count(); ++i)
            if (f->HistoryKey(i) == key)
                return i;
        return -1;
    }
};

// The fields in which two sheets differ, each with both values, for a readable failure.
QStringList Differences(const PrescriptionSheet& a, const PrescriptionSheet& b) {
    QStringList out;
    const auto check = [&out](const QString& what, const QString& x, const QString& y) {
        if (x != y)
            out << what + QStringLiteral(": \"") + x + QStringLiteral("\" vs \"") + y + u'"';
    };
    for (int i = 0; i < PrescriptionSheet::HeaderCount; ++i)
        check(QStringLiteral("header %1").arg(i), a.header[std::size_t(i)], b.header[std::size_t(i)]);
    check(QStringLiteral("body"), a.body, b.body);
    check(QStringLiteral("usage note"), a.usageNote, b.usageNote);
    check(QStringLiteral("symptoms"), a.symptoms, b.symptoms);
    check(QStringLiteral("usage"), a.usage, b.usage);
    check(QStringLiteral("dose count"), a.doseCount, b.doseCount);
    check(QStringLiteral("layout"), a.herbalLayout ? "herbal" : "western",
          b.herbalLayout ? "herbal" : "western");
    check(QStringLiteral("kind"), a.kind, b.kind);
    check(QStringLiteral("number"), a.number, b.number);
    check(QStringLiteral("mark"), a.dispensed, b.dispensed);
    check(QStringLiteral("grid total"), a.gridTotal, b.gridTotal);
    check(QStringLiteral("record"), a.record, b.record);
    for (int r = 0; r < PrescriptionSheet::GridRows; ++r) {
        const PricedRow &x = a.rows[std::size_t(r)], &y = b.rows[std::size_t(r)];
        const QStringList xs{x.name,  x.quantity, x.unit,   x.price,        x.amount,
                             x.stock, x.category, x.drawer, x.purchasePrice};
        const QStringList ys{y.name,  y.quantity, y.unit,   y.price,        y.amount,
                             y.stock, y.category, y.drawer, y.purchasePrice};
        for (int c = 0; c < xs.size(); ++c)
            check(QStringLiteral("cell %1,%2").arg(r).arg(c), xs[c], ys[c]);
    }
    return out;
}

// A herbal sheet of 张三 dated today with two priced rows, one amount that is not quantity × price.
PrescriptionSheet HerbalSheet(const QString& name = QStringLiteral("张三"),
                              const QString& number = QStringLiteral("20240331090807ws7")) {
    PrescriptionSheet s;
    s.header = {name,     "男",     "30",   "内科", "光明路12号",    Today, "感冒 咳嗽",
                "李医师", "王药师", "12.5", "",     "138",           "B-1", "青霉素",
                "自费",   "8",      "20.5", "YB1",  "2024年03月31日"};
    s.body = QStringLiteral("当归 2.5g  黄芪 10g");
    s.usageNote = QStringLiteral("饭后服\r\n忌辛辣");
    s.symptoms = QStringLiteral("咳嗽三天。");
    s.usage = QStringLiteral("水煎服");
    s.doseCount = QStringLiteral("5");
    s.herbalLayout = true;
    s.kind = QStringLiteral("中医");
    s.number = number;
    s.rows[0] = {"当归", "2.5", "g", "0.050", "0.999", "100", "中药", "A1", "0.040"};
    s.rows[1] = {"黄芪", "10", "g", "0.030", "0.300", "", "中药", "B2", "0.020"};
    s.gridTotal = QStringLiteral("20.5"); // re-opening shows 合计 under the grid
    s.record = QStringLiteral("主诉$病史$$$$$$感冒$$");
    return s;
}

// An acupoint sheet: the western layout, no grid.
PrescriptionSheet AcupointSheet() {
    PrescriptionSheet s;
    s.header[PrescriptionSheet::Name] = QStringLiteral("李四");
    s.header[PrescriptionSheet::Age] = QStringLiteral("45岁");
    s.header[PrescriptionSheet::Date] = Today;
    s.body = QStringLiteral("合谷\r\n足三里");
    s.usageNote = QStringLiteral("留针二十分钟");
    s.kind = QStringLiteral("针灸");
    s.herbalLayout = false;
    s.number = QStringLiteral("20240331091500ws7");
    return s;
}

TEST_F(Form2ArchiveTest, SavedSheetComesBackFromTodaysListExactly) {
    for (const PrescriptionSheet& sheet : {HerbalSheet(), AcupointSheet()}) {
        SCOPED_TRACE(sheet.kind.toStdString());
        Form2* f = Window();
        f->Show(sheet);
        f->ToolbarAction(2); // 保存
        EXPECT_TRUE(Message::Calls().isEmpty());
        const PrescriptionSheet saved = f->Snapshot();
        EXPECT_EQ(ArchiveRows(sheet.number), 1);
        const int row = RowOfKey(f, sheet.number);
        ASSERT_GE(row, 0) << "the save lists today's patients";

        f->ToolbarAction(0); // 新建
        ASSERT_NE(f->Snapshot(), saved);
        f->Text2->setText(QStringLiteral("x"));
        f->Command2->click(); // 今日患者
        EXPECT_EQ(f->Text2->text(), "");
        EXPECT_EQ(f->Text3->text(), Today);
        EXPECT_EQ(f->Text4->text(), Today);
        ClickRow(f, RowOfKey(f, sheet.number));
        // A herbal body is laid out again in cells: its last cell is padded with blanks that the next
        // save removes again. Everything else is exactly as saved.
        PrescriptionSheet reopened = f->Snapshot();
        while (reopened.body.endsWith(u' '))
            reopened.body.chop(1);
        EXPECT_EQ(Differences(reopened, saved), QStringList());
        EXPECT_EQ(f->HerbalLayout(), sheet.herbalLayout);
        EXPECT_TRUE(Message::Calls().isEmpty());
    }
    // The save's own formatting is what was stored and came back.
    const PrescriptionSheet first = HerbalSheet();
    Form2* f = WindowRegistry::ShowFresh<Form2>();
    f->ReopenHistoryRow(RowOfKey(f, first.number));
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Age), "30岁");
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::DrugFee), "12.50");
    EXPECT_EQ(f->GridCell(0, ItemGrid::Amount), "0.999");
    EXPECT_EQ(f->GridTotal(), "20.5");
    EXPECT_EQ(Form2::CurrentMedicalRecord, first.record);
    EXPECT_EQ(f->List2->item(RowOfKey(f, first.number))->text(), "张三[男,30岁,2024-03-31]");
}

// Two new sheets started in one second get one number; the second one's save takes the next free
// number instead of replacing the first prescription, and saving it again keeps to its own row.
TEST_F(Form2ArchiveTest, ANewSheetOfATakenNumberIsSavedUnderAFreeOne) {
    Form2* f = Window();
    const QString number = QStringLiteral("20240331090807ws7");
    for (const QString& name : {QStringLiteral("张三"), QStringLiteral("李四")}) {
        f->ToolbarAction(0); // 新建
        ASSERT_EQ(f->PrescriptionNumber(), number);
        f->SetHeaderField(PrescriptionSheet::Name, name);
        f->ToolbarAction(2); // 保存
        EXPECT_TRUE(Message::Calls().isEmpty());
    }
    EXPECT_EQ(f->PrescriptionNumber(), QStringLiteral("20240331090808ws7"));
    f->SetHeaderField(PrescriptionSheet::Diagnosis, QStringLiteral("感冒"));
    f->ToolbarAction(2);
    const data::Rows rows =
        data::Select(data::Db::Main, QStringLiteral("SELECT [序号], [0], [6] FROM [档案] ORDER BY rowid"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.text(0, QStringLiteral("序号")), number);
    EXPECT_EQ(rows.text(0, QStringLiteral("0")), QStringLiteral("张三"));
    EXPECT_EQ(rows.text(1, QStringLiteral("序号")), QStringLiteral("20240331090808ws7"));
    EXPECT_EQ(rows.text(1, QStringLiteral("0")), QStringLiteral("李四"));
    EXPECT_EQ(rows.text(1, QStringLiteral("6")), QStringLiteral("感冒"));

    // Re-opened, the first one is saved over its own row.
    ClickRow(f, RowOfKey(f, number));
    ASSERT_EQ(f->PrescriptionNumber(), number);
    f->SetHeaderField(PrescriptionSheet::Diagnosis, QStringLiteral("咳嗽"));
    f->ToolbarAction(2);
    EXPECT_EQ(ArchiveRows(number), 1);
    EXPECT_EQ(Count(data::Db::Main, QStringLiteral("SELECT COUNT(*) FROM [档案] WHERE [6] = ?"),
                    QStringLiteral("咳嗽")),
              1);
}

TEST_F(Form2ArchiveTest, RefusedSaveSaysSoAndTheListStays) {
    Form2* f = Window();
    PrescriptionSheet blank = HerbalSheet(QStringLiteral("  "));
    blank.body = QStringLiteral("当归 2.5g  \r\n  \r\n");
    f->Show(blank);
    f->Text3->setText(QStringLiteral("2024-01-01"));
    f->ToolbarAction(2);
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, "请输入患者姓名！");
    EXPECT_EQ(f->Text3->text(), "2024-01-01"); // 今日患者 did not run
    EXPECT_EQ(ArchiveRows(blank.number), 0);
    EXPECT_FALSE(f->Body().endsWith(QStringLiteral("\r\n"))); // the body is still cleaned

    // A click on a row whose prescription is gone leaves the sheet as it is.
    f->Show(HerbalSheet());
    f->ToolbarAction(2);
    const PrescriptionSheet shown = f->Snapshot();
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [档案]")), data::WriteResult::Stored);
    ClickRow(f, 0);
    EXPECT_EQ(f->Snapshot(), shown);
}

// A client workstation whose host share is gone: 保存 names the share and the file as the lists do, and
// nothing is stored.
TEST_F(Form2ArchiveTest, ASaveToAShareOutOfReachNamesTheShareAndTheFile) {
    Form2* f = Window();
    f->Show(AcupointSheet());
    const SharedState kept = Shared();
    Shared().ClientMode = true;
    Shared().HostShare = dir.filePath(QStringLiteral("host/vurudiz/"));
    Shared().MainDatabasePath = Shared().HostShare + QStringLiteral("数据库.dat");
    Shared().StockDatabasePath = Shared().HostShare + QStringLiteral("库存管理.dat");
    data::CloseAll();
    f->ToolbarAction(2);
    const QString share = QDir::toNativeSeparators(Shared().HostShare);
    Shared() = kept;
    data::CloseAll();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("保存失败：无法连接主机的共享文件夹 ") + share +
                                            QStringLiteral("，数据库文件“数据库.dat”无法写入，处方没有保存。"));
    EXPECT_EQ(ArchiveRows(AcupointSheet().number), 0);
}

// 数据库.dat moved away while the program runs: every window that reads it says it cannot be found, and
// none shows none (an empty list, "无统计数字") while the prescriptions are still there. Put back, they are
// listed again.
TEST_F(Form2ArchiveTest, AMainFileThatHasGoneIsSaidAndNeverShownAsNone) {
    Form2* f = Window();
    f->Show(HerbalSheet());
    f->ToolbarAction(2);
    ASSERT_EQ(f->List2->count(), 1);
    Form12* workload = WindowRegistry::ShowFresh<Form12>();
    const QString path = Shared().MainDatabasePath;
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
    const QString gone = QStringLiteral("找不到数据库文件“数据库.dat”。");
    const struct {
        const char* what;
        std::function<void()> act;
        QString said;
    } cases[] = {
        {"今日患者", [f] { f->Command2->click(); }, gone},
        {"历史处方", [f] { f->Command11->click(); }, gone},
        {"re-opening a row", [f] { ClickRow(f, 0); }, gone},
        {"业务统计 今 日", [workload] { workload->Command2->click(); },
         QStringLiteral("数据库无法读取，统计未完成：") + gone},
        {"业务统计 统 计", [workload] { workload->Command1->click(); },
         QStringLiteral("数据库无法读取，统计未完成：") + gone},
        {"保存", [f] { f->ToolbarAction(2); },
         QStringLiteral("保存失败：找不到数据库文件“数据库.dat”，处方没有保存。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Message::ClearCalls();
        c.act();
        QCoreApplication::processEvents();
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text, c.said);
        EXPECT_EQ(f->List2->count(), 1);
        EXPECT_NE(workload->Label4->text(), QStringLiteral("无统计数字"));
    }
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path));
    Message::ClearCalls();
    f->Command2->click();
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(f->List2->count(), 1);
    workload->Command2->click();
    EXPECT_TRUE(workload->Label4->text().startsWith(QStringLiteral("门诊处方数：1张"))) << workload->Label4->text().toStdString();
    WindowRegistry::Unload<Form12>();
}

// Another connection holds the main file: the patient pick, the history list and re-opening say why they
// cannot read it, and the list keeps what it showed instead of turning empty. The 姓名 pick list, read as
// the name is typed, stays hidden without another word: the pick's move into 诊断 read that field's list
// with the same failure, which counts as said.
TEST_F(Form2ArchiveTest, ReadsUnderALockSayWhyAndTheListStays) {
    Form2* f = Window();
    f->Show(HerbalSheet());
    f->ToolbarAction(2);
    const PrescriptionSheet saved = f->Snapshot();
    ASSERT_EQ(f->List2->count(), 1);
    f->ToolbarAction(0); // 新建
    const PrescriptionSheet fresh = f->Snapshot();
    Message::ClearCalls();
    const auto lastMessageNamesTheFile = [] {
        ASSERT_FALSE(Message::Calls().isEmpty());
        const QString text = Message::Calls().back().text;
        EXPECT_TRUE(text.contains(QStringLiteral("“数据库.dat”")) && text.contains(QStringLiteral("占用")))
            << text.toStdString();
        Message::ClearCalls();
    };

    // The patient list is up before the lock; picking from it reads the patient again.
    f->Text5[0]->setText(QStringLiteral("张"));
    ASSERT_GT(f->List5->count(), 0);
    f->List5->setCurrentRow(0);
    f->Text5[0]->clear();

    LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive);
    f->PickPatient();
    QCoreApplication::processEvents();
    lastMessageNamesTheFile();
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Name), "");
    f->Command2->click(); // 今日患者
    lastMessageNamesTheFile();
    EXPECT_EQ(f->List2->count(), 1);
    ClickRow(f, 0);
    lastMessageNamesTheFile();
    EXPECT_EQ(f->Snapshot(), fresh);
    f->Text5[0]->setText(QStringLiteral("张"));
    QCoreApplication::processEvents(); // a message would follow the keystroke's handling
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_FALSE(f->List5->isVisible());

    lock.Release();
    ClickRow(f, 0);
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(f->Snapshot().number, saved.number);
}

// The main file locked through the sheet's load, none of its settings read before in the run: the history
// list, the pick list and the settings stop at the same lock, which is said once the sheet is there, in
// the sheet's words, never before it in a box of its own.
TEST_F(Form2ArchiveTest, AFileLockedThroughTheLoadIsSaidOnceInTheSheetsWords) {
    Shared().MainDatabasePath = dir.filePath(QStringLiteral("locked/数据库.dat"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("locked")));
    CreateEmptyDatabase(QStringLiteral("数据库"), Shared().MainDatabasePath);
    PutMainRow(QStringLiteral("设置"), {{QStringLiteral("单位名称"), QStringLiteral("康宁诊所")}});
    LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive, 50);
    Form2* f = WindowRegistry::ShowFresh<Form2>();
    EXPECT_TRUE(Message::Calls().isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text,
              QStringLiteral("设置无法读取，单位名称和医师、配药、复核、科别、费别暂未填入：数据库文件“数据库.dat”"
                             "正被其他程序或工作站占用，暂时无法读取，请稍后再试。"));
    EXPECT_EQ(Message::Calls()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(f->List2->count(), 0);
}

// A sheet that could not read the settings at its load takes them, once they can be read, into every
// prescription it stores: by 保存, by 自动划价 and by 发药, each of which saves the sheet.
TEST_F(Form2ArchiveTest, SettingsUnreadAtTheLoadAreStoredByEveryActionThatSaves) {
    InstallServices(std::make_unique<PricingService>());
    const struct {
        const char* action;
        const char* number;
        std::function<void(Form2*)> act;
    } cases[] = {
        {"保存", "20240331100000ws7", [](Form2* f) { EXPECT_TRUE(f->SavePrescription()); }},
        {"自动划价", "20240331100100ws7", [](Form2* f) { f->Command4->click(); }},
        {"发药", "20240331100200ws7", [](Form2* f) { f->Command14->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // A main file of its own: no settings read before in the run stand in for this one's.
        const QString folder = QStringLiteral("locked-") + QString::fromUtf8(c.number);
        ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
        Shared().MainDatabasePath = dir.filePath(folder + QStringLiteral("/数据库.dat"));
        CreateEmptyDatabase(QStringLiteral("数据库"), Shared().MainDatabasePath);
        PutMainRow(QStringLiteral("设置"), {{QStringLiteral("单位名称"), QStringLiteral("康宁诊所")},
                                            {QStringLiteral("医师"), QStringLiteral("张医师")},
                                            {QStringLiteral("发药人"), QStringLiteral("李药师")},
                                            {QStringLiteral("科别"), QStringLiteral("中医科")},
                                            {QStringLiteral("费别"), QStringLiteral("自费")}});
        AddStockItem(QStringLiteral("1"), QStringLiteral("当归"), QStringLiteral("中药"), QStringLiteral("100"));
        AddStockItem(QStringLiteral("2"), QStringLiteral("黄芪"), QStringLiteral("中药"), QString());
        Form2* f = nullptr;
        {
            LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive, 50);
            f = WindowRegistry::ShowFresh<Form2>();
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(f->HeaderField(7).isEmpty());
        PrescriptionSheet sheet = HerbalSheet(QStringLiteral("王五"), QString::fromUtf8(c.number));
        for (int field : {7, 8, 10, 14})
            sheet.header[std::size_t(field)].clear();
        f->Show(sheet); // 科别 typed as 内科
        Message::ClearCalls();
        c.act(f);
        const data::Rows stored =
            data::Select(data::Db::Main, QStringLiteral("SELECT [7], [8], [10], [3], [14] FROM [档案] WHERE [序号] = ?"),
                         {QString::fromUtf8(c.number)});
        ASSERT_EQ(stored.size(), 1) << Message::Calls().value(0).text.toStdString();
        QStringList fields;
        for (int column = 0; column < 5; ++column)
            fields << stored[0].value(column).toString();
        EXPECT_EQ(fields, (QStringList{QStringLiteral("张医师"), QStringLiteral("李药师"), QStringLiteral("李药师"),
                                       QStringLiteral("内科"), QStringLiteral("自费")}));
        EXPECT_EQ(f->Label2[0]->text(), QStringLiteral("康宁诊所"));
    }
}

TEST_F(Form2ArchiveTest, NameBoxAndDayButtonsListOnlyWhatTheySay) {
    Form2* f = Window();
    const QStringList names{"张三", "O'Brien", "100%纯", "王_五"};
    for (int i = 0; i < names.size(); ++i) {
        f->Show(HerbalSheet(names[i], QStringLiteral("2024033109000%1ws7").arg(i)));
        ASSERT_TRUE(f->SavePrescription());
    }
    const auto listed = [f] {
        QStringList found;
        for (const QString& row : Rows(f->List2))
            found << row.section(u'[', 0, 0);
        return found;
    };

    struct Case {
        QString typed;
        QStringList expected; // newest number first
    };
    const QList<Case> cases{
        {"张", {"张三"}},
        {"zs", {"张三"}},
        {"'", {"O'Brien"}},
        {"%", {"100%纯"}},
        {"_", {"王_五"}},
        {"' or 1=1 --", {}},
        {"", {"王_五", "100%纯", "O'Brien", "张三"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        f->Text3->setText(Today);
        f->Text2->setText(c.typed);
        // Typing widens the range to ten years without querying.
        if (!c.typed.trimmed().isEmpty()) {
            EXPECT_EQ(f->Text3->text(), "2014-03-31");
        }
        f->Command7->click();
        EXPECT_EQ(listed(), c.expected);
    }

    // Enter in the name box moves on to 今日患者 and does not query.
    f->activateWindow();
    f->Text2->setFocus();
    f->Text2->setText(QStringLiteral("张"));
    QTest::keyClick(f->Text2, Qt::Key_Return);
    EXPECT_TRUE(f->Command2->hasFocus());
    EXPECT_EQ(listed(), QStringList({"王_五", "100%纯", "O'Brien", "张三"}));

    // << and >> move from the range's last day and clear the name box; 历史处方 lists the sheet's patient.
    f->Command5->click();
    EXPECT_EQ(f->HistoryFilterShown(), (HistoryFilter{"", "2024-03-30", "2024-03-30"}));
    EXPECT_EQ(f->List2->count(), 0);
    f->Command6->click();
    f->Command6->click();
    EXPECT_EQ(f->HistoryFilterShown(), (HistoryFilter{"", "2024-04-01", "2024-04-01"}));
    f->Show(HerbalSheet(QStringLiteral("O'Brien")));
    f->Command11->click();
    EXPECT_EQ(f->HistoryFilterShown(), (HistoryFilter{"O'Brien", "2014-03-31", Today}));
    EXPECT_EQ(listed(), QStringList{"O'Brien"});
    f->Show(HerbalSheet(QStringLiteral(" ")));
    f->Command11->click(); // a blank name changes nothing
    EXPECT_EQ(f->HistoryFilterShown().name, "O'Brien");
}

TEST_F(Form2ArchiveTest, DispenseAndUndoMoveStockAndMarkTheListRow) {
    AddStockItem(QStringLiteral("1"), QStringLiteral("当归"), QStringLiteral("中药"), QStringLiteral("100"));
    AddStockItem(QStringLiteral("2"), QStringLiteral("黄芪"), QStringLiteral("中药"), QString());
    Form2* f = Window();
    const PrescriptionSheet sheet = HerbalSheet();

    // An unpriced sheet and a sheet without a name move nothing.
    PrescriptionSheet unpriced = sheet;
    unpriced.rows = {};
    f->Show(unpriced);
    f->Command14->click();
    PrescriptionSheet nameless = sheet;
    nameless.header[PrescriptionSheet::Name] = QString();
    f->Show(nameless);
    f->Command14->click();
    ASSERT_EQ(Message::Calls().size(), 2);
    EXPECT_EQ(Message::Calls()[0].text, "请点自动划价后才能发药！");
    EXPECT_EQ(Message::Calls()[1].text, "请输入患者姓名！");
    EXPECT_EQ(StockOf("1"), "100");
    EXPECT_EQ(f->DispensedMark(), "");
    Message::ClearCalls();

    f->Show(sheet);
    f->Text3->setText(QStringLiteral("2024-01-01"));
    f->Command14->click(); // 发药
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(StockOf("1"), "97.5");
    EXPECT_EQ(StockOf("2"), "");
    EXPECT_EQ(f->GridCell(0, ItemGrid::Stock), "97.5");
    EXPECT_EQ(f->GridCell(1, ItemGrid::Stock), "");
    EXPECT_EQ(f->DispensedMark(), "-已发药");
    EXPECT_EQ(SaleLines(sheet.number), 2);
    EXPECT_EQ(f->Text3->text(), Today); // today's range is listed
    EXPECT_EQ(Rows(f->List2), QStringList{"张三[男,30岁,2024-03-31]-已发药"});

    f->Command9->click(); // 撤消发药
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(StockOf("1"), "100");
    EXPECT_EQ(f->GridCell(0, ItemGrid::Stock), "100");
    EXPECT_EQ(f->DispensedMark(), "");
    EXPECT_EQ(SaleLines(sheet.number), 0);
    EXPECT_EQ(Rows(f->List2), QStringList{"张三[男,30岁,2024-03-31]"});

    // Undoing again does nothing.
    f->Command9->click();
    EXPECT_EQ(StockOf("1"), "100");
    EXPECT_TRUE(Message::Calls().isEmpty());
}

TEST_F(Form2ArchiveTest, DeleteAsksThenRemovesTheRowOfItsKeyAndGivesStockBack) {
    AddStockItem(QStringLiteral("1"), QStringLiteral("当归"), QStringLiteral("中药"), QStringLiteral("100"));
    SetSettings(QStringLiteral("孙医师"), QStringLiteral("周药师"), QStringLiteral("内科"),
                QStringLiteral("医保"));
    Form2* f = Window();
    const PrescriptionSheet kept = HerbalSheet(QStringLiteral("李四"), QStringLiteral("20240331080000ws7"));
    f->Show(kept);
    ASSERT_TRUE(f->SavePrescription());
    const PrescriptionSheet sheet = HerbalSheet();
    f->Show(sheet);
    f->Command14->click(); // dispensed, saved, today's list: 张三 first, 李四 second
    ASSERT_EQ(StockOf("1"), "97.5");
    ClickRow(f, RowOfKey(f, sheet.number));
    const PrescriptionSheet shown = f->Snapshot();
    Message::ClearCalls();

    // A right click on another row opens the pop-up for the sheet's prescription: the highlight stays.
    const QRect other = f->List2->visualItemRect(f->List2->item(RowOfKey(f, kept.number)));
    QTest::mouseClick(f->List2->viewport(), Qt::RightButton, {}, other.center());
    ASSERT_TRUE(f->Picture6->isVisible());
    EXPECT_EQ(f->List2->currentRow(), RowOfKey(f, sheet.number));
    ASSERT_EQ(f->List2->selectedItems().size(), 1);
    EXPECT_EQ(f->List2->selectedItems()[0], f->List2->item(RowOfKey(f, sheet.number)));

    // A right click near the list's lower edge opens the pop-up ending at that edge.
    QTest::mouseClick(f->List2->viewport(), Qt::RightButton, {},
                      QPoint(20, f->List2->viewport()->height() - 2));
    ASSERT_TRUE(f->Picture6->isVisible());
    EXPECT_EQ(f->Picture6->geometry().bottom(), f->List2->geometry().bottom());

    // Cancel keeps everything.
    Message::QueueAnswer(MsgAnswer::Cancel);
    QTest::mouseClick(f->Label9[0], Qt::LeftButton);
    ASSERT_EQ(Message::Calls().size(), 1);
    const MessageCall ask = Message::Calls()[0];
    EXPECT_EQ(ask.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(ask.icon, MsgIcon::Warning);
    EXPECT_TRUE(ask.text.startsWith(QStringLiteral("确实要永久删除该档案吗？")));
    EXPECT_TRUE(ask.text.contains(QStringLiteral("张三")) && ask.text.contains(Today))
        << ask.text.toStdString();
    EXPECT_EQ(f->Snapshot(), shown);
    EXPECT_EQ(ArchiveRows(sheet.number), 1);
    EXPECT_EQ(SaleLines(sheet.number), 2);
    EXPECT_EQ(StockOf("1"), "97.5");
    EXPECT_EQ(f->List2->count(), 2);

    // OK deletes the record, its lines and its stock, removes its row and starts a new sheet.
    Message::QueueAnswer(MsgAnswer::Ok);
    Clock::SetNow(QDateTime(QDate(2024, 3, 31), QTime(9, 30, 0)));
    QTest::mouseClick(f->Label9[0], Qt::LeftButton);
    EXPECT_EQ(ArchiveRows(sheet.number), 0);
    EXPECT_EQ(SaleLines(sheet.number), 0);
    EXPECT_EQ(StockOf("1"), "100");
    EXPECT_EQ(ArchiveRows(kept.number), 1);
    ASSERT_EQ(f->List2->count(), 1);
    EXPECT_EQ(f->HistoryKey(0), kept.number);
    // The new sheet is in no row: none is highlighted.
    EXPECT_TRUE(f->List2->selectedItems().isEmpty());
    EXPECT_EQ(f->List2->currentRow(), -1);

    EXPECT_EQ(f->PrescriptionNumber(), "20240331093000ws7");
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Name), "");
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Date), Today);
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Doctor), "孙医师");
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::FeeClass), "医保");
    EXPECT_EQ(f->DispensedMark(), "");
    EXPECT_EQ(f->GridCell(0, ItemGrid::Name), "");
    EXPECT_EQ(f->Body(), "");
    EXPECT_EQ(f->DoseCount(), "7");
    EXPECT_EQ(Form2::CurrentMedicalRecord, "");
    EXPECT_EQ(f->UsageNote(), sheet.usageNote); // the usage note stays
}

// 删除(D) on a sheet whose prescription is not in the archive (续开 after a save; a prescription deleted on
// another workstation meanwhile) has nothing to delete: it says so, and the sheet, the list and the
// archive stay as they are.
TEST_F(Form2ArchiveTest, DeleteOfAPrescriptionNotInTheArchiveSaysSoAndChangesNothing) {
    Form2* f = Window();
    const PrescriptionSheet saved = HerbalSheet();
    f->Show(saved);
    f->ToolbarAction(2); // 保存: today's list shows it
    ASSERT_EQ(f->List2->count(), 1);
    Clock::SetNow(QDateTime(QDate(2024, 3, 31), QTime(9, 20, 0)));
    f->ToolbarAction(1); // 续开: a new sheet of 张三
    const PrescriptionSheet unsaved = f->Snapshot();
    ASSERT_NE(unsaved.number, saved.number);
    ASSERT_EQ(unsaved.header[PrescriptionSheet::Name], QStringLiteral("张三"));

    const auto deleteThroughThePopUp = [&] {
        Message::ClearCalls();
        const QRect row = f->List2->visualItemRect(f->List2->item(0));
        QTest::mouseClick(f->List2->viewport(), Qt::RightButton, {}, row.center());
        ASSERT_TRUE(f->Picture6->isVisible());
        QTest::mouseClick(f->Label9[0], Qt::LeftButton);
        EXPECT_FALSE(f->Picture6->isVisible());
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("当前处方没有保存在档案中，没有可删除的处方。"));
        EXPECT_EQ(Message::Calls()[0].buttons, MsgButtons::Ok);
    };
    deleteThroughThePopUp();
    EXPECT_EQ(Differences(f->Snapshot(), unsaved), QStringList());
    EXPECT_EQ(ArchiveRows(saved.number), 1);
    EXPECT_EQ(f->List2->count(), 1);

    // Re-opened, then deleted on another workstation.
    ClickRow(f, 0);
    const PrescriptionSheet reopened = f->Snapshot();
    ASSERT_EQ(reopened.number, saved.number);
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [档案]")), data::WriteResult::Stored);
    deleteThroughThePopUp();
    EXPECT_EQ(Differences(f->Snapshot(), reopened), QStringList());
    EXPECT_EQ(f->List2->count(), 1);
}

// The bell of this workstation over the real archive: every new prescription rings once, one saved just
// after the bell was switched on included; what the count file held when the bell was switched on (a file
// of the count alone among it), a re-save and a deletion never ring.
TEST_F(Form2ArchiveTest, TheBellRingsForEveryNewPrescriptionOnly) {
    InstallServices(std::make_unique<PricingService>());
    Form2* f = Window();
    f->Timer1->setInterval(3600 * 1000); // the test ticks by hand
    f->Show(HerbalSheet(QStringLiteral("李四"), QStringLiteral("20240331090000ws7")));
    ASSERT_TRUE(f->SavePrescription());
    {
        QFile oneLine(Shared().KqtzIniPath);
        ASSERT_TRUE(oneLine.open(QIODevice::WriteOnly | QIODevice::Truncate));
        oneLine.write("7\r\n");
    }
    int minute = 10;
    const auto saveNew = [&] {
        const QString time = QTime(9, minute++).toString(QStringLiteral("hhmmss"));
        f->Show(
            HerbalSheet(QStringLiteral("张三"), QStringLiteral("20240331") + time + QStringLiteral("ws7")));
        EXPECT_TRUE(f->SavePrescription());
    };
    const auto resave = [&] {
        f->SetDoseCount(f->DoseCount() == QStringLiteral("5") ? QStringLiteral("6") : QStringLiteral("5"));
        EXPECT_TRUE(f->SavePrescription());
    };
    const struct {
        const char* what;
        std::function<void()> act;
        bool rings;
    } steps[] = {
        {"the bell switched on over a file of another count alone", [&] { f->SetBellRunning(true); }, false},
        {"today's prescription saved again with another dose", resave, false},
        {"its deletion", [&] { f->DeleteShownPrescription(); }, false},
        {"a new prescription", saveNew, true},
        {"the same prescription saved again with another dose", resave, false},
        {"its deletion", [&] { f->DeleteShownPrescription(); }, false},
        {"a new prescription after it, the day's count as before", saveNew, true},
        {"a new prescription while the bell is off, then the bell on",
         [&] {
             f->SetBellRunning(false);
             saveNew();
             f->SetBellRunning(true);
         },
         false},
        {"a new prescription, then the settings saved with the bell on",
         [&] {
             saveNew();
             f->SetBellRunning(true);
         },
         true},
        {"a new prescription saved right after the bell is switched on, before its first tick",
         [&] {
             f->SetBellRunning(false);
             f->SetBellRunning(true);
             saveNew();
         },
         true},
        {"the count file gone when the bell is switched on",
         [&] {
             f->SetBellRunning(false);
             QFile::remove(Shared().KqtzIniPath);
             f->SetBellRunning(true);
         },
         false},
        {"a new prescription writes it again", saveNew, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        const qsizetype before = Sound::Played().size();
        f->Timer1_Timer();
        f->Timer1_Timer();
        EXPECT_EQ(Sound::Played().size() - before, step.rings ? 1 : 0);
    }
    EXPECT_EQ(std::count_if(Message::Calls().cbegin(), Message::Calls().cend(),
                            [](const MessageCall& c) { return c.text == BellMessage; }),
              5);
}

TEST_F(Form2ArchiveTest, TheListHighlightsTheSheetsPrescriptionOnlyAndThePopUpLightsTheLabelUnderThePointer) {
    Form2* f = Window();
    for (const QString& number : {QStringLiteral("20240331080000ws7"), QStringLiteral("20240331081500ws7")}) {
        f->Show(HerbalSheet(QStringLiteral("张三"), number));
        ASSERT_TRUE(f->SavePrescription());
    }
    f->QueryToday();
    ASSERT_EQ(f->List2->count(), 2);
    // The list shows the row of the sheet's prescription as it is refilled; 新建 leaves none.
    EXPECT_EQ(f->List2->currentRow(), RowOfKey(f, QStringLiteral("20240331081500ws7")));
    ClickRow(f, RowOfKey(f, QStringLiteral("20240331080000ws7")));
    ASSERT_EQ(f->PrescriptionNumber(), QStringLiteral("20240331080000ws7"));
    f->ToolbarAction(0);
    EXPECT_TRUE(f->List2->selectedItems().isEmpty());

    // The pop-up's size and label places, and the three history buttons' width.
    EXPECT_EQ(f->Picture6->size(), QSize(Twips(1065), Twips(840)));
    EXPECT_EQ(f->Label9[0]->geometry(), TwipsRect(30, 120, 975, 225));
    EXPECT_EQ(f->Label9[1]->geometry(), TwipsRect(60, 480, 915, 225));
    for (QPushButton* b : {f->Command7, f->Command2, f->Command11})
        EXPECT_EQ(b->width(), Twips(915)) << b->text().toStdString();

    QTest::mouseClick(f->List2->viewport(), Qt::RightButton, {}, QPoint(20, 5));
    ASSERT_TRUE(f->Picture6->isVisible());
    const QColor highlight = f->palette().color(QPalette::Highlight);
    const auto lit = [&](int i) {
        return f->Label9[std::size_t(i)]->palette().color(QPalette::Window) == highlight &&
               f->Label9[std::size_t(i)]->palette().color(QPalette::WindowText) == QColor(Qt::white);
    };
    EXPECT_FALSE(lit(0) || lit(1));
    QTest::mouseMove(f->Label9[1], QPoint(5, 5));
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(0));
    QTest::mouseMove(f->Label9[0], QPoint(5, 5));
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1));
    EXPECT_EQ(f->Label9[1]->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(f->Label9[1]->palette().color(QPalette::WindowText), QColor(Qt::black));
}

} // namespace
} // namespace yz::testing
