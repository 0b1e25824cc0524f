// Typing into the catalogue grid through its real cells: what each cell does, what reaches [商品], and
// that every write holds the whole row at once.
#include "CatalogueFixture.h"

#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/Ui.h"
#include "catalogue/Form3.h"
#include "catalogue/Form3Grid.h"
#include "prescription/sheet/SearchRules.h"
#include "support/SmallDisk.h"
#include "support/TypingLimit.h"
#include "text/StrokeInputWidget.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace yz;

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(9, 5, 7));

// Types text into a widget one character at a time, as key presses carrying the character (Chinese
// included, as an input method hands it over).
void Type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

class Form3EditingTest : public yz::testing::CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Shared().StrokeDictionaryText =
            QStringLiteral("当2434&归2511&片3215&测44125134&试4511211&草1222511&");
        Clock::SetNow(kNow);
        Message::ClearCalls();
        // Every write to [商品] leaves a line: how many writes a change makes, and what each held.
        for (const char* sql :
             {"CREATE TABLE [写入] ([行] TEXT)",
              "CREATE TRIGGER [记新] AFTER INSERT ON [商品] BEGIN INSERT INTO [写入] VALUES ('+' || "
              "NEW.[ID号] "
              "|| ' ' || NEW.[名称] || ' ' || NEW.[拼音] || ' ' || NEW.[常用量] || NEW.[单位]); END",
              "CREATE TRIGGER [记改] AFTER UPDATE ON [商品] BEGIN INSERT INTO [写入] VALUES ('=' || "
              "NEW.[ID号] "
              "|| ' ' || NEW.[名称] || ' ' || NEW.[拼音] || ' ' || NEW.[常用量] || NEW.[单位]); END"})
            ASSERT_EQ(data::Exec(data::Db::Main, QString::fromUtf8(sql)), data::WriteResult::Stored);
    }
    void TearDown() override {
        WindowRegistry::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Clock::SetNow(QDateTime());
        ClearSearchCache();
        CatalogueFixture::TearDown();
    }

    Form3* Open() {
        Form3* f = WindowRegistry::ShowFresh<Form3>();
        QApplication::setActiveWindow(f->window());
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f->window()));
        // Only what the window writes from here on counts.
        EXPECT_EQ(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [写入]")),
                  data::WriteResult::Stored);
        return f;
    }

    static QLineEdit* Cell(Form3* f, int n, int row) { return f->Pt1->Cell(n, row); }
    static void Focus(Form3* f, int n, int row) {
        QLineEdit* cell = Cell(f, n, row);
        cell->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(cell->hasFocus()) << n << "," << row;
    }
    static int FocusedArray(Form3* f) {
        int n = 0, row = 0;
        return f->Pt1->Locate(QApplication::focusWidget(), n, row) ? n : 0;
    }
    static QStringList Writes() {
        QStringList out;
        for (const QStringList& r :
             data::SelectTexts(data::Db::Main, QStringLiteral("SELECT * FROM [写入]")).rows)
            out << r.value(0);
        return out;
    }
    static QStringList StoredRow(const QString& id) {
        const data::TextRows rows = data::SelectTexts(
            data::Db::Main,
            QStringLiteral(
                "SELECT [名称], [常用量], [单位], [用法], [拼音], [分类], [单价], [备用1], [斗位], "
                "[备用2], [ID号], [查询] FROM [商品] WHERE [ID号] = ?"),
            {id});
        return rows.rows.value(0);
    }
    static void ClickWord(Form3* f, int index) {
        QTest::mouseClick(f->Label5[std::size_t(index)], Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    }
};

