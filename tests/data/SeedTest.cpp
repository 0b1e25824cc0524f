/*
 * Tests how seed rows are completed before storage and that the shipped seed reaches a new
 * database intact. Derived parses a small TSV with ParseTsv and hands it, with the table's
 * definition from FindTable, to DeriveSeedColumns, which fills in keys, initials, search keys and
 * laid-out bodies; Field reads one result cell, showing NULL as <null>. SeedDerivation puts the
 * seed stroke dictionary text into the shared state for each test and restores the previous text
 * afterwards. ShippedSeed starts a data folder and compares stored row counts and keys with the
 * resource files.
 */
#include "DataFixture.h"

#include "data/Password.h"
#include "data/Schema.h"
#include "data/Seed.h"
#include "text/HerbLayout.h"
#include "text/Strokes.h"

#include <QFile>

using yz::Shared;
using yz::data::Db;
namespace data = yz::data;

namespace {

// Rows of a small seed table, derived as the seeder does.
data::SeedRows Derived(const char* table, const QByteArray& tsv) {
    // EXPECT rather than ASSERT, so a parse or derivation failure is reported and the rows are
    // still returned; the table name must be one FindTable knows, since its result is
    // dereferenced.
    data::TsvTable t;
    QString error;
    EXPECT_TRUE(data::ParseTsv(tsv, true, &t, &error)) << error.toStdString();
    data::SeedRows rows{t.columns, t.rows};
    EXPECT_TRUE(data::DeriveSeedColumns(*data::FindTable(QString::fromUtf8(table)), &rows, &error));
    return rows;
}

QString Field(const data::SeedRows& r, qsizetype row, const char* column) {
    // The column must be among the derived columns; a NULL cell shows as <null> so it differs from
    // an empty string.
    const QVariant v = r.rows[row][r.columns.indexOf(QString::fromUtf8(column))];
    return v.isValid() ? v.toString() : QStringLiteral("<null>");
}

class SeedDerivation : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared text is saved and restored so no other test sees the seed dictionary.
        saved_ = Shared().StrokeDictionaryText;
        Shared().StrokeDictionaryText = data::SeedStrokeDictionaryText();
    }
    void TearDown() override { Shared().StrokeDictionaryText = saved_; }
    QString saved_;
};

} // namespace

TEST_F(SeedDerivation, CatalogueKeysAndAcupointRows) {
    const data::SeedRows r = Derived("商品", "分类\t名称\t单位\t常用量\n"
                                             "西成药\t维生素B1片\t盒\t10mg×100\n"
                                             "中药\t当归\tg\t10\n"
                                             "穴位\t合谷\t\\N\t\\N\n");
    // Keys are consecutive second-by-second timestamps from 20160101080000, one per row; the
    // acupoint row gets the twelve-digit form without the first two year digits.
    EXPECT_EQ(Field(r, 0, "ID号"), "20160101080000");
    EXPECT_EQ(Field(r, 1, "ID号"), "20160101080001");
    EXPECT_EQ(Field(r, 2, "ID号"), "160101080002");
    EXPECT_EQ(Field(r, 0, "拼音"), "wssb1p");
    // A herb's search key is name-initials-digits ending in $; the acupoint's stops after its
    // initials, with no $.
    EXPECT_EQ(Field(r, 1, "查询"), "当归-dg-223511$");
    EXPECT_TRUE(Field(r, 0, "查询").startsWith("维生素B1片-wssb1p-"));
    EXPECT_TRUE(Field(r, 0, "查询").endsWith("$"));
    EXPECT_EQ(Field(r, 2, "查询"), "合谷-hg");
    EXPECT_EQ(Field(r, 2, "单位"), "<null>");
}

TEST_F(SeedDerivation, TemplateKeysAndHerbalBodies) {
    const data::SeedRows r =
        Derived("个人模板", "分类\t名称\t内容\t排序\n"
                            "中药经方\t四物汤\t当归10g 川芎6g 白芍10g 熟地12g 甘草3g\t001\n"
                            "用法及备注\t饭后服\t饭后 温服\t001\n"
                            "病史模板\t病史\t主诉ほ病史ほ\t001\n");
    // A herbal body is stored as LayOutHerbs lays it out for 12, not as written; other categories
    // keep their body text.
    EXPECT_EQ(Field(r, 0, "内容"), yz::LayOutHerbs("当归10g 川芎6g 白芍10g 熟地12g 甘草3g", 12).text);
    EXPECT_NE(Field(r, 0, "内容"), "当归10g 川芎6g 白芍10g 熟地12g 甘草3g");
    EXPECT_EQ(Field(r, 1, "内容"), "饭后 温服");
    EXPECT_EQ(Field(r, 0, "拼音"), "swt");
    EXPECT_EQ(Field(r, 0, "查询"), yz::TemplateSearchKey("四物汤"));
    EXPECT_EQ(Field(r, 0, "排序"), "001");
    // The 病史模板 row gets empty 拼音, 排序 and 查询.
    for (const char* empty : {"拼音", "排序", "查询"})
        EXPECT_EQ(Field(r, 2, empty), "") << empty;
    QSet<QString> keys;
    for (qsizetype i = 0; i < r.rows.size(); ++i) {
        // Every 序号 is 14 characters and the three rows get three distinct keys.
        EXPECT_EQ(Field(r, i, "序号").size(), 14);
        keys.insert(Field(r, i, "序号"));
    }
    EXPECT_EQ(keys.size(), 3);
}

