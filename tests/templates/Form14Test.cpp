// The outpatient record window: its load from the sheet, phrases, record templates, citing the
// prescription, the record's life beside the real sheet and archive, and its printout.
#include "TemplatesFixture.h"

#include "data/Settings.h"
#include "prescription/archive/ArchiveService.h"
#include "prescription/sheet/Form2.h"
#include "print/QtPrinter.h"
#include "support/LockHolder.h"
#include "support/SampleSheet.h"
#include "support/ShareOutOfReach.h"
#include "templates/Form14.h"
#include "templates/Form4.h"
#include "templates/FormRecordServices.h"
#include "templates/RecordTemplates.h"
#include "text/Strokes.h"
#include "ui/Ui.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace yz::testing {
namespace {

class Form14Test : public TemplatesFixture {
protected:
    void SetUp() override {
        TemplatesFixture::SetUp();
        Shared().WorkstationSuffix = QStringLiteral("ws7");
        Form2::CurrentMedicalRecord.clear();
        InstallServices(std::make_unique<FormRecordServices>());
    }
    void TearDown() override {
        TemplatesFixture::TearDown();
        Form2::CurrentMedicalRecord.clear();
    }

    // The sheet showing the sample prescription with `record` as its record (the record window closed
    // first, as when the sheet changes prescription).
    static Form2* Sheet(const QString& record = QString()) {
        WindowRegistry::Unload<Form14>();
        Form2* sheet = WindowRegistry::Get<Form2>();
        PrescriptionSheet s = SampleSheet();
        s.record = record;
        sheet->Show(s);
        return sheet;
    }
    static Form14* Open() { return WindowRegistry::ShowFresh<Form14>(); }

    static void SeedRecordTemplate(const char* name, const QString& body) {
        PutMainRow(QStringLiteral("个人模板"), {{QStringLiteral("序号"), U("20200101000000")},
                                                {QStringLiteral("名称"), U(name)},
                                                {QStringLiteral("内容"), body},
                                                {QStringLiteral("分类"), U("病史模板")}});
    }
    static void SeedPhrase(const char* title, const char* body, const char* sortKey) {
        PutMainRow(QStringLiteral("个人模板"), {{QStringLiteral("序号"), U("20200101000000")},
                                                {QStringLiteral("名称"), U(title)},
                                                {QStringLiteral("内容"), U(body)},
                                                {QStringLiteral("排序"), U(sortKey)},
                                                {QStringLiteral("查询"), TemplateSearchKey(U(title))},
                                                {QStringLiteral("分类"), U("病历常用语")}});
    }
    static QStringList Rows(const QListWidget* list) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    static void Pick(QListWidget* list, int row) {
        ASSERT_LT(row, list->count());
        list->setCurrentRow(row);
        emit list->itemClicked(list->item(row));
    }
    static RecordFields FieldsOf(std::initializer_list<const char*> texts) {
        RecordFields f;
        std::size_t i = 0;
        for (const char* t : texts)
            f[i++] = U(t);
        return f;
    }
    static QStringList Contents(const QString& name) {
        return Column("个人模板", "内容", U("WHERE [名称] = ? AND [分类] = '病史模板'"), {name});
    }
};

TEST_F(Form14Test, LoadTakesTheSheetHeaderAndRecord) {
    PutSettingsRow({{QStringLiteral("单位名称"), U("青石镇诊所处方笺")}});
    Clock::SetNow(QDateTime(QDate(2024, 5, 6), QTime(9, 5, 30)));
    Sheet(); // no record yet: a fresh one with the sheet's diagnosis
    Form14* w = Open();
    EXPECT_EQ(w->windowTitle(), U("门诊病历 - 张三"));
    EXPECT_EQ(w->Label2[0]->text(), U("青石镇诊所门诊病历"));
    EXPECT_EQ(w->Label2[1]->text(), U("就诊时间：2019年08月06日09时05分"));
    EXPECT_EQ(w->Label2[2]->text(), U("姓名：张三"));
    EXPECT_EQ(w->Label2[6]->text(), U("住址/电话：光明路12号 5号楼"));
    EXPECT_EQ(w->Fields(), FieldsOf({"", "", "", "", "", "", "", "感冒 咳嗽", ""}));

    // A stored record of nine empty fields is a record: the diagnosis is not taken.
    Form2* sheet = Sheet(QStringLiteral("$$$$$$$$$"));
    sheet->SetHeaderField(0, QString());
    w = Open();
    EXPECT_EQ(w->windowTitle(), U("门诊病历"));
    EXPECT_EQ(w->Fields(), RecordFields{});
    // Three marks fill three fields.
    Sheet(U("头痛$咳嗽\r\n三天$无$"));
    EXPECT_EQ(Open()->Fields(), FieldsOf({"头痛", "咳嗽\r\n三天", "无"}));
}

TEST_F(Form14Test, EveryFieldRoundTripsThroughTheRecordAndTheWindow) {
    Sheet();
    Form14* w = Open();
    // "$" and "ほ" typed into fields, line breaks in one-line and multi-line fields, the hidden fields.
    const RecordFields typed = FieldsOf({"头痛$发热\r\n夜甚", "病史\r\n第二行 ", "既往$", "个人ほ", "青霉素", "体检\r\n\r\n",
                                         "血常规", "感冒", "  当归 10g\r\n水煎服"});
    w->SetFields(typed);
    EXPECT_EQ(w->Fields(), typed);
    w->close(); // the close box packs
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowRegistry::IfLoaded<Form14>(), nullptr);
    EXPECT_EQ(Form2::CurrentMedicalRecord.count(u'$'), 9);
    EXPECT_EQ(Open()->Fields(), typed);
}

