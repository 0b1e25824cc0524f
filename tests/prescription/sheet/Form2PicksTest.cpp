// Picking from the search list into the prescription body, through the window: the dose box, each
// entry mode's insertion, the body's column layout and the usage note under the body.
#include "Form2TestFixture.h"

#include "support/TestTools.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace yz::testing {
namespace {

class Form2PicksTest : public Form2Fixture {
protected:
    void SetUp() override {
        Form2Fixture::SetUp();
        savedWidth = Shared().ItemWidth;
        Shared().ItemWidth = 12;
        Message::ClearCalls();
    }
    void TearDown() override {
        Shared().ItemWidth = savedWidth;
        Form2Fixture::TearDown();
    }

    // A catalogue row whose search key holds `key`.
    static void Item(const QString& id, const QString& name, const QString& category, const QString& key,
                     const QString& dose = {}, const QString& unit = {}, const QString& usage = {}) {
        ASSERT_EQ(data::Insert(data::Db::Main, QStringLiteral("商品"),
                               {{QStringLiteral("ID号"), id},
                                {QStringLiteral("名称"), name},
                                {QStringLiteral("拼音"), key},
                                {QStringLiteral("查询"), name + u'-' + key + QStringLiteral("-1$")},
                                {QStringLiteral("分类"), category},
                                {QStringLiteral("常用量"), NotNull(dose)},
                                {QStringLiteral("单位"), NotNull(unit)},
                                {QStringLiteral("用法"), NotNull(usage)}}),
                  data::WriteResult::Stored);
    }

    static void Template(const QString& name, const QString& category, const QString& order,
                         const QString& content) {
        ASSERT_EQ(data::Insert(data::Db::Main, QStringLiteral("个人模板"),
                               {{QStringLiteral("序号"), name + order},
                                {QStringLiteral("名称"), name},
                                {QStringLiteral("内容"), content},
                                {QStringLiteral("查询"), name + QStringLiteral("$")},
                                {QStringLiteral("排序"), order},
                                {QStringLiteral("分类"), category}}),
                  data::WriteResult::Stored);
    }

    // The window shown and active, so that focus moves as a user sees it.
    static Form2* Window() {
        Form2* f = WindowRegistry::Get<Form2>();
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }

