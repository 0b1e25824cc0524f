#include "text/Strokes.h"
#include "data/Shared.h"
#include "text/Pinyin.h"

#include "support/QStringPrint.h"
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The first rows of the delivered dictionary and the rows the cases need, in the dictionary's form.
const QString kFixture = QStringLiteral(
    "的32511354&一1&国25112141&在132121&人34&了52&年311212&是251112134&"
    "参54134333&当243511&归23511&甘12211&草122251112&茯122321344&苓12234454&阿5212512&莫1222511134&"
    "西125351&林12341234&胶3511413434&囊1251245251251112213524&白32511&芍122354&炒43342343&"
    "黄12212512134&芪1223515&建51111254&中2512&汤441533&温441251125221&补4523424&气3115&和31234251&"
    "里2511211&缓551344311354&急355114544&胃251212511&脘35114451135&部4143125152&维55132411121&生31121&"
    "素1121554234&片3215&");

// The dictionary text as start-up builds it from the delivered table: character, strokes, "&" per row.
QString RealDictionary() {
    QFile file(":/chardata/dictionary.tsv");
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QStringList cells = line.split('\t');
        if (cells.size() >= 3)
            text += cells[0] + cells[2] + '&';
    }
    return text;
}

struct StrokeCase {
    const char* text;
    const char* code;
};

// Results that the fixture and the delivered dictionary share.
const StrokeCase kCases[] = {
    {"", ""},
    {"abc", ""},
    {"的", "32511354"},
    {"一", "1"},
    {"人", "34"},
    {"人参", "354134333"},
    {"当归", "223511"},
    {"甘草", "1122251112"},
    {"茯苓", "112234454"},
    {"阿莫西林胶囊", "511131"},
    {"黄芪建中汤【温中补气和里缓急】", "1152442433253"},
    {"维生素B1片", "53113"}, // the digit 1 is found among stroke digits: its next character
    {"白芍{炒}", "314"},     // five characters: one digit each, the braces give nothing
    {"白芍炒", "3143342343"},
    {"甘a", "1"}, // an unknown last character still makes the text short
    {"1", "1354"},
    {"2", "511354"},
    {"&", "一1"},
    {"0", ""},
    {"6", ""},
    {"当归甘草茯苓", "221111"},
};

void ExpectCases(const QString& dictionary) {
    for (const StrokeCase& c : kCases)
        EXPECT_EQ(yz::StrokeCode(QString::fromUtf8(c.text), dictionary), QString::fromUtf8(c.code)) << c.text;
}

class SharedDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = yz::Shared().StrokeDictionaryText;
        yz::Shared().StrokeDictionaryText = kFixture;
    }
    void TearDown() override { yz::Shared().StrokeDictionaryText = saved_; }
    QString saved_;
};

} // namespace

TEST(Strokes, CodesFromTheFixtureDictionary) {
    ExpectCases(kFixture);
}

TEST(Strokes, CodesFromTheDeliveredDictionary) {
    const QString real = RealDictionary();
    ASSERT_TRUE(real.startsWith("的32511354&一1&国25112141&在132121&人34&了52&"));
    ExpectCases(real);
}

TEST(Strokes, WholeTextQuirksAtTheEdgesOfTheDictionary) {
    // A character at the very end has no following digit and no closing "&".
    EXPECT_EQ(yz::StrokeCode("一", "一1&二12"), "1");
    EXPECT_EQ(yz::StrokeCode("二", "一1&二12"), "");    // no "&" after it: nothing
    EXPECT_EQ(yz::StrokeCode("二甘", "一1&二12"), "1"); // its first digit still counts
    EXPECT_EQ(yz::StrokeCode("2一", "一1&二12"), "1");  // "2" is last in the text: nothing follows
    EXPECT_EQ(yz::StrokeCode("&&", "一1&二12&"), "二二12");
    EXPECT_EQ(yz::StrokeCode("当归", ""), "");
}

TEST(Strokes, TheIndexFollowsTheDictionaryText) {
    EXPECT_EQ(yz::StrokeCode("人", "人34&"), "34");
    EXPECT_EQ(yz::StrokeCode("人", "人3&"), "3");
    QString copy = QStringLiteral("人3&");
    copy.detach();
    EXPECT_EQ(yz::StrokeCode("人", copy), "3");
    copy[1] = '5';
    EXPECT_EQ(yz::StrokeCode("人", copy), "5");
}

TEST(Strokes, StoredAndDisplayedNames) {
    EXPECT_EQ(yz::StoredItemName("白芍[炒]"), "白芍{炒}");
    EXPECT_EQ(yz::DisplayItemName("白芍{炒}"), "白芍[炒]");
    EXPECT_EQ(yz::StoredItemName("当归"), "当归");
}

TEST_F(SharedDictionary, CatalogueKeys) {
    EXPECT_EQ(yz::CatalogueSearchKey("当归"), "当归-dg-223511$");
    EXPECT_EQ(yz::CatalogueSearchKey("阿莫西林胶囊"), "阿莫西林胶囊-amxljn-511131$");
    EXPECT_EQ(yz::CatalogueSearchKey("维生素B1片"), "维生素B1片-wssb1p-53113$");
    EXPECT_EQ(yz::CatalogueSearchKey("甘草", "gc", "1122251112"), "甘草-gc-1122251112$");
    // The rebuild takes the stored name as it is; the editor strips the brackets for the strokes.
    const QString initials = yz::PinyinInitials("白芍{炒}");
    EXPECT_EQ(yz::CatalogueSearchKey("白芍{炒}"), "白芍{炒}-" + initials + "-314$");
    EXPECT_EQ(yz::CatalogueSearchKeyForEditedName("  白芍[炒]\r\n ", " bsc  "), "白芍{炒}-bsc-3143342343$");
}

TEST_F(SharedDictionary, TemplateKeysAndMatching) {
    EXPECT_EQ(yz::TemplateSearchKey("黄芪建中汤【温中补气和里缓急】"),
              "黄芪建中汤【温中补气和里缓急】hqjztwzbqhlhj1152442433253$");
    EXPECT_EQ(yz::TemplateSearchKey("胃脘部", "wwb", "254"), "胃脘部wwb254$");

    // One containment test finds a key by name, initials or strokes.
    const QString key = yz::CatalogueSearchKey("当归");
    for (const char* typed : {"当", "dg", "2235", "223511"})
        EXPECT_TRUE(key.contains(QString::fromUtf8(typed))) << typed;
    EXPECT_FALSE(key.contains("dg2"));
    EXPECT_TRUE(yz::TemplateSearchKey("胃脘部").contains("部ww"));
}

TEST(Strokes, IndexAgreesWithSearchingTheWholeText) {
    const QString real = RealDictionary();
    ASSERT_FALSE(real.isEmpty());
    QSet<QChar> seen;
    for (QChar c : real + "0123456789&abc{") {
        if (seen.contains(c))
            continue;
        seen.insert(c);
        // As the last character of a short text: everything after it up to the next "&".
        const qsizetype p = real.indexOf(c);
        const qsizetype amp = p < 0 ? -1 : real.indexOf('&', p + 1);
        const QString all = amp > p ? real.mid(p + 1, amp - p - 1) : QString();
        ASSERT_EQ(yz::StrokeCode(QString(c), real), all) << int(c.unicode());
        // In a long text: the one character after it.
        const QString first = p < 0 ? QString() : real.mid(p + 1, 1);
        ASSERT_EQ(yz::StrokeCode(QString(c) + "{{{{", real), first) << int(c.unicode());
    }
}