TEST_F(SeedDerivation, PhraseSymptomAndSettingsColumns) {
    // A phrase's 名称 is the phrase, a hyphen and its initials: 头痛 gives 头痛-tt.
    const data::SeedRows phrases = Derived("诊断", "拼音\t序号\n诊断名称\t头痛\n地    址\t城关镇\n");
    EXPECT_EQ(Field(phrases, 0, "名称"), "头痛-tt");
    EXPECT_EQ(Field(phrases, 1, "名称"), "城关镇-cgz");

    // A symptom's 序号 is its name followed by its initials.
    const data::SeedRows symptoms = Derived("地址", "名称\n发热\n");
    EXPECT_EQ(Field(symptoms, 0, "拼音"), "fr");
    EXPECT_EQ(Field(symptoms, 0, "序号"), "发热fr");

    const data::SeedRows settings = Derived("设置", "科别\n中医科\n");
    // The derived 密码 column is one that VerifyLoginPassword accepts for "952".
    EXPECT_TRUE(yz::VerifyLoginPassword("952", Field(settings, 0, "密码")));
    EXPECT_EQ(Field(settings, 0, "科别"), "中医科");
}

TEST(Seed, CountersOfSeededDrugAndDiagnosisCharactersRankFirst) {
    data::SeedRows dict;
    dict.columns = {"汉字", "词频", "药物", "诊断", "姓名"};
    for (const char* c : {"的", "当", "归", "头"})
        dict.rows << QVariantList{QString::fromUtf8(c), 9000, 9000, 9000, 9000};
    // Characters of the listed drugs get 药物 raised to 10000, those of the diagnoses get 诊断 raised;
    // 的 and the 姓名 column are left at 9000, and 痛, absent from the dictionary, adds no row.
    data::RaiseSeedCounters(&dict, {"当归"}, {"头痛"});
    const QList<QList<int>> expected = {
        {9000, 9000, 9000}, {10000, 9000, 9000}, {10000, 9000, 9000}, {9000, 10000, 9000}};
    for (qsizetype i = 0; i < dict.rows.size(); ++i)
        EXPECT_EQ((QList<int>{dict.rows[i][2].toInt(), dict.rows[i][3].toInt(), dict.rows[i][4].toInt()}),
                  expected[i])
            << dict.rows[i][0].toString().toStdString();
}

// The shipped catalogue, templates, phrases and symptoms go into the new file row for row, with keys.
class ShippedSeed : public yz::testing::DataFolderTest {};

TEST_F(ShippedSeed, EveryContentRowIsStoredWithItsKeys) {
    const char* tables[] = {"商品", "个人模板", "诊断", "地址"};
    // Skips the whole test when any of the four seed resources is absent.
    for (const char* table : tables)
        if (!QFile::exists(QStringLiteral(":/seed/数据库/%1.tsv").arg(QString::fromUtf8(table))))
            GTEST_SKIP() << "seed content not present";
    const yz::StartupResult r = Start();
    ASSERT_TRUE(r.ok);
    // Start must succeed with no seed table reported as failed.
    ASSERT_TRUE(r.seedFailed.isEmpty());

    for (const char* table : tables) {
        QFile f(QStringLiteral(":/seed/数据库/%1.tsv").arg(QString::fromUtf8(table)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        data::TsvTable t;
        QString error;
        ASSERT_TRUE(data::ParseTsv(f.readAll(), true, &t, &error));
        // Each table holds exactly as many rows as its resource file has data rows.
        EXPECT_EQ(
            data::Select(Db::Main, QStringLiteral("SELECT * FROM [%1]").arg(QString::fromUtf8(table))).size(),
            t.rows.size())
            << table;
    }

    const data::Rows items = data::Select(Db::Main, "SELECT * FROM [商品] ORDER BY rowid");
    ASSERT_FALSE(items.isEmpty());
    // The first row decides whether shut-down rebuilds the keys: it must carry a full key.
    EXPECT_EQ(items.text(0, "分类"), "西成药");
    // Every non-acupoint item's 查询 ends in $; no acupoint's does.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const bool acupoint = items.text(i, "分类") == "穴位";
        EXPECT_EQ(items.text(i, "查询").endsWith("$"), !acupoint) << items.text(i, "名称").toStdString();
    }
    const data::Rows templates = data::Select(Db::Main, "SELECT * FROM [个人模板] ORDER BY rowid");
    ASSERT_FALSE(templates.isEmpty());
    EXPECT_TRUE(templates.text(0, "查询").endsWith("$"));
    EXPECT_EQ(data::Select(Db::Main, "SELECT * FROM [诊断] WHERE [拼音] = ?", {"中药用法"}).size(), 4);

    // The counters of the drug and diagnosis characters were raised.
    const data::Rows gui =
        data::Select(Db::Dictionary, "SELECT * FROM [输入法编码] WHERE [汉字] = ?", {"归"});
    ASSERT_EQ(gui.size(), 1);
    EXPECT_EQ(gui.text(0, "药物"), "10000");
}