    // Lists the rows of the current mode holding `text` and picks the row that reads `row`.
    static void Pick(Form2* f, const QString& text, const QString& row) {
        f->FillPickList(text);
        const QList<QListWidgetItem*> found = f->List1->findItems(row, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << row.toStdString() << " in " << Rows(f->List1).join(u'|').toStdString();
        f->List1->setCurrentItem(found.front());
        f->List1_DblClick();
    }

    // A herb picked with the dose confirmed in the dose box.
    static void PickHerb(Form2* f, const QString& text, const QString& row, const QString& dose) {
        Pick(f, text, row);
        f->Text14->setText(dose);
        QTest::keyClick(f->Text14, Qt::Key_Return);
    }

    static int CaretOf(const QTextEdit* box) { return box->textCursor().position(); }

    int savedWidth = 12;
};

TEST_F(Form2PicksTest, TypedSearchEnterDoseEnterLaysOutTheHerbAndRefusesItTwice) {
    Item(QStringLiteral("1"), QStringLiteral("当归"), QStringLiteral("中药"), QStringLiteral("dg"),
         QStringLiteral("10"), QStringLiteral("g"));
    Item(QStringLiteral("2"), QStringLiteral("黄芪"), QStringLiteral("中药"), QStringLiteral("hq"),
         QStringLiteral("30"), QStringLiteral("g"));
    Form2* f = Window();
    f->Text1->setFocus();
    QTest::keyClicks(f->Text1, QStringLiteral("dg"));
    if (f->List1->count() != 1) // the search box may not filter as it is typed into
        f->FillPickList(f->Text1->text());
    ASSERT_EQ(Rows(f->List1), QStringList{QStringLiteral("当归 10g")});

    // Enter on the single row asks for the dose, offering the usual one selected.
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(f->Text14->text(), QStringLiteral("10"));
    EXPECT_EQ(f->Text14->selectedText(), QStringLiteral("10"));
    EXPECT_TRUE(f->Text14->hasFocus());
    EXPECT_EQ(f->Pick.PickedName, QStringLiteral("当归"));
    EXPECT_EQ(f->Pick.PickedDose, QStringLiteral("10g"));

    QTest::keyClicks(f->Text14, QStringLiteral("12"));
    QTest::keyClick(f->Text14, Qt::Key_Return);
    EXPECT_EQ(f->Body(), QStringLiteral("当归 12g") + Blanks(5));
    EXPECT_EQ(f->Label17->text(), QStringLiteral("中药共 1 味  重量：12g"));
    EXPECT_EQ(CaretOf(f->R1), 11);
    EXPECT_TRUE(f->Text14->text().isEmpty());
    EXPECT_TRUE(f->Text1->text().isEmpty());
    EXPECT_TRUE(f->Text1->hasFocus());
    EXPECT_TRUE(Message::Calls().isEmpty());

    // The same herb again: refused, search text and dose box left as they are.
    f->Text1->setText(QStringLiteral("dg"));
    f->FillPickList(QStringLiteral("dg"));
    f->Text14->setText(QStringLiteral("7"));
    QTest::keyClick(f->Text1, Qt::Key_Down);
    EXPECT_TRUE(f->List1->hasFocus());
    EXPECT_EQ(f->List1->currentRow(), 0);
    QTest::keyClick(f->List1, Qt::Key_Return);
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("该中药已存在！"));
    EXPECT_EQ(Message::Calls()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(Message::Calls()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(f->Body(), QStringLiteral("当归 12g") + Blanks(5));
    EXPECT_EQ(f->Text1->text(), QStringLiteral("dg"));
    EXPECT_EQ(f->Text14->text(), QStringLiteral("7"));
}

TEST_F(Form2PicksTest, SearchBoxKeysWithZeroOrSeveralRows) {
    AddCatalogue();
    Form2* f = Window();
    f->FillPickList(QString());
    ASSERT_EQ(f->List1->count(), 3);
    QTest::keyClick(f->Text1, Qt::Key_Return); // several rows: nothing picked
    EXPECT_TRUE(f->Text14->text().isEmpty());
    f->List1->setCurrentRow(-1); // rows but none chosen: nothing picked, no false "already present"
    f->List1_DblClick();
    EXPECT_TRUE(f->Text14->text().isEmpty());
    f->FillPickList(QStringLiteral("nothing"));
    f->Text1->setFocus();
    QTest::keyClick(f->Text1, Qt::Key_Down); // empty list: focus moves, nothing selected
    EXPECT_TRUE(f->List1->hasFocus());
    EXPECT_EQ(f->List1->currentRow(), -1);
    QTest::keyClick(f->List1, Qt::Key_Return);
    EXPECT_TRUE(f->Body().isEmpty());
    EXPECT_TRUE(Message::Calls().isEmpty());
}

TEST_F(Form2PicksTest, HerbsGoInAtTheCaretWithTheDoseTypedOrConfirmed) {
    AddCatalogue();
    Item(QStringLiteral("8"), QStringLiteral("川芎"), QStringLiteral("中药"), QStringLiteral("cx"),
         QStringLiteral("10"), QStringLiteral("g"));
    Item(QStringLiteral("9"), QStringLiteral("大枣3枚"), QStringLiteral("中药"), QStringLiteral("dz"));
    Form2* f = Window();

    // A body with a note after the herbs: the herb goes after the last cell, before the note.
    f->SetBody(QStringLiteral("当归 10g\r\n共研细末"));
    f->RC1();
    PickHerb(f, QStringLiteral("黄芪"), QStringLiteral("黄芪 30g"), QStringLiteral("15"));
    EXPECT_EQ(f->Body(), QStringLiteral("当归 10g") + Blanks(5) + QStringLiteral("黄芪 15g") + Blanks(5) +
                             QStringLiteral("\r\n共研细末"));
    EXPECT_EQ(f->Label17->text(), QStringLiteral("中药共 2 味  重量：25g"));

    // A dose typed before the pick is used at once.
    f->Text14->setText(QStringLiteral("6"));
    Pick(f, QStringLiteral("cx"), QStringLiteral("川芎 10g"));
    EXPECT_EQ(f->Body(), QStringLiteral("当归 10g") + Blanks(5) + QStringLiteral("黄芪 15g") + Blanks(5) +
                             QStringLiteral("川芎 6g") + Blanks(6) + QStringLiteral("\r\n共研细末"));
    EXPECT_TRUE(f->Text14->text().isEmpty());

    // A bare row (no usual dose, no usage) joins a body that already holds herbs.
    Pick(f, QStringLiteral("dz"), QStringLiteral("大枣3枚"));
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(f->List30->count(), 4);
    EXPECT_EQ(f->List30->item(3)->text(), QStringLiteral("大枣3枚"));
    EXPECT_EQ(f->Label17->text(), QStringLiteral("中药共 4 味  重量：34g"));
    EXPECT_TRUE(f->Body().endsWith(QStringLiteral("川芎 6g") + Blanks(6) + QStringLiteral("大枣3枚") +
                                   Blanks(6) + QStringLiteral("\r\n共研细末")));

    // A caret the doctor put at the start puts the herb there.
    f->R1->moveCursor(QTextCursor::Start);
    PickHerb(f, QStringLiteral("甘草"), QStringLiteral("甘草 3g"), QStringLiteral("5"));
    EXPECT_EQ(f->List30->item(0)->text(), QStringLiteral("甘草 5g"));
}

TEST_F(Form2PicksTest, DoseBoxThatHoldsNoPositiveNumberInsertsNothingButClears) {
    AddCatalogue();
    Form2* f = Window();
    for (const QString& dose : {QString(), QStringLiteral("0"), QStringLiteral("-3"), QStringLiteral("g")}) {
        SCOPED_TRACE(dose.toStdString());
        f->Text1->setText(QStringLiteral("甘草"));
        Pick(f, QStringLiteral("甘草"), QStringLiteral("甘草 3g"));
        f->Text14->setText(dose);
        QTest::keyClick(f->Text14, Qt::Key_Enter);
        EXPECT_TRUE(f->Body().isEmpty());
        EXPECT_TRUE(f->Text14->text().isEmpty());
        EXPECT_TRUE(f->Text1->text().isEmpty());
        EXPECT_TRUE(f->Text1->hasFocus());
    }

    // "。" typed as a point, the caret staying after it; a double-click confirms like Enter.
    Pick(f, QStringLiteral("甘草"), QStringLiteral("甘草 3g"));
    f->Text14->clear();
    QTest::keyClicks(f->Text14, QStringLiteral("1"));
    QKeyEvent fullStop(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("。"));
    QApplication::sendEvent(f->Text14, &fullStop);
    EXPECT_EQ(f->Text14->text(), QStringLiteral("1."));
    EXPECT_EQ(f->Text14->cursorPosition(), 2);
    QTest::keyClicks(f->Text14, QStringLiteral("5"));
    QTest::mouseDClick(f->Text14, Qt::LeftButton);
    EXPECT_EQ(f->Body(), QStringLiteral("甘草 1.5g") + Blanks(4));
    EXPECT_EQ(f->Label17->text(), QStringLiteral("中药共 1 味  重量：1.5g"));
}

TEST_F(Form2PicksTest, AcupointsBecomeCellsThreeARowAndAreNotTakenTwice) {
    for (const QString& name : {QStringLiteral("肝俞穴"), QStringLiteral("心俞穴"), QStringLiteral("肺俞穴"),
                                QStringLiteral("膈俞穴")})
        Item(name, name, QStringLiteral("穴位"), QStringLiteral("sx"));
    Form2* f = Window();
    f->SelectEntryMode(2);
    f->Label17->setText(QStringLiteral("中药共 9 味  重量：1g"));
    for (const QString& name : {QStringLiteral("肝俞穴"), QStringLiteral("心俞穴"), QStringLiteral("肺俞穴"),
                                QStringLiteral("膈俞穴")})
        Pick(f, QString(), name);
    const QString cells = QStringLiteral("肝俞穴") + Blanks(7) + QStringLiteral("心俞穴") + Blanks(7) +
                          QStringLiteral("肺俞穴") + Blanks(7) + QStringLiteral("\r\n\r\n膈俞穴") + Blanks(7);
    EXPECT_EQ(f->Body(), cells);
    EXPECT_TRUE(f->Label17->text().isEmpty());
    EXPECT_TRUE(f->Text1->hasFocus());

    Pick(f, QString(), QStringLiteral("心俞穴"));
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("该穴位已存在！"));
    EXPECT_EQ(f->Body(), cells);
}

TEST_F(Form2PicksTest, WesternFeeAndTemplateLinesGoToTheEndOfTheBody) {
    Item(QStringLiteral("1"), QStringLiteral("阿莫西林胶囊"), QStringLiteral("西成药"),
         QStringLiteral("amxl"), QStringLiteral("2"), QStringLiteral("粒"), QStringLiteral("口服 每日3次"));
    Item(QStringLiteral("2"), QStringLiteral("维生素C片"), QStringLiteral("西成药"), QStringLiteral("wss"),
         QStringLiteral("0.1g"), QStringLiteral("g"));
    Item(QStringLiteral("3"), QStringLiteral("挂号费"), QStringLiteral("收费项目"), QStringLiteral("ghf"));
    Template(QStringLiteral("感冒组套"), QStringLiteral("西成药组套"), QStringLiteral("001"),
             QStringLiteral("板蓝根颗粒 1袋\r\n    用法：冲服"));
    Form2* f = Window();
    const QString amoxicillin = QStringLiteral("阿莫西林胶囊 2粒\r\n    用法：口服 每日3次\r\n\r\n");
    const QString group = QStringLiteral("板蓝根颗粒 1袋\r\n    用法：冲服\r\n\r\n");

    struct Step {
        int mode;
        QString row;
        QString body; // after the pick
    };
    const QList<Step> steps = {
        {4, QStringLiteral("挂号费"), QStringLiteral("\r\n\r\n挂号费\r\n")},
        {3, QStringLiteral("阿莫西林胶囊 2粒"), QStringLiteral("\r\n\r\n挂号费\r\n") + amoxicillin},
        {3, QStringLiteral("维生素C片 0.1g"),
         QStringLiteral("\r\n\r\n挂号费\r\n") + amoxicillin + QStringLiteral("维生素C片 0.1g\r\n")},
        {8, QStringLiteral("感冒组套"),
         QStringLiteral("\r\n\r\n挂号费\r\n") + amoxicillin + QStringLiteral("维生素C片 0.1g\r\n") + group},
        // After a line ending in CR LF CR LF: two empty lines before the fee.
        {4, QStringLiteral("挂号费"),
         QStringLiteral("\r\n\r\n挂号费\r\n") + amoxicillin + QStringLiteral("维生素C片 0.1g\r\n") + group +
             QStringLiteral("\r\n挂号费\r\n")},
    };
    f->SelectEntryMode(3); // the western layout first: the steps below keep it and its body
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row.toStdString());
        f->SelectEntryMode(s.mode);
        f->R1->moveCursor(QTextCursor::Start); // the caret does not matter
        f->Text1->setText(QStringLiteral("x"));
        Pick(f, QString(), s.row);
        EXPECT_EQ(f->Body(), s.body);
        EXPECT_EQ(CaretOf(f->R1), f->R1->toPlainText().size());
        EXPECT_TRUE(f->Text1->text().isEmpty());
        EXPECT_TRUE(f->Text1->hasFocus());
    }

