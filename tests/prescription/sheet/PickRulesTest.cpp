/*
 * Tests the rules that edit a prescription body when something is picked from a list. Each test
 * feeds a body text, a selection and the picked row, then checks the BodyEdit that comes back:
 * whether it changed, any message, the new body and caret, and, for herbs, the relaid cells and
 * their summary. Herbs are parsed with ParseHerbRow, DecideHerbPick chooses the next step, and
 * ConfirmHerbDose or InsertWholeHerbRow inserts the herb. Acupoints, western drugs, fee items and
 * templates each have their own insert or append call. The last tests pin the twips arithmetic
 * that places the usage note below the body.
 */
#include "prescription/sheet/PickRules.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include "support/TestTools.h"
#include <ostream>

namespace {

using yz::testing::Blanks;
using yz::testing::U;
// A selection of length zero at the given position, so the edit inserts there; the {0, 6}
// selection further down shows the same {position, length} order replacing text.
yz::BodySelection CaretAt(int position) {
    return {position, 0};
}

} // namespace

TEST(PickRules, HerbPickAsksForTheDoseThenInsertsIt) {
    const yz::PickedHerb pick = yz::ParseHerbRow(U("当归 10g"));
    EXPECT_EQ(pick.PickedName, U("当归"));
    EXPECT_EQ(pick.PickedDose, U("10g"));
    // The default dose keeps only the number of the listed 10g; with an empty body and no typed
    // dose, the pick stops to ask for a dose.
    EXPECT_EQ(pick.PickedDefaultDose, U("10"));
    EXPECT_EQ(yz::DecideHerbPick(QString(), pick, QString()), yz::HerbPickStep::AskDose);

    const yz::BodyEdit edit = yz::ConfirmHerbDose(QString(), CaretAt(0), pick, U("12"), 12);
    ASSERT_TRUE(edit.changed);
    EXPECT_TRUE(edit.message.isEmpty());
    // Counting a Chinese character as two columns, each expected cell in this file fills 13
    // columns: 当归 12g takes 4 + 4, so 5 blanks follow.
    EXPECT_EQ(edit.body, U("当归 12g") + Blanks(5));
    // The body was empty, so the caret after the new cell is the end of the body.
    EXPECT_EQ(edit.caret, edit.body.size());
    ASSERT_TRUE(edit.laidOut);
    EXPECT_EQ(edit.layout.summary, U("中药共 1 味  重量：12g"));
}

TEST(PickRules, UnitComesFromTheListedDose) {
    struct Case {
        const char* row;
        const char* inserted;
    } cases[] = {{"大枣 3枚", "大枣 5枚"},
                 {"白芍 12.5g", "白芍 5g"},
                 {"当归 10-15g", "当归 5g"},
                 {"红枣 3~5 枚", "红枣 5枚"}};
    for (const Case& c : cases) {
        // The unit is taken from the listed dose: 3枚 gives 枚, 12.5g and the range 10-15g give g,
        // and the blank inside "3~5 枚" is not carried into the cell.
        const auto edit = yz::ConfirmHerbDose(QString(), CaretAt(0), yz::ParseHerbRow(U(c.row)), U("5"), 12);
        EXPECT_EQ(edit.layout.items, QStringList{U(c.inserted)}) << c.row;
    }
}

TEST(PickRules, DoseTypedBeforeThePickIsUsedAtOnce) {
    const yz::PickedHerb pick = yz::ParseHerbRow(U("川芎 10g"));
    EXPECT_EQ(yz::DecideHerbPick(QString(), pick, U("6")), yz::HerbPickStep::ConfirmNow);
    // A dose typed before the pick skips the question; 川芎 6g takes 7 columns, so 6 blanks follow.
    EXPECT_EQ(yz::ConfirmHerbDose(QString(), CaretAt(0), pick, U("6"), 12).body, U("川芎 6g") + Blanks(6));
}

TEST(PickRules, HerbGoesInAtTheCaretAndTheBodyIsRelaid) {
    const QString body = U("当归 10g") + Blanks(5) + U("\r\n共研细末");
    const yz::PickedHerb pick = yz::ParseHerbRow(U("川芎 10g"));
    // After a layout the caret stands after the last cell, before the tail.
    const auto atEnd = yz::ConfirmHerbDose(body, CaretAt(11), pick, yz::NormalizeDoseText(U("1。5")), 12);
    EXPECT_EQ(atEnd.body, U("当归 10g") + Blanks(5) + U("川芎 1.5g") + Blanks(4) + U("\r\n共研细末"));
    // The new cell is 7 characters plus 4 blanks, so the caret moves from 11 to 22.
    EXPECT_EQ(atEnd.caret, 22);
    const auto atStart = yz::ConfirmHerbDose(body, CaretAt(0), pick, U("6"), 12);
    EXPECT_EQ(atStart.body, U("川芎 6g") + Blanks(6) + U("当归 10g") + Blanks(5) + U("\r\n共研细末"));
    // A selection is replaced.
    const auto replaced = yz::ConfirmHerbDose(U("当归 10g"), {0, 6}, pick, U("9"), 12);
    EXPECT_EQ(replaced.body, U("川芎 9g") + Blanks(6));
}