TEST_F(Form14Test, PhrasesGoIntoTheFieldThatLastHadTheFocus) {
    SeedPhrase("舌淡", "舌淡苔白，脉浮紧", "002");
    SeedPhrase("咽红", "咽部充血", "001");
    Sheet();
    Form14* w = Open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(Rows(w->List1), (QStringList{U("咽红"), U("舌淡")}));
    Pick(w->List1, 0); // no field had the focus yet
    EXPECT_EQ(w->Fields(), FieldsOf({"", "", "", "", "", "", "", "感冒 咳嗽", ""}));

    w->Text2[5]->setFocus(); // 体检, then the search box
    w->SetFieldText(5, U("查体："));
    static_cast<QPlainTextEdit*>(w->Text2[5])->moveCursor(QTextCursor::End);
    w->Text1->setFocus();
    QTest::keyClicks(w->Text1, QStringLiteral("s"));
    EXPECT_EQ(Rows(w->List1), QStringList{U("舌淡")});
    Pick(w->List1, 0);
    EXPECT_EQ(w->FieldText(5), U("查体：舌淡苔白，脉浮紧"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text2[5]);
    // The hidden fields are fields like the others: reached by Tab and then the phrase target.
    w->Text2[1]->setFocus();
    QTest::keyClick(w->Text2[1], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->Text2[2]);
    EXPECT_EQ(w->LastField(), 2);
}

TEST_F(Form14Test, RecordTemplatesSaveOverwriteRefuseAndApply) {
    Sheet();
    Form14* w = Open();
    // Cancel: nothing asked further, nothing stored.
    w->Command6->click();
    ASSERT_EQ(InputBox::Calls().size(), 1);
    EXPECT_EQ(InputBox::Calls()[0].title, U("保存为病历模板"));
    EXPECT_EQ(InputBox::Calls()[0].prompt, U("请输入疾病名称："));
    // A new template needs 主诉 and 病史 (blanks do not count).
    w->SetFields(FieldsOf({"咳嗽", "  "}));
    InputBox::QueueAnswer(U("感冒"));
    w->Command6->click();
    EXPECT_EQ(TakeMessages(), QStringList{U("请输入主诉及现病史内容！")});
    EXPECT_TRUE(Contents(U("感冒")).isEmpty());
    // A name with a quote and a "ほ" inside a field are stored as typed and come back whole.
    const RecordFields full = FieldsOf({"咳嗽", "三天", "无", "吸烟ほ", "无", "体检", "", "风寒'感冒", "解表"});
    w->SetFields(full);
    InputBox::QueueAnswer(U("风寒'感冒"));
    w->Command6->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Column("个人模板", "序号", U("WHERE [分类] = '病史模板'")), QStringList{U("20240506102030")});
    // An existing name is overwritten whatever the fields hold.
    SeedRecordTemplate("阿胶", U("甲ほ乙ほ"));
    w->SetFields(RecordFields{});
    Clock::SetNow(QDateTime(QDate(2024, 5, 7), QTime(8, 0, 0)));
    InputBox::QueueAnswer(U("阿胶"));
    w->Command6->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Contents(U("阿胶")), QStringList{U("ほほほほほほほほほ")});
    EXPECT_EQ(Column("个人模板", "序号", U("WHERE [名称] = '阿胶'")), QStringList{U("20240507080000")});
    // The list in Chinese order; a pick puts the template's fields into the record.
    ASSERT_EQ(Rows(w->List2), (QStringList{U("阿胶"), U("风寒'感冒")}));
    Pick(w->List2, 1);
    EXPECT_EQ(w->Fields(), full);
    // An older template that stops early leaves the later fields as they are.
    SeedRecordTemplate("头痛", U("头痛ほ两天ほ"));
    Form14* again = Open();
    again->SetFields(full);
    Pick(again->List2, int(Rows(again->List2).indexOf(U("头痛"))));
    EXPECT_EQ(again->FieldText(0), U("头痛"));
    EXPECT_EQ(again->FieldText(1), U("两天"));
    EXPECT_EQ(again->FieldText(8), U("解表"));
}