TEST_F(Form3EditingTest, AFirstCharacterInABlankHerbRowStoresTheWholeNewRowInOneWrite) {
    EXPECT_TRUE(FilterPickList(0, QStringLiteral("csc")).rows.isEmpty()); // the search has read the table
    Form3* f = Open();
    f->AddDrugRow();
    ASSERT_TRUE(Cell(f, 2, 0)->hasFocus());
    Type(Cell(f, 2, 0), QStringLiteral("测"));
    const QString key = QStringLiteral("261214090507");
    EXPECT_EQ(Cell(f, 12, 0)->text(), key);
    EXPECT_EQ(Cell(f, 7, 0)->text(), QStringLiteral("中药"));
    EXPECT_EQ(Cell(f, 3, 0)->text(), QStringLiteral("10"));
    EXPECT_EQ(Cell(f, 4, 0)->text(), QStringLiteral("g"));
    EXPECT_EQ(Cell(f, 6, 0)->text(), QStringLiteral("c"));
    EXPECT_EQ(Writes(), QStringList{QStringLiteral("+261214090507 测 c 10g")});

    Type(Cell(f, 2, 0), QStringLiteral("试草"));
    EXPECT_EQ(Writes().size(), 3); // one write per typed character
    EXPECT_EQ(Writes().last(), QStringLiteral("=261214090507 测试草 csc 10g"));
    EXPECT_EQ(StoredRow(key), (QStringList{"测试草", "10", "g", "", "csc", "中药", "", "", "", "", key,
                                           "测试草-csc-441222511$"}));
    // The row list follows the edit, and the prescription window's search finds the drug at once.
    EXPECT_EQ(f->Pt1->Rows().Field(0, catalogue::NameField), QStringLiteral("测试草"));
    const PickList found = FilterPickList(0, QStringLiteral("csc"));
    ASSERT_EQ(found.rows.size(), 1);
    EXPECT_TRUE(found.rows[0].text.startsWith(QStringLiteral("测试草")));
}

TEST_F(Form3EditingTest, InWesternMedicinesTheNameFillsOnlyKeyCategoryAndInitials) {
    Form3* f = Open();
    f->SelectCategory(3);
    Focus(f, 2, 0);
    Type(Cell(f, 2, 0), QStringLiteral("VC片"));
    EXPECT_EQ(Cell(f, 3, 0)->text(), QString());
    EXPECT_EQ(Cell(f, 4, 0)->text(), QString());
    EXPECT_EQ(StoredRow(QStringLiteral("261214090507")).mid(0, 6),
              (QStringList{"VC片", "", "", "", "vcp", "西成药"}));
}

TEST_F(Form3EditingTest, ParenthesesBecomeBracketsWhereverTheCaretIs) {
    const QString id = Add({QStringLiteral("当归")});
    Form3* f = Open();
    QLineEdit* name = Cell(f, 2, 0);
    Focus(f, 2, 0);
    name->setCursorPosition(2);
    Type(name, QStringLiteral("("));
    EXPECT_EQ(name->text(), QStringLiteral("当归["));
    EXPECT_EQ(name->cursorPosition(), 3);
    Type(name, QStringLiteral("片）"));
    EXPECT_EQ(name->text(), QStringLiteral("当归[片]"));
    name->setCursorPosition(1);
    Type(name, QStringLiteral("（"));
    EXPECT_EQ(name->text(), QStringLiteral("当[归[片]"));
    EXPECT_EQ(name->cursorPosition(), 2);
    QTest::keyClick(name, Qt::Key_Backspace);
    const QStringList stored = StoredRow(id);
    EXPECT_EQ(stored.value(0), QStringLiteral("当归{片}"));
    EXPECT_EQ(stored.value(4), QStringLiteral("dgp")); // the hand-made "x" gave way to the initials
    EXPECT_EQ(stored.value(11), QStringLiteral("当归{片}-dgp-223215$"));
}