    // A group template on a body whose last line is not empty starts a new line.
    f->SelectEntryMode(8);
    f->SetBody(QStringLiteral("维生素C片 0.1g"));
    Pick(f, QString(), QStringLiteral("感冒组套"));
    EXPECT_EQ(f->Body(), QStringLiteral("维生素C片 0.1g\r\n") + group);
}

TEST_F(Form2PicksTest, TemplatesArePickedByTheirKeyNotTheirPlaceInTheList) {
    Template(QStringLiteral("麻黄汤"), QStringLiteral("中药经方"), QStringLiteral("001"),
             QStringLiteral("麻黄9g 桂枝6g"));
    Template(QStringLiteral("四君子汤"), QStringLiteral("中药经方"), QStringLiteral("002"),
             QStringLiteral("人参9g 白术9g"));
    Template(QStringLiteral("饭后服"), QStringLiteral("用法及备注"), QStringLiteral("001"),
             QStringLiteral("水煎服，\r\n饭后温服"));
    Form2* f = Window();
    f->SelectEntryMode(6);
    f->FillPickList(QString());
    ASSERT_EQ(Rows(f->List1), (QStringList{QStringLiteral("麻黄汤"), QStringLiteral("四君子汤")}));

    // A template that sorts first is added underneath the list: row 0 is still 麻黄汤.
    Template(QStringLiteral("桂枝汤"), QStringLiteral("中药经方"), QStringLiteral("000"),
             QStringLiteral("桂枝9g"));
    f->SetBody(QStringLiteral("黄芪 30g"));
    f->Label17->setText(QStringLiteral("中药共 1 味  重量：30g"));
    f->List1->setCurrentRow(0);
    f->List1_DblClick();
    // Appended right after the last character, not laid out.
    EXPECT_EQ(f->Body(), QStringLiteral("黄芪 30g麻黄9g 桂枝6g"));
    EXPECT_EQ(f->Label17->text(), QStringLiteral("中药共 1 味  重量：30g"));

    // A template deleted underneath inserts nothing.
    f->FillPickList(QString());
    const int row =
        int(f->List1->row(f->List1->findItems(QStringLiteral("四君子汤"), Qt::MatchExactly).front()));
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("delete from [个人模板] where [名称] = ?"),
                         {QStringLiteral("四君子汤")}),
              data::WriteResult::Stored);
    f->List1->setCurrentRow(row);
    f->List1_DblClick();
    EXPECT_EQ(f->Body(), QStringLiteral("黄芪 30g麻黄9g 桂枝6g"));

    // A usage template replaces the usage note, which shows itself; the body stays.
    f->SelectEntryMode(5);
    f->SetUsageNote(QStringLiteral("旧的用法"));
    Pick(f, QString(), QStringLiteral("饭后服"));
    EXPECT_EQ(f->UsageNote(), QStringLiteral("水煎服，\r\n饭后温服"));
    EXPECT_FALSE(f->text9->isHidden());
    EXPECT_EQ(f->Body(), QStringLiteral("黄芪 30g麻黄9g 桂枝6g"));
}

