// The category buttons: what each sets, and the layout switch that starts a new prescription.
#include "Form2TestFixture.h"

#include "ui/FormSeams.h"

#include "prescription/sheet/ItemGridWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

namespace yz::testing {
namespace {

using Form2ModesTest = Form2Fixture;

// A sheet in progress: patient, body, usage note, priced grid, dispensed, dose count changed.
void FillSheet(Form2* f) {
    // Fills every part that a layout switch empties, so the newSheet branch below can tell what
    // was emptied from what was kept.
    f->SetHeaderField(0, QStringLiteral("王五"));
    f->SetHeaderField(2, QStringLiteral("45"));
    f->SetBody(QStringLiteral("黄芪30g"));
    f->SetUsageNote(QStringLiteral("饭后服"));
    f->SetDoseCount(QStringLiteral("5"));
    f->SetDispensedMark(QStringLiteral("-已发药"));
    f->Text1->setText(QStringLiteral("h"));
    f->Text14->setText(QStringLiteral("30"));
    f->Label17->setText(QStringLiteral("中药共 1 味"));
    // One priced row: a quantity of 30 at a price of 0.2 gives the amount 6.000 and the total 6.00
    // that the kept-sheet branch expects.
    f->SetGridCell(0, ItemGrid::Name, QStringLiteral("黄芪"));
    f->SetGridCell(0, ItemGrid::Unit, QStringLiteral("g"));
    f->SetGridCell(0, ItemGrid::Stock, QStringLiteral("100"));
    f->SetGridCell(0, ItemGrid::Category, QStringLiteral("中药"));
    f->SetGridCell(0, ItemGrid::Drawer, QStringLiteral("A1"));
    f->SetGridCell(0, ItemGrid::PurchasePrice, QStringLiteral("0.1"));
    f->SetGridCell(0, ItemGrid::Quantity, QStringLiteral("30"));
    f->SetGridCell(0, ItemGrid::Price, QStringLiteral("0.2"));
    // One entry here, so the count reads 0 after a new sheet and 1 when the sheet is kept.
    f->List31->addItem(QStringLiteral("黄芪@30@"));
    // A non-zero scroll position, so the reset to 0 on a new sheet can be seen.
    f->VScroll1->setValue(4);
}

struct ModeCase {
    int from;  // mode clicked before filling the sheet
    int index; // button clicked
    // Whether the herbal layout shows after the click; this drives the expected geometry and which
    // controls are visible.
    bool herbalAfter;
    QString kind;     // SheetKind after the click
    bool newSheet;    // a layout switch: new number, body and grid emptied
    QStringList list; // rows of List1 after the click
};

TEST_F(Form2ModesTest, EachButtonSetsModeListLayoutAndKind) {
    AddCatalogue();
    const QStringList herbs{QStringLiteral("[炒]白术 10g"), QStringLiteral("甘草 3g"),
                            QStringLiteral("黄芪 30g")};
    // Buttons 4 and 5 keep whatever layout and kind were current (from 2, click 4 stays 针灸; from
    // 3, click 5 stays 普通), while 0, 1, 6 and 7 lead to the herbal layout and 2, 3 and 8 to the
    // western one; only a change of layout sets newSheet.
    const QList<ModeCase> cases = {
        // From the herbal layout.
        {0, 0, true, QStringLiteral("中医"), false, herbs},
        {0, 1, true, QStringLiteral("中医"), false, {QStringLiteral("颗粒甘草")}},
        {0, 2, false, QStringLiteral("针灸"), true, {QStringLiteral("合谷")}},
        {0, 3, false, QStringLiteral("普通"), true, {QStringLiteral("阿莫西林胶囊 0.5g")}},
        {0, 4, true, QStringLiteral("中医"), false, {QStringLiteral("挂号费")}},
        {0, 5, true, QStringLiteral("中医"), false, {QStringLiteral("饭后服")}},
        {0, 6, true, QStringLiteral("中医"), false, {QStringLiteral("麻黄汤"), QStringLiteral("四君子汤")}},
        {0, 7, true, QStringLiteral("中医"), false, {}},
        {0, 8, false, QStringLiteral("普通"), true, {}},
        // From the western layout.
        {3, 0, true, QStringLiteral("中医"), true, herbs},
        {3, 2, false, QStringLiteral("针灸"), false, {QStringLiteral("合谷")}},
        {2, 3, false, QStringLiteral("普通"), false, {QStringLiteral("阿莫西林胶囊 0.5g")}},
        {2, 4, false, QStringLiteral("针灸"), false, {QStringLiteral("挂号费")}},
        {3, 5, false, QStringLiteral("普通"), false, {QStringLiteral("饭后服")}},
        {8, 7, true, QStringLiteral("中医"), true, {}},
    };
    // Each case gets a fresh window, so no case inherits the mode or sheet of the one before.
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("from %1 click %2").arg(c.from).arg(c.index).toStdString());
        // The clock is set before filling, so the kept number and stamp carry this earlier time.
        Clock::SetNow(QDateTime(QDate(2024, 3, 31), QTime(9, 8, 7)));
        Form2* f = WindowRegistry::ShowFresh<Form2>();
        f->SelectEntryMode(c.from);
        FillSheet(f);
        const QString number = f->PrescriptionNumber();
        const QString dose = f->DoseCount();
        // The clock moves forward before the click, so a number made by the click differs from the
        // one captured above.
        Clock::SetNow(QDateTime(QDate(2024, 4, 1), QTime(10, 0, 0)));

