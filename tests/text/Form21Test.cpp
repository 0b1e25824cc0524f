/*
 * Tests the stroke-input aid window Form21 against the small stroke dictionary of its fixture.
 * Text boxes in a host window are registered under a category (药物, 姓名, 症状), and the registered box
 * that last took the focus becomes the input target. Stroke buttons, radical cells and backspace
 * narrow the candidate grid. A picked candidate is typed at the target's caret and raises that
 * character's counter under the target's category, and those counters rank the grid. Each test
 * opens a freshly created aid, and tear-down unloads it before the host is destroyed.
 */
#include "text/Form21.h"

#include "ui/FormRegistry.h"
#include "ui/Ui.h"
#include "support/LockHolder.h"
#include "support/QStringPrint.h"
#include "ui/FormSeams.h"
#include "support/TypingLimit.h"
#include "text/StrokeDictionaryFixture.h"
#include "text/StrokeInputWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using stroketest::Chars;
using yz::Form21;

// Keeps only non-empty captions, in cell order, so a grid with unused cells compares equal to the
// short list Chars builds.
template <size_t N> QStringList Captions(const std::array<QLabel*, N>& cells) {
    QStringList out;
    for (QLabel* l : cells)
        if (!l->text().isEmpty())
            out << l->text();
    return out;
}

// A window of text boxes in different contexts, and the aid opened fresh beside it.
class Form21Test : public stroketest::DictionaryFixture {
protected:
    // The target is cleared before the host is built so that no box from a previous test is typed
    // into; plain_ is laid out like the others but gets no category.
    void SetUp() override {
        DictionaryFixture::SetUp();
        yz::SetInputTarget(nullptr, QString());
        host_ = new QWidget;
        auto* layout = new QVBoxLayout(host_);
        drug_ = new QLineEdit(host_);
        name_ = new QLineEdit(host_);
        symptoms_ = new QPlainTextEdit(host_);
        plain_ = new QLineEdit(host_); // never registers
        for (QWidget* w : {static_cast<QWidget*>(drug_), static_cast<QWidget*>(name_),
                           static_cast<QWidget*>(symptoms_), static_cast<QWidget*>(plain_)})
            layout->addWidget(w);
        yz::RegisterStrokeInput(drug_, QStringLiteral("药物"));
        yz::RegisterStrokeInput(name_, QStringLiteral("姓名"));
        yz::RegisterStrokeInput(symptoms_, QStringLiteral("症状"));
        host_->show();
        host_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host_));
        // Tests thus start with no target unless they call Focus.
        yz::SetInputTarget(nullptr, QString()); // the first box took the focus on showing
    }

    void TearDown() override {
        // The aid is unloaded first, then the host with its boxes is deleted, and the target is
        // cleared last.
        yz::WindowRegistry::Unload<Form21>();
        delete host_;
        yz::SetInputTarget(nullptr, QString());
        DictionaryFixture::TearDown();
    }

    // The short wait lets the new window's pending show and fill events run before the test reads
    // its cells.
    Form21* Open() {
        Form21* f = yz::WindowRegistry::ShowFresh<Form21>();
        QTest::qWait(20);
        return f;
    }

    // As a click into the box: its window becomes active and the box gets the focus.
    void Focus(QWidget* box) {
        // Clearing the focus first makes setFocus send a focus-in even when the box already held
        // the focus, so registration runs as it would on a real click.
        box->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
        box->clearFocus();
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

    QWidget* host_ = nullptr;
    QLineEdit* drug_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPlainTextEdit* symptoms_ = nullptr;
    QLineEdit* plain_ = nullptr;
};