TEST_F(Form14Test, TemplateListActsByKeyOnPicksOnly) {
    SeedRecordTemplate("甲", U("一ほほほほほほほほほ"));
    SeedRecordTemplate("乙", U("二ほほほほほほほほほ"));
    Sheet();
    Form14* w = Open();
    w->SetFieldText(0, U("正在写"));
    // Moving through the list applies nothing.
    w->List2->setCurrentRow(1);
    w->List2->setCurrentRow(0);
    EXPECT_EQ(w->FieldText(0), U("正在写"));
    emit w->List2->itemActivated(w->List2->item(0)); // Enter
    EXPECT_EQ(w->FieldText(0), U("一"));
    // Another workstation deleted the listed row: nothing is applied and the list shows what is left.
    data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [个人模板] WHERE [名称] = ?"), {U("乙")});
    w->SetFieldText(0, U("正在写"));
    Pick(w->List2, 1);
    EXPECT_EQ(w->FieldText(0), U("正在写"));
    EXPECT_EQ(Rows(w->List2), QStringList{U("甲")});
    // Deleting: nothing selected deletes nothing; the selected one goes; the record is never wiped.
    w->List2->clearSelection();
    w->Command4->click();
    EXPECT_EQ(Rows(w->List2), QStringList{U("甲")});
    w->List2->setCurrentRow(0);
    w->Command4->click();
    EXPECT_TRUE(Rows(w->List2).isEmpty());
    EXPECT_TRUE(Contents(U("甲")).isEmpty());
    EXPECT_EQ(w->FieldText(0), U("正在写"));
}

TEST_F(Form14Test, CitePrescriptionInsertsAtTheCaretOfTreatment) {
    Form2* sheet = Sheet();
    sheet->SetBody(U("当归 10g    黄芪 20g\r\n\r\n白术 10g"));
    sheet->SetUsageNote(U(" 饭后服 "));
    sheet->SetUsage(U("水煎服"));
    Form14* w = Open();
    w->SetFieldText(8, U("治则：\r\n解表"));
    auto* treatment = static_cast<QPlainTextEdit*>(w->Text2[8]);
    QTextCursor caret = treatment->textCursor();
    caret.setPosition(3); // after "治则："
    treatment->setTextCursor(caret);
    w->Command2->click();
    EXPECT_EQ(w->FieldText(8), U("治则：\r\n当归 10g    黄芪 20g\r\n白术 10g\r\n 饭后服 \r\n水煎服\r\n解表"));
    // Nothing to cite: nothing inserted.
    sheet->SetBody(QString());
    sheet->SetUsageNote(U("  "));
    sheet->SetUsage(QString());
    w->Command2->click();
    EXPECT_EQ(w->FieldText(8), U("治则：\r\n当归 10g    黄芪 20g\r\n白术 10g\r\n 饭后服 \r\n水煎服\r\n解表"));
}

