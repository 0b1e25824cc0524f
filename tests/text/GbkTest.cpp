#include "text/Gbk.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

TEST(Gbk, CodesAreSigned16BitValues) {
    EXPECT_EQ(yz::GbkCode(u'A'), 65);
    EXPECT_EQ(yz::GbkCode(u'0'), 48);
    EXPECT_EQ(yz::GbkCode(QChar(0x20AC)), 128); // €, the one single-byte character above ASCII
    EXPECT_EQ(yz::GbkCode(QChar(u'压')), 0xD1B9 - 0x10000);
    EXPECT_EQ(yz::GbkCode(QChar(u'匝')), 0xD4D1 - 0x10000);
    EXPECT_EQ(yz::GbkCode(QChar(0x0E01)), '?'); // Thai: not in GBK
    EXPECT_EQ(yz::GbkCode(QChar(0xD83D)), '?'); // a surrogate half
}

TEST(Gbk, DoubleByteAndBack) {
    for (QChar c : QStringLiteral("压当归ＡüⅠ　")) {
        EXPECT_TRUE(yz::IsDoubleByte(c)) << int(c.unicode());
        EXPECT_EQ(yz::CharFromGbkCode(yz::GbkCode(c)), c);
    }
    for (QChar c : QStringLiteral("a1 -\r€")) {
        EXPECT_FALSE(yz::IsDoubleByte(c)) << int(c.unicode());
        EXPECT_EQ(yz::CharFromGbkCode(yz::GbkCode(c)), c);
    }
    EXPECT_FALSE(yz::IsDoubleByte(QChar(0x0E01)));
    EXPECT_TRUE(yz::CharFromGbkCode(0x81).isNull()); // a lone lead byte
    EXPECT_TRUE(yz::CharFromGbkCode(0xFFFF).isNull());
}

TEST(Gbk, DisplayWidthCountsDoubleByteCharactersTwice) {
    struct Case {
        QString text;
        int width;
    } cases[] = {
        {"", 0},
        {"abc 12", 6},
        {"当归", 4},
        {"当归abc", 7},
        {"黄芪建中汤【温中补气和里缓急】", 30},
        {"Ａ　ü", 6},                      // full-width letter, ideographic space, pinyin letter
        {"€", 1},                          // single-byte in GBK
        {QString(QChar(0x0E01)) + "a", 2}, // a character GBK cannot encode counts 1
        {QString::fromUtf8("😀当"), 3},     // a surrogate pair is one character of width 1
        {QString(QChar(0xD83D)) + "a", 2}, // so is a lone surrogate half
    };
    for (const Case& c : cases)
        EXPECT_EQ(yz::DisplayWidth(c.text), c.width) << c.text.toStdString();
}