// A 姓名 counter of 10000 puts 口 first in the grid once name_ is the target. The aid must not steal
// the focus from name_, and its stroke buttons take none.
TEST_F(Form21Test, OpensBesideTheTargetWithoutTakingTheFocus) {
    Focus(name_);
    SetCounter(QStringLiteral("口"), QStringLiteral("姓名"), 10000);
    Form21* f = Open();
    EXPECT_EQ(QApplication::focusWidget(), name_);
    EXPECT_EQ(yz::WindowRegistry::IfLoaded<Form21>(), f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("智能笔画输入法"));
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f->windowType(), Qt::Tool);
    EXPECT_EQ(f->Command8[0]->focusPolicy(), Qt::NoFocus);

    // Placement and design size (help hidden).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::right is the last pixel inside, so right() + 1 is the frame's outer edge, which must
    // sit 200 twips in from the screen's right side.
    EXPECT_EQ(f->frameGeometry().right() + 1, screen.width() - yz::Twips(200));
    EXPECT_EQ(f->y(), yz::Twips(800));
    EXPECT_EQ(f->size(), QSize(yz::Twips(5895), yz::Twips(1695)));

    // The 姓名 counters rank the grid; the radical row shows the radicals by rank, ties in table order.
    EXPECT_EQ(Captions(f->Label2), Chars("口一人土十江汗王打扫干舟"));
    EXPECT_EQ(Captions(f->Label1), Chars("氵扌土人一十王"));
    // A grid top of 360 twips leaves the radical row visible above the grid; 0 means the grid
    // covers that row.
    EXPECT_EQ(f->GridTopTwips(), 360);
    EXPECT_EQ(f->Command1->text(), QStringLiteral("英"));
    EXPECT_TRUE(f->Picture5->isHidden());

    // The lookup starts on 舟.
    EXPECT_EQ(f->Text2->text(), QStringLiteral("舟"));
    EXPECT_EQ(f->Label7->text(), QStringLiteral("舟"));
    EXPECT_EQ(f->Label8->text(), QStringLiteral("丿丿ㄑ丶一丶"));
}

// A dictionary that cannot be read is said, not shown as one without characters.
TEST_F(Form21Test, ADictionaryThatCannotBeReadIsSaid) {
    // An exclusive lock on the dictionary file makes the read fail, and one message names the file
    // as in use. The second open after the lock is released must say nothing, so a failed read is
    // not remembered.
    yz::Message::ClearCalls();
    {
        yz::testing::LockHolder lock(path_, yz::testing::LockHolder::Kind::Exclusive);
        Open();
    }
    ASSERT_EQ(yz::Message::Calls().size(), 1);
    EXPECT_EQ(yz::Message::Calls()[0].text,
              QStringLiteral("笔画字典无法读取，智能笔画输入法找不到汉字：数据库文件“综合设置.dat”正被其他程序或工作站"
                             "占用，暂时无法读取，请稍后再试。"));
    yz::Message::ClearCalls();
    Open();
    EXPECT_TRUE(yz::Message::Calls().isEmpty());

    // A file that has gone while the program runs.
    yz::data::CloseAll();
    ASSERT_TRUE(QFile::rename(path_, path_ + QStringLiteral(".away")));
    Open();
    yz::data::CloseAll();
    ASSERT_TRUE(QFile::rename(path_ + QStringLiteral(".away"), path_));
    ASSERT_EQ(yz::Message::Calls().size(), 1);
    EXPECT_EQ(yz::Message::Calls()[0].text,
              QStringLiteral("笔画字典无法读取，智能笔画输入法找不到汉字：找不到数据库文件“综合设置.dat”。"));
}

// With no target yet, the category is 词频 and the grid follows general frequency.
TEST_F(Form21Test, NoContextYetRanksByGeneralFrequency) {
    Form21* f = Open();
    EXPECT_EQ(yz::InputCategory(), QStringLiteral("词频"));
    EXPECT_EQ(Captions(f->Label2).mid(0, 3), Chars("一人土"));
}