// Herb columns cited into 治则 line up in the box, in its measuring box and on paper, as on the sheet: the
// face draws a Latin letter or a blank exactly half as wide as a Chinese character.
TEST_F(Form14Test, TreatmentDrawsHerbColumnsInTheSheetBodyFace) {
    const auto keepsColumns = [](const QFont& f) {
        const QFontMetricsF m(f);
        // Two herb items of the same display width (10 columns each).
        return m.horizontalAdvance(U("当归 10g  ")) == m.horizontalAdvance(U("党参 6g   ")) &&
               m.horizontalAdvance(U("中")) == 2 * m.horizontalAdvance(U(" "));
    };
    ASSERT_TRUE(keepsColumns(HerbBodyFont(10.5)));
    Form2* sheet = Sheet();
    sheet->SetBody(U("当归 10g  党参 6g\r\n党参 6g   当归 10g"));
    Form14* w = Open();
    w->Command2->click();
    const RecordPrint r = w->RecordToPrint(data::CurrentSettings().settings.value());
    EXPECT_TRUE(keepsColumns(w->Text2[8]->font())) << w->Text2[8]->font().family().toStdString();
    EXPECT_TRUE(keepsColumns(w->Text6->font())) << w->Text6->font().family().toStdString();
    ASSERT_FALSE(r.treatmentLines.isEmpty());
    RecordingSurface s;
    ASSERT_EQ(PrintMedicalRecord(s, r), QString());
    const PrintStep* herbs = s.FindText(U("当归 10g  党参 6g"));
    ASSERT_NE(herbs, nullptr);
    QFont printed(herbs->family);
    printed.setPointSizeF(herbs->points);
    EXPECT_TRUE(keepsColumns(printed)) << herbs->family.toStdString();
    // The template library's body, where formulas are written in the same columns.
    EXPECT_TRUE(keepsColumns(Form4::OpenInCategory(templates::PersonalFormulas)->Text2->font()));
}

TEST_F(Form14Test, OpenersAndEditRecordPhrases) {
    Sheet();
    // The main menu's 门诊病历 opens the window afresh: the open one packs, the new one loads.
    auto* main = new Form1();
    Open()->SetFieldText(0, U("胸闷"));
    main->RecordsAction->trigger();
    Form14* w = WindowRegistry::IfLoaded<Form14>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FieldText(0), U("胸闷"));
    w->Command5->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowRegistry::IfLoaded<Form14>(), nullptr);
    EXPECT_TRUE(Form2::CurrentMedicalRecord.startsWith(U("胸闷$")));
    Form4* library = WindowRegistry::IfLoaded<Form4>();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->Option1[templates::RecordPhrases]->isChecked());
}

// The record with the real sheet and archive: saved with the prescription, emptied by 新建, kept by
// 续开, loaded again when a saved prescription is re-opened.
class RecordLifecycleTest : public Form14Test {
protected:
    void SetUp() override {
        Form14Test::SetUp();
        Shared().KqtzIniPath = dir.filePath(QStringLiteral("Kqtz.ini"));
        CreateEmptyDatabase(QStringLiteral("库存管理"), Shared().StockDatabasePath);
        InstallServices(std::make_unique<ArchiveService>());
    }
    static QString StoredRecord(const QString& number) {
        const QStringList r = Column("档案", "病历", U("WHERE [序号] = ?"), {number});
        return r.value(0);
    }
};

