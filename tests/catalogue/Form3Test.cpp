// The catalogue window on a small [商品]: listing, scrolling, selecting, categories, search, profit
// rate, stock alarm, adding, deleting, clearing, header sorts.
#include "CatalogueFixture.h"

#include "support/LockHolder.h"
#include "support/ShareOutOfReach.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "catalogue/Form3.h"
#include "catalogue/Form3Grid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <optional>

using namespace yz;
using namespace yz::catalogue;

namespace {

// Cyan marks the selected row and the row taken by an add; otherwise screen rows alternate, with
// even rows (row 0 included) in Even and odd rows in Odd.
const QColor Cyan(0, 255, 255), Even(249, 248, 245), Odd(255, 255, 255);

// TearDown unloads every registered window and flushes deferred deletes before the fixture's own
// teardown, so no window from one test is still alive in the next.
class Form3Test : public yz::testing::CatalogueFixture {
protected:
    void TearDown() override {
        WindowRegistry::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CatalogueFixture::TearDown();
    }

    // Each call gives a newly shown window, with the first category and an empty search box (see
    // the last test), whatever an earlier window was left showing.
    Form3* Open() { return WindowRegistry::ShowFresh<Form3>(); }

    // Reads column n of screen row `row` in the grid: column 2 holds the name, 8 售价, 9 进价, 10
    // stock, 11 drawer and 12 the hidden key.
    static QString Cell(Form3* f, int n, int row) { return f->Pt1->Cell(n, row)->text(); }
    // The default of 21 covers every screen row. Blank rows read as empty strings, so an expected
    // list can state the trailing blanks too.
    static QStringList Names(Form3* f, int rows = 21) {
        QStringList out;
        for (int r = 0; r < rows; ++r)
            out << Cell(f, 2, r);
        return out;
    }
};

// With the main file locked by another workstation, the catalogue says why instead of showing an empty
// grid, and lists again once the lock is gone.
TEST_F(Form3Test, AListingThatCannotBeReadSaysWhy) {
    Add({QStringLiteral("阿胶"), QStringLiteral("中药"), QStringLiteral("12")});
    Form3* f = Open();
    Message::ClearCalls();
    {
        // The exclusive lock lasts only to the end of this block. The click on the first category
        // button lists again while the file is held.
        yz::testing::LockHolder lock(Shared().MainDatabasePath, yz::testing::LockHolder::Kind::Exclusive);
        f->Command1[0]->click();
        // The message box is raised after the click returns, so events must run before the calls
        // are counted.
        QCoreApplication::processEvents(); // the message follows the click
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text,
                  QStringLiteral("数据库文件“数据库.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试。"));
        // The grid is emptied rather than left showing the earlier listing.
        EXPECT_TRUE(f->Pt1->Rows().Entries().isEmpty());
    }
    // The lock is gone here, so the same click now lists without a message.
    Message::ClearCalls();
    f->Command1[0]->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(Cell(f, 2, 0), QStringLiteral("阿胶"));
}

// With the host's share gone, the search box says so once however many keys are typed, until a listing
// goes well; a category click is answered each time.
TEST_F(Form3Test, AShareOutOfReachIsSaidOnceWhileSearching) {
    Add({QStringLiteral("阿胶"), QStringLiteral("中药"), QStringLiteral("12")});
    Form3* f = Open();
    Message::ClearCalls();
    // Runs one step, then lets pending events run, because the warning is shown after the event
    // that tried to read.
    const auto handled = [](const std::function<void()>& step) {
        step();
        QCoreApplication::processEvents(); // the message follows the event that read
    };
    const auto typed = [&](const char* key) { handled([&] { QTest::keyClicks(f->Text2, QString::fromUtf8(key)); }); };
    // Held in an optional so the outage can be ended with reset and begun again with emplace
    // partway through the test; in_place starts it at once.
    std::optional<yz::testing::ShareGone> gone(std::in_place);
    // Three keystrokes each list again and each fails, yet only one message results.
    for (const char* key : {"a", "j", "x"})
        typed(key);
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(yz::testing::ShareGone::Says(Message::Calls()[0].text)) << Message::Calls()[0].text.toStdString();
    // A category click is answered even though the search box already warned, which brings the
    // count to 2. The keystroke after it stays silent.
    handled([&] { f->Command1[0]->click(); });
    EXPECT_EQ(Message::Calls().size(), 2);
    typed("y");
    EXPECT_EQ(Message::Calls().size(), 2);

    // Ending the outage and clearing the box gives a listing that succeeds. That re-arms the
    // warning, so the next failed keystroke reports again as the third call.
    gone.reset();
    handled([&] { f->Text2->clear(); });
    EXPECT_EQ(Cell(f, 2, 0), QStringLiteral("阿胶"));
    gone.emplace();
    typed("a");
    EXPECT_EQ(Message::Calls().size(), 3);
    EXPECT_TRUE(f->Pt1->Rows().Entries().isEmpty());
}

