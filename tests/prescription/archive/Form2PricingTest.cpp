// The pricing button, the drawer order, the hidden pricing help entry and the bell, through the
// prescription window with the pricing service installed and the archive faked.
#include "prescription/sheet/Form2TestFixture.h"

#include "ui/Addresses.h"
#include "prescription/archive/Bell.h"
#include "prescription/sheet/ItemGridWidget.h"
#include "prescription/archive/PricingService.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

namespace yz::testing {
namespace {

// An archive that keeps the sheets it is asked to save and counts the today's lists it gives.
class PricingArchive : public ArchiveServices {
public:
    inline static QList<PrescriptionSheet> saved;
    inline static int todayAsked = 0;
    SheetResult SavePrescription(const PrescriptionSheet& sheet) override {
        saved.append(sheet);
        if (TrimBlanks(sheet.header[PrescriptionSheet::Name]).isEmpty())
            return {false, QStringLiteral("请输入患者姓名"), std::nullopt};
        return {};
    }
    std::optional<HistoryList> QueryToday(const HistoryFilter&) override {
        ++todayAsked;
        return HistoryList{{"", "2024-03-31", "2024-03-31"}, {{"k-1", "张三 感冒"}}, {}};
    }
};

class Form2PricingTest : public Form2Fixture {
protected:
    void SetUp() override {
        Form2Fixture::SetUp();
        PricingArchive::saved.clear();
        PricingArchive::todayAsked = 0;
        InstallServices(std::make_unique<PricingArchive>());
        InstallServices(std::make_unique<PricingService>());
    }

    // One priced catalogue row.
    static void AddPriced(const QString& id, const QString& name, const QString& category,
                          const QString& unit, const QString& price, const QString& drawer = {}) {
        PutMainRow(QStringLiteral("商品"), {{QStringLiteral("ID号"), id},
                                            {QStringLiteral("名称"), name},
                                            {QStringLiteral("拼音"), QStringLiteral("x")},
                                            {QStringLiteral("查询"), name + QStringLiteral("-x-1$")},
                                            {QStringLiteral("分类"), category},
                                            {QStringLiteral("单位"), unit},
                                            {QStringLiteral("单价"), price},
                                            {QStringLiteral("备用2"), NotNull(drawer)}});
    }

    static PrescriptionSheet Patient(bool herbal, const QString& body) {
        PrescriptionSheet s;
        s.header[PrescriptionSheet::Name] = QStringLiteral("张三");
        s.herbalLayout = herbal;
        s.kind = herbal ? QStringLiteral("中医") : QStringLiteral("普通");
        s.doseCount = herbal ? QStringLiteral("7") : QString();
        s.body = body;
        s.number = QStringLiteral("20240331090807ws7");
        return s;
    }

    static QStringList Row(const Form2* f, int row) {
        QStringList cells;
        for (int column = ItemGrid::Name; column <= ItemGrid::PurchasePrice; ++column)
            cells << f->GridCell(row, column);
        return cells;
    }
};

TEST_F(Form2PricingTest, OneClickPricesTotalsSavesAndListsToday) {
    AddPriced("1", "当归", "中药", "g", "0.2", "A1");
    AddPriced("2", "川芎", "中药", "g", "0.5", "B2");
    AddPriced("3", "川芎", "中药颗粒", "袋", "9");
    Form2* f = WindowRegistry::ShowFresh<Form2>();
    f->Show(Patient(true, QStringLiteral("当归10g 川芎6g")));
    f->VScroll1->setValue(5);

    f->Command4->click();

    EXPECT_EQ(Row(f, 0), QStringList({"当归", "70", "g", "0.2", "14.000", "", "中药", "A1", ""}));
    EXPECT_EQ(Row(f, 1), QStringList({"川芎", "42", "g", "0.5", "21.000", "", "中药", "B2", ""}));
    EXPECT_EQ(f->GridCell(2, ItemGrid::Name), "");
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::DrugFee), "35.00");
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Total), "35.00");
    EXPECT_EQ(f->GridTotal(), "35.00");
    EXPECT_EQ(f->VScroll1->value(), 0);
    EXPECT_TRUE(f->Label17->text().contains(QStringLiteral("2 味"))) << f->Label17->text().toStdString();

    // The sheet that was saved is the priced one; today's list follows; nothing to say.
    ASSERT_EQ(PricingArchive::saved.size(), 1);
    EXPECT_EQ(PricingArchive::saved[0], f->Snapshot());
    EXPECT_EQ(PricingArchive::todayAsked, 1);
    ASSERT_EQ(f->List2->count(), 1);
    EXPECT_EQ(f->HistoryKey(0), "k-1");
    EXPECT_TRUE(Message::Calls().isEmpty());

    // An empty prescription empties the grid and the totals, and is still saved and listed.
    f->SetBody(QString());
    f->Command4->click();
    EXPECT_EQ(f->GridCell(0, ItemGrid::Name), "");
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Total), "");
    EXPECT_EQ(PricingArchive::saved.size(), 2);
    EXPECT_EQ(PricingArchive::todayAsked, 2);
}

