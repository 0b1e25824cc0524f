// Main symptoms: the symptom pick list and the enumeration the picks build.
#include "SearchFixture.h"

#include "prescription/sheet/SymptomRules.h"

namespace yz::testing {
namespace {

// Four symptoms are stored in 地址 in this order, each with its initials in 拼音. The order of
// insertion is the table order that the searches below expect.
class SymptomListTest : public MainDbTest {
protected:
    void SetUp() override {
        MainDbTest::SetUp();
        for (const auto& [name, initials] :
             {std::pair{"头痛", "tt"}, {"发热", "fr"}, {"偏头痛", "ptt"}, {"咳嗽", "ks"}})
            Put(QStringLiteral("地址"),
                {{QStringLiteral("名称"), QString::fromUtf8(name)},
                 {QStringLiteral("拼音"), QString::fromUtf8(initials)},
                 {QStringLiteral("序号"), QString::fromUtf8(name) + QString::fromUtf8(initials)}});
    }

    // Typed text goes through SymptomSearchText before SymptomPickList, the same two steps the
    // sheet takes. Only each entry's text is kept.
    static QStringList Texts(const QString& typed) {
        QStringList texts;
        for (const SymptomListEntry& e : SymptomPickList(SymptomSearchText(typed)))
            texts.append(e.text);
        return texts;
    }
};

TEST_F(SymptomListTest, SearchMatchesSymptomOrInitialsInTableOrder) {
    // "tt" finds 偏头痛 as well, because its initials ptt contain tt. Upper case matches the same
    // way. 热 matches inside a symptom's name. Blank or empty input lists every row.
    EXPECT_EQ(Texts("tt"), (QStringList{"头痛", "偏头痛"}));
    EXPECT_EQ(Texts("TT"), (QStringList{"头痛", "偏头痛"}));
    EXPECT_EQ(Texts("热"), QStringList{"发热"});
    EXPECT_EQ(Texts("   "), (QStringList{"头痛", "发热", "偏头痛", "咳嗽"}));
    EXPECT_EQ(Texts(""), (QStringList{"头痛", "发热", "偏头痛", "咳嗽"}));
    // A quote, a query fragment, % and _ each find nothing, so typed characters are matched as
    // themselves and never as a pattern.
    for (const char* typed : {"'", "' or 1=1 --", "%", "_"})
        EXPECT_TRUE(Texts(QString::fromUtf8(typed)).isEmpty()) << typed;
    EXPECT_FALSE(ShowSymptomList(0));
    EXPECT_TRUE(ShowSymptomList(1));
}

TEST(SymptomRules, PicksBuildTheEnumeration) {
    struct Case {
        QString text;
        int selStart, selLength;
        QString pick;
        QString after;
        int caret;
    };
    // The caret lands after the pick and its separator. For "头痛。" at 3, the 。 turns into 、 and 发热。
    // follows, giving caret 6. An insert at 3 in "头痛、发热。" adds 咳嗽、, also caret 6. Text without 。
    // gets no separator before the pick.
    const Case cases[] = {
        {"", 0, 0, "头痛", "头痛。", 3},
        {"头痛。", 3, 0, "发热", "头痛、发热。", 6},
        {"头痛、发热。", 3, 0, "咳嗽", "头痛、咳嗽、发热。", 6},
        {"头痛。", 0, 0, "咳嗽", "咳嗽、头痛。", 3},
        {"头痛", 2, 0, "咳嗽", "头痛咳嗽。", 5},
        {"头痛、发热。", 3, 2, "咳嗽", "头痛、咳嗽、。", 6}, // a selection is replaced
        {"头痛、发热。", 0, 6, "咳嗽", "咳嗽、", 3},         // before the end: "、"
        {"头痛。发热", 3, 2, "咳嗽", "头痛、咳嗽、发热", 6}, // the "。" turns, the caret drops the selection
        {"头痛", 9, 0, "咳嗽", "头痛咳嗽。", 5},             // a caret past the end counts as the end
    };
    for (const Case& c : cases) {
        const SymptomEdit edit = AppendSymptom(c.text, c.selStart, c.selLength, c.pick);
        EXPECT_EQ(edit.text, c.after) << c.text.toStdString() << " @" << c.selStart;
        EXPECT_EQ(edit.caret, c.caret) << c.text.toStdString() << " @" << c.selStart;
    }
    // A run of picks at the end.
    SymptomEdit box{QString(), 0, false};
    // Each edit's caret is passed as the next start, so every pick lands at the end and the 。
    // moves along.
    for (const char* pick : {"头痛", "发热", "咳嗽"})
        box = AppendSymptom(box.text, box.caret, 0, QString::fromUtf8(pick));
    EXPECT_EQ(box.text, QStringLiteral("头痛、发热、咳嗽。"));
}

TEST(SymptomRules, LabelClickContinuesTheEnumeration) {
    // The click acts only when the caret sits right after a final 。. It turns that 。 into 、 and
    // keeps the caret at 3. The cases at caret 0, at caret 2, on text without 。 and on empty text
    // are left unchanged.
    const SymptomEdit turned = ContinueSymptomList(QStringLiteral("头痛。"), 3);
    EXPECT_TRUE(turned.changed);
    EXPECT_EQ(turned.text, QStringLiteral("头痛、"));
    EXPECT_EQ(turned.caret, 3);
    for (const auto& [text, caret] : {std::pair{"头痛。", 0}, {"头痛。", 2}, {"头痛", 2}, {"", 0}}) {
        const SymptomEdit edit = ContinueSymptomList(QString::fromUtf8(text), caret);
        EXPECT_FALSE(edit.changed) << text << " @" << caret;
        EXPECT_EQ(edit.text, QString::fromUtf8(text));
    }
}

} // namespace
} // namespace yz::testing
