/*
 * Tests how prescription bodies are laid out in columns. LayOutHerbs cuts a body into items, each
 * ending at a unit character such as g, 枚, 条 or 袋. Each item is padded to a cell one display
 * column wider than the item width, four cells to a row at width 12, with "\r\n\r\n" between rows.
 * Text after the last unit is kept as a tail, and the result also carries the items, the caret and
 * a summary of count and summed weight. LayOutAcupoints uses 13-column cells, three to a row, and
 * the dose helpers ggm and DelNumberReg are tested at the end.
 */
#include "text/HerbLayout.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include "support/TestTools.h"
#include <ostream>

namespace {

using yz::testing::Blanks;
using yz::testing::U;
const QString kRowBreak = QStringLiteral("\r\n\r\n");

} // namespace

// Chinese characters count two columns: 当归10g is 7 wide plus 6 blanks makes 13, and 熟地黄15g is 9
// plus 4. The weights 10+6+12+15+30 give 73g.
TEST(HerbLayout, FourHerbsARowWithItemWidth12) {
    const auto r = yz::LayOutHerbs(U("当归10g川芎6g白芍12g熟地黄15g黄芪30g"), 12);
    const QString cells = U("当归10g") + Blanks(6) + U("川芎6g") + Blanks(7) + U("白芍12g") + Blanks(6) +
                          U("熟地黄15g") + Blanks(4) + kRowBreak + U("黄芪30g") + Blanks(6);
    EXPECT_EQ(r.text, cells);
    EXPECT_EQ(r.cells, cells);
    EXPECT_EQ(r.tail, QString());
    EXPECT_EQ(r.caret, cells.size());
    EXPECT_EQ(r.items, QStringList({U("当归10g"), U("川芎6g"), U("白芍12g"), U("熟地黄15g"), U("黄芪30g")}));
    EXPECT_EQ(r.summary, U("中药共 5 味  重量：73g"));
}

TEST(HerbLayout, ThreeHerbsARowWithItemWidth15) {
    // Width 15 makes 16-column cells, 7 + 9 blanks for 当归10g, and only three fit in a row.
    const auto r = yz::LayOutHerbs(U("当归10g川芎6g白芍12g熟地黄15g黄芪30g"), 15);
    EXPECT_EQ(r.text, U("当归10g") + Blanks(9) + U("川芎6g") + Blanks(10) + U("白芍12g") + Blanks(9) +
                          kRowBreak + U("熟地黄15g") + Blanks(7) + U("黄芪30g") + Blanks(9));
}

TEST(HerbLayout, TextAfterTheLastUnitStaysAsTail) {
    // The tail starts at the line break after the last unit, and the caret sits at its start; the
    // weights 10+6 give 16g.
    const auto r = yz::LayOutHerbs(U("当归 10g 川芎 6g\r\n共研细末"), 12);
    EXPECT_EQ(r.items, QStringList({U("当归 10g"), U("川芎 6g")}));
    EXPECT_EQ(r.tail, U("\r\n共研细末"));
    EXPECT_EQ(r.text, U("当归 10g") + Blanks(5) + U("川芎 6g") + Blanks(6) + U("\r\n共研细末"));
    EXPECT_EQ(r.caret, r.text.indexOf(u'\r'));
    EXPECT_EQ(r.summary, U("中药共 2 味  重量：16g"));
}

TEST(HerbLayout, AcupointsTakeThirteenColumnsAndThreeARow) {
    // Each 6-column name gets 7 blanks to make 13 columns, and acupoint bodies get no summary.
    const auto r = yz::LayOutAcupoints(U("肝俞穴心俞穴肺俞穴膈俞穴"));
    EXPECT_EQ(r.text, U("肝俞穴") + Blanks(7) + U("心俞穴") + Blanks(7) + U("肺俞穴") + Blanks(7) +
                          kRowBreak + U("膈俞穴") + Blanks(7));
    EXPECT_EQ(r.summary, QString());
    EXPECT_EQ(r.items.size(), 4);
}

