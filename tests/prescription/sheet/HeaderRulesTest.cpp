// Header fields: patient, address and diagnosis pick lists, 性别 shortcuts, fee sum.
#include "SearchFixture.h"

#include "prescription/sheet/HeaderRules.h"

#include <QSqlField>

namespace yz::testing {
namespace {

// Fills the patient table and the 诊断 phrase table with a few rows that the header pick-list tests
// search by key.
class HeaderListTest : public MainDbTest {
protected:
    void SetUp() override {
        MainDbTest::SetUp();
        // The AddPatient arguments after the key map onto header fields as PatientPick returns
        // them: name 0, sex 1, birth year to age 2, the next value to 17, phone 11, address 4, fee
        // class 14, last value 13.
        AddPatient("张三zs1980", "张三", "男", "1980", "A001", "13800000000", "北京路1号", "自费", "青霉素");
        // 19xx is not a whole number, so this row never shows in a list. " 1950 " still gives an
        // age, because the year is trimmed before it is read.
        AddPatient("李四ls19xx", "李四", "女", "19xx", "", "", "", "", "");
        AddPatient("张三丰zsf1950", "张三丰", "男", " 1950 ", "B002", "", "武当山", "医保", "无");
        // The key holds a literal %, so a search for % finds this row alone.
        AddPatient("王五ww%1990", "王五", "女", "1990", "", "", "", "", "");
        // The key goes into 名称, the kind into 拼音 and the phrase into 序号. The 中药用法 row is of
        // neither kind, so neither list shows it.
        Phrase("感冒-gm", kDiagnosisKind, "感冒");
        Phrase("北京路1号-bjl1h", kAddressKind, "北京路1号");
        Phrase("感冒发热-gmfr", kDiagnosisKind, "感冒发热");
        Phrase("咳嗽-ks", kDiagnosisKind, "咳嗽");
        Phrase("用法：水煎服-yfsjf", QStringLiteral("中药用法"), "用法：水煎服");
        Phrase("上海路2号-shl2h", kAddressKind, "上海路2号");
    }

    static void Phrase(const char* key, const QString& kind, const char* phrase) {
        Put(QStringLiteral("诊断"), {{QStringLiteral("名称"), QString::fromUtf8(key)},
                                     {QStringLiteral("拼音"), kind},
                                     {QStringLiteral("序号"), QString::fromUtf8(phrase)}});
    }

    template <typename List> static QStringList Texts(const List& list) {
        QStringList texts;
        for (const auto& e : list)
            texts.append(e.text);
        return texts;
    }
};

TEST_F(HeaderListTest, PatientListShowsNameAndAgeInTableOrder) {
    // Ages are the year argument minus the birth year: 2026 − 1980 = 46 and 2026 − 1950 = 76. The
    // upper-case ZS matches the same rows.
    EXPECT_EQ(Texts(PatientPickList(QStringLiteral("zs"), 2026)),
              (QStringList{"张三[46岁]", "张三丰[76岁]"}));
    EXPECT_EQ(Texts(PatientPickList(QStringLiteral("ZS"), 2026)),
              (QStringList{"张三[46岁]", "张三丰[76岁]"}));
    EXPECT_EQ(Texts(PatientPickList(QStringLiteral("张三丰"), 2026)), QStringList{"张三丰[76岁]"});
    // A birth year that is no whole number gives no row.
    EXPECT_TRUE(PatientPickList(QStringLiteral("ls"), 2026).isEmpty());
    // An empty name field runs no search.
    EXPECT_TRUE(PatientPickList(QString(), 2026).isEmpty());
    // The text goes in as typed: not trimmed.
    EXPECT_TRUE(PatientPickList(QStringLiteral(" zs"), 2026).isEmpty());
    for (const char* typed : {"'", "' or 1=1 --", "_", "%' or '1'='1"})
        EXPECT_TRUE(PatientPickList(QString::fromUtf8(typed), 2026).isEmpty()) << typed;
    // % is matched as a literal character, not a wildcard, so only the key containing it matches.
    EXPECT_EQ(Texts(PatientPickList(QStringLiteral("%"), 2026)), QStringList{"王五[36岁]"});
}

TEST_F(HeaderListTest, PatientPickFillsTheEightFieldsOfTheChosenRow) {
    // The row without a readable year is left out of the list; the pick still reaches the row shown.
    const QList<HeaderListEntry> list = PatientPickList(QStringLiteral("s"), 2026);
    ASSERT_EQ(Texts(list), (QStringList{"张三[46岁]", "张三丰[76岁]"}));
    const auto fill = PatientPick(list[1].key, 2026);
    ASSERT_TRUE(fill.has_value());
    const QList<std::pair<int, QString>> expected = {{0, "张三丰"}, {1, "男"},     {2, "76岁"}, {14, "医保"},
                                                     {17, "B002"},  {4, "武当山"}, {11, ""},    {13, "无"}};
    EXPECT_EQ(*fill, expected);

    const auto first = PatientPick(list[0].key, 2026);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->at(5), (std::pair<int, QString>{4, "北京路1号"}));
    EXPECT_EQ(first->at(6), (std::pair<int, QString>{11, "13800000000"}));