// Stroke buttons add strokes by number (buttons 0 and 1 give "12"), and Label3 shows them as
// shapes. Command10 removes the last stroke, and Command9 clears all strokes, bringing back the
// full 12-character grid under the radical row.
TEST_F(Form21Test, StrokeButtonsBackspaceAndClear) {
    Form21* f = Open();
    QTest::mouseClick(f->Command8[0], Qt::LeftButton);
    QTest::mouseClick(f->Command8[1], Qt::LeftButton);
    EXPECT_EQ(f->Label3->text(), QStringLiteral("一丨"));
    EXPECT_EQ(f->Strokes(), QStringLiteral("12"));
    EXPECT_EQ(Captions(f->Label2), Chars("土十打扫"));
    EXPECT_EQ(Captions(f->Label1), Chars("扌土十"));
    EXPECT_EQ(f->GridTopTwips(), 360);

    QTest::mouseClick(f->Command10, Qt::LeftButton);
    EXPECT_EQ(f->Label3->text(), QStringLiteral("一"));
    EXPECT_EQ(f->Strokes(), QStringLiteral("1"));
    EXPECT_EQ(Captions(f->Label2), Chars("一土十王打扫干"));

    QTest::mouseClick(f->Command8[4], Qt::LeftButton); // 15: no radical and no character
    EXPECT_EQ(f->Label3->text(), QStringLiteral("一ㄑ"));
    EXPECT_TRUE(Captions(f->Label2).isEmpty());
    EXPECT_EQ(f->GridTopTwips(), 0); // no radical row to show

    QTest::mouseClick(f->Command9, Qt::LeftButton);
    EXPECT_EQ(f->Label3->text(), QString());
    EXPECT_EQ(f->Strokes(), QString());
    EXPECT_EQ(Captions(f->Label2).size(), 12);
    EXPECT_EQ(f->GridTopTwips(), 360);
}

// A clicked radical becomes a filter shown first in Label3, and the grid moves over the radical
// row. Backspace takes strokes off before the radical, so the radical goes only on the second
// press.
TEST_F(Form21Test, RadicalNarrowsTheCandidates) {
    Form21* f = Open();
    ASSERT_EQ(f->Label1[1]->text(), QStringLiteral("扌"));
    QTest::mouseClick(f->Label1[1], Qt::LeftButton);
    EXPECT_EQ(f->Label3->text(), QStringLiteral("扌"));
    EXPECT_EQ(f->Radical(), QStringLiteral("扌"));
    EXPECT_EQ(Captions(f->Label2), Chars("打扫"));
    EXPECT_EQ(f->GridTopTwips(), 0);

    QTest::mouseClick(f->Command8[4], Qt::LeftButton);
    EXPECT_EQ(f->Label3->text(), QStringLiteral("扌ㄑ"));
    EXPECT_EQ(Captions(f->Label2), Chars("扫"));

    QTest::mouseClick(f->Command10, Qt::LeftButton); // removes the stroke
    EXPECT_EQ(f->Label3->text(), QStringLiteral("扌"));
    EXPECT_EQ(Captions(f->Label2), Chars("打扫"));
    QTest::mouseClick(f->Command10, Qt::LeftButton); // drops the radical
    EXPECT_EQ(f->Label3->text(), QString());
    EXPECT_EQ(f->Radical(), QString());
    EXPECT_EQ(Captions(f->Label2).size(), 12);
    EXPECT_EQ(f->GridTopTwips(), 360);

    // An empty radical cell clears everything and leaves the grid over the radical row.
    QTest::mouseClick(f->Command8[0], Qt::LeftButton);
    ASSERT_TRUE(f->Label1[13]->text().isEmpty());
    QTest::mouseClick(f->Label1[13], Qt::LeftButton);
    EXPECT_EQ(f->Label3->text(), QString());
    EXPECT_EQ(f->Strokes(), QString());
    EXPECT_EQ(f->GridTopTwips(), 0);
}