TEST_F(Form3EditingTest, StarsAndFullStopsAreReplacedInTheirCellsAlsoWhenTheGridFills) {
    const QString id = Add({QStringLiteral("当归")});
    ASSERT_EQ(data::Exec(data::Db::Main,
                         QStringLiteral("UPDATE [商品] SET [常用量] = '3*2' WHERE [ID号] = ?"), {id}),
              data::WriteResult::Stored);
    Form3* f = Open();
    // Shown with "×" at once, stored so only when the row is next written.
    EXPECT_EQ(Cell(f, 3, 0)->text(), QStringLiteral("3×2"));
    EXPECT_EQ(StoredRow(id).value(1), QStringLiteral("3*2"));
    EXPECT_TRUE(Writes().isEmpty());

    const struct {
        int n;
        const char* typed;
        const char* shown;
        int column; // in StoredRow
        const char* stored;
    } cases[] = {{3, "10*3", "10×3", 1, "10×3"},
                 {8, "1。5", "1.5", 6, "1.500"},
                 {9, "0。8", "0.8", 7, "0.800"},
                 {10, "2。5*", "2.5*", 8, "2.5*"}};
    for (const auto& c : cases) {
        Focus(f, c.n, 0);
        Cell(f, c.n, 0)->clear();
        Type(Cell(f, c.n, 0), QString::fromUtf8(c.typed));
        EXPECT_EQ(Cell(f, c.n, 0)->text(), QString::fromUtf8(c.shown)) << c.n;
        EXPECT_EQ(Cell(f, c.n, 0)->cursorPosition(), Cell(f, c.n, 0)->text().size()) << c.n;
        EXPECT_EQ(StoredRow(id).value(c.column), QString::fromUtf8(c.stored)) << c.n;
    }
}

TEST_F(Form3EditingTest, TheSalePriceFillsFromThePurchasePriceOnEnterOrClickOnlyWhenEmptyOrZero) {
    const QString empty =
        Add({QStringLiteral("当归"), QStringLiteral("中药"), QString(), QString(), QStringLiteral("8")});
    const QString zero = Add({QStringLiteral("党参"), QStringLiteral("中药"), QString(), QStringLiteral("0"),
                              QStringLiteral("8")});
    const QString priced = Add({QStringLiteral("甘草"), QStringLiteral("中药"), QString(),
                                QStringLiteral("5.000"), QStringLiteral("8")});
    Form3* f = Open(); // rows by name: 当归 0, 党参 1, 甘草 2
    ASSERT_EQ(Cell(f, 2, 0)->text(), QStringLiteral("当归"));
    ASSERT_EQ(f->Text4->text(), QStringLiteral("1.25"));

    Focus(f, 9, 0); // Enter in 进价 moves to 售价 and fills it
    QTest::keyClick(Cell(f, 9, 0), Qt::Key_Return);
    EXPECT_EQ(FocusedArray(f), 8);
    EXPECT_EQ(Cell(f, 8, 0)->text(), QStringLiteral("10.000"));
    EXPECT_EQ(Cell(f, 8, 0)->cursorPosition(), 6);
    EXPECT_EQ(StoredRow(empty).value(6), QStringLiteral("10.000"));

    f->Text4->setText(QStringLiteral("1.5"));
    QTest::mouseClick(Cell(f, 8, 1), Qt::LeftButton);
    EXPECT_EQ(Cell(f, 8, 1)->text(), QStringLiteral("12.000"));
    EXPECT_EQ(StoredRow(zero).value(6), QStringLiteral("12.000"));
    EXPECT_EQ(f->Pt1->Selected(), 1);

    QTest::mouseClick(Cell(f, 8, 2), Qt::LeftButton);
    EXPECT_EQ(Cell(f, 8, 2)->text(), QStringLiteral("5.000"));
    EXPECT_EQ(StoredRow(priced).value(6), QStringLiteral("5.000"));
}