TEST_F(RecordLifecycleTest, TheRecordFollowsTheSheet) {
    Form2* sheet = Sheet();
    sheet->SetHeaderField(5, U("2024-05-06")); // today, for 今日患者
    const QString first = sheet->PrescriptionNumber();
    sheet->ToolbarAction(6); // 门诊病历
    Form14* w = WindowRegistry::IfLoaded<Form14>();
    ASSERT_NE(w, nullptr);
    w->SetFieldText(0, U("咳嗽三天"));
    w->SetFieldText(8, U("疏风解表"));
    w->Command3->click(); // 保  存
    EXPECT_EQ(TakeMessages(), QStringList());
    const QString packed = U("咳嗽三天$$$$$$$感冒 咳嗽$疏风解表$");
    EXPECT_EQ(StoredRecord(first), packed);

    // 续开 closes the window and carries the record over.
    w->SetFieldText(1, U("未存"));
    sheet->ContinueSheet();
    EXPECT_EQ(WindowRegistry::IfLoaded<Form14>(), nullptr);
    EXPECT_EQ(Open()->FieldText(1), U("未存"));

    // 新建 closes the window and empties the record: a fresh record with the new sheet's diagnosis.
    sheet->NewSheet();
    EXPECT_EQ(WindowRegistry::IfLoaded<Form14>(), nullptr);
    EXPECT_TRUE(Form2::CurrentMedicalRecord.isEmpty());
    EXPECT_EQ(Open()->Fields(), RecordFields{});

    // Re-opening the saved prescription closes the window first, then loads that record.
    sheet->QueryToday();
    int row = -1;
    for (int i = 0; i < sheet->List2->count(); ++i)
        if (sheet->HistoryKey(i) == first)
            row = i;
    ASSERT_GE(row, 0);
    sheet->ReopenHistoryRow(row);
    EXPECT_EQ(WindowRegistry::IfLoaded<Form14>(), nullptr);
    EXPECT_EQ(Form2::CurrentMedicalRecord, packed);
    EXPECT_EQ(Open()->FieldText(8), U("疏风解表"));
}

TEST_F(RecordLifecycleTest, DeletingThePrescriptionClosesItsRecord) {
    Form2* sheet = Sheet();
    ASSERT_TRUE(sheet->SavePrescription());
    Open()->SetFieldText(0, U("已删处方的主诉"));
    sheet->DeleteShownPrescription();
    ASSERT_EQ(Column("档案", "序号"), QStringList());
    EXPECT_EQ(WindowRegistry::IfLoaded<Form14>(), nullptr);
    EXPECT_TRUE(Form2::CurrentMedicalRecord.isEmpty());
    EXPECT_EQ(Open()->FieldText(0), QString());
}

TEST_F(RecordLifecycleTest, SaveWithoutAPatientNameKeepsTheRecord) {
    Form2* sheet = Sheet();
    sheet->SetHeaderField(0, U("  "));
    Form14* w = Open();
    w->SetFieldText(0, U("头晕"));
    w->Command3->click();
    EXPECT_EQ(TakeMessages(), QStringList{U("请输入患者姓名！")});
    EXPECT_TRUE(StoredRecord(sheet->PrescriptionNumber()).isEmpty());
    EXPECT_TRUE(Form2::CurrentMedicalRecord.startsWith(U("头晕$")));
    // The next save of the sheet stores it, the window still open.
    sheet->SetHeaderField(0, U("李四"));
    sheet->SaveSheet();
    EXPECT_TRUE(StoredRecord(sheet->PrescriptionNumber()).startsWith(U("头晕$")));
}

// What 打印病历 hands the record form: the header as the load set it, the fields wrapped like their
// boxes, the sheet's doctor as it stands when printing.
TEST_F(Form14Test, ThePrintoutTakesTheWindowAsItStands) {
    PutSettingsRow({{QStringLiteral("单位名称"), U("诊所")},
                    {QStringLiteral("左边距1"), U("12mm")},
                    {QStringLiteral("上边距1"), U("x")},
                    {QStringLiteral("备用1"), U("1")}});
    Form2* sheet = Sheet();
    Form14* w = Open();
    sheet->SetHeaderField(0, U("改名")); // the header keeps what the load took
    sheet->SetHeaderField(7, U("王医师"));
    w->SetFields(FieldsOf({"头痛\r\n发热", "一\r\n二\r\n\r\n三\r\n四\r\n五", "既往秘", "个人秘", "过敏秘", "查体", "",
                           "感冒", QString(40, u'治').toUtf8().constData()}));
    const RecordPrint r = w->RecordToPrint(data::CurrentSettings().settings.value());
    ASSERT_EQ(r.header.size(), 7);
    EXPECT_EQ(r.header[0].text, U("诊所门诊病历"));
    EXPECT_TRUE(r.header[0].font.bold());
    EXPECT_LT(r.header[0].left, 6975 / 2.0);
    EXPECT_EQ(r.header[2].text, U("姓名：张三"));
    EXPECT_EQ(r.header[3].left, 2340);
    EXPECT_EQ(r.header[6].top, 1620);
    EXPECT_EQ(r.complaint, U("头痛 发热"));
    EXPECT_EQ(r.historyLines, (QStringList{U("一"), U("二"), U("三"), U("四"), U("五")}));
    EXPECT_EQ(r.treatmentLines.join(QString()), QString(40, u'治')); // wrapped, nothing lost
    EXPECT_GT(r.treatmentLines.size(), 1);
    EXPECT_EQ(r.doctor, U("王医师"));
    EXPECT_EQ(r.leftMm, 12);
    EXPECT_EQ(r.topMm, 0);
    EXPECT_FALSE(r.portrait);

    RecordingSurface s;
    ASSERT_EQ(PrintMedicalRecord(s, r), QString());
    for (const PrintStep& step : s.Texts())
        EXPECT_FALSE(step.text.contains(U("秘"))) << step.text.toStdString();
    EXPECT_EQ(s.FindText(U("四")), nullptr);
}