TEST_F(Form3Test, OpensOnTheFirstCategoryWithTheGridAtTheTopAndNothingSelected) {
    // Fields as the checks below read them: name, category, stock, 售价, 进价, drawer. The braces in
    // the name are shown as brackets.
    Add({QStringLiteral("当归{片}"), QStringLiteral("中药"), QString(), QStringLiteral("2.500"),
         QStringLiteral("2.000"), QStringLiteral("A3")});
    Add({QStringLiteral("阿胶"), QStringLiteral("中药"), QStringLiteral("12")});
    // With the two records above this makes 30. The grid then holds 30 plus 21 blank entries, 51
    // in all, and the maximum is 51 − 21 = 30.
    AddMany(28);
    Form3* f = Open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("药物维护"));
    const QStringList captions = {"中药", "中药颗粒", "穴位", "西成药", "收费项目"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f->Command1[std::size_t(i)]->text(), captions[i]);
    EXPECT_TRUE(f->Command1[0]->font().bold());
    EXPECT_FALSE(f->Command1[1]->font().bold());
    // Text3 is the stock-alarm threshold and Text4 the profit rate kept in Shared().ProfitRate;
    // these are the values a window opens with.
    EXPECT_EQ(f->Text3->text(), QStringLiteral("500"));
    EXPECT_EQ(f->Text4->text(), QStringLiteral("1.25"));

    // 30 records: 51 entries, maximum 30; row 0 shows the first name in Chinese order.
    EXPECT_EQ(f->Pt1->VS1->maximum(), 30);
    EXPECT_TRUE(f->Pt1->VS1->isEnabled());
    EXPECT_EQ(Cell(f, 2, 0), QStringLiteral("阿胶"));
    EXPECT_EQ(Cell(f, 10, 0), QStringLiteral("12")); // 库存量 shows [斗位]
    EXPECT_EQ(Cell(f, 2, 1), QStringLiteral("当归[片]"));
    EXPECT_EQ(Cell(f, 10, 1), QString());              // untracked stock: empty cell
    EXPECT_EQ(Cell(f, 11, 1), QStringLiteral("A3"));   // 斗位 shows the drawer [备用2]
    EXPECT_EQ(Cell(f, 8, 1), QStringLiteral("2.500")); // 售价
    EXPECT_EQ(Cell(f, 9, 1), QStringLiteral("2.000")); // 进价
    // Column 12 carries the record's key even though its header, Cm2[5], stays hidden.
    EXPECT_FALSE(Cell(f, 12, 1).isEmpty());            // the hidden key
    EXPECT_FALSE(f->Pt1->Cm2[5]->isVisible());
    // Nothing is selected on opening, so the delete button Command4 starts disabled.
    EXPECT_EQ(f->Pt1->Selected(), -1);
    EXPECT_FALSE(f->Command4->isEnabled());
    for (int r = 0; r < 21; ++r)
        EXPECT_EQ(f->Pt1->ShownColour(r), r % 2 == 0 ? Even : Odd) << r;

    // At the maximum every row shows a blank row.
    f->Pt1->VS1->setValue(30);
    // At value 30 the screen shows entries 30 to 50, all of them blank.
    EXPECT_EQ(Names(f), QStringList(21, QString()));
}