TEST_F(Form3EditingTest, PricesAndRatesThatCannotBeHeldAreRefusedWhereTyped) {
    const QString id = Add({QStringLiteral("当归"), QStringLiteral("中药"), QString(), QStringLiteral("5.000"),
                            QStringLiteral("8")});
    Form3* f = Open();
    const struct {
        QLineEdit* box;
        const char* text;
        const char* message;
    } cases[] = {
        {Cell(f, 8, 0), "1e400", "售价超出范围！"},
        {Cell(f, 9, 0), "1e309元", "进价超出范围！"},
        {f->Text4, "1e308", "药品售价利润率超出范围！"},
    };
    for (const auto& c : cases) {
        Message::ClearCalls();
        const QString before = c.box->text();
        c.box->setFocus();
        c.box->selectAll();
        c.box->insert(QString::fromUtf8(c.text));
        QCoreApplication::sendPostedEvents(); // the message follows the keystroke
        ASSERT_EQ(Message::Calls().size(), 1) << c.text;
        EXPECT_EQ(Message::Calls()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(c.box->text(), before) << c.text;
    }
    EXPECT_EQ(StoredRow(id).value(6), QStringLiteral("5.000"));
    EXPECT_EQ(f->Text4->text(), QStringLiteral("1.25"));
}

TEST_F(Form3EditingTest, EnterWalksTheRowAndDoesNothingInTheDrawer) {
    Add({QStringLiteral("当归")});
    Form3* f = Open();
    Focus(f, 2, 0);
    QList<int> walk;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        walk << FocusedArray(f);
    }
    EXPECT_EQ(walk, (QList<int>{3, 4, 5, 6, 7, 9, 8, 10, 11, 11}));
    EXPECT_EQ(QApplication::focusWidget(), Cell(f, 11, 0));
    EXPECT_TRUE(Writes().isEmpty()); // moving through a row changes nothing
}

TEST_F(Form3EditingTest, TheWordBarInsertsIntoTheDoseOrUsageCellLastEntered) {
    const QString id = Add({QStringLiteral("当归")});
    Form3* f = Open();
    Focus(f, 2, 0);
    ClickWord(f, 0); // "mg" while the name has the focus: nothing
    EXPECT_EQ(Cell(f, 2, 0)->text(), QStringLiteral("当归"));
    EXPECT_TRUE(Writes().isEmpty());

    Focus(f, 3, 0);
    Cell(f, 3, 0)->setText(QStringLiteral("10"));
    Focus(f, 11, 0); // the drawer leaves the target alone
    ClickWord(f, 13);
    EXPECT_EQ(Cell(f, 3, 0)->text(), QStringLiteral("10×"));
    EXPECT_EQ(QApplication::focusWidget(), Cell(f, 11, 0));
    EXPECT_EQ(StoredRow(id).value(1), QStringLiteral("10×"));

    Focus(f, 5, 0);
    ClickWord(f, 5);
    ClickWord(f, 18);
    EXPECT_EQ(StoredRow(id).value(3), QStringLiteral("每日3次口服"));
    Focus(f, 4, 0); // the unit cell clears the target
    ClickWord(f, 2);
    EXPECT_EQ(Cell(f, 4, 0)->text(), QString());
    EXPECT_EQ(Cell(f, 5, 0)->text(), QStringLiteral("每日3次口服"));
}

TEST_F(Form3EditingTest, DropDownsFollowTheCategoryAndAChoiceStoresTheRow) {
    const QString id = Add({QStringLiteral("阿莫西林胶囊"), QStringLiteral("西成药")});
    Form3* f = Open();
    f->SelectCategory(3);
    Focus(f, 4, 0);
    ASSERT_TRUE(f->List3->isVisible());
    EXPECT_EQ(f->List3->count(), 13);
    // Just under the cell: 60 twips right of its left edge and below its bottom edge.
    EXPECT_EQ(f->List3->pos(),
              Cell(f, 4, 0)->mapTo(f, QPoint(Twips(60), Cell(f, 4, 0)->height() + Twips(60))));
    QTest::keyClick(Cell(f, 4, 0), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f->List3);
    QTest::keyClick(f->List3, Qt::Key_Down);
    QTest::keyClick(f->List3, Qt::Key_Return); // "mg"
    EXPECT_FALSE(f->List3->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Cell(f, 5, 0));
    EXPECT_EQ(StoredRow(id).value(2), QStringLiteral("mg"));

    ASSERT_TRUE(f->List1->isVisible()); // the usage list shows in 西成药
    QTest::keyClick(Cell(f, 5, 0), Qt::Key_Down);
    QTest::keyClick(f->List1, Qt::Key_Return);
    EXPECT_EQ(StoredRow(id).value(3), QStringLiteral("2粒 每日3次 口服"));
    EXPECT_EQ(QApplication::focusWidget(), Cell(f, 6, 0));
    EXPECT_FALSE(f->List1->isVisible());

    Focus(f, 7, 0);
    ASSERT_TRUE(f->List4->isVisible());
    QTest::keyClick(Cell(f, 7, 0), Qt::Key_Down);
    f->List4->setCurrentRow(1);
    emit f->List4->itemDoubleClicked(f->List4->item(1));
    EXPECT_EQ(StoredRow(id).value(5), QStringLiteral("中药颗粒"));
    EXPECT_EQ(Cell(f, 2, 0)->text(), QStringLiteral("阿莫西林胶囊")); // on screen until the next listing
    EXPECT_EQ(QApplication::focusWidget(), Cell(f, 9, 0));

    // A click into the name cell closes a list even when the cell already has the focus.
    Focus(f, 2, 0);
    f->List4->show();
    QTest::mouseClick(Cell(f, 2, 0), Qt::LeftButton);
    EXPECT_FALSE(f->List4->isVisible());

    // In 穴位 and 收费项目 the unit list never shows and Down leaves the focus in the cell.
    for (int category : {2, 4}) {
        f->SelectCategory(category);
        Focus(f, 4, 0);
        EXPECT_FALSE(f->List3->isVisible());
        QTest::keyClick(Cell(f, 4, 0), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), Cell(f, 4, 0));
        Focus(f, 5, 0);
        EXPECT_FALSE(f->List1->isVisible());
    }
}