TEST_F(Form14Test, ATwoPageRecordOnPaperAndNoPrinter) {
    PutSettingsRow({{QStringLiteral("单位名称"), U("青石镇诊所")},
                    {QStringLiteral("左边距1"), U("10")},
                    {QStringLiteral("上边距1"), U("10")}});
    Sheet();
    Form14* w = Open();
    QStringList treatment;
    for (int i = 1; i <= 20; ++i)
        treatment << U("治法第%1行").arg(i);
    w->SetFieldText(0, U("咳嗽三天"));
    w->SetFieldText(8, treatment.join(U("\r\n")));
    // No printer: said, never silent.
    PrinterSeam::PrintToPdf(QString());
    w->Command1->click();
    EXPECT_EQ(TakeMessages(), QStringList{QtPrinter::NoPrinterMessage()});

    QTemporaryDir dir;
    const QString pdf = dir.filePath(U("病历.pdf"));
    PrinterSeam::PrintToPdf(pdf);
    w->Command1->click();
    PrinterSeam::PrintToPdf(QString());
    EXPECT_TRUE(TakeMessages().isEmpty());
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << info.toStdString();
    const QString text =
        RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).normalized(QString::NormalizationForm_KC);
    for (const char* expected : {"诊病历", "姓名：张三", "咳嗽三天", "治法第12行", "治法第20行", "第 2 页", "医师：李医师"})
        EXPECT_TRUE(text.contains(U(expected).normalized(QString::NormalizationForm_KC))) << expected;
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(U("治法第13行")));
    EXPECT_FALSE(pages[0].contains(U("治法第13行")));
}

// With the main file locked by another workstation, the record window says once why its phrase and
// template lists are missing instead of showing them empty.
// Settings that cannot be read, none having been read from the file: the title leaves the clinic name
// out, never the settings window's first texts, and says why; a print says why and prints nothing,
// and the first print that can read them takes the clinic name into the title.
TEST_F(Form14Test, SettingsThatCannotBeReadLeaveTheClinicNameOutAndPrintNothing) {
    PutSettingsRow({{QStringLiteral("单位名称"), U("诊所")}});
    Sheet();
    Message::ClearCalls();
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("record.pdf"));
    const QString share =
        U("无法连接主机的共享文件夹 /nonexistent-yz-share/host/vurudiz/，数据库文件“数据库.dat”"
          "无法读取。请检查网络和主机。");
    std::optional<ShareGone> gone(std::in_place);
    Form14* w = Open();
    QCoreApplication::processEvents(); // the message follows the load
    EXPECT_EQ(w->Label2[0]->text(), U("门诊病历"));
    EXPECT_EQ(TakeMessages(), QStringList{U("设置无法读取，病历的单位名称暂未填入：") + share});

    PrinterSeam::PrintToPdf(pdf);
    w->Command1->click();
    EXPECT_EQ(TakeMessages(), QStringList{U("设置无法读取，病历没有打印：") + share});
    EXPECT_FALSE(QFileInfo::exists(pdf));

    gone.reset();
    w->Command1->click();
    PrinterSeam::PrintToPdf(QString());
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(w->Label2[0]->text(), U("诊所门诊病历"));
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