// With the caret at 1 in "甲乙", the pick is inserted between the two characters, the caret ends
// after it, and the focus stays in the box. The first pick lifts the 药物 counter of 打 to 10000,
// while its 词频 and 姓名 counters read 8500.
TEST_F(Form21Test, PickTypesAtTheCaretAndRaisesTheContextCounter) {
    Focus(drug_);
    drug_->setText(QStringLiteral("甲乙"));
    drug_->setCursorPosition(1);
    Form21* f = Open();
    QTest::mouseClick(f->Command8[0], Qt::LeftButton);
    QTest::mouseClick(f->Command8[1], Qt::LeftButton);
    ASSERT_EQ(f->Label2[2]->text(), QStringLiteral("打"));
    QTest::mouseClick(f->Label2[2], Qt::LeftButton);

    EXPECT_EQ(drug_->text(), QStringLiteral("甲打乙"));
    EXPECT_EQ(drug_->cursorPosition(), 2);
    EXPECT_EQ(QApplication::focusWidget(), drug_);
    EXPECT_EQ(Counter(QStringLiteral("打"), QStringLiteral("药物")), 10000);
    EXPECT_EQ(Counter(QStringLiteral("打"), QStringLiteral("词频")), 8500);
    EXPECT_EQ(Counter(QStringLiteral("打"), QStringLiteral("姓名")), 8500);
    // Strokes cleared, the grid back under the radical row and the chosen character first.
    EXPECT_EQ(f->Label3->text(), QString());
    EXPECT_EQ(f->Strokes(), QString());
    EXPECT_EQ(f->GridTopTwips(), 360);
    EXPECT_EQ(f->Label2[0]->text(), QStringLiteral("打"));

    // A selection is replaced; the second choice adds one.
    drug_->selectAll();
    QTest::mouseClick(f->Label2[0], Qt::LeftButton);
    EXPECT_EQ(drug_->text(), QStringLiteral("打"));
    EXPECT_EQ(Counter(QStringLiteral("打"), QStringLiteral("药物")), 10001);
}

// At the int maximum the counter is left at 2147483647 instead of overflowing, and the character
// is still typed.
TEST_F(Form21Test, PickAtTheCounterLimitStillTypes) {
    SetCounter(QStringLiteral("一"), QStringLiteral("药物"), 2147483647);
    Focus(drug_);
    Form21* f = Open();
    ASSERT_EQ(f->Label2[0]->text(), QStringLiteral("一"));
    QTest::mouseClick(f->Label2[0], Qt::LeftButton);
    EXPECT_EQ(drug_->text(), QStringLiteral("一"));
    EXPECT_EQ(Counter(QStringLiteral("一"), QStringLiteral("药物")), 2147483647);
    EXPECT_EQ(f->Label2[0]->text(), QStringLiteral("一"));
}

// Choosing empty cell 41 still replaces the selected "甲" with nothing. Every dictionary character
// keeps its fixture rank under 药物, so no counter is raised.
TEST_F(Form21Test, EmptyCellRaisesNothingAndRemovesTheSelection) {
    Focus(drug_);
    drug_->setText(QStringLiteral("甲乙"));
    drug_->setSelection(0, 1);
    Form21* f = Open();
    ASSERT_TRUE(f->Label2[41]->text().isEmpty());
    f->ChooseCandidate(41);
    EXPECT_EQ(drug_->text(), QStringLiteral("乙"));
    for (const stroketest::CharRow& r : stroketest::kCharacters)
        EXPECT_EQ(Counter(QString::fromUtf8(r.character), QStringLiteral("药物")), r.rank) << r.character;
}

// The target follows the focus only among registered boxes, so the pick after focusing plain_
// still goes to name_.
TEST_F(Form21Test, RegistrationFollowsTheFocus) {
    Form21* f = Open();
    Focus(drug_);
    EXPECT_EQ(yz::InputTarget(), drug_);
    EXPECT_EQ(yz::InputCategory(), QStringLiteral("药物"));
    Focus(name_);
    EXPECT_EQ(yz::InputTarget(), name_);
    EXPECT_EQ(yz::InputCategory(), QStringLiteral("姓名"));
    Focus(plain_); // an unregistered box keeps the last target
    EXPECT_EQ(yz::InputTarget(), name_);

    // The grid is re-ranked explicitly here because the target changed after the aid filled it.
    f->RefreshCandidates();
    ASSERT_EQ(f->Label2[0]->text(), QStringLiteral("一"));
    QTest::mouseClick(f->Label2[0], Qt::LeftButton);
    EXPECT_EQ(name_->text(), QStringLiteral("一"));
    EXPECT_EQ(drug_->text(), QString());
    EXPECT_EQ(plain_->text(), QString());
    EXPECT_EQ(Counter(QStringLiteral("一"), QStringLiteral("姓名")), 10000);
    // The pick raises 一 under the target's category 姓名 to 10000, while 一 reads 9997 under 药物.
    EXPECT_EQ(Counter(QStringLiteral("一"), QStringLiteral("药物")), 9997);

    // A closed window's box is not typed into; a destroyed one is simply gone; the aid goes on working.
    host_->hide();
    QTest::mouseClick(f->Label2[0], Qt::LeftButton);
    EXPECT_EQ(name_->text(), QStringLiteral("一"));
    host_->show();
    // Deleting the target box clears the target. The following candidate and backspace clicks must
    // run with no target at all.
    delete name_;
    name_ = nullptr;
    EXPECT_EQ(yz::InputTarget(), nullptr);
    QTest::mouseClick(f->Label2[1], Qt::LeftButton);
    QTest::mouseClick(f->Command10, Qt::LeftButton);
}