TEST_F(Form3EditingTest, CellsRegisterForStrokeInputExceptTheDrawer) {
    Add({QStringLiteral("当归")});
    Form3* f = Open();
    for (int n = 2; n <= 10; ++n) {
        Focus(f, n, 0);
        EXPECT_EQ(InputTarget(), Cell(f, n, 0)) << n;
        EXPECT_EQ(InputCategory(), QStringLiteral("药物"));
    }
    Focus(f, 11, 0);
    EXPECT_EQ(InputTarget(), Cell(f, 10, 0));
    // A character from the stroke aid arrives as a change of its cell and is stored.
    Focus(f, 2, 0);
    Cell(f, 2, 0)->end(false);
    TypeIntoTarget(QStringLiteral("片"));
    EXPECT_EQ(StoredRow(Cell(f, 12, 0)->text()).value(0), QStringLiteral("当归片"));
}

// Each cell takes what its [商品] column holds; the search box what the search key column holds.
TEST_F(Form3EditingTest, TypingStopsAtTheColumnWidths) {
    Add({QStringLiteral("当归")});
    Form3* f = Open();
    const struct {
        int n; // cell array
        const char* column;
        int width;
    } cells[] = {{2, "名称", 100}, {3, "常用量", 50}, {4, "单位", 10}, {5, "用法", 50},  {6, "拼音", 50},
                 {7, "分类", 50},  {9, "备用1", 50},  {8, "单价", 50}, {10, "斗位", 10}, {11, "备用2", 50}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.column);
        yz::testing::ExpectTypingStopsAt(Cell(f, c.n, 0), c.width);
    }
}

