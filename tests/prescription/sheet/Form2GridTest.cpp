// The item grid inside the prescription window: recomputing on edits, suspending, clearing, scrolling.
#include "Form2TestFixture.h"

#include "prescription/sheet/ItemGridWidget.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace yz::testing {
namespace {

using Form2GridTest = Form2Fixture;

// Fills the four cells a row's figures come from. Quantity × price gives the row amount, and the
// category decides which header fee it adds to.
void PutRow(Form2* f, int row, const QString& name, const QString& quantity, const QString& price,
            const QString& category) {
    f->SetGridCell(row, ItemGrid::Name, name);
    f->SetGridCell(row, ItemGrid::Category, category);
    f->SetGridCell(row, ItemGrid::Quantity, quantity);
    f->SetGridCell(row, ItemGrid::Price, price);
}

// The worked case is 7 × 0.35 = 2.450, shown to three places. The 中药 row feeds field 9 (2.45) and
// the 收费项目 row feeds field 15 (10.00). Field 16 and the grid total are their sum, 12.45, to two
// places.
TEST_F(Form2GridTest, QuantityAndPriceChangesRecomputeAmountsAndFees) {
    Form2* f = WindowRegistry::Get<Form2>();
    PutRow(f, 0, QStringLiteral("黄芪"), QStringLiteral("7"), QStringLiteral("0.35"), QStringLiteral("中药"));
    PutRow(f, 1, QStringLiteral("挂号费"), QStringLiteral("1"), QStringLiteral("10"),
           QStringLiteral("收费项目"));
    EXPECT_EQ(f->GridCell(0, ItemGrid::Amount), QStringLiteral("2.450"));
    EXPECT_EQ(f->GridCell(1, ItemGrid::Amount), QStringLiteral("10.000"));
    EXPECT_EQ(f->HeaderField(9), QStringLiteral("2.45"));
    EXPECT_EQ(f->HeaderField(15), QStringLiteral("10.00"));
    EXPECT_EQ(f->HeaderField(16), QStringLiteral("12.45"));
    EXPECT_EQ(f->GridTotal(), QStringLiteral("12.45"));

    // Typing a quantity that is no number blanks that row's amount and lowers the totals.
    QLineEdit* quantity = f->Grid()->Lb3[0];
    // Selecting first makes the typed "abc" replace the quantity instead of appending to it.
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("abc"));
    EXPECT_TRUE(f->GridCell(0, ItemGrid::Amount).isEmpty());
    EXPECT_TRUE(f->HeaderField(9).isEmpty());
    EXPECT_EQ(f->HeaderField(16), QStringLiteral("10.00"));

    // Editing an amount changes nothing else; the next recomputation overwrites it.
    f->SetGridCell(1, ItemGrid::Amount, QStringLiteral("99"));
    EXPECT_EQ(f->HeaderField(16), QStringLiteral("10.00"));
    // Quantity 2 × price 10 recomputes the amount to 20.000, dropping the hand-typed 99. The total
    // is 20.00 because row 0 stays blank.
    f->SetGridCell(1, ItemGrid::Quantity, QStringLiteral("2"));
    EXPECT_EQ(f->GridCell(1, ItemGrid::Amount), QStringLiteral("20.000"));
    EXPECT_EQ(f->GridTotal(), QStringLiteral("20.00"));
}

// While TotalsSuspended is set, cell edits compute neither amounts nor fees. After clearing it,
// the explicit CalcTotals call brings the entered row up to date.
TEST_F(Form2GridTest, SuspendedTotalsStayUntilTheNextRecomputation) {
    Form2* f = WindowRegistry::Get<Form2>();
    f->TotalsSuspended = true;
    PutRow(f, 0, QStringLiteral("黄芪"), QStringLiteral("7"), QStringLiteral("0.35"), QStringLiteral("中药"));
    EXPECT_TRUE(f->GridCell(0, ItemGrid::Amount).isEmpty());
    EXPECT_TRUE(f->HeaderField(16).isEmpty());
    f->TotalsSuspended = false;
    f->CalcTotals();
    EXPECT_EQ(f->GridCell(0, ItemGrid::Amount), QStringLiteral("2.450"));
    EXPECT_EQ(f->HeaderField(16), QStringLiteral("2.45"));
}

TEST_F(Form2GridTest, ClearingAGridWithRowsBlanksTheFees) {
    Form2* f = WindowRegistry::Get<Form2>();
    PutRow(f, 0, QStringLiteral("黄芪"), QStringLiteral("7"), QStringLiteral("0.35"), QStringLiteral("中药"));
    PutRow(f, 1, QStringLiteral("挂号费"), QStringLiteral("1"), QStringLiteral("10"),
           QStringLiteral("收费项目"));
    f->ClearGrid();
    // Every column from Name through PurchasePrice of the second filled row must be empty, not
    // just the priced ones.
    for (int column = ItemGrid::Name; column <= ItemGrid::PurchasePrice; ++column)
        EXPECT_TRUE(f->GridCell(1, column).isEmpty()) << column;
    EXPECT_TRUE(f->HeaderField(9).isEmpty());
    EXPECT_TRUE(f->HeaderField(15).isEmpty());
    EXPECT_TRUE(f->HeaderField(16).isEmpty());
    EXPECT_TRUE(f->GridTotal().isEmpty());
}

