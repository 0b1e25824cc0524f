#include "text/Pinyin.h"

#include "support/QStringPrint.h"
#include "text/Gbk.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

namespace {

// A small list set: 的 stands in the c and d lists, 大 in d and t, 压 in z; 医 stands in none.
class PinyinFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed out of order: the test order of the letters decides, not the order of the lines.
        yz::SetInitialsListsForTesting({{'z', "字压中"},
                                        {'t', "大\r\n天"},
                                        {'d', "当的大"},
                                        {'c', "的草\r\n汉字"},
                                        {'g', "归甘"},
                                        {'y', "一."},
                                        {'h', "汉"},
                                        {'s', "."}});
    }
    void TearDown() override { yz::SetInitialsListsForTesting({}); }
};

} // namespace

TEST_F(PinyinFixture, FirstListInLetterOrderWins) {
    EXPECT_EQ(yz::PinyinInitials("的"), "c");
    EXPECT_EQ(yz::PinyinInitials("汉字"), "cc");
    EXPECT_EQ(yz::PinyinInitials("大"), "d");
    EXPECT_EQ(yz::PinyinInitials("当归甘草"), "dggc");
    EXPECT_EQ(yz::PinyinInitial(QChar(u'天')), "t");
}

TEST_F(PinyinFixture, FallbackRangeGivesY) {
    EXPECT_EQ(yz::PinyinInitials("医"), "y");       // unlisted, inside the range
    EXPECT_EQ(yz::PinyinInitials("孕"), "y");       // 0xD4D0, the last code inside
    EXPECT_EQ(yz::PinyinInitials("覅"), "y");       // an extension code inside the range
    EXPECT_EQ(yz::PinyinInitials("压"), "z");       // listed: the list wins over the range
    EXPECT_EQ(yz::PinyinInitials("匝"), "");        // 0xD4D1, the end of the range
    EXPECT_EQ(yz::PinyinInitials("迅"), "");        // 0xD1B8, just before it
    EXPECT_EQ(yz::PinyinInitial(QChar(u'医')), ""); // the range is the text rule's, not the character's
    EXPECT_EQ(yz::PinyinInitials("一"), "y");
}

TEST_F(PinyinFixture, DigitsLettersAndOtherCharacters) {
    EXPECT_EQ(yz::PinyinInitials("Z I U V z q Q"), "z"); // stops at the first blank
    EXPECT_EQ(yz::PinyinInitials("ZIUVzqQ"), "ziuvzqq");
    EXPECT_EQ(yz::PinyinInitials("当归10g"), "dg10g");
    EXPECT_EQ(yz::PinyinInitials("Ａü０"), "");            // double-byte, in no list, outside the range
    EXPECT_EQ(yz::PinyinInitials("-()。、【】.,€\t"), ""); // "." stands in two lists but is single-byte
    EXPECT_EQ(yz::PinyinInitials("😀当"), "d");
}

TEST_F(PinyinFixture, OnlyTheTextBeforeTheFirstBlankCounts) {
    EXPECT_EQ(yz::PinyinInitials(""), "");
    EXPECT_EQ(yz::PinyinInitials(" 当归"), "");
    EXPECT_EQ(yz::PinyinInitials("当归 炒"), "dg");
    EXPECT_EQ(yz::PinyinInitials("当归　甘草"), "dggc"); // the ideographic space does not stop it
}

TEST(Pinyin, WorkedResultsWithTheBuiltInLists) {
    struct Case {
        const char* text;
        const char* initials;
    } cases[] = {
        {"当归", "dg"},
        {"人参", "rs"},
        {"维生素B1片", "wssb1p"},
        {"阿莫西林胶囊", "amxljn"},
        {"黄芪建中汤【温中补气和里缓急】", "hqjztwzbqhlhj"},
        {"L-谷氨酰胺呱龙酸钠颗粒", "lgaxaglsnkl"},
        {"用法：加水100ml分3次煎服。", "yfjs100mlf3cjf"},
        {"用法：水煎或酒水各半煎服。", "yfsjhjsgbjf"},
        {"当归 炒", "dg"},
        {"医乙一", "yyy"},
        {"Ａü", ""},
        // drug readings that differ from the everyday first reading
        {"桑椹", "ss"},
        {"膀胱俞穴", "pgsx"},
        {"重楼", "cl"},
        // a reading that the word decides: 重 is zhong in 重感灵片 and chong in 重楼 and 重组
        {"重感灵片", "zglp"},
        {"重组人胰岛素", "czryds"},
        {"加重感冒", "jzgm"},
        {"重感", "zg"},
        {"重 感", "c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(yz::PinyinInitials(QString::fromUtf8(c.text)), QString::fromLatin1(c.initials)) << c.text;
}

TEST(Pinyin, TableAgreesWithScanningTheListsForEveryCharacter) {
    QFile file(":/chardata/initials.tsv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QHash<QChar, QString> lists;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (line.size() > 2 && line.at(1) == '\t')
            lists[line.at(0)] = line.mid(2);
    const QString order = "abcdefghjklmnopqrstwxyz";
    ASSERT_EQ(lists.size(), order.size());
    for (int u = 0x80; u < 0x10000; ++u) {
        const QChar c(static_cast<char16_t>(u));
        if (!yz::IsDoubleByte(c))
            continue;
        QString expected;
        for (QChar letter : order)
            if (lists[letter].contains(c)) {
                expected = letter;
                break;
            }
        const int code = yz::GbkCode(c);
        if (expected.isEmpty() && code >= -11847 && code < -11055)
            expected = "y";
        ASSERT_EQ(yz::PinyinInitials(QString(c)), expected) << u;
    }
}

TEST(Pinyin, CharacterInitialsLeaveTheWordReadingsOut) {
    EXPECT_EQ(yz::WordReadingWords(), QStringList{QStringLiteral("重感")});
    EXPECT_EQ(yz::CharacterInitials(QStringLiteral("重感灵片")), QStringLiteral("cglp"));
    EXPECT_EQ(yz::CharacterInitials(QStringLiteral("当归 炒")), QStringLiteral("dg"));
}