TEST(HerbLayout, AcupointCellsIgnoreTheItemWidthAndWideItemsGetOneBlank) {
    // A wide first cell of the second row is still made by the 13-column rule.
    const auto r = yz::LayOutAcupoints(U("百会穴四神聪穴印堂穴足三里三阴交穴"));
    // 四神聪穴 is 8 columns and gets 5 blanks; 足三里三阴交穴 is 14, wider than a cell, and gets a single
    // blank.
    EXPECT_EQ(r.text, U("百会穴") + Blanks(7) + U("四神聪穴") + Blanks(5) + U("印堂穴") + Blanks(7) +
                          kRowBreak + U("足三里三阴交穴") + Blanks(1));
}

TEST(HerbLayout, BodiesWithoutItemsStayAsTheyAre) {
    // Bodies with blanks before them, a $ and a trailing line break come back unchanged, for
    // acupoints as well.
    for (const QString& body : {QString(), U("见病历"), U("  见$病历\r\n")}) {
        const auto r = yz::LayOutHerbs(body, 12);
        EXPECT_EQ(r.text, body);
        EXPECT_EQ(r.caret, 0);
        EXPECT_TRUE(r.items.isEmpty());
        EXPECT_EQ(r.summary, QString()) << "no summary: the label keeps its caption";
        EXPECT_EQ(yz::LayOutAcupoints(body).text, body);
    }
}

TEST(HerbLayout, ItemsAreCutAtEveryUnitCharacter) {
    struct Case {
        const char* body;
        QStringList items;
    } cases[] = {
        {"条芩 10g", {U("条"), U("芩 10g")}},
        {"当归\r\n10g", {U("当归10g")}},
        {"大枣3枚生姜3片葱白1条灯芯1袋", {U("大枣3枚"), U("生姜3片葱白1条"), U("灯芯1袋")}},
        {"当归10g 每日一个", {U("当归10g"), U("每日一个")}},
        // An indented second line: the blanks after the line break do not belong to the item.
        {"当归 10g\r\n  川芎 6g", {U("当归 10g"), U("川芎 6g")}},
        // A typed "$" is no item end and does not remain.
        {"当$归10g川芎$$6g", {U("当归10g"), U("川芎6g")}},
    };
    for (const Case& c : cases) {
        const auto r = yz::LayOutHerbs(U(c.body), 12);
        EXPECT_EQ(r.items, c.items) << c.body;
        EXPECT_FALSE(r.text.contains(u'$')) << c.body;
    }
}

TEST(HerbLayout, ItemWithoutNumberCountsButWeighsNothing) {
    // An item without a number adds nothing to the weight, and 12.1 + 3.2 sums to exactly 15.3.
    EXPECT_EQ(yz::LayOutHerbs(U("大枣枚黄芩12.5g"), 12).summary, U("中药共 2 味  重量：12.5g"));
    EXPECT_EQ(yz::LayOutHerbs(U("黄芪12.1g白术3.2g"), 12).summary, U("中药共 2 味  重量：15.3g"));
}

TEST(HerbLayout, RowRuleTestsTheColumnBeforeEachCell) {
    // Cells of 13, 20 and 13 columns put the fourth at column 47, which the row still takes.
    const auto r = yz::LayOutHerbs(U("当归10g制何首乌酒炙切片10g白芍12g川芎6g黄芪30g"), 12);
    // This first row is 13 + 20 + 13 + 13 = 59 columns, wider than four standard cells.
    const QString row1 = U("当归10g") + Blanks(6) + U("制何首乌酒炙切片10g") + Blanks(1) + U("白芍12g") +
                         Blanks(6) + U("川芎6g") + Blanks(7);
    EXPECT_EQ(r.text, row1 + kRowBreak + U("黄芪30g") + Blanks(6));
}