TEST_F(Form2PricingTest, WrappedWesternLineIsPricedOnceAndRefusedSaveIsShown) {
    // A name wider than the box: the box wraps the first line inside the name, so reading the lines
    // as shown would find neither half.
    const QString longName = QStringLiteral("复方氨酚烷胺片加强型成人用薄膜包衣片剂家庭装");
    AddPriced("1", longName, "西成药", "盒", "12.5");
    AddPriced("2", "维生素C片", "西成药", "瓶", "3");
    AddPriced("3", "诊查费", "收费项目", "次", "5");
    Form2* f = WindowRegistry::ShowFresh<Form2>();
    PrescriptionSheet sheet =
        Patient(false, QStringLiteral("12、") + longName +
                           QStringLiteral(" 0.25g*24粒*2盒\r\n维生素C片 3瓶\r\n(3)诊查费 1"));
    sheet.header[PrescriptionSheet::Name].clear();
    f->Show(sheet);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QTextBlock first = f->R1->document()->firstBlock();
    f->R1->document()->documentLayout()->blockBoundingRect(first);
    ASSERT_GT(first.layout()->lineCount(), 1);

    f->Command4->click();

    EXPECT_EQ(Row(f, 0), QStringList({longName, "2", "盒", "12.5", "25.000", "", "西成药", "", ""}));
    EXPECT_EQ(Row(f, 1), QStringList({"维生素C片", "3", "瓶", "3", "9.000", "", "西成药", "", ""}));
    EXPECT_EQ(Row(f, 2), QStringList({"诊查费", "1", "次", "5", "5.000", "", "收费项目", "", ""}));
    EXPECT_EQ(f->GridCell(3, ItemGrid::Name), "");
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Total), "39.00");
    // The save refuses a sheet without a name; the priced grid stays and the refusal is shown once.
    EXPECT_EQ(PricingArchive::saved.size(), 1);
    EXPECT_EQ(PricingArchive::todayAsked, 1);
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, "请输入患者姓名");
}

TEST_F(Form2PricingTest, MoreItemsThanGridRowsFillTheGridAndSayHowManyWereLeftOut) {
    // Fee lines "检查项目N 1" (a number inside the first four characters would read as numbering).
    QStringList lines;
    data::Transaction t(data::Db::Main);
    for (int i = 1; i <= 73; ++i) {
        AddPriced(QString::number(i), QStringLiteral("检查项目%1").arg(i), "收费项目", "次", "1");
        lines << QStringLiteral("检查项目%1 1").arg(i);
    }
    ASSERT_TRUE(t.Commit());
    Form2* f = WindowRegistry::ShowFresh<Form2>();
    f->Show(Patient(false, lines.join(QStringLiteral("\r\n"))));

    f->Command4->click();

    EXPECT_EQ(f->GridCell(70, ItemGrid::Name), "检查项目71");
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Total), "71.00");
    ASSERT_EQ(PricingArchive::saved.size(), 1);
    EXPECT_EQ(PricingArchive::saved[0].RowsInUse(), 71);
    ASSERT_EQ(Message::Calls().size(), 1);
    const QString message = Message::Calls()[0].text;
    EXPECT_TRUE(message.contains(QStringLiteral("73")) && message.contains(QStringLiteral("其余 2 项")))
        << message.toStdString();
}