// Command1 switches between the letter panel (Picture5, caption 中) and the grid (Picture3, caption
// 英). Switching to letters drops any typed strokes. Letter cells type their captions into the
// target, here a multi-line box.
TEST_F(Form21Test, LetterPanelTypesItsCaptions) {
    Focus(symptoms_);
    Form21* f = Open();
    QTest::mouseClick(f->Command8[0], Qt::LeftButton);
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_EQ(f->Command1->text(), QStringLiteral("中"));
    EXPECT_FALSE(f->Picture5->isHidden());
    EXPECT_TRUE(f->Picture3->isHidden());
    EXPECT_EQ(f->Strokes(), QString());
    EXPECT_EQ(f->Label3->text(), QString());

    for (int i : {14, 25, 0, 9, 10, 12, 13, 39, 40, 41})
        QTest::mouseClick(f->Label4[i], Qt::LeftButton);
    EXPECT_EQ(symptoms_->toPlainText(), QStringLiteral("al10，“”z×."));
    EXPECT_EQ(QApplication::focusWidget(), symptoms_);

    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_EQ(f->Command1->text(), QStringLiteral("英"));
    EXPECT_TRUE(f->Picture5->isHidden());
    EXPECT_FALSE(f->Picture3->isHidden());

    // A stroke brings the grid back.
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    // A stroke typed while the letter panel is open switches back to the grid and filters at once:
    // stroke 3 leaves 人 and 舟.
    QTest::mouseClick(f->Command8[2], Qt::LeftButton);
    EXPECT_EQ(f->Command1->text(), QStringLiteral("英"));
    EXPECT_FALSE(f->Picture3->isHidden());
    EXPECT_EQ(Captions(f->Label2), Chars("人舟"));
}

// With no strokes or radical typed, Command10 deletes the character before the target's caret: at
// caret 2 in "甲乙丙" it removes 乙 and leaves the caret at 1. At caret 0 nothing is deleted.
TEST_F(Form21Test, BackspaceWithNothingTypedDeletesInTheTarget) {
    Focus(drug_);
    drug_->setText(QStringLiteral("甲乙丙"));
    drug_->setCursorPosition(2);
    Form21* f = Open();
    QTest::mouseClick(f->Command10, Qt::LeftButton);
    EXPECT_EQ(drug_->text(), QStringLiteral("甲丙"));
    EXPECT_EQ(drug_->cursorPosition(), 1);
    drug_->setCursorPosition(0);
    QTest::mouseClick(f->Command10, Qt::LeftButton);
    EXPECT_EQ(drug_->text(), QStringLiteral("甲丙"));

    // With strokes typed it removes a stroke only.
    drug_->setCursorPosition(2);
    QTest::mouseClick(f->Command8[0], Qt::LeftButton);
    QTest::mouseClick(f->Command10, Qt::LeftButton);
    EXPECT_EQ(drug_->text(), QStringLiteral("甲丙"));

    // A multi-line box: the line break before the caret is one character.
    Focus(symptoms_);
    symptoms_->setPlainText(QStringLiteral("头痛\n发热"));
    QTextCursor c = symptoms_->textCursor();
    // Position 3 is just after "头痛\n", so the one character removed is the line break.
    c.setPosition(3);
    symptoms_->setTextCursor(c);
    QTest::mouseClick(f->Command10, Qt::LeftButton);
    EXPECT_EQ(symptoms_->toPlainText(), QStringLiteral("头痛发热"));
}