        f->Command1[std::size_t(c.index)]->click();

        // The clicked button becomes the entry mode, and only that button is drawn bold.
        EXPECT_EQ(f->EntryMode, c.index);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(f->Command1[std::size_t(i)]->font().bold(), i == c.index) << "button " << i;
        EXPECT_EQ(f->HerbalLayout(), c.herbalAfter);
        EXPECT_EQ(f->SheetKind(), c.kind);
        // Geometry in twips: herbal puts the body at 600 with width 5655; western puts it at 1380
        // with width 4515.
        EXPECT_EQ(f->R1->x(), Twips(c.herbalAfter ? 600 : 1380));
        EXPECT_EQ(f->R1->width(), Twips(c.herbalAfter ? 5655 : 4515));
        EXPECT_EQ(f->text9->x(), f->R1->x());
        // The usage note starts where the body starts; it is 360 twips narrower in the herbal
        // layout and as wide as the body in the western one.
        EXPECT_EQ(f->text9->width(), Twips(c.herbalAfter ? 5295 : 4515));
        // These four controls are shown only in the herbal layout.
        for (QWidget* w : std::initializer_list<QWidget*>{f->Label2[1], f->C1, f->Text6, f->Label17})
            EXPECT_EQ(!w->isHidden(), c.herbalAfter) << w->objectName().toStdString();
        EXPECT_EQ(Rows(f->List1), c.list);

        // Every click empties the search and dose boxes, the usage note and the herb count line.
        EXPECT_TRUE(f->Text1->text().isEmpty());
        EXPECT_TRUE(f->Text14->text().isEmpty());
        EXPECT_TRUE(f->UsageNote().isEmpty());
        EXPECT_TRUE(f->Label17->text().isEmpty());

        // The patient stays whatever happens.
        EXPECT_EQ(f->HeaderField(0), QStringLiteral("王五"));
        EXPECT_EQ(f->HeaderField(2), QStringLiteral("45"));

        if (c.newSheet) {
            // A fresh number and a stamp taken from the clock at the time of the click.
            EXPECT_EQ(f->PrescriptionNumber(), QStringLiteral("20240401100000ws7"));
            EXPECT_EQ(f->HeaderField(12), QStringLiteral("20240401100000"));
            EXPECT_EQ(f->HeaderField(5), QStringLiteral("2024-04-01"));
            EXPECT_TRUE(f->Body().isEmpty());
            // The dose count resets to 7 only when the layout becomes herbal; a switch to western
            // keeps the old count.
            EXPECT_EQ(f->DoseCount(), c.herbalAfter ? QStringLiteral("7") : dose);
            EXPECT_TRUE(f->DispensedMark().isEmpty());
            // The grid is emptied whole, as 新建 empties it: no drawer or category of the old rows stays.
            for (int column = ItemGrid::Name; column <= ItemGrid::PurchasePrice; ++column)
                EXPECT_TRUE(f->GridCell(0, column).isEmpty()) << "column " << column;
            // Emptying the quantities recomputed the totals.
            EXPECT_TRUE(f->GridTotal().isEmpty());
            // Both header fields are emptied along with the grid; field 16 is the one that held
            // 6.00 in the kept branch.
            EXPECT_TRUE(f->HeaderField(9).isEmpty());
            EXPECT_TRUE(f->HeaderField(16).isEmpty());
            EXPECT_EQ(f->VScroll1->value(), 0);
            EXPECT_EQ(f->List31->count(), 0);
        } else {
            // A kept sheet keeps the number and stamp made at fill time, whatever the clock reads
            // now.
            EXPECT_EQ(f->PrescriptionNumber(), number);
            EXPECT_EQ(f->HeaderField(12), QStringLiteral("20240331090807"));
            EXPECT_EQ(f->Body(), QStringLiteral("黄芪30g"));
            EXPECT_EQ(f->DoseCount(), dose);
            EXPECT_EQ(f->DispensedMark(), QStringLiteral("-已发药"));
            EXPECT_EQ(f->GridCell(0, ItemGrid::Name), QStringLiteral("黄芪"));
            // The amount is the quantity times the price: 30 × 0.2 = 6.000.
            EXPECT_EQ(f->GridCell(0, ItemGrid::Amount), QStringLiteral("6.000"));
            EXPECT_EQ(f->HeaderField(16), QStringLiteral("6.00"));
            EXPECT_EQ(f->List31->count(), 1);
        }
    }
}