TEST_F(Form3Test, ScrollingMovesRecordsUpWhileTintsAndSelectionFollowTheScreenRows) {
    AddMany(40);
    Form3* f = Open();
    // xz selects a screen row: it tints the row Cyan and enables Command4.
    f->xz(3);
    EXPECT_EQ(f->Pt1->ShownColour(3), Cyan);
    EXPECT_TRUE(f->Command4->isEnabled());
    f->xz(6); // another row: the first gets its tint back
    EXPECT_EQ(f->Pt1->ShownColour(3), Odd);
    EXPECT_EQ(f->Pt1->ShownColour(6), Cyan);

    const QString second = Cell(f, 2, 1);
    // One step scrolls one entry, so the old row 1 becomes row 0. The selection belongs to the
    // screen row, so scrolling drops it and restores the tints.
    f->Pt1->VS1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f->Pt1->Value(), 1);
    EXPECT_EQ(Cell(f, 2, 0), second);
    EXPECT_EQ(f->Pt1->Selected(), -1);
    EXPECT_FALSE(f->Command4->isEnabled());
    for (int r = 0; r < 21; ++r)
        EXPECT_EQ(f->Pt1->ShownColour(r), r % 2 == 0 ? Even : Odd) << r;

    // A click on a cell or on a band selects its row.
    QTest::mouseClick(f->Pt1->Cell(5, 4), Qt::LeftButton);
    EXPECT_EQ(f->Pt1->Selected(), 4);
    // A band is a row's background strip; clicking a point inside band 9 selects row 9 just as a
    // cell click does.
    QTest::mouseClick(f->Pt1->Lb1[9], Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(f->Pt1->Selected(), 9);
    // Every visible column of a selected row, from 2 through 12, takes the Cyan base colour.
    for (int n = 2; n <= 12; ++n)
        EXPECT_EQ(f->Pt1->Cell(n, 9)->palette().color(QPalette::Base), Cyan) << n;
}

TEST_F(Form3Test, ScrollsAndListingsCloseTheDropDownsButTheStockAlarmLeavesThem) {
    AddMany(30);
    Form3* f = Open();
    // Shows all three drop-down lists, so the next step can check which ones it closes.
    const auto show = [f] {
        for (QListWidget* l : {f->List1, f->List3, f->List4})
            l->show();
    };
    show();
    f->AddDrugRow(); // moves the view to 28
    EXPECT_FALSE(f->List1->isVisible() || f->List3->isVisible() || f->List4->isVisible());
    show();
    f->AddDrugRow(); // already in place: nothing moves, nothing closes
    EXPECT_TRUE(f->List4->isVisible());
    // The stock alarm lists again without closing the drop-downs, unlike the sort below.
    f->StockAlarmQuery();
    EXPECT_TRUE(f->List3->isVisible());
    f->SortCatalogueByColumn(10);
    EXPECT_FALSE(f->List1->isVisible() || f->List3->isVisible() || f->List4->isVisible());
    f->List1->show();
    // A mouse click into the search box closes List1 as well.
    QTest::mouseClick(f->Text2, Qt::LeftButton);
    EXPECT_FALSE(f->List1->isVisible());
}