// Each change of Text2 refreshes Label7 (radical) and Label8 (strokes). A character missing from
// the dictionary leaves the previous lookup, and a non-character clears both.
TEST_F(Form21Test, LookupShowsRadicalAndStrokes) {
    Form21* f = Open();
    f->Text2->setText(QStringLiteral("江"));
    EXPECT_EQ(f->Label7->text(), QStringLiteral("氵"));
    EXPECT_EQ(f->Label8->text(), QStringLiteral("丶丶一一丨一"));
    f->Text2->setText(QStringLiteral("木")); // not in the dictionary: unchanged
    EXPECT_EQ(f->Label7->text(), QStringLiteral("氵"));
    f->Text2->setText(QStringLiteral("a"));
    EXPECT_EQ(f->Label7->text(), QString());
    EXPECT_EQ(f->Label8->text(), QString());
    f->Text2->clear();
    f->Text2->insert(QStringLiteral("打")); // as typed
    EXPECT_EQ(f->Label7->text(), QStringLiteral("扌"));
    EXPECT_EQ(f->Label8->text(), QStringLiteral("一丨一一丨"));
}

// The lookup box takes one character, typed or pasted.
TEST_F(Form21Test, TheLookupBoxTakesOneCharacter) {
    Form21* f = Open();
    // The helper drives both typing and pasting into Text2 and checks that at most 1 character is
    // kept.
    yz::testing::ExpectTypingStopsAt(f->Text2, 1);
}

// Command2 shows the help and makes the window 4380 twips high; Command3 hides it again and brings
// back the 1695-twip height.
TEST_F(Form21Test, HelpShowsAndHides) {
    Form21* f = Open();
    const int top = f->y();
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    EXPECT_EQ(f->height(), yz::Twips(4380));
    EXPECT_EQ(f->y(), top); // far from the bottom: it stays
    EXPECT_TRUE(f->Text1->toPlainText().startsWith(
        QStringLiteral("应用智能笔画输入法，可在几分钟内学会打字。\n\n1、")));
    EXPECT_TRUE(f->Text1->toPlainText().contains(QStringLiteral("余部笔画“一丨”。\n   \n   如“刊”字")));
    EXPECT_TRUE(f->Text1->toPlainText().endsWith(QStringLiteral("可在下面工具进行查询。\n")));
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    EXPECT_EQ(f->height(), yz::Twips(1695));

    // Near the bottom of the screen it is lifted to end 700 twips above it.
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    // This puts the window close enough to the bottom that showing the help must lift it; it ends
    // with the same 4770-twip span 700 twips above the screen's bottom.
    f->move(f->x(), screenHeight - yz::Twips(4770) - yz::Twips(400));
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    EXPECT_EQ(f->y(), screenHeight - yz::Twips(4770) - yz::Twips(700));
}

// Clicking Label5 emits returnPressed once on the QLineEdit target.
TEST_F(Form21Test, RadicalCaptionSendsEnterToTheTarget) {
    Focus(drug_);
    QSignalSpy enter(drug_, &QLineEdit::returnPressed);
    Form21* f = Open();
    QTest::mouseClick(f->Label5, Qt::LeftButton);
    EXPECT_EQ(enter.count(), 1);
}

// Only one cell is highlighted at a time. A hovered candidate turns cyan; entering a radical cell
// returns the candidate to white and turns the radical orange. Entering a button clears the
// radical hover and returns its cell to yellow.
TEST_F(Form21Test, HoverHighlightsOneCell) {
    Form21* f = Open();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(f->Label2[3], &enter);
    EXPECT_EQ(f->HoveredCandidate(), 3);
    EXPECT_EQ(f->Label2[3]->palette().color(QPalette::Window), QColor(0, 255, 255));
    QCoreApplication::sendEvent(f->Label1[2], &enter);
    EXPECT_EQ(f->HoveredCandidate(), -1);
    EXPECT_EQ(f->Label2[3]->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(f->Label1[2]->palette().color(QPalette::Window), QColor(255, 128, 0));
    QCoreApplication::sendEvent(f->Command8[0], &enter);
    EXPECT_EQ(f->HoveredRadical(), -1);
    EXPECT_EQ(f->Label1[2]->palette().color(QPalette::Window), QColor(255, 255, 0));
}

} // namespace
