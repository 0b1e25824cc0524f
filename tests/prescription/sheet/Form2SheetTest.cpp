// The sheet as a value: Snapshot and Show, and the neighbouring operations run on that value through
// fakes of the services.
#include "Form2TestFixture.h"

#include "prescription/sheet/ItemGridWidget.h"
#include "support/SampleSheet.h"
#include "support/ShareOutOfReach.h"

#include <QLabel>
#include <QTest>

namespace yz::testing {
namespace {

// The sample sheet made western and dispensed, every grid row filled, its totals deliberately not
// those the grid would compute.
PrescriptionSheet FullSheet() {
    PrescriptionSheet s = SampleSheet(QStringLiteral("20240331090807ws7"));
    s.header[PrescriptionSheet::Sex] = QStringLiteral("女");
    s.header[PrescriptionSheet::DrugFee] = QStringLiteral("7.00");
    s.header[PrescriptionSheet::OtherFee] = QStringLiteral("1.00");
    s.header[PrescriptionSheet::Total] = QStringLiteral("99.00");
    s.body = QStringLiteral("阿莫西林胶囊 0.5g\r\n口服，每日三次");
    s.symptoms = QStringLiteral("咳嗽、\r\n发热。");
    s.usage = QStringLiteral("水煎服");
    s.doseCount = QStringLiteral("5");
    s.herbalLayout = false;
    s.kind = QStringLiteral("针灸");
    s.dispensed = QStringLiteral("-已发药");
    for (int r = 0; r < PrescriptionSheet::GridRows; ++r) {
        const QString n = QString::number(r);
        s.rows[std::size_t(r)] = {"品" + n, "2",      "g",      "3.000", "999.000",
                                  "库" + n, "西成药", "抽" + n, "0." + n};
    }
    s.gridTotal = QStringLiteral("12.34");
    s.record = QStringLiteral("主诉$病史$$$$$$$$");
    return s;
}

class Form2SheetTest : public Form2Fixture {
protected:
    Form2* Sheet() { return WindowRegistry::ShowFresh<Form2>(); }
};

TEST_F(Form2SheetTest, ShowThenSnapshotGivesBackEveryFieldUnchanged) {
    Form2* f = Sheet();
    const PrescriptionSheet full = FullSheet();
    f->Show(full);
    EXPECT_EQ(f->Snapshot(), full);
    // Shown as stored: no re-totalling, no fee sum, the layout and the kind as given.
    EXPECT_EQ(f->GridCell(0, ItemGrid::Amount), "999.000");
    EXPECT_EQ(f->GridTotal(), "12.34");
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Total), "99.00");
    EXPECT_FALSE(f->HerbalLayout());
    EXPECT_TRUE(f->List5->isHidden()); // filling the name opens no pick list
    EXPECT_FALSE(f->SheetLoading);

    // A blank herbal sheet over the full one leaves nothing of it behind.
    PrescriptionSheet blank;
    blank.kind = QStringLiteral("中医");
    f->Show(blank);
    EXPECT_EQ(f->Snapshot(), blank);
    EXPECT_TRUE(f->HerbalLayout());
    EXPECT_EQ(Form2::CurrentMedicalRecord, "");
}

// An archive that keeps what it was given and answers with fixed values.
class FakeArchive : public ArchiveServices {
public:
    inline static QList<PrescriptionSheet> saved;
    inline static QStringList reopened;
    SheetResult SavePrescription(const PrescriptionSheet& sheet) override {
        saved.append(sheet);
        PrescriptionSheet after = sheet;
        after.number += QStringLiteral("-saved");
        return {true, QStringLiteral("已保存"), after};
    }
    std::optional<HistoryList> QueryToday(const HistoryFilter&) override {
        return HistoryList{{"", "2024-03-31", "2024-03-31"}, {{"k-9", "王五 感冒"}, {"k-3", "李四 咳嗽"}}, {}};
    }
    SheetResult ReopenPrescription(const QString& key) override {
        reopened.append(key);
        PrescriptionSheet s = FullSheet();
        s.number = key;
        return {true, QString(), s};
    }
};

