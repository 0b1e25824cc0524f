/*
 * Checks that EncodeNumberList writes one decimal number per character, joined by commas without
 * blanks. Each number is the character's code XORed with NumberListKey; a double-byte code becomes
 * a signed 16-bit value. DecodeNumberList must invert this for any text, allow blanks around
 * numbers, and reject the whole list if any part is bad, leaving its output as it was.
 */
#include "text/NumberList.h"

#include "support/QStringPrint.h"
#include <QStringList>

#include <gtest/gtest.h>

TEST(NumberList, EncodesOneNumberPerCharacter) {
    const QString host = yz::EncodeNumberList("pc07");
    EXPECT_EQ(host.split(',').size(), 4);
    EXPECT_FALSE(host.contains(' '));

    // One number per Chinese character, not one per byte; double-byte codes stay negative.
    const QStringList parts = yz::EncodeNumberList("砚舟").split(',');
    ASSERT_EQ(parts.size(), 2);
    EXPECT_LT(parts[0].toInt(), 0);

    // The format's constant is fixed: stored lists depend on it.
    EXPECT_EQ(yz::EncodeNumberList("A"), QString::number(65 ^ yz::NumberListKey));
    // The qint16 cast makes a double-byte code with its high bit set come out negative, as the
    // check at 157 expects.
    EXPECT_EQ(yz::EncodeNumberList("压"), QString::number(static_cast<qint16>(0xD1B9 ^ yz::NumberListKey)));
    EXPECT_EQ(yz::EncodeNumberList(""), "");
}

TEST(NumberList, DecodingInvertsEncoding) {
    for (const QString& text :
         {QStringLiteral("server-01"), QStringLiteral("砚舟处方数据库"),
          QStringLiteral("http://例子.cn/帮助?a=1&b=2"), QStringLiteral("€ Ａü，。"), QString()}) {
        // The preset "stale" proves that a successful decode overwrites the output, including with
        // the empty text at the end of the list.
        QString out = "stale";
        ASSERT_TRUE(yz::DecodeNumberList(yz::EncodeNumberList(text), &out)) << text.toStdString();
        EXPECT_EQ(out, text);
    }
}

TEST(NumberList, AcceptsBlanksAroundNumbers) {
    const QStringList parts = yz::EncodeNumberList("ab当").split(',');
    QString out;
    // Spaces after a comma and after the last number are accepted. A tab between numbers is
    // refused (see 186).
    ASSERT_TRUE(yz::DecodeNumberList(parts[0] + ", " + parts[1] + ",  " + parts[2] + " ", &out));
    EXPECT_EQ(out, "ab当");
}

TEST(NumberList, BadPartFailsTheWholeList) {
    const QString a = QString::number(65 ^ yz::NumberListKey);
    // A lead byte with no second byte is not a whole character, so the list fails.
    const QString leadByteOnly = QString::number(0x81 ^ yz::NumberListKey);
    // Empty parts, a leading or trailing comma, inner blanks, and 70000 or -40000 (outside 16
    // bits) each reject the list.
    for (const QString& list : {a + ",x," + a, a + ",," + a, a + ",", "," + a, a + ",1 2", a + ",70000",
                                a + ",-40000", a + ",\t" + a, a + "," + leadByteOnly, QStringLiteral(" ")}) {
        // The preset shows that a failed decode never writes partial text into the output.
        QString out = "untouched";
        EXPECT_FALSE(yz::DecodeNumberList(list, &out)) << list.toStdString();
        EXPECT_EQ(out, "untouched");
    }
}