TEST_F(Form3Test, CategoryButtonsKeepTheSearchTextAndListFromTheTop) {
    // The seventh field is the search key: name, pinyin initials and a tail.
    Add({QStringLiteral("当归"), QStringLiteral("中药"), {}, {}, {}, {}, QStringLiteral("当归-dg-1$")});
    Add({QStringLiteral("葛根素片"),
         QStringLiteral("西成药"),
         {},
         {},
         {},
         {},
         QStringLiteral("葛根素片-ggsp-1$")});
    Add({QStringLiteral("格列美脲"),
         QStringLiteral("西成药"),
         {},
         {},
         {},
         {},
         QStringLiteral("格列美脲-glmn-1$")});
    Add({QStringLiteral("感冒灵"),
         QStringLiteral("西成药"),
         {},
         {},
         {},
         {},
         QStringLiteral("感冒灵-gml-1$")});
    Form3* f = Open();
    // The search matches the key regardless of case. "GM" is found in "gml" but not in "glmn" or
    // "ggsp", so among 西成药 only 感冒灵 matches.
    QTest::keyClicks(f->Text2, QStringLiteral("GM"));
    EXPECT_EQ(Cell(f, 2, 0), QString()); // no 中药 key holds gm
    // Index 3 is 西成药 in the caption order. Switching category keeps the typed text and bolds only
    // that button.
    f->SelectCategory(3);
    EXPECT_EQ(f->Text2->text(), QStringLiteral("GM"));
    EXPECT_EQ(f->CurrentCategory(), QStringLiteral("西成药"));
    EXPECT_EQ(Names(f, 2), (QStringList{QStringLiteral("感冒灵"), QString()}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f->Command1[std::size_t(i)]->font().bold(), i == 3) << i;
    // Every keystroke lists again; a quote is just a character to look for.
    QTest::keyClick(f->Text2, Qt::Key_Backspace);
    // In pinyin order; 格 and 葛 are both gé.
    EXPECT_EQ(Names(f, 4), (QStringList{QStringLiteral("感冒灵"), QStringLiteral("格列美脲"),
                                        QStringLiteral("葛根素片"), QString()}));
    // With nothing matched the grid has no entries past one screen, so the maximum is 0.
    QTest::keyClicks(f->Text2, QStringLiteral("'"));
    EXPECT_EQ(Cell(f, 2, 0), QString());
    EXPECT_EQ(f->Pt1->VS1->maximum(), 0);
}

TEST_F(Form3Test, ProfitRateFollowsEveryKeystrokeAndCarriesToTheNextOpening) {
    Form3* f = Open();
    // Clearing the box stores a rate of 0 at once.
    f->Text4->clear();
    EXPECT_DOUBLE_EQ(Shared().ProfitRate, 0);
    QList<double> seen;
    // "1" gives 1, "1." still parses as 1 and "1.3" gives 1.3, so each keystroke updates the
    // stored rate.
    for (const char* key : {"1", ".", "3"}) {
        QTest::keyClicks(f->Text4, QString::fromLatin1(key));
        seen << Shared().ProfitRate;
    }
    EXPECT_EQ(seen, (QList<double>{1, 1, 1.3}));
    // The reopened window reads the stored rate back into Text4.
    f = Open();
    EXPECT_EQ(f->Text4->text(), QStringLiteral("1.3"));
    f->Text4->clear();
    EXPECT_DOUBLE_EQ(Shared().ProfitRate, 0);
}

TEST_F(Form3Test, StockAlarmListsLowStockUntilTheNextListing) {
    // At the default threshold of 500, 甲 (12) is listed, 乙 (600) is above it and 丙 (0) is left
    // out. An alarm listing pads with " " where a normal listing pads with an empty cell.
    Add({QStringLiteral("甲"), QStringLiteral("中药"), QStringLiteral("12")});
    Add({QStringLiteral("乙"), QStringLiteral("中药"), QStringLiteral("600")});
    Add({QStringLiteral("丙"), QStringLiteral("中药"), QStringLiteral("0")});
    Form3* f = Open();
    // Row 0 is selected first to show that the alarm listing clears the selection.
    f->xz(0);
    f->Command2->click();
    EXPECT_EQ(Names(f, 2), (QStringList{QStringLiteral("甲"), QStringLiteral(" ")}));
    EXPECT_EQ(f->Pt1->VS1->maximum(), 1);
    EXPECT_FALSE(f->Command4->isEnabled());
    // Raising the threshold to 1000 brings in 乙 at 600.
    f->Text3->setText(QStringLiteral("1000"));
    f->Command2->click();
    EXPECT_EQ(Names(f, 3), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral(" ")}));
    f->Command10->click(); // 保  存 lists normally again
    EXPECT_EQ(Names(f, 4),
              (QStringList{QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙"), QString()}));
}

TEST_F(Form3Test, AddTakesTheFirstBlankRowBelowTheLastRecord) {
    // Each case gives the number of records, the expected view value and the expected screen row.
    // For example, with 30 records the first blank entry is 30; the view moves to 28, so that
    // entry sits at screen row 30 − 28 = 2.
    const struct { int records, value, row; } cases[] = {{0, 0, 0}, {1, 0, 1}, {30, 28, 2}};
    for (const auto& c : cases) {
        // Empties 中药 so each case starts from exactly c.records records.
        ASSERT_EQ(ClearCategory(QStringLiteral("中药")), data::WriteResult::Stored);
        AddMany(c.records);
        Form3* f = Open();
        f->AddDrugRow();
        EXPECT_EQ(f->Pt1->Value(), c.value) << c.records;
        EXPECT_EQ(f->Pt1->ShownColour(c.row), Cyan) << c.records;
        EXPECT_EQ(Cell(f, 2, c.row), QString()) << c.records;
        EXPECT_EQ(f->Pt1->Rows().EntryIndex(c.row), c.records) << c.records;
        EXPECT_EQ(f->Pt1->Selected(), -1);
    }

    // After a sort the first blank row comes to the top and the third is taken.
    Form3* f = Open();
    // Sorting by 售价 changes the blank entries, so the taken entry becomes 32. It is shown at
    // screen row 2 with the view at 30.
    f->SortCatalogueByColumn(3);
    f->AddDrugRow();
    EXPECT_EQ(f->Pt1->Value(), 30);
    EXPECT_EQ(f->Pt1->Rows().EntryIndex(2), 32);

    // With the view already in place a selection stays, beside the taken row.
    ASSERT_EQ(ClearCategory(QStringLiteral("中药")), data::WriteResult::Stored);
    AddMany(1);
    f = Open();
    // With one record the view already sits at 0, so nothing scrolls. The selected row 0 keeps its
    // selection, and row 1, the taken row, is tinted too.
    f->xz(0);
    f->AddDrugRow();
    EXPECT_EQ(f->Pt1->Selected(), 0);
    EXPECT_TRUE(f->Command4->isEnabled());
    EXPECT_EQ(f->Pt1->ShownColour(0), Cyan);
    EXPECT_EQ(f->Pt1->ShownColour(1), Cyan);
}

TEST_F(Form3Test, DeleteRemovesTheSelectedDrugByItsKeyAndStepsTheViewUp) {
    AddMany(40);
    Form3* f = Open();
    // With no row selected the click deletes nothing.
    f->Command4->click(); // nothing selected: nothing happens
    EXPECT_EQ(ListCategory(QStringLiteral("中药"), QString()).rows.size(), 40);

    // View 10 plus screen row 5 gives entry 15, the record 药0015.
    f->Pt1->VS1->setValue(10);
    f->xz(5);
    const QString victim = Cell(f, 2, 5);
    EXPECT_EQ(victim, QStringLiteral("药0015"));
    f->Command4->click();
    // The view steps up one, from 10 to 9. The maximum drops by one as 39 records plus 21 blanks
    // leave 60 entries, and 60 − 21 = 39.
    EXPECT_EQ(f->Pt1->Value(), 9);
    EXPECT_EQ(f->Pt1->VS1->maximum(), 39);
    EXPECT_FALSE(Names(f).contains(victim));
    EXPECT_EQ(ListCategory(QStringLiteral("中药"), QStringLiteral("药0015")).rows.size(), 0);
    EXPECT_TRUE(Message::Calls().isEmpty()); // deleting never asks

    f->Pt1->VS1->setValue(0);
    f->xz(0);
    // At view 0 there is no step up. Deleting 药0000 brings 药0001 to the top.
    f->Command4->click();
    EXPECT_EQ(f->Pt1->Value(), 0);
    EXPECT_EQ(Cell(f, 2, 0), QStringLiteral("药0001"));
}

TEST_F(Form3Test, ClearAsksFirstAndOnYesEmptiesTheWholeCategoryWhateverTheSearch) {
    Add({QStringLiteral("甲")});
    Add({QStringLiteral("乙")});
    Add({QStringLiteral("丙"), QStringLiteral("西成药")});
    Form3* f = Open();
    // The search text narrows the view, but clearing ignores it.
    f->Text2->setText(QStringLiteral("甲"));
    Message::ClearCalls();

    // A queued No answers the warning, so both 中药 records remain.
    Message::QueueAnswer(MsgAnswer::No);
    f->Command8->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    const MessageCall call = Message::Calls().front();
    EXPECT_EQ(call.text, QStringLiteral("在进行清空操作前，务必先将药品导出备份，否则不能恢复！"));
    EXPECT_EQ(call.title, QStringLiteral("提示"));
    EXPECT_EQ(call.buttons, MsgButtons::YesNo);
    EXPECT_EQ(call.icon, MsgIcon::Warning);
    EXPECT_EQ(ListCategory(QStringLiteral("中药"), QString()).rows.size(), 2);

    // Yes empties 中药 alone. The second click's warning is the only new message, with no message
    // after the clear.
    Message::QueueAnswer(MsgAnswer::Yes);
    f->Command8->click();
    EXPECT_TRUE(ListCategory(QStringLiteral("中药"), QString()).rows.isEmpty());
    EXPECT_EQ(ListCategory(QStringLiteral("西成药"), QString()).rows.size(), 1);
    EXPECT_EQ(Cell(f, 2, 0), QString());
    EXPECT_EQ(Message::Calls().size(), 2);
}

TEST_F(Form3Test, HeaderSortsAndTheNameHeaderRestoresNameOrder) {
    Add({QStringLiteral("甲"), QStringLiteral("中药"), QStringLiteral("100"), QStringLiteral("5.000")});
    Add({QStringLiteral("乙"), QStringLiteral("中药"), QStringLiteral("5"), QStringLiteral("100.000")});
    Add({QStringLiteral("丙"), QStringLiteral("中药"), QStringLiteral("12"), QStringLiteral("12.000")});
    Form3* f = Open();

    // A header that does not sort changes nothing: rows, scroll position, selection.
    f->xz(1);
    // Headers 0, 2, 6, 7 and 9 do not sort, so the selection and row order stay as they were.
    for (int index : {0, 2, 6, 7, 9})
        QTest::mouseClick(f->Pt1->Cm2[std::size_t(index)], Qt::LeftButton);
    EXPECT_EQ(f->Pt1->Selected(), 1);
    EXPECT_EQ(Names(f, 3), (QStringList{QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙")}));

    // Compared as text, "100.000" < "12.000" < "5.000", which puts 乙, 丙, 甲 in that order. This
    // listing pads with 23 blank entries, so the maximum is 26 − 21 = 5.
    QTest::mouseClick(f->Pt1->Cm2[3], Qt::LeftButton); // 售价: text order
    EXPECT_EQ(Names(f, 4), (QStringList{QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("甲"),
                                        QStringLiteral(" ")}));
    EXPECT_EQ(f->Pt1->VS1->maximum(), 3 + 2);
    EXPECT_EQ(f->Pt1->Rows().EntryCount(), 3 + 23);
    EXPECT_EQ(f->Pt1->Selected(), -1);
    // Compared as numbers, 5 < 12 < 100 gives the same order as the text sort above.
    QTest::mouseClick(f->Pt1->Cm2[10], Qt::LeftButton); // 库存量: numbers
    EXPECT_EQ(Names(f, 3), (QStringList{QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("甲")}));
    // The name header restores name order with the usual 21 blank entries, which read as empty
    // rather than " ".
    QTest::mouseClick(f->Pt1->Cm2[1], Qt::LeftButton); // name order, 21 empty blank rows
    EXPECT_EQ(Names(f, 4),
              (QStringList{QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙"), QString()}));
    EXPECT_EQ(f->Pt1->Rows().EntryCount(), 3 + 21);
}

TEST_F(Form3Test, HelpOpensTheHelpPageAndTheMenuOpensTheWindowFresh) {
    Form3* f = Open();
    // The help button opens a web address through the desktop seam.
    f->Command5->click();
    ASSERT_FALSE(Desktop::OpenedUrls().isEmpty());
    EXPECT_TRUE(Desktop::OpenedUrls().back().toString().startsWith(QStringLiteral("http")));

    // Leaves category 2 and a search text behind, to show that the next opening discards both.
    f->SelectCategory(2);
    f->Text2->setText(QStringLiteral("x"));
    Form3* again = Open();
    EXPECT_EQ(again->CurrentCategory(), QStringLiteral("中药"));
    EXPECT_TRUE(again->Text2->text().isEmpty());
}

} // namespace