TEST_F(Form2SheetTest, ArchiveGetsTheSheetValueAndTheWindowShowsWhatComesBack) {
    FakeArchive::saved.clear();
    FakeArchive::reopened.clear();
    InstallServices(std::make_unique<FakeArchive>());
    Form2* f = Sheet();
    f->Show(FullSheet());
    Services::ClearCalls();

    f->Command21->click();
    ASSERT_EQ(FakeArchive::saved.size(), 1);
    EXPECT_EQ(FakeArchive::saved[0], FullSheet());
    EXPECT_EQ(f->PrescriptionNumber(), "20240331090807ws7-saved");
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, "已保存");

    // Today's list: the filters and the rows, each row keeping its key; a click re-opens by that key.
    f->Text2->setText(QStringLiteral("张"));
    f->Command2->click();
    EXPECT_EQ(f->Text2->text(), "");
    EXPECT_EQ(f->Text3->text(), "2024-03-31");
    ASSERT_EQ(f->List2->count(), 2);
    EXPECT_EQ(f->List2->item(1)->text(), "李四 咳嗽");
    EXPECT_EQ(f->HistoryKey(1), "k-3");
    EXPECT_EQ(f->HistoryKey(2), "");
    f->List2->show();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QRect second = f->List2->visualItemRect(f->List2->item(1));
    QTest::mouseClick(f->List2->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(FakeArchive::reopened, QStringList{"k-3"});
    EXPECT_EQ(f->PrescriptionNumber(), "k-3");
    EXPECT_EQ(f->SelectedHistoryRow, 1);

    // The other subsystems are still their recording stubs; the re-opened prescription's pictures were
    // asked for.
    f->Command4->click();
    f->Command19->click();
    // Re-opening closed the record window first, then showed the prescription's first picture.
    EXPECT_EQ(Services::Calls(), QStringList({"HistoryFilterChanged", "CloseMedicalRecord",
                                              "ShowFirstPicture", "AutoPrice", "PrintPrescription"}));
}

// An archive that deletes whatever it is asked to and keeps the settings the following sheet was given.
class DeletingArchive : public ArchiveServices {
public:
    inline static QList<SheetSettings> given;
    Outcome DeleteConfirmation(const PrescriptionSheet&) override {
        return {true, QStringLiteral("删除吗？")};
    }
    DeletionResult DeleteShownPrescription(const PrescriptionSheet& sheet, const SheetSettings& settings,
                                           SheetLayout) override {
        given.append(settings);
        DeletionResult result;
        result.ok = true;
        result.sheet = PrescriptionSheet{};
        result.deletedKey = sheet.number;
        return result;
    }
};

// The sheet that follows a deletion while the settings cannot be read (none read from this file yet)
// gets none of the settings window's first texts, and the user learns why its fields stayed empty.
TEST_F(Form2SheetTest, ADeletionWhileTheSettingsCannotBeReadLeavesTheirFieldsEmptyAndSaysWhy) {
    DeletingArchive::given.clear();
    InstallServices(std::make_unique<DeletingArchive>());
    Form2* f = Sheet();
    f->Show(FullSheet());
    ShareGone gone;
    Message::ClearCalls();
    f->DeleteShownPrescription();
    QCoreApplication::processEvents(); // the message follows the deletion
    ASSERT_EQ(DeletingArchive::given.size(), 1);
    const SheetSettings& given = DeletingArchive::given[0];
    EXPECT_EQ((QStringList{given.doctor, given.dispenser, given.department, given.feeClass}),
              QStringList(4, QString()));
    ASSERT_EQ(Message::Calls().size(), 2);
    EXPECT_EQ(Message::Calls()[0].text, "删除吗？");
    EXPECT_EQ(Message::Calls()[1].text,
              "设置无法读取，医师、配药、复核、科别和费别暂未填入：无法连接主机的共享文件夹 "
              "/nonexistent-yz-share/host/vurudiz/，数据库文件“数据库.dat”无法读取。请检查网络和主机。");
}

} // namespace
} // namespace yz::testing