TEST_F(Form2GridTest, ScrollBarAndColumnHeadersMoveTheRowCanvas) {
    Form2* f = WindowRegistry::Get<Form2>();
    ItemGrid* g = f->Grid();
    // Scroll value 10 puts the canvas top at −18235 twips and value 0 puts it back at 275.
    // Picture1's y follows in pixels.
    f->VScroll1->setValue(10);
    EXPECT_DOUBLE_EQ(g->CanvasTopTwips(), -18235);
    EXPECT_EQ(g->Picture1->y(), Twips(-18235));
    f->VScroll1->setValue(0);
    EXPECT_DOUBLE_EQ(g->CanvasTopTwips(), 275);

    f->VScroll1->setValue(3);
    // Each shown column header (index 6 is hidden) is clicked after resetting the canvas to 0.
    // Each click brings the canvas back to −8580 for scroll value 3 without moving the scroll bar.
    for (int header : {7, 0, 4, 1, 2, 5, 3}) {
        g->SetCanvasTopTwips(0);
        g->Command3[std::size_t(header)]->click();
        EXPECT_DOUBLE_EQ(g->CanvasTopTwips(), -8580) << header;
    }
    EXPECT_EQ(f->VScroll1->value(), 3);
    EXPECT_TRUE(g->Command3[6]->isHidden());
}

TEST_F(Form2GridTest, RowGeometryFollowsTheRowPitch) {
    Form2* f = WindowRegistry::Get<Form2>();
    ItemGrid* g = f->Grid();
    EXPECT_EQ(g->Lb1[0]->y(), 0);
    EXPECT_EQ(g->Lb2[0]->y(), Twips(60));
    EXPECT_EQ(g->Ln1[0]->y(), Twips(300));
    // Rows are 315 twips apart. From row 1 on, Lb1 stands 15 twips above the row start, Lb3 45
    // below it and the rule Ln1 300 below it; row 2, for example, gives 615, 675 and 930. Row 0's
    // Lb1 sits at 0 instead.
    for (int row : {1, 2, 69, 70}) {
        EXPECT_EQ(g->Lb1[std::size_t(row)]->y(), Twips(315 * row - 15)) << row;
        EXPECT_EQ(g->Lb3[std::size_t(row)]->y(), Twips(315 * row + 45)) << row;
        EXPECT_EQ(g->Ln1[std::size_t(row)]->y(), Twips(315 * row + 300)) << row;
    }
    // Row 70 lies wholly below the canvas, row 69 within it.
    EXPECT_GE(g->Lb1[70]->y(), g->Picture1->height());
    EXPECT_LT(g->Lb2[69]->y(), g->Picture1->height());
}

