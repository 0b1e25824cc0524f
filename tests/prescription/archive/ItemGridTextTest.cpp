// The stored text of the priced item grid: writer and reader.
#include "prescription/sheet/ItemGridText.h"

#include "support/QStringPrint.h"

#include <QList>

#include <gtest/gtest.h>

namespace yz {
namespace {

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Two priced rows. The second row's sixth cell is empty, so its column stores "120@@" with nothing
// between the two @.
PricedGrid TwoHerbs() {
    PricedGrid rows{};
    rows[0] = {S("当归"), S("70"), S("g"), S("0.050"), S("3.500"), S("120"), S("中药"), S("A1"), S("0.040")};
    rows[1] = {S("黄芪"), S("105"), S("g"), S("0.030"), S("3.150"), S(""), S("中药"), S("B2"), S("0.020")};
    return rows;
}

TEST(ItemGridTextTest, WritesTheStoredFormatAndReadsItBack) {
    const QString text = WriteItemGridText(TwoHerbs());
    // Cells are stored column by column. Each cell is followed by @ and each of the nine columns
    // ends with $, so the cells of one row sit at the same position in every column.
    EXPECT_EQ(text,
              S("当归@黄芪@$70@105@$g@g@$0.050@0.030@$3.500@3.150@$120@@$中药@中药@$A1@B2@$0.040@0.020@$"));
    EXPECT_EQ(ReadItemGridText(text), TwoHerbs());
}

TEST(ItemGridTextTest, StoresRowsUpToTheFirstRowWithoutAName) {
    // An empty grid has no named row, so only the nine column ends are stored.
    EXPECT_EQ(WriteItemGridText(PricedGrid{}), S("$$$$$$$$$"));
    EXPECT_EQ(ReadItemGridText(S("$$$$$$$$$")), PricedGrid{});

    PricedGrid rows = TwoHerbs();
    rows[2].name = S("甘草");
    rows[4] = rows[0]; // below the gap: not stored
    // Row 3 has a quantity but no name, so storing stops there and rows 3 and 4 both read back
    // empty.
    rows[3].quantity = S("9");
    const PricedGrid back = ReadItemGridText(WriteItemGridText(rows));
    EXPECT_EQ(back[2].name, S("甘草"));
    EXPECT_EQ(back[3], PricedRow{});
    EXPECT_EQ(back[4], PricedRow{});

    // With every row named there is no gap, so every row, the last one included, is stored and
    // read back.
    PricedGrid full{};
    for (auto& r : full)
        r.name = S("药");
    EXPECT_EQ(ReadItemGridText(WriteItemGridText(full)), full);
}

TEST(ItemGridTextTest, AtAndDollarInACellAreStoredFullWidthSoColumnsNeverShift) {
    PricedGrid rows = TwoHerbs();
    rows[0].name = S("当归@A$");
    rows[0].drawer = S("$1");
    const PricedGrid back = ReadItemGridText(WriteItemGridText(rows));
    // The cell is stored with full-width ＠ and ＄ in place of @ and $, and the columns after it
    // still line up.
    EXPECT_EQ(back[0].name, S("当归＠A＄"));
    EXPECT_EQ(back[0].drawer, S("＄1"));
    EXPECT_EQ(back[0].quantity, S("70"));
    EXPECT_EQ(back[1], rows[1]);
}

TEST(ItemGridTextTest, ReaderToleratesShortAndOverlongTexts) {
    struct Case {
        const char* what;
        QString text;
        QString name0, name1, quantity0, unit0;
    };
    const QList<Case> cases = {
        {"empty", S(""), S(""), S(""), S(""), S("")},
        {"only two segments", S("当归@黄芪@$70@$"), S("当归"), S("黄芪"), S("70"), S("")},
        {"text after the last @ is ignored", S("当归@黄芪$70@$g@"), S("当归"), S(""), S("70"), S("")},
        {"text after the ninth $ is ignored", S("甲@$1@$g@$$$$$$$乙@$"), S("甲"), S(""), S("1"), S("g")},
        {"a segment without a $ is ignored", S("当归@"), S(""), S(""), S(""), S("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PricedGrid rows = ReadItemGridText(c.text);
        EXPECT_EQ(rows[0].name, c.name0);
        EXPECT_EQ(rows[1].name, c.name1);
        EXPECT_EQ(rows[0].quantity, c.quantity0);
        EXPECT_EQ(rows[0].unit, c.unit0);
    }
    // Eighty pieces go in the name column, and each lands in the row of its position, so piece 70
    // fills row 70.
    QString many;
    for (int i = 0; i < 80; ++i)
        many += QString::number(i) + u'@';
    const PricedGrid rows = ReadItemGridText(many + u'$');
    EXPECT_EQ(rows[70].name, S("70")); // pieces beyond the last row are dropped
}

} // namespace
} // namespace yz