TEST_F(Form2PicksTest, LayoutRunsFillTheWorkControlsAndAreStable) {
    Form2* f = Window();
    f->SetBody(QStringLiteral("当归 10g 川芎 6g\r\n共研细末"));
    f->RC1();
    const QString laidOut = QStringLiteral("当归 10g") + Blanks(5) + QStringLiteral("川芎 6g") + Blanks(6) +
                            QStringLiteral("\r\n共研细末");
    EXPECT_EQ(f->Body(), laidOut);
    EXPECT_EQ(Rows(f->List30), (QStringList{QStringLiteral("当归 10g"), QStringLiteral("川芎 6g")}));
    EXPECT_EQ(f->Text7->toPlainText(),
              QStringLiteral("当归 10g") + Blanks(5) + QStringLiteral("川芎 6g") + Blanks(6));
    EXPECT_EQ(f->Text8->toPlainText(), QStringLiteral("\n共研细末"));
    EXPECT_EQ(f->Label17->text(), QStringLiteral("中药共 2 味  重量：16g"));
    EXPECT_EQ(CaretOf(f->R1), 22);
    f->RC1();
    EXPECT_EQ(f->Body(), laidOut);

    // Four herbs a row, or three with the wider cells.
    f->SetBody(QStringLiteral("当归10g川芎6g白芍12g熟地黄15g黄芪30g"));
    f->RC1();
    EXPECT_EQ(f->Body(), QStringLiteral("当归10g") + Blanks(6) + QStringLiteral("川芎6g") + Blanks(7) +
                             QStringLiteral("白芍12g") + Blanks(6) + QStringLiteral("熟地黄15g") + Blanks(4) +
                             QStringLiteral("\r\n\r\n黄芪30g") + Blanks(6));
    EXPECT_EQ(f->Label17->text(), QStringLiteral("中药共 5 味  重量：73g"));
    Shared().ItemWidth = 15;
    f->RC1();
    EXPECT_EQ(f->Body(), QStringLiteral("当归10g") + Blanks(9) + QStringLiteral("川芎6g") + Blanks(10) +
                             QStringLiteral("白芍12g") + Blanks(9) + QStringLiteral("\r\n\r\n熟地黄15g") +
                             Blanks(7) + QStringLiteral("黄芪30g") + Blanks(9));
    const QString threeARow = f->Body();
    f->RC1();
    EXPECT_EQ(f->Body(), threeARow);

    // Acupoints: the summary is emptied; a body without items keeps its summary, the caret at 0.
    f->SetBody(QStringLiteral("肝俞穴心俞穴"));
    f->RC2();
    EXPECT_EQ(f->Body(), QStringLiteral("肝俞穴") + Blanks(7) + QStringLiteral("心俞穴") + Blanks(7));
    EXPECT_TRUE(f->Label17->text().isEmpty());
    f->Label17->setText(QStringLiteral("中药共 1 味  重量：12g"));
    f->SetBody(QStringLiteral("见病历"));
    f->R1->moveCursor(QTextCursor::End);
    f->RC1();
    EXPECT_EQ(f->Body(), QStringLiteral("见病历"));
    EXPECT_EQ(CaretOf(f->R1), 0);
    EXPECT_EQ(f->List30->count(), 0);
    EXPECT_EQ(f->Label17->text(), QStringLiteral("中药共 1 味  重量：12g"));
}