TEST(PickRules, PresentHerbIsFoundAsPlainSubstring) {
    const QString body = U("炙黄芪 30g") + Blanks(3) + U("\r\n忌食生冷，当归另包");
    // Presence is a plain substring test over the whole body: 黄芪 is found inside 炙黄芪, and 当归 is
    // found in the note line after the cells.
    EXPECT_EQ(yz::DecideHerbPick(body, yz::ParseHerbRow(U("黄芪 15g")), QString()),
              yz::HerbPickStep::AlreadyPresent);
    // A dose typed in advance does not get past the presence test.
    EXPECT_EQ(yz::DecideHerbPick(body, yz::ParseHerbRow(U("当归 10g")), U("12")),
              yz::HerbPickStep::AlreadyPresent);
    EXPECT_EQ(yz::kHerbPresentMessage, U("该中药已存在！"));
}

TEST(PickRules, DoseThatIsNotPositiveInsertsNothing) {
    const yz::PickedHerb pick = yz::ParseHerbRow(U("当归 10g"));
    for (const char* dose : {"", "0", "-3", "abc", "0.0"}) {
        // None of these doses changes the body, and none of them brings a message, unlike a
        // duplicate herb.
        const auto edit = yz::ConfirmHerbDose(U("川芎 6g"), CaretAt(5), pick, U(dose), 12);
        EXPECT_FALSE(edit.changed) << dose;
        EXPECT_TRUE(edit.message.isEmpty()) << dose;
    }
    // A negative dose typed before the pick confirms at once, and then inserts nothing.
    EXPECT_EQ(yz::DecideHerbPick(QString(), pick, U("-3")), yz::HerbPickStep::ConfirmNow);
}

TEST(PickRules, RepeatedEnterDoesNotInsertAHerbTwiceOrABareNumber) {
    const yz::PickedHerb pick = yz::ParseHerbRow(U("当归 10g"));
    const auto first = yz::ConfirmHerbDose(QString(), CaretAt(0), pick, U("12"), 12);
    // The second Enter repeats the same pick into a body that already holds it, so the presence
    // test stops it.
    const auto again = yz::ConfirmHerbDose(first.body, CaretAt(first.caret), pick, U("15"), 12);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.message, yz::kHerbPresentMessage);
    // No herb picked since the window opened.
    EXPECT_FALSE(yz::ConfirmHerbDose(QString(), CaretAt(0), yz::PickedHerb(), U("12"), 12).changed);
}

TEST(PickRules, BareHerbRowIsLookedForWholeAndInsertedWhole) {
    const QString body = U("当归 10g") + Blanks(5);
    const yz::PickedHerb bare = yz::ParseHerbRow(U("鲜芦根"));
    // A row without a blank is treated whole: the whole text is what the presence test looks for
    // and what gets inserted.
    EXPECT_FALSE(bare.hasBlank);
    EXPECT_EQ(yz::DecideHerbPick(body, bare, QString()), yz::HerbPickStep::InsertWholeRow);
    EXPECT_EQ(yz::DecideHerbPick(body + U("鲜芦根"), bare, QString()), yz::HerbPickStep::AlreadyPresent);

    const auto edit = yz::InsertWholeHerbRow(U("川芎6g"), CaretAt(0), U("大枣[去核]枚"), 12);
    EXPECT_EQ(edit.body, U("大枣[去核]枚") + Blanks(1) + U("川芎6g") + Blanks(7));
    // Both cells count toward 2 味, but the weight is only the 6g of 川芎6g, because the whole row
    // carries no number.
    EXPECT_EQ(edit.layout.summary, U("中药共 2 味  重量：6g"));
    // "] " closes up: the filling after a closing bracket is one blank shorter.
    const auto bracket = yz::InsertWholeHerbRow(QString(), CaretAt(0), U("鲜芦根[鲜]"), 12);
    // 鲜芦根[鲜] takes 10 columns, so 2 blanks fill it instead of the 3 the 13-column count would
    // give.
    EXPECT_EQ(bracket.body, U("鲜芦根[鲜]") + Blanks(2));
}

TEST(PickRules, AcupointCellsAndTheirDuplicateTest) {
    const auto first = yz::InsertAcupoint(QString(), CaretAt(0), U("足三里穴"));
    EXPECT_EQ(first.body, U("足三里穴") + Blanks(5));
    // Acupoints are not herbs, so the summary stays empty.
    EXPECT_EQ(first.layout.summary, QString());
    const auto second = yz::InsertAcupoint(first.body, CaretAt(first.caret), U("内关穴"));
    EXPECT_EQ(second.body, U("足三里穴") + Blanks(5) + U("内关穴") + Blanks(7));
    EXPECT_EQ(second.caret, second.body.size());
    // The duplicate test does not depend on the caret: at position 0 the existing 内关穴 is still
    // found.
    const auto again = yz::InsertAcupoint(second.body, CaretAt(0), U("内关穴"));
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.message, U("该穴位已存在！"));
}

