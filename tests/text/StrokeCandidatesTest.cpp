/*
 * Checks the stroke input rules and the candidate lists built from the small dictionary of
 * StrokeDictionaryFixture.h. Each case is asked twice: of StrokeDictionary's in-memory copy after
 * Load() and of QueryCandidates or QueryRadicals on the file, and both must agree. Each TEST_F
 * gets a freshly written file. Any SetCounter call has to come before Load() so that the copy sees
 * it.
 */
#include "text/StrokeCandidates.h"

#include "support/QStringPrint.h"
#include "text/StrokeDictionaryFixture.h"

#include <gtest/gtest.h>

namespace {

using stroketest::Chars;

// Only the six listed names come back unchanged. Any other text, including one holding brackets
// and a second statement, gives 词频.
TEST(StrokeCandidateRules, CounterColumnComesFromTheFixedList) {
    for (const char* name : {"词频", "药物", "姓名", "诊断", "地址", "症状"})
        EXPECT_EQ(yz::CounterColumn(QString::fromUtf8(name)), QString::fromUtf8(name));
    for (const char* other : {"", "汉字", "药物] desc; drop table [输入法编码]; --", "Name"})
        EXPECT_EQ(yz::CounterColumn(QString::fromUtf8(other)), QStringLiteral("词频")) << other;
}

TEST(StrokeCandidateRules, RaisedCounter) {
    struct Case {
        qint64 before, after;
    };
    // Counters below 10000, negatives included, jump to 10000, and from 10000 up each raise adds
    // one. Values are capped at 2147483647, so 5000000000 comes down to the cap.
    const Case cases[] = {
        {0, 10000},
        {-7, 10000},
        {9998, 10000},
        {9999, 10000},
        {10000, 10001},
        {10001, 10002},
        {2147483646, 2147483647},
        {2147483647, 2147483647}, // the 32-bit counter stops at its limit
        {5000000000LL, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(yz::RaisedCounter(c.before), c.after) << c.before;
}

TEST(StrokeCandidateRules, StrokeGlyphs) {
    // Each digit 1 to 5 maps to one stroke glyph in the order shown.
    EXPECT_EQ(yz::StrokeGlyphs(QStringLiteral("12345")), QStringLiteral("一丨丿丶ㄑ"));
    EXPECT_EQ(yz::StrokeGlyphs(QStringLiteral("")), QString());
}

// Every test of this class starts from the freshly written fixture file.
class StrokeCandidatesTest : public stroketest::DictionaryFixture {};

struct CandidateCase {
    const char* digits;
    const char* radical;
    const char* category;
    const char* expected;
};

// Both the in-memory copy and the statements on the file give each list.
TEST_F(StrokeCandidatesTest, CandidatesMatchStrokesAndRankByCounter) {
    yz::StrokeDictionary dict;
    ASSERT_TRUE(dict.Load());
    // Without a radical, the digits must begin the 笔画 column: "1" takes 扫 (121511) but not 江
    // (441121). With a radical, they must begin 查询: "5" with 扌 finds 扫 through 511. Results rank
    // by the counter, highest first, with ties in table order. An unknown or empty category gives
    // the same list, and 〇 with Null strokes never shows.
    const CandidateCase cases[] = {
        {"", "", "词频", "一人土十江汗王打扫干口舟"}, // the Null-stroke row never shows; 干 before 口 (tie)
        {"1", "", "词频", "一土十王打扫干"},
        {"12", "", "词频", "土十打扫"},
        {"12", "", "", "土十打扫"},
        {"12", "", "未知", "土十打扫"},
        {"9", "", "词频", ""},
        {"", "扌", "词频", "打扫"},
        {"5", "扌", "词频", "扫"},
        {"1", "氵", "词频", "江汗"},
        {"11", "氵", "词频", "汗"},
        {"", "木", "词频", ""},
    };
    for (const CandidateCase& c : cases) {
        const QString digits = QString::fromUtf8(c.digits), radical = QString::fromUtf8(c.radical),
                      category = QString::fromUtf8(c.category);
        EXPECT_EQ(dict.Candidates(digits, radical, category), Chars(c.expected))
            << c.digits << " " << c.radical;
        EXPECT_EQ(yz::QueryCandidates(digits, radical, category), Chars(c.expected))
            << c.digits << " " << c.radical;
    }
    // The optional last argument keeps only the first three of the ranked list.
    EXPECT_EQ(dict.Candidates(QString(), QString(), QStringLiteral("词频"), 3), Chars("一人土"));
}

TEST_F(StrokeCandidatesTest, RadicalsMatchStrokesAndRankByTheirRank) {
    yz::StrokeDictionary dict;
    ASSERT_TRUE(dict.Load());
    // Digits must begin a radical's strokes. "12" matches 扌 and 土 (121) and 十 (12), ranked 191,
    // 188, 170. The tie between 土 and 人 at 188 keeps table order.
    const std::pair<const char*, const char*> cases[] = {
        {"", "氵扌土人一十王"}, {"12", "扌土十"}, {"3", "人"}, {"5", ""}};
    for (const auto& [digits, expected] : cases) {
        EXPECT_EQ(dict.Radicals(QString::fromUtf8(digits)), Chars(expected)) << digits;
        EXPECT_EQ(yz::QueryRadicals(QString::fromUtf8(digits)), Chars(expected)) << digits;
    }
    EXPECT_EQ(dict.Radicals(QString(), 2), Chars("氵扌"));
}

TEST_F(StrokeCandidatesTest, EachContextRanksByItsOwnCounter) {
    // The counters are set before Load(). In 药物, 扫 at 10005 and 打 at 10000 move above 土 (9500) and
    // 十 (9000), while 姓名 keeps its original order.
    SetCounter(QStringLiteral("扫"), QStringLiteral("药物"), 10005);
    SetCounter(QStringLiteral("打"), QStringLiteral("药物"), 10000);
    yz::StrokeDictionary dict;
    ASSERT_TRUE(dict.Load());
    EXPECT_EQ(dict.Candidates(QStringLiteral("12"), QString(), QStringLiteral("药物")), Chars("扫打土十"));
    EXPECT_EQ(dict.Candidates(QStringLiteral("12"), QString(), QStringLiteral("姓名")), Chars("土十打扫"));
    EXPECT_EQ(yz::QueryCandidates(QStringLiteral("12"), QString(), QStringLiteral("药物")),
              Chars("扫打土十"));
}

TEST_F(StrokeCandidatesTest, RaiseCounterWritesTheFileAndTheCopy) {
    yz::StrokeDictionary dict;
    ASSERT_TRUE(dict.Load());
    const QString drug = QStringLiteral("药物");
    // 干 starts at 8000 in every column. The first raise returns 10000 and the second 10001, and
    // the file and the copy both follow.
    EXPECT_EQ(dict.RaiseCounter(QStringLiteral("干"), drug), 10000);
    EXPECT_EQ(Counter(QStringLiteral("干"), drug), 10000);
    EXPECT_EQ(Counter(QStringLiteral("干"), QStringLiteral("词频")), 8000); // other columns untouched
    EXPECT_EQ(dict.RaiseCounter(QStringLiteral("干"), drug), 10001);
    EXPECT_EQ(Counter(QStringLiteral("干"), drug), 10001);
    // The copy ranks it at once, as the file does.
    EXPECT_EQ(dict.Candidates(QStringLiteral("1"), QString(), drug), Chars("干一土十王打扫"));
    EXPECT_EQ(yz::QueryCandidates(QStringLiteral("1"), QString(), drug), Chars("干一土十王打扫"));

    // An unknown word counts in 词频.
    EXPECT_EQ(dict.RaiseCounter(QStringLiteral("舟"), QStringLiteral("别的")), 10000);
    EXPECT_EQ(Counter(QStringLiteral("舟"), QStringLiteral("词频")), 10000);

    // Nothing to count: no such character, or the empty caption of an unused cell.
    EXPECT_FALSE(dict.RaiseCounter(QStringLiteral("木"), drug).has_value());
    EXPECT_FALSE(dict.RaiseCounter(QString(), drug).has_value());
}

TEST_F(StrokeCandidatesTest, CounterAtItsLimitStaysThere) {
    const QString name = QStringLiteral("姓名");
    SetCounter(QStringLiteral("一"), name, 2147483647);
    SetCounter(QStringLiteral("人"), name, 2147483646);
    yz::StrokeDictionary dict;
    ASSERT_TRUE(dict.Load());
    // 人 moves from 2147483646 up to the cap, and 一 already at the cap stays there however often it
    // is raised.
    EXPECT_EQ(dict.RaiseCounter(QStringLiteral("人"), name), 2147483647);
    EXPECT_EQ(dict.RaiseCounter(QStringLiteral("一"), name), 2147483647);
    EXPECT_EQ(dict.RaiseCounter(QStringLiteral("一"), name), 2147483647);
    EXPECT_EQ(Counter(QStringLiteral("一"), name), 2147483647);
    EXPECT_EQ(Counter(QStringLiteral("人"), name), 2147483647);
    // Both stay on top; equal counters keep table order.
    EXPECT_EQ(dict.Candidates(QString(), QString(), name, 3), Chars("一人土"));
}

// A missing file is no dictionary: the load fails (and creates nothing), the dictionary is empty.
TEST_F(StrokeCandidatesTest, AMissingFileIsNoDictionary) {
    // The fixture's connection is closed before the path is pointed at a file that does not exist.
    yz::data::CloseAll();
    yz::Shared().DictionaryDatabasePath = dir_.filePath(QStringLiteral("无.dat"));
    yz::StrokeDictionary dict;
    EXPECT_FALSE(dict.Load());
    EXPECT_EQ(dict.size(), 0);
    EXPECT_TRUE(dict.Candidates(QString(), QString(), QStringLiteral("词频")).isEmpty());
    EXPECT_FALSE(dict.RaiseCounter(QStringLiteral("一"), QStringLiteral("词频")).has_value());
    // A failed Load() must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("无.dat"))));
}

} // namespace