TEST_F(Form2PicksTest, DoubleClickOnTheBodyRelaysItInTheHerbalLayoutOnly) {
    Form2* f = Window();
    f->List3->show();
    f->SetBody(QStringLiteral("当归10g川芎6g"));
    QTest::mouseClick(f->R1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(f->R1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f->Body(), QStringLiteral("当归10g") + Blanks(6) + QStringLiteral("川芎6g") + Blanks(7));
    EXPECT_TRUE(f->List3->isHidden()); // the click before it closed the header pick list

    f->SelectEntryMode(3);
    f->SetBody(QStringLiteral("当归10g川芎6g"));
    QTest::mouseDClick(f->R1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f->Body(), QStringLiteral("当归10g川芎6g"));
}

TEST_F(Form2PicksTest, UsageNoteFollowsTheBodysLastLine) {
    Form2* f = Window();
    // One body line of 240 twips: after a change of the body the note starts two lines (480 twips)
    // under it and reaches down to 7395; after a change of its own text one line under it.
    f->SetBody(QStringLiteral("当归 10g"));
    EXPECT_EQ(f->text9->y(), Twips(3360));
    EXPECT_EQ(f->text9->height(), Twips(4035));
    f->SetUsageNote(QStringLiteral("饭后服"));
    EXPECT_FALSE(f->text9->isHidden());
    EXPECT_EQ(f->text9->y(), Twips(3120));
    EXPECT_EQ(f->text9->x(), f->R1->x());
    EXPECT_EQ(f->text9->width(), Twips(5295));

    // A long body: never below 6660.
    f->SetBody(QStringLiteral("一\r\n").repeated(30));
    EXPECT_EQ(f->text9->y(), Twips(6660));
    EXPECT_EQ(f->text9->height(), Twips(735));

    // Blanks and line breaks only: hidden.
    f->text9->setPlainText(QStringLiteral("  \n \n"));
    EXPECT_TRUE(f->text9->isHidden());

    // The western layout: as wide as the body.
    f->SelectEntryMode(3);
    f->text9->setPlainText(QStringLiteral("饭后服"));
    EXPECT_EQ(f->text9->width(), f->R1->width());
}

} // namespace
} // namespace yz::testing