TEST(PickRules, WesternDrugsAreAppendedWithTheirUsage) {
    const auto withUsage =
        yz::AppendWesternDrug(U("X"), U("阿莫西林胶囊 2粒"), U("阿莫西林胶囊 2粒\\口服 每日3次"));
    // The text after the backslash in the third argument becomes an indented 用法 line followed by
    // an empty line; nothing separates the drug from the X already in the body.
    EXPECT_EQ(withUsage.body, U("X阿莫西林胶囊 2粒\r\n    用法：口服 每日3次\r\n\r\n"));
    EXPECT_EQ(withUsage.caret, withUsage.body.size());
    // Without a backslash, only the row and one line break are appended.
    EXPECT_EQ(yz::AppendWesternDrug(U("A\r\n"), U("维生素C片 1片"), U("维生素C片 1片")).body,
              U("A\r\n维生素C片 1片\r\n"));
}

TEST(PickRules, FeeItemsKeepOneOrTwoEmptyLinesBefore) {
    struct Case {
        const char* body;
        const char* result;
    } cases[] = {
        {"", "\r\n\r\n挂号费\r\n"},
        {"A\r\n", "A\r\n\r\n挂号费\r\n"},
        {"A\r\n\r\n", "A\r\n\r\n\r\n挂号费\r\n"},
        {"  A  ", "A\r\n\r\n挂号费\r\n"},
    };
    for (const Case& c : cases) {
        // In the expected results, an empty body gets two line breaks before the item, a body
        // ending in one or two line breaks gets one more, and the spaces around "  A  " are
        // dropped before two breaks are added.
        const auto edit = yz::AppendFeeItem(U(c.body), U("挂号费"));
        EXPECT_EQ(edit.body, U(c.result)) << c.body;
        EXPECT_EQ(edit.caret, edit.body.size());
    }
}

TEST(PickRules, TemplatesAreAppendedAtTheEnd) {
    // A herbal template goes straight after the padding, while a group template gets a line break
    // first unless the body is empty or already ends with one, and two line breaks after it.
    EXPECT_EQ(yz::AppendHerbalTemplate(U("当归 10g     "), U("桂枝10g")).body, U("当归 10g     桂枝10g"));
    EXPECT_EQ(yz::AppendGroupTemplate(U("A"), U("B\r\nC")).body, U("A\r\nB\r\nC\r\n\r\n"));
    EXPECT_EQ(yz::AppendGroupTemplate(U("A\r\n"), U("B")).body, U("A\r\nB\r\n\r\n"));
    EXPECT_EQ(yz::AppendGroupTemplate(QString(), U("B")).body, U("B\r\n\r\n"));
}

TEST(PickRules, UsageNotePlacement) {
    // Lines of 240 twips (16 pixels), the pitch the body is drawn at.
    EXPECT_DOUBLE_EQ(yz::UsageNoteTopAfterBodyChange(2640, 1), 3360);
    // After a body change the expected top is 2640 + (1 + 2) × 240 = 3360, and the height is 7395
    // minus the top: 7395 − 3360 = 4035, and 7395 − 6660 = 735.
    EXPECT_DOUBLE_EQ(yz::UsageNoteHeightAfterBodyChange(3360), 4035);
    // After a note change the expected top is one line less: 2640 + (1 + 1) × 240 = 3120.
    EXPECT_DOUBLE_EQ(yz::UsageNoteTopAfterNoteChange(2640, 1), 3120);
    // The lowest top caps the note: 14 lines still fit above it, 15 reach past it.
    EXPECT_DOUBLE_EQ(yz::UsageNoteTopAfterBodyChange(2640, 14), 6480);
    // 2640 + 17 × 240 = 6720 passes 6660, so the top stays at 6660; a note change reaches the same
    // cap at 16 lines.
    EXPECT_DOUBLE_EQ(yz::UsageNoteTopAfterBodyChange(2640, 15), 6660);
    EXPECT_DOUBLE_EQ(yz::UsageNoteTopAfterNoteChange(2640, 15), 6480);
    EXPECT_DOUBLE_EQ(yz::UsageNoteTopAfterNoteChange(2640, 16), 6660);
    EXPECT_DOUBLE_EQ(yz::UsageNoteTopAfterBodyChange(2640, 20), 6660);
    EXPECT_DOUBLE_EQ(yz::UsageNoteHeightAfterBodyChange(6660), 735);
    EXPECT_DOUBLE_EQ(yz::UsageNoteTopAfterNoteChange(2640, 20), 6660);
    // A width of 5655 comes back as 5295, while 4515 is kept as it is.
    EXPECT_DOUBLE_EQ(yz::UsageNoteWidth(5655), 5295);
    EXPECT_DOUBLE_EQ(yz::UsageNoteWidth(4515), 4515);
    // Text made only of spaces and line breaks counts as blank; any other character makes the note
    // count.
    EXPECT_TRUE(yz::UsageNoteIsBlank(U(" \r\n  \r\n")));
    EXPECT_FALSE(yz::UsageNoteIsBlank(U("\r\n饭后服")));
}

TEST(PickRules, DoseTextTurnsFullStopsIntoPoints) {
    EXPECT_EQ(yz::NormalizeDoseText(U("1。5")), U("1.5"));
}