TEST_F(Form3EditingTest, AnErasedOrRefusedCellShowsTheStoredValueAndAnErasedNewDrugLeavesTheTable) {
    const QString id = Add({QStringLiteral("当归")});
    Form3* f = Open();
    // The name of a listed drug cannot be erased: the cell shows it again, selected for typing over.
    Focus(f, 2, 0);
    Cell(f, 2, 0)->selectAll();
    QTest::keyClick(Cell(f, 2, 0), Qt::Key_Delete);
    EXPECT_EQ(Cell(f, 2, 0)->text(), QStringLiteral("当归"));
    EXPECT_EQ(Cell(f, 2, 0)->selectedText(), QStringLiteral("当归"));
    Focus(f, 11, 0);
    Type(Cell(f, 11, 0), QStringLiteral("A1"));
    EXPECT_EQ(StoredRow(id).value(0), QStringLiteral("当归"));
    EXPECT_EQ(StoredRow(id).value(9), QStringLiteral("A1"));

    // Empty initials are refused by the table: the cell shows the stored ones again.
    Focus(f, 6, 0);
    Cell(f, 6, 0)->selectAll();
    QTest::keyClick(Cell(f, 6, 0), Qt::Key_Delete);
    EXPECT_EQ(Cell(f, 6, 0)->text(), QStringLiteral("x"));
    EXPECT_EQ(f->Pt1->Rows().Field(0, catalogue::InitialsField), QStringLiteral("x"));

    // A drug typed in this window and erased again is gone from the table and from the grid.
    f->AddDrugRow();
    ASSERT_TRUE(Cell(f, 2, 1)->hasFocus());
    Type(Cell(f, 2, 1), QStringLiteral("鬼药"));
    const QString key = Cell(f, 12, 1)->text();
    ASSERT_EQ(StoredRow(key).value(0), QStringLiteral("鬼药"));
    QTest::keyClick(Cell(f, 2, 1), Qt::Key_Backspace);
    QTest::keyClick(Cell(f, 2, 1), Qt::Key_Backspace);
    EXPECT_TRUE(StoredRow(key).isEmpty());
    for (int n = 2; n <= 12; ++n) {
        EXPECT_EQ(Cell(f, n, 1)->text(), QString()) << n;
        EXPECT_EQ(f->Pt1->Rows().Field(1, n - 2), QString()) << n;
    }
    // Typing into the row again makes a drug of its own.
    Type(Cell(f, 2, 1), QStringLiteral("甘草"));
    QStringList stored;
    for (const QStringList& r : data::SelectTexts(data::Db::Main, QStringLiteral("SELECT [名称] FROM [商品]")).rows)
        stored << r.value(0);
    stored.sort();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("当归"), QStringLiteral("甘草")}));

    // A new name whose first character gives no initials is kept while it is typed, and stored once
    // it can be.
    f->AddDrugRow();
    ASSERT_TRUE(Cell(f, 2, 2)->hasFocus());
    Type(Cell(f, 2, 2), QStringLiteral("（"));
    EXPECT_EQ(Cell(f, 2, 2)->text(), QStringLiteral("["));
    // Erased before it was ever stored, it leaves nothing on screen.
    QTest::keyClick(Cell(f, 2, 2), Qt::Key_Backspace);
    EXPECT_EQ(Cell(f, 12, 2)->text(), QString());
    EXPECT_EQ(Cell(f, 7, 2)->text(), QString());
    Type(Cell(f, 2, 2), QStringLiteral("（鬼"));
    EXPECT_EQ(StoredRow(Cell(f, 12, 2)->text()).value(0), QStringLiteral("{鬼"));
}

TEST_F(Form3EditingTest, ACellEditWritesThatCellAndWhatFollowsFromItButNeverAListedValue) {
    const QString id =
        Add({QStringLiteral("当归"), QStringLiteral("中药"), QStringLiteral("100000"), QString(),
             QStringLiteral("8"), QStringLiteral("A1")});
    Form3* f = Open();
    ASSERT_EQ(Cell(f, 10, 0)->text(), QStringLiteral("100000"));
    // Dispensing takes stock and another workstation moves the drawer after the listing.
    ASSERT_EQ(data::Exec(data::Db::Main,
                         QStringLiteral("UPDATE [商品] SET [斗位] = '99998.5', [备用2] = 'B7' WHERE [ID号] = ?"),
                         {id}),
              data::WriteResult::Stored);

    Focus(f, 5, 0);
    Type(Cell(f, 5, 0), QStringLiteral("煎服"));
    // The name brings its initials and search key along.
    Focus(f, 2, 0);
    Cell(f, 2, 0)->end(false);
    Type(Cell(f, 2, 0), QStringLiteral("片"));
    // The sale price filled from the purchase price is written too.
    f->Text4->setText(QStringLiteral("1.25"));
    Focus(f, 8, 0);
    ASSERT_EQ(Cell(f, 8, 0)->text(), QStringLiteral("10.000"));
    // The name step fills the empty dose and unit; the purchase price stays as it was stored.
    EXPECT_EQ(StoredRow(id), (QStringList{"当归片", "10", "g", "煎服", "dgp", "中药", "10.000", "8", "99998.5",
                                          "B7", id, "当归片-dgp-223215$"}));

    // The stock is written when the user types it.
    Focus(f, 10, 0);
    Cell(f, 10, 0)->selectAll();
    Type(Cell(f, 10, 0), QStringLiteral("50"));
    EXPECT_EQ(StoredRow(id).value(8), QStringLiteral("50"));
    EXPECT_EQ(StoredRow(id).value(9), QStringLiteral("B7"));
}