TEST_F(Form2PricingTest, UnreadableCatalogueLeavesTheSheetUnsavedAndSaysSo) {
    Form2* f = WindowRegistry::ShowFresh<Form2>();
    PrescriptionSheet sheet = Patient(true, QStringLiteral("当归10g"));
    sheet.rows[0] = {"当归", "70", "g", "0.2", "14.000", "", "中药", "A1", ""};
    sheet.header[PrescriptionSheet::Total] = QStringLiteral("14.00");
    f->Show(sheet);
    data::CloseAll();
    ASSERT_TRUE(QFile::remove(Shared().MainDatabasePath));

    f->Command4->click();

    EXPECT_EQ(f->GridCell(0, ItemGrid::Amount), "14.000");
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Total), "14.00");
    EXPECT_TRUE(PricingArchive::saved.isEmpty());
    EXPECT_EQ(PricingArchive::todayAsked, 0);
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.startsWith(QStringLiteral("无法读取药品目录")))
        << Message::Calls()[0].text.toStdString();
}

TEST_F(Form2PricingTest, DrawerButtonReordersRowsAndKeepsAmountsAndTotals) {
    Form2* f = WindowRegistry::ShowFresh<Form2>();
    PrescriptionSheet sheet = Patient(true, QStringLiteral("黄芪10g 当归10g 甘草3g"));
    sheet.rows[0] = {"黄芪", "70", "g", "0.1", "9.999", "", "中药", "B2", ""}; // amount edited by hand
    sheet.rows[1] = {"", "5", "g", "1", "5.000", "", "中药", "A0", ""};        // no name: dropped
    sheet.rows[2] = {"当归", "70", "g", "0.2", "14.000", "", "中药", "A10", ""};
    sheet.rows[3] = {"川芎", "42", "g", "0.5", "21.000", "", "中药", "A2", ""};
    sheet.rows[4] = {"甘草", "21", "g", "0.1", "2.100", "", "中药", "", ""};
    sheet.header[PrescriptionSheet::DrugFee] = QStringLiteral("47.10");
    sheet.header[PrescriptionSheet::Total] = QStringLiteral("47.10");
    sheet.gridTotal = QStringLiteral("47.10");
    f->Show(sheet);

    f->Command12->click();

    EXPECT_EQ(Row(f, 0), QStringList({"甘草", "21", "g", "0.1", "2.100", "", "中药", "", ""}));
    EXPECT_EQ(f->GridCell(1, ItemGrid::Name), "当归"); // A10 before A2: drawers compare as text
    EXPECT_EQ(f->GridCell(2, ItemGrid::Name), "川芎");
    EXPECT_EQ(Row(f, 3), QStringList({"黄芪", "70", "g", "0.1", "9.999", "", "中药", "B2", ""}));
    EXPECT_EQ(Row(f, 4), QStringList(9, QString()));
    EXPECT_EQ(f->HeaderField(PrescriptionSheet::Total), "47.10");
    EXPECT_EQ(f->GridTotal(), "47.10");
    EXPECT_EQ(f->Body(), sheet.body);
    EXPECT_TRUE(PricingArchive::saved.isEmpty()); // sorting saves nothing

    const PrescriptionSheet once = f->Snapshot();
    f->Command12->click();
    EXPECT_EQ(f->Snapshot(), once);
    EXPECT_TRUE(Message::Calls().isEmpty());
}

// A body typed and not stored stays unsaved through a sort, which saves nothing, and through 自动划价
// whose save is refused: a later switch of layout still asks before it starts a new sheet.
TEST_F(Form2PricingTest, ABodyNoSaveStoredStaysUnsaved) {
    AddPriced("1", "维生素C片", "西成药", "瓶", "3");
    Form2* f = WindowRegistry::ShowFresh<Form2>();
    PrescriptionSheet sheet = Patient(false, QStringLiteral("维生素C片 1瓶"));
    sheet.header[PrescriptionSheet::Name].clear();
    f->Show(sheet);
    f->SetBody(QStringLiteral("维生素C片 3瓶"));
    ASSERT_TRUE(f->BodyUnsaved());
    f->Command12->click();
    EXPECT_TRUE(f->BodyUnsaved()) << "after the sort";
    f->Command4->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, "请输入患者姓名");
    EXPECT_TRUE(f->BodyUnsaved()) << "after a refused save";
    f->SetHeaderField(PrescriptionSheet::Name, QStringLiteral("张三"));
    f->Command4->click();
    EXPECT_FALSE(f->BodyUnsaved()) << "after a save";
}