TEST_F(Form2GridTest, NumbersBeyondWhatMoneyHoldsAreRefusedWhereTyped) {
    Form2* f = WindowRegistry::Get<Form2>();
    PutRow(f, 0, QStringLiteral("黄芪"), QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("中药"));
    ItemGrid* g = f->Grid();
    struct Typed {
        QLineEdit* box;
        const char* text;
        const char* message; // "" when taken
        const char* after;
    };
    // Each case pastes text over the whole box. A refused value shows one message and puts back
    // the previous text. 2500 is taken, after which a price of 5000000 would make a 1.25e10
    // amount. The other-fee box is left empty after its refusal, so the drug fee and the total
    // stay equal.
    const Typed cases[] = {
        {g->Lb3[0], "1e15", "数量超出范围！", "7"},
        {g->Lb3[0], "1e309", "数量超出范围！", "7"},
        {g->Lb5[0], "1e200", "单价超出范围！", "1"},
        {g->Lb3[0], "2500", "", "2500"},
        {g->Lb5[0], "5000000", "单价超出范围！", "1"}, // 2500 × 5000000 cannot be held either
        {f->Text5[9], "1e400", "药费超出范围！", "2500.00"},
        {f->Text5[15], "1e309元", "其他超出范围！", ""},
        {f->Text5[16], "1e15", "合计超出范围！", "2500.00"},
    };
    for (const Typed& c : cases) {
        Message::ClearCalls();
        // Typed over the whole text at once, as a paste does.
        c.box->setFocus();
        c.box->selectAll();
        c.box->insert(QString::fromUtf8(c.text));
        QCoreApplication::sendPostedEvents(); // the message follows the keystroke
        const QString message = QString::fromUtf8(c.message);
        if (message.isEmpty()) {
            EXPECT_TRUE(Message::Calls().isEmpty()) << c.text;
        } else {
            ASSERT_EQ(Message::Calls().size(), 1) << c.text;
            EXPECT_EQ(Message::Calls()[0].text, message);
        }
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.after)) << c.text;
        EXPECT_EQ(f->HeaderField(9), f->HeaderField(16)) << c.text;
    }
    // Key by key, the keystroke that goes too far is the one refused.
    Message::ClearCalls();
    g->Lb3[0]->selectAll();
    // Typing key by key, "1", "1e" and "1e1" (ten) are taken and the final "5" is refused. The box
    // keeps "1e1" and the fees become 10 × 1 = 10.00.
    QTest::keyClicks(g->Lb3[0], QStringLiteral("1e15"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(g->Lb3[0]->text(), QStringLiteral("1e1"));
    EXPECT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(f->HeaderField(9), QStringLiteral("10.00"));
    EXPECT_EQ(f->HeaderField(16), QStringLiteral("10.00"));
    g->Lb3[0]->selectAll();
    g->Lb3[0]->insert(QStringLiteral("2500"));
    EXPECT_EQ(f->GridCell(0, ItemGrid::Amount), QStringLiteral("2500.000"));
}

TEST(ItemGridFigures, ClinicSizedNumbersShowWholeAndLongerOnesShowTheirStart) {
    // Shown, so the line edits have their laid-out widths to measure against.
    ItemGrid grid;
    grid.show();
    struct Case {
        int column;
        const char* text;
    };
    // Amounts up to 9999.999 (24 盒 × 12.500 = 300.000, 2500 g × 0.5 = 1250.000), quantities of four
    // figures or 999.5, prices like amounts.
    const Case whole[] = {{ItemGrid::Amount, "9999.999"}, {ItemGrid::Amount, "300.000"},
                          {ItemGrid::Amount, "1250.000"}, {ItemGrid::Price, "9999.999"},
                          {ItemGrid::Quantity, "9999"},   {ItemGrid::Quantity, "2500"},
                          {ItemGrid::Quantity, "999.5"},  {ItemGrid::Quantity, "8888"}};
    const std::array<QLineEdit*, 3> boxes{grid.Lb3[5], grid.Lb5[5], grid.Lb6[5]};
    // Widths are in pixels at 15 twips each: 41 px (615 twips) for amount and price, 25 px (375
    // twips) for quantity.
    EXPECT_EQ(grid.Lb6[5]->width() * 15, 615);
    EXPECT_EQ(grid.Lb5[5]->width() * 15, 615);
    EXPECT_EQ(grid.Lb3[5]->width() * 15, 375);
    for (const Case& c : whole) {
        const QString text = QString::fromUtf8(c.text);
        grid.SetCell(5, c.column, text);
        // Quantity values are measured in Lb3, prices in Lb5 and amounts in Lb6.
        QLineEdit* box = boxes[std::size_t(c.column == ItemGrid::Quantity ? 0 : c.column == ItemGrid::Price ? 1 : 2)];
        // The value must fit two pixels inside its box and show unshortened.
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(text), box->width() - 2) << c.text;
        EXPECT_EQ(grid.ShownCell(5, c.column), text) << c.text;
    }
    // Longer values show their leading figures and an ellipsis, never their tail.
    const Case longer[] = {{ItemGrid::Amount, "125000.000"}, {ItemGrid::Amount, "922337203685477.580"},
                           {ItemGrid::Quantity, "25000"},    {ItemGrid::Quantity, "1234.5"}};
    for (const Case& c : longer) {
        const QString text = QString::fromUtf8(c.text);
        grid.SetCell(5, c.column, text);
        const QString shown = grid.ShownCell(5, c.column);
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << c.text << " " << shown.toStdString();
        EXPECT_GE(shown.size(), 3) << c.text;
        // Dropping the trailing ellipsis must leave a leading part of the stored text, so the
        // figures shown are its start.
        EXPECT_TRUE(text.startsWith(shown.chopped(1))) << c.text << " " << shown.toStdString();
        QLineEdit* box = c.column == ItemGrid::Quantity ? grid.Lb3[5] : grid.Lb6[5];
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(shown), box->width() - 2) << c.text;
        EXPECT_EQ(grid.Cell(5, c.column), text); // the cell keeps its whole text
    }
    // The total: whole in the strip's face while it fits, in the narrowed figures up to seven figures
    // before the point, its leading figures and an ellipsis beyond; its text stays whole.
    for (const char* total : {"100.80", "9999.99", "136549.00", "9999999.99"}) {
        // Totals up to seven figures before the point show whole, narrowing the figures if needed.
        grid.Label16->setText(QString::fromUtf8(total));
        EXPECT_EQ(grid.ShownTotal(), QString::fromUtf8(total)) << total;
    }
    // A far longer total shows its start and an ellipsis, while Label16's own text stays whole.
    grid.Label16->setText(QStringLiteral("922337203685477.58"));
    EXPECT_TRUE(grid.ShownTotal().endsWith(QChar(0x2026))) << grid.ShownTotal().toStdString();
    EXPECT_TRUE(QStringLiteral("922337203685477.58").startsWith(grid.ShownTotal().chopped(1)));
    EXPECT_EQ(grid.Label16->text(), QStringLiteral("922337203685477.58"));
}

} // namespace
} // namespace yz::testing