// A sheet that could not read the settings at its load leaves its 科别 waiting for them. The record takes
// the 科别 of the settings once they can be read: at its load, or at its print when they could not be read
// at the load either; never an empty one beside settings that were read.
TEST_F(Form14Test, TheRecordTakesTheDepartmentASheetWaitedFor) {
    PutSettingsRow({{QStringLiteral("单位名称"), U("诊所")}, {QStringLiteral("科别"), U("中医科")}});
    for (const bool atPrint : {true, false}) {
        SCOPED_TRACE(atPrint ? "at the print" : "at the load");
        WindowRegistry::UnloadAll();
        std::optional<ShareGone> gone(std::in_place);
        Form2* sheet = WindowRegistry::Get<Form2>();
        PrescriptionSheet s = SampleSheet();
        s.header[3].clear();
        sheet->Show(s);
        if (!atPrint)
            gone.reset();
        Form14* w = Open();
        QCoreApplication::processEvents();
        Message::ClearCalls();
        if (atPrint) {
            EXPECT_EQ(w->Label2[5]->text(), U("科别："));
            gone.reset();
            QTemporaryDir out;
            const QString pdf = out.filePath(QStringLiteral("record.pdf"));
            PrinterSeam::PrintToPdf(pdf);
            w->Command1->click();
            PrinterSeam::PrintToPdf(QString());
            EXPECT_TRUE(TakeMessages().isEmpty());
            const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                                     .normalized(QString::NormalizationForm_KC);
            EXPECT_TRUE(text.contains(U("中医科"))) << text.toStdString();
        }
        EXPECT_EQ(w->Label2[5]->text(), U("科别：中医科"));
        EXPECT_EQ(sheet->HeaderField(3), U("中医科"));
    }
}

TEST_F(Form14Test, ListsThatCannotBeReadSayWhyOnce) {
    SeedPhrase("头痛", "头痛三天", "001");
    Sheet();
    Message::ClearCalls();
    LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive);
    Form14* w = Open();
    QCoreApplication::processEvents(); // the message follows the load
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(TakeMessages(), QStringList{U("数据库文件“数据库.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试。")});
    lock.Release();
    w->FilterRecordPhrases();
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(w->List1), QStringList{U("头痛")});
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// A phrase that cannot be read when clicked (the main file locked by another workstation) says why, and
// the field keeps its text.
TEST_F(Form14Test, APhraseThatCannotBeReadSaysWhy) {
    SeedPhrase("头痛", "头痛三天", "001");
    Sheet();
    Form14* w = Open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->Text2[0]->setFocus();
    w->SetFieldText(0, U("主诉："));
    ASSERT_EQ(w->LastField(), 0);
    Message::ClearCalls();
    {
        LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive);
        Pick(w->List1, 0);
        QCoreApplication::processEvents(); // the message follows the click
    }
    EXPECT_EQ(TakeMessages(), QStringList{U("数据库文件“数据库.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试。")});
    EXPECT_EQ(w->FieldText(0), U("主诉："));
}

// A record template that cannot be read when picked (the main file locked by another workstation) says
// why and applies nothing; the list keeps its templates instead of being read again into none.
TEST_F(Form14Test, ARecordTemplateThatCannotBeReadLeavesTheListAsItIs) {
    SeedRecordTemplate("甲", U("一ほほほほほほほほほ"));
    Sheet();
    Form14* w = Open();
    w->SetFieldText(0, U("正在写"));
    Message::ClearCalls();
    {
        LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive);
        Pick(w->List2, 0);
        QCoreApplication::processEvents(); // the message follows the click
    }
    EXPECT_EQ(TakeMessages(), QStringList{U("数据库文件“数据库.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试。")});
    EXPECT_EQ(Rows(w->List2), QStringList{U("甲")});
    EXPECT_EQ(w->FieldText(0), U("正在写"));
    Pick(w->List2, 0);
    EXPECT_EQ(w->FieldText(0), U("一"));
}
} // namespace
} // namespace yz::testing