TEST_F(Form2PricingTest, HiddenHelpEntryOpensTheHelpPage) {
    Form2* f = WindowRegistry::ShowFresh<Form2>();
    EXPECT_TRUE(f->Command13->isHidden());
    EXPECT_EQ(f->Command13->text(), "自动划价帮助");
    f->Command13->click();
    EXPECT_EQ(Desktop::OpenedUrls(), QList<QUrl>({QUrl(HelpPageAddress())}));
}

// The bell with its count file in the test's data folder, every read counted.
class Form2BellTest : public Form2PricingTest {
protected:
    void SetUp() override {
        Form2PricingTest::SetUp();
        Shared().KqtzIniPath = dir.filePath(QStringLiteral("Kqtz.ini"));
        reads = 0;
        InstallServices(std::make_unique<PricingService>([this](const QString& path) {
            ++reads;
            return ReadCountFile(path);
        }));
    }

    void WriteCount(const char* count) {
        QFile file(Shared().KqtzIniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(count);
        file.write("\r\n");
    }

    // Rings so far: the chimes played, the messages shown and today's lists asked, which go together.
    int Rings() {
        const qsizetype messages = Message::Calls().size();
        EXPECT_EQ(Sound::Played().size(), messages);
        EXPECT_EQ(PricingArchive::todayAsked, messages);
        return int(messages);
    }

    int reads = 0;
};

TEST_F(Form2BellTest, RingsOncePerChangedCountThenListsToday) {
    Form2* f = WindowRegistry::ShowFresh<Form2>();
    f->Timer1_Timer(); // no file yet
    EXPECT_EQ(Rings(), 0);

    WriteCount("3"); // a file that appears after the first reading rings
    f->Timer1_Timer();
    ASSERT_EQ(Rings(), 1);
    EXPECT_EQ(Sound::Played()[0], BellSound);
    EXPECT_EQ(Message::Calls()[0].text, "有新处方到！");
    EXPECT_EQ(Message::Calls()[0].title, "提示");
    EXPECT_EQ(f->List2->count(), 1);

    f->Timer1_Timer();
    WriteCount(" 3 ");
    f->Timer1_Timer();
    EXPECT_EQ(Rings(), 1);

    // The window's own timer: a lower count (a deletion, then a save) rings too.
    WriteCount("2");
    f->Timer1->setInterval(1);
    f->Timer1->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Message::Calls().size() == 2; }, 5000));
    f->Timer1->stop();
    EXPECT_EQ(Rings(), 2);

    // The bell off: the file is not read at all.
    WriteCount("9");
    const int before = reads;
    QTest::qWait(30);
    EXPECT_EQ(reads, before);
    EXPECT_EQ(Rings(), 2);
}

TEST_F(Form2BellTest, NoSecondMessageWhileTheFirstIsOpen) {
    PricingService bell([this](const QString& path) {
        ++reads;
        return ReadCountFile(path);
    });
    EXPECT_EQ(bell.BellTick().message, ""); // no file yet
    WriteCount("1");
    EXPECT_EQ(bell.BellTick().message, BellMessage);
    const int readsWhileOpen = reads;
    WriteCount("2");
    EXPECT_EQ(bell.BellTick().message, ""); // the message of the first ring is still open
    EXPECT_EQ(reads, readsWhileOpen);
    EXPECT_EQ(Sound::Played().size(), 1);

    bell.BellMessageClosed();
    EXPECT_EQ(bell.BellTick().message, BellMessage); // 2 after 1
    bell.BellMessageClosed();
    EXPECT_EQ(bell.BellTick().message, "");
    EXPECT_EQ(Sound::Played().size(), 2);
}

} // namespace
} // namespace yz::testing