TEST(HerbLayout, LayingOutALaidOutBodyChangesNothing) {
    // A body that has already been laid out keeps its text, caret, items and tail when laid out
    // again, at both widths. The cases include stray \r, repeated line breaks, trailing blanks and
    // notes.
    const char* bodies[] = {
        "当归10g川芎6g白芍12g熟地黄15g黄芪30g",
        "当归 10g 川芎 6g\r\n共研细末",
        "当归10g   水煎服，每日一剂",
        "当归 10g\r\n  川芎 6g",
        "条芩 10g当$归10g制何首乌酒炙切片10g白芍12g川芎6g黄芪30g大枣3枚\r\n\r\n  注：先煎",
        "黄芪[炙] 30g     ",
        "当归10g\r\r\n\n川芎6g",
        "当归10g\r\r\r\n\n\n川芎6g\r\r\n\n水煎服",
    };
    for (int width : {12, 15}) {
        for (const char* body : bodies) {
            const auto once = yz::LayOutHerbs(U(body), width);
            const auto twice = yz::LayOutHerbs(once.text, width);
            EXPECT_EQ(twice.text, once.text) << body << " width " << width;
            EXPECT_EQ(twice.caret, once.caret) << body;
            EXPECT_EQ(twice.items, once.items) << body;
            EXPECT_EQ(twice.tail, once.tail) << body;
        }
    }
    const auto acupoints = yz::LayOutAcupoints(U("肝俞穴 心俞穴\r\n肺俞穴膈俞穴 针后拔罐"));
    EXPECT_EQ(yz::LayOutAcupoints(acupoints.text).text, acupoints.text);
}

TEST(HerbLayout, NoteOnTheLastLineFollowsTheLastCell) {
    // The three blanks after the item are replaced by the cell's 6-blank padding, and the note
    // stays on the same line as the tail.
    const auto r = yz::LayOutHerbs(U("当归10g   水煎服"), 12);
    EXPECT_EQ(r.text, U("当归10g") + Blanks(6) + U("水煎服"));
    EXPECT_EQ(r.tail, U("水煎服"));
}

TEST(HerbLayout, GgmReadsTheFirstNumber) {
    struct Case {
        const char* s;
        const char* value;
    } cases[] = {{"当归 10g", "10"}, {"黄芩12.5g", "12.5"}, {"大枣 3枚", "3"},
                 {".5g", "0.5"},     {"10-15g", "10"},      {"当归.", "0"},
                 {"大枣", ""},       {"1 0.5 g", "10.5"},   {"1.2.3g", "1.2"},
                 {"", ""},           {"010g", "10"}};
    for (const Case& c : cases)
        EXPECT_EQ(yz::ggm(U(c.s)), U(c.value)) << c.s;
}

TEST(HerbLayout, DelNumberRegRemovesDigitsWithTheirPoints) {
    struct Case {
        const char* s;
        const char* result;
    } cases[] = {{"10g", "g"},  {"12.5g", "g"}, {"0.25g×20", "g×"}, {"当归 10g", "当归 g"},
                 {".5g", ".g"}, {"g", "g"},     {"1..2g", "g"},     {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(yz::DelNumberReg(U(c.s)), U(c.result)) << c.s;
}

// The helpers take any UTF-16, unpaired surrogates included.
TEST(HerbLayout, DoseHelpersWorkOnTextsWithUnpairedSurrogates) {
    // A lone surrogate half passes through unchanged and does not stop the number from being
    // found.
    const QString high(QChar(0xD83D)), low(QChar(0xDE00));
    EXPECT_EQ(yz::DelNumberReg(U("黄芪 10g") + high), U("黄芪 g") + high);
    EXPECT_EQ(yz::DelNumberReg(low + U("1.5g") + high + U("3")), low + U("g") + high);
    EXPECT_EQ(yz::ggm(U("黄芪") + low + U("12.5g") + high), U("12.5"));
}