    // A row deleted in the meantime fills nothing.
    ASSERT_EQ(
        data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [患者信息] WHERE rowid = ?"), {list[1].key}),
        data::WriteResult::Stored);
    EXPECT_FALSE(PatientPick(list[1].key, 2026).has_value());
}

TEST_F(HeaderListTest, PatientFillSkipsMissingValues) {
    ASSERT_EQ(data::Insert(data::Db::Main, QStringLiteral("患者信息"),
                           {{QStringLiteral("序号"), QStringLiteral("赵六zl")},
                            {QStringLiteral("姓名"), QStringLiteral("赵六")},
                            {QStringLiteral("年龄"), QStringLiteral("2000")}}),
              data::WriteResult::Stored);
    const QList<HeaderListEntry> list = PatientPickList(QStringLiteral("zl"), 2026);
    ASSERT_EQ(list.size(), 1);
    const auto fill = PatientPick(list[0].key, 2026);
    ASSERT_TRUE(fill.has_value());
    // Only the filled columns give pairs: the name, and 2026 − 2000 = 26岁.
    EXPECT_EQ(*fill, (QList<std::pair<int, QString>>{{0, "赵六"}, {2, "26岁"}}));

    // A Null birth year gives no age.
    QSqlRecord record;
    record.append(QSqlField(QStringLiteral("姓名"), QMetaType(QMetaType::QString)));
    record.append(QSqlField(QStringLiteral("年龄"), QMetaType(QMetaType::QString)));
    record.setValue(0, QStringLiteral("赵六"));
    ASSERT_TRUE(record.isNull(1));
    EXPECT_EQ(PatientHeaderFill(record, 2026), (QList<std::pair<int, QString>>{{0, "赵六"}}));
}

TEST_F(HeaderListTest, AddressAndDiagnosisListsShowTheirKindOnly) {
    EXPECT_EQ(Texts(AddressPickList(QString())), (QStringList{"北京路1号", "上海路2号"}));
    // With false the text is trimmed to "shl" before searching; with true it is searched as typed,
    // spaces included.
    EXPECT_EQ(Texts(AddressPickList(AddressSearchText(QStringLiteral("  shl "), false))),
              QStringList{"上海路2号"});
    // Entering the field searches the text as it stands.
    EXPECT_TRUE(AddressPickList(AddressSearchText(QStringLiteral("  shl "), true)).isEmpty());
    EXPECT_EQ(Texts(DiagnosisPickList(QString())), (QStringList{"感冒", "感冒发热", "咳嗽"}));
    EXPECT_EQ(Texts(DiagnosisPickList(DiagnosisSearchWord(QStringLiteral("感冒")))),
              (QStringList{"感冒", "感冒发热"}));
    // Only the last blank-separated word is searched: "感冒 咳" searches 咳. A trailing blank gives an
    // empty word, which lists the whole kind.
    EXPECT_EQ(Texts(DiagnosisPickList(DiagnosisSearchWord(QStringLiteral("感冒 咳")))), QStringList{"咳嗽"});
    EXPECT_EQ(Texts(DiagnosisPickList(DiagnosisSearchWord(QStringLiteral("感冒 ")))),
              (QStringList{"感冒", "感冒发热", "咳嗽"}));
    EXPECT_EQ(Texts(DiagnosisPickList(QStringLiteral("GMF"))), QStringList{"感冒发热"});
    for (const char* typed : {"'", "' or 1=1 --", "%", "_", "-' or '"}) {
        EXPECT_TRUE(DiagnosisPickList(QString::fromUtf8(typed)).isEmpty()) << typed;
        EXPECT_TRUE(AddressPickList(QString::fromUtf8(typed)).isEmpty()) << typed;
    }
}

TEST(HeaderRules, DiagnosisWordAndPick) {
    struct Case {
        QString field, word, picked, after;
    };
    // A pick replaces only the last word and keeps the text before it. With an ideographic space
    // there is no blank, so the whole field is the word and is replaced.
    const Case cases[] = {
        {"感冒", "感冒", "感冒发热", "感冒发热"},
        {" 感冒 咳", "咳", "咳嗽", " 感冒 咳嗽"},
        {"感冒 ", "", "咳嗽", "感冒 咳嗽"},
        {"感冒　咳", "感冒　咳", "咳嗽", "咳嗽"}, // an ideographic space is no blank
        {"", "", "咳嗽", "咳嗽"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiagnosisSearchWord(c.field), c.word) << c.field.toStdString();
        EXPECT_EQ(DiagnosisAfterPick(c.field, c.picked), c.after) << c.field.toStdString();
    }
}

TEST(HeaderRules, SexShortcutsAndToggle) {
    // Only "1" and "2" are shortcuts. Anything else is returned unchanged, and the toggle turns
    // anything but 男 into 男.
    const std::pair<QString, QString> typed[] = {{"1", "男"}, {"2", "女"},  {"3", "3"},
                                                 {"", ""},    {"男", "男"}, {"12", "12"}};
    for (const auto& [in, out] : typed)
        EXPECT_EQ(SexShortcut(in), out) << in.toStdString();
    const std::pair<QString, QString> clicked[] = {{"男", "女"}, {"女", "男"}, {"", "男"}, {"x", "男"}};
    for (const auto& [in, out] : clicked)
        EXPECT_EQ(SexToggle(in), out) << in.toStdString();
}

TEST(HeaderRules, FeeSum) {
    struct Case {
        QString drug, other, total;
    };
    // Traces: "12元" and " 3" read as 12 and 3, giving 15.00. 2.445 rounds to 2.45. "abc" counts as
    // 0, so 1.10. A sum that is 0 or rounds to 0.00 (0 + 0, 5 + −5, 0.001) gives an empty text.
    const Case cases[] = {
        {"12.5", "", "12.50"},  {"", "3", "3.00"},       {"", "", ""},
        {"0", "0", ""},         {"12元", " 3", "15.00"}, {"2.445", "0", "2.45"},
        {"abc", "1.1", "1.10"}, {"5", "-5", ""},         {"0.001", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeeSum(c.drug, c.other), c.total) << c.drug.toStdString() << " + " << c.other.toStdString();
}

TEST(HeaderRules, AgesAndStrokeContexts) {
    EXPECT_EQ(PatientAge(QStringLiteral("1980"), 2026), 46);
    // The year is trimmed, so " 2026 " gives an age of 0. Fractional, empty or non-numeric years
    // give no age.
    EXPECT_EQ(PatientAge(QStringLiteral(" 2026 "), 2026), 0);
    EXPECT_FALSE(PatientAge(QStringLiteral("19xx"), 2026).has_value());
    EXPECT_FALSE(PatientAge(QString(), 2026).has_value());
    EXPECT_FALSE(PatientAge(QStringLiteral("1980.5"), 2026).has_value());
    EXPECT_EQ(PatientListRow(QStringLiteral("张三"), 46), QStringLiteral("张三[46岁]"));
    // Fields without a specific category, such as 1, 16 and 18, fall back to 词频.
    const std::pair<int, QString> contexts[] = {{0, "姓名"},  {1, "词频"},  {4, "地址"}, {6, "诊断"},
                                                {13, "药物"}, {16, "词频"}, {18, "词频"}};
    for (const auto& [field, context] : contexts)
        EXPECT_EQ(HeaderInputCategory(field), context) << field;
}

} // namespace
} // namespace yz::testing