TEST_F(Form2ModesTest, WesternSwitchEmptiesTheHerbLayoutWorkControls) {
    Form2* f = WindowRegistry::Get<Form2>();
    f->List30->addItem(QStringLiteral("黄芪30g"));
    f->Text7->setPlainText(QStringLiteral("黄芪30g"));
    f->Text8->setPlainText(QStringLiteral("尾"));
    // A switch to the western layout empties the herbal layout's herb list and its two text panes.
    f->SelectEntryMode(3);
    EXPECT_EQ(f->List30->count(), 0);
    EXPECT_TRUE(f->Text7->toPlainText().isEmpty());
    EXPECT_TRUE(f->Text8->toPlainText().isEmpty());
}

TEST_F(Form2ModesTest, SearchTextOfTheNewModeIsNotCarriedOver) {
    AddCatalogue();
    Form2* f = WindowRegistry::Get<Form2>();
    f->Text1->setText(QStringLiteral("甘"));
    // In the granule mode the twin list List6 holds the same rows as List1.
    f->SelectEntryMode(1);
    EXPECT_EQ(Rows(f->List1), QStringList{QStringLiteral("颗粒甘草")});
    EXPECT_EQ(Rows(f->List6), QStringList{QStringLiteral("颗粒甘草")});
    f->SelectEntryMode(6);
    EXPECT_EQ(f->List6->count(), 0); // template modes give the twin list no rows
}

// A click that would start a new prescription over a body not saved since it changed asks first; No keeps
// the sheet and the old mode.
TEST_F(Form2ModesTest, LayoutSwitchAsksBeforeAnUnsavedBodyIsLost) {
    struct Case {
        const char* name;
        const char* body;
        bool saved; // MarkSaved after the body was written
        int button; // 3 西成药 switches the layout, 1 中药颗粒 does not
        bool asked;
        MsgAnswer answer;
        bool switched;
    };
    // A question comes only when the layout switches and the body holds more than blanks and line
    // breaks and is unsaved; button 1 keeps the herbal layout, so it neither asks nor starts a new
    // sheet.
    const Case cases[] = {
        {"unsaved, No", "黄芪30g", false, 3, true, MsgAnswer::No, false},
        {"unsaved, Yes", "黄芪30g", false, 3, true, MsgAnswer::Yes, true},
        {"saved", "黄芪30g", true, 3, false, MsgAnswer::Yes, true},
        {"blank body", "  \r\n", false, 3, false, MsgAnswer::Yes, true},
        {"same layout", "黄芪30g", false, 1, false, MsgAnswer::Yes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same window serves every case, so the mode is reset to 0 before each one.
        Form2* f = WindowRegistry::Get<Form2>();
        f->SelectEntryMode(0);
        f->SetBody(QString::fromUtf8(c.body));
        if (c.saved)
            f->MarkSaved();
        const QString number = f->PrescriptionNumber();
        Message::ClearCalls();
        // The answer is queued before the click and is used only if a question is asked.
        Message::QueueAnswer(c.answer);
        f->Command1[std::size_t(c.button)]->click();
        // ASSERT stops the case here, because the branches below read Calls()[0].
        ASSERT_EQ(Message::Calls().size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(Message::Calls()[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(Message::Calls()[0].title, QStringLiteral("提示"));
        }
        // Every case starts herbal and the switching button 3 is western, so the layout is herbal
        // exactly when nothing switched.
        EXPECT_EQ(f->HerbalLayout(), !c.switched);
        if (c.switched) {
            EXPECT_EQ(f->EntryMode, c.button);
            EXPECT_TRUE(f->Body().isEmpty());
        } else if (c.asked) {
            EXPECT_EQ(f->EntryMode, 0);
            EXPECT_EQ(f->Body(), QString::fromUtf8(c.body));
            EXPECT_EQ(f->PrescriptionNumber(), number);
        }
        // Resetting the seams drops an answer that was never used, so it cannot answer the next
        // case's question.
        SetSeamsTestMode(true); // forgets queued answers
    }
}

} // namespace
} // namespace yz::testing