TEST_F(Form3EditingTest, AddTakesABlankRowEveryTimeAndEnteringACellSelectsItsText) {
    Add({QStringLiteral("当归")});
    Form3* f = Open();
    f->AddDrugRow();
    ASSERT_TRUE(Cell(f, 2, 1)->hasFocus());
    Type(Cell(f, 2, 1), QStringLiteral("新药甲"));
    QTest::keyClick(Cell(f, 2, 1), Qt::Key_Return);
    ASSERT_EQ(FocusedArray(f), 3);
    EXPECT_EQ(Cell(f, 3, 1)->selectedText(), QStringLiteral("10"));
    Type(Cell(f, 3, 1), QStringLiteral("5"));
    EXPECT_EQ(StoredRow(Cell(f, 12, 1)->text()).value(1), QStringLiteral("5"));

    // Again and again, past the blank rows the listing had: always an empty name cell.
    for (int i = 0; i < 23; ++i) {
        f->AddDrugRow();
        auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        int n = 0, row = 0;
        ASSERT_TRUE(name && f->Pt1->Locate(name, n, row) && n == 2) << i;
        ASSERT_EQ(name->text(), QString()) << i;
        Type(name, QStringLiteral("新药乙%1").arg(i));
    }
    const data::TextRows names =
        data::SelectTexts(data::Db::Main, QStringLiteral("SELECT [名称] FROM [商品] WHERE [名称] LIKE '新药%'"));
    EXPECT_EQ(names.rows.size(), 24);
    EXPECT_TRUE(names.rows.contains(QStringList{QStringLiteral("新药甲")}));
    EXPECT_TRUE(names.rows.contains(QStringList{QStringLiteral("新药乙22")}));
}

TEST_F(Form3EditingTest, ABlankRowIsStoredOnlyOnceItsNameGivesItAKeyAndTwoNewDrugsInOneSecondStayTwo) {
    Form3* f = Open();
    Focus(f, 9, 0);
    Type(Cell(f, 9, 0), QStringLiteral("8"));
    EXPECT_TRUE(Writes().isEmpty()); // no key yet: nothing written
    EXPECT_EQ(f->Pt1->Rows().Field(0, catalogue::PurchaseField), QStringLiteral("8"));

    Focus(f, 2, 0);
    Type(Cell(f, 2, 0), QStringLiteral("甲"));
    Focus(f, 2, 1);
    Type(Cell(f, 2, 1), QStringLiteral("乙"));
    EXPECT_EQ(Cell(f, 12, 0)->text(), QStringLiteral("261214090507"));
    EXPECT_EQ(Cell(f, 12, 1)->text(), QStringLiteral("261214090507-2"));
    EXPECT_EQ(StoredRow(QStringLiteral("261214090507")).value(7), QStringLiteral("8.000"));
    EXPECT_EQ(StoredRow(QStringLiteral("261214090507-2")).value(0), QStringLiteral("乙"));

    Focus(f, 2, 0);
    Type(Cell(f, 2, 0), QStringLiteral("草"));
    EXPECT_EQ(StoredRow(QStringLiteral("261214090507")).value(0), QStringLiteral("甲草"));
    EXPECT_EQ(StoredRow(QStringLiteral("261214090507-2")).value(0), QStringLiteral("乙"));
}

TEST_F(Form3EditingTest, NothingIsStoredWhileTheGridFillsAndARowDeletedMeanwhileIsAddedAgain) {
    const QString id = Add({QStringLiteral("当归")});
    Form3* f = Open();
    f->ReloadCatalogue();
    f->Pt1->VS1->setValue(1);
    f->Pt1->VS1->setValue(0);
    f->xz(0);
    EXPECT_TRUE(Writes().isEmpty()); // listings, scrolls and selections write nothing

    const FieldRow before = f->Pt1->Rows().Entries().value(0);
    f->Pt1->GridFilling = true;
    Cell(f, 2, 0)->setText(QStringLiteral("当归片"));
    Cell(f, 5, 0)->setText(QStringLiteral("煎服"));
    f->xz2(0);
    f->Pt1->GridFilling = false;
    EXPECT_TRUE(Writes().isEmpty());
    EXPECT_EQ(f->Pt1->Rows().Entries().value(0), before);
    EXPECT_EQ(Cell(f, 6, 0)->text(), QStringLiteral("x")); // no initials computed either

    ASSERT_EQ(catalogue::DeleteDrug(id), data::WriteResult::Stored);
    Focus(f, 11, 0);
    Type(Cell(f, 11, 0), QStringLiteral("B2"));
    EXPECT_EQ(StoredRow(id).mid(0, 10),
              (QStringList{"当归片", "", "", "煎服", "x", "中药", "", "", "", "B2"}));
}

TEST_F(Form3EditingTest, AFailedStoreSaysSoOnceAndKeepsTheTypedText) {
    const QString id = Add({QStringLiteral("当归")});
    Form3* f = Open();
    data::CloseAll();
    const QString saved = Shared().MainDatabasePath + QStringLiteral(".saved");
    ASSERT_TRUE(QFile::copy(Shared().MainDatabasePath, saved));
    ASSERT_TRUE(QFile::remove(Shared().MainDatabasePath));
    Focus(f, 11, 0);
    Type(Cell(f, 11, 0), QStringLiteral("A12"));
    QCoreApplication::processEvents();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.contains(QStringLiteral("未能保存")));
    EXPECT_EQ(Cell(f, 11, 0)->text(), QStringLiteral("A12"));
    EXPECT_EQ(f->Pt1->Rows().Field(0, catalogue::DrawerField), QStringLiteral("A12"));
    EXPECT_FALSE(QFile::exists(Shared().MainDatabasePath));

    // Once the file is back, the next edit of the row also writes the one that failed.
    ASSERT_TRUE(QFile::copy(saved, Shared().MainDatabasePath));
    Focus(f, 5, 0);
    Type(Cell(f, 5, 0), QStringLiteral("煎"));
    EXPECT_EQ(StoredRow(id).value(9), QStringLiteral("A12"));
    EXPECT_EQ(StoredRow(id).value(3), QStringLiteral("煎"));
}

// The file on a disk that is full: a cell's store and a deletion say so and name the file.
TEST_F(Form3EditingTest, WritesOnAFullDiskSaySo) {
    yz::testing::SmallDisk disk;
    if (!disk.available())
        GTEST_SKIP() << "no disk of the test's own: " << disk.why().toStdString();
    const QString id = Add({QStringLiteral("当归")});
    data::CloseAll();
    const QString onDisk = disk.File(QStringLiteral("数据库.dat"));
    ASSERT_TRUE(QFile::copy(Shared().MainDatabasePath, onDisk));
    Shared().MainDatabasePath = onDisk;
    Form3* f = Open();
    disk.Fill();

    Message::ClearCalls();
    Focus(f, 11, 0);
    Type(Cell(f, 11, 0), QStringLiteral("A12"));
    QCoreApplication::processEvents(); // the message follows the change
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("药品未能保存：磁盘空间不足，数据库文件“数据库.dat”无法写入。"
                                                       "表格中保留了输入的内容，请稍后再修改该行以重新保存。"));
    EXPECT_EQ(Cell(f, 11, 0)->text(), QStringLiteral("A12"));

    Message::ClearCalls();
    f->xz(0);
    f->DeleteDrug();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text,
              QStringLiteral("删除失败：磁盘空间不足，数据库文件“数据库.dat”无法写入，药品未删除。"));
    EXPECT_EQ(StoredRow(id).value(0), QStringLiteral("当归"));
    WindowRegistry::UnloadAll();
    data::CloseAll();
}

} // namespace
