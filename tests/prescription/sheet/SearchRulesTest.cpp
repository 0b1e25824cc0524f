// Search as you type over the catalogue and the templates.
#include "SearchFixture.h"

#include "prescription/sheet/SearchRules.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace yz::testing {
namespace {

// Seeds the fixture's temporary main database with ten 商品 rows and five 个人模板 rows, which every
// test in this fixture reads.
class SearchTest : public MainDbTest {
protected:
    void SetUp() override {
        MainDbTest::SetUp();
        // Inserted out of name order so the order of the list is the query's.
        Item("1", "甘草-gc-1122251112$", "甘草", "gc", "3", "g", "口服", "中药");
        Item("2", "当归-dg-223511$", "当归", "dg", "10", "g", "", "中药");
        // Braces in the name are listed as brackets, and a dose that already ends in its unit
        // lists as 10g, not 10gg.
        Item("3", "{炒}白术-cbz-3153$", "{炒}白术", "cbz", "10g", "g", "", "中药");
        // With an empty dose and unit, only the name is listed.
        Item("4", "党参-ds-2453$", "党参", "ds", "", "", "", "中药");
        Item("5", "当归-dg-223511$", "当归", "dg", "1", "袋", "", "中药颗粒");
        // A key in the old format, with no stroke digits and no trailing $.
        Item("6", "头维穴-twx", "头维穴", "twx", "", "", "", "穴位");
        Item("7", "50%葡萄糖注射液-50%pttzsy-5$", "50%葡萄糖注射液", "pttzsy", "250ml", "瓶", "静滴",
             "西成药");
        Item("8", "维生素B1片-wssb1p-53113$", "维生素B1片", "wssb1p", "10mg×100", "瓶", "1片 口服 每日3次",
             "西成药");
        // A Null 查询 keeps this row off every list, even an empty search.
        Item("9", QVariant(), "无键", "wj", "", "", "", "中药");
        Item("10", "诊查费-zcf-4$", "诊查费", "zcf", "1", "次", "", "收费项目");
        // Templates are ordered by 排序 inside their 分类; two categories also use 001, which does not
        // matter because each mode lists one category.
        Template("20240101000002", "桂枝汤", "002", "桂枝汤gzt35$", "中药经方");
        Template("20240101000001", "麻黄汤", "001", "麻黄汤mht41$", "中药经方");
        Template("20240101000003", "胃脘部", "003", "胃脘部wwb251$", "中药经方");
        Template("20240101000004", "我的方", "001", "我的方wdf3$", "个人验方");
        Template("20240101000005", "饭后服", "001", "饭后服fhf4$", "用法及备注");
    }

    // Writes one 商品 row through the fixture; the QVariant parameters let a test store a Null or an
    // empty value.
    static void Item(const char* id, const QVariant& key, const char* name, const char* initials,
                     const QVariant& dose, const QVariant& unit, const QVariant& usage,
                     const char* category) {
        Put(QStringLiteral("商品"), {{QStringLiteral("ID号"), QString::fromUtf8(id)},
                                     {QStringLiteral("查询"), key},
                                     {QStringLiteral("名称"), QString::fromUtf8(name)},
                                     {QStringLiteral("拼音"), QString::fromUtf8(initials)},
                                     {QStringLiteral("常用量"), dose},
                                     {QStringLiteral("单位"), unit},
                                     {QStringLiteral("用法"), usage},
                                     {QStringLiteral("分类"), QString::fromUtf8(category)}});
    }
    static void Template(const char* id, const char* name, const char* order, const char* key,
                         const char* category) {
        // 内容 is set to "内容" followed by the name, so a lookup by key can show that it reached the
        // right row.
        Put(QStringLiteral("个人模板"),
            {{QStringLiteral("序号"), QString::fromUtf8(id)},
             {QStringLiteral("名称"), QString::fromUtf8(name)},
             {QStringLiteral("内容"), QStringLiteral("内容") + QString::fromUtf8(name)},
             {QStringLiteral("排序"), QString::fromUtf8(order)},
             {QStringLiteral("查询"), QString::fromUtf8(key)},
             {QStringLiteral("分类"), QString::fromUtf8(category)}});
    }

    // Keeps only the display texts of the filtered list.
    static QStringList Texts(int mode, const QString& text) { return FilterPickList(mode, text).texts(); }
};

TEST_F(SearchTest, TypedTextListsTheCategoryRowsInQueryOrderAndFormat) {
    struct Case {
        int mode;
        QString typed;
        QStringList rows;
    };
    const QStringList allHerbs = {"[炒]白术 10g", "当归 10g", "党参", "甘草 3g"};
    // Across the cases, modes 0 to 7 list 中药, 中药颗粒, 穴位, 西成药, 收费项目, 用法及备注, 中药经方 and 个人验方. The text
    // is matched as a substring of the key 当归-dg-223511$, so dg-2 matches across the separator,
    // while dg2 and 归d do not, because a hyphen stands between those characters in the key.
    const Case cases[] = {
        {0, "", allHerbs}, // empty box: the whole category in Chinese name order; a Null key never shows
        {0, "当", {"当归 10g"}},
        {0, "dg", {"当归 10g"}},
        {0, "DG", {"当归 10g"}}, // initials in upper case
        {0, "2235", {"当归 10g"}},
        {0, "223511", {"当归 10g"}},
        {0, "dg-2", {"当归 10g"}},
        {0, "dg2", {}}, // the separator keeps initials and strokes apart
        {0, "归d", {}},
        {1, "dg", {"当归 1袋"}}, // the granule row of the same herb
        {2, "tw", {"头维穴"}},   // an old-format key still finds by initials
        {3, "b1", {"维生素B1片 10mg×100瓶"}},
        {4, "", {"诊查费 1次"}},
        {6, "", {"麻黄汤", "桂枝汤", "胃脘部"}}, // templates by their sort key
        {6, "MHT", {"麻黄汤"}},
        {6, "部ww", {"胃脘部"}}, // a template key has no separators
        {6, "41", {"麻黄汤"}},
        {7, "", {"我的方"}},
        {5, "fhf", {"饭后服"}},
        {8, "", {}}, // a category without rows
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(c.mode, c.typed), c.rows) << "mode " << c.mode << " typed " << c.typed.toStdString();
}

TEST_F(SearchTest, CatalogueRowsCarryTheirUsageTwinAndKey) {
    const PickList herbs = FilterPickList(0, QString());
    ASSERT_TRUE(herbs.ok);
    // A 商品 category marks the list as catalogue.
    EXPECT_TRUE(herbs.catalogue);
    // The twin is the listed text plus a backslash and the 用法, and only 甘草 has a 用法.
    EXPECT_EQ(herbs.twins(), (QStringList{"[炒]白术 10g", "当归 10g", "党参", "甘草 3g\\口服"}));
    const PickList western = FilterPickList(3, QStringLiteral("wssb"));
    ASSERT_EQ(western.rows.size(), 1);
    EXPECT_EQ(western.rows[0].twin, QStringLiteral("维生素B1片 10mg×100瓶\\1片 口服 每日3次"));
    // The id is the 商品 ID号, while the key is the rowid, as the DELETE below shows.
    EXPECT_EQ(western.rows[0].id, QStringLiteral("8"));

    // The key reaches the listed row itself.
    const std::optional<QSqlRecord> row = CatalogueRowByKey(western.rows[0].key);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value(QStringLiteral("名称")).toString(), QStringLiteral("维生素B1片"));

    const PickList templates = FilterPickList(6, QStringLiteral("gzt"));
    ASSERT_EQ(templates.rows.size(), 1);
    EXPECT_FALSE(templates.catalogue);
    EXPECT_TRUE(templates.twins().isEmpty());
    const std::optional<QSqlRecord> t = TemplateRowByKey(templates.rows[0].key);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->value(QStringLiteral("内容")).toString(), QStringLiteral("内容桂枝汤"));

    // The list key is the table's rowid, so the row can be deleted by it directly.
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [个人模板] WHERE rowid = ?"),
                         {templates.rows[0].key}),
              data::WriteResult::Stored);
    // The lookup reads the table again, so a deleted row gives an empty optional rather than a
    // stale record.
    EXPECT_FALSE(TemplateRowByKey(templates.rows[0].key).has_value());
}

TEST_F(SearchTest, TypedTextIsTakenLiterally) {
    // A typed % is matched as a character, found only in the key of 50%葡萄糖注射液.
    EXPECT_EQ(Texts(3, "%"), QStringList{"50%葡萄糖注射液 250ml瓶"});
    EXPECT_EQ(Texts(3, "50%p"), QStringList{"50%葡萄糖注射液 250ml瓶"});
    for (const char* typed :
         {"_", "\\", "'", "' or 1=1 --", "%' or '1'='1", "\"", "[", "当'归", "dg%", "d_"}) {
        // Wildcards, backslashes, quotes and SQL-like texts match no herb key, and the list still
        // reports ok.
        const PickList list = FilterPickList(0, QString::fromUtf8(typed));
        EXPECT_TRUE(list.ok) << typed;
        EXPECT_TRUE(list.rows.isEmpty()) << typed;
    }
    // The search box drops quotes, so 当'归 searches 当归.
    EXPECT_EQ(RemoveSearchQuotes(QStringLiteral("当'归''")), QStringLiteral("当归"));
    EXPECT_EQ(Texts(0, RemoveSearchQuotes(QStringLiteral("当'归"))), QStringList{"当归 10g"});
    // Nothing was changed by the texts above.
    EXPECT_EQ(Texts(0, ""), (QStringList{"[炒]白术 10g", "当归 10g", "党参", "甘草 3g"}));
}

// The kept rows must answer exactly as the statement does, whatever is typed.
TEST_F(SearchTest, ListsAgreeWithTheCategoryQuery) {
    // Two rows added only for this test: one key holds _, % and a backslash, the other holds the
    // upper-case letters Ä and Ö.
    Item("11", "Abc_%\\x-ab-1$", "Abc", "ab", "", "", "", "中药");
    Item("12", "ÄÖ大写-DX-1$", "ÄÖ", "dx", "", "", "", "中药");
    const QStringList typed = {"",  "a", "A",  "abc_", "%", "_", "\\", "\\x",     "c_%",
                               "ä", "Ä", "dx", "D",    "1", "$", "-",  "当归-dg", "' or 1=1 --"};
    for (int mode : {0, 3, 6}) {
        for (const QString& t : typed) {
            // The statement's first column is the key, so each kept row is compared against it in
            // the statement's order.
            const BoundQuery q = CategoryQuery(mode, t);
            const data::Rows reference = data::Select(data::Db::Main, q.sql, q.binds);
            ASSERT_TRUE(reference.ok) << t.toStdString();
            QList<qint64> expected;
            for (const QSqlRecord& r : reference.rows)
                expected.append(r.value(0).toLongLong());
            QList<qint64> listed;
            // The filtered list must give the same keys in the same order as the direct query.
            for (const PickListEntry& e : FilterPickList(mode, t).rows)
                listed.append(e.key);
            EXPECT_EQ(listed, expected) << "mode " << mode << " typed " << t.toStdString();
        }
    }
}

// A typed text holding U+0000, a surrogate half without its partner or U+FFFE finds what the catalogue's
// statement finds: it is cleaned as the stored texts were on their way into the file.
TEST_F(SearchTest, TypedTextIsCleanedAsTheStoredTextsWere) {
    const QString lone(QChar(0xD800));
    const QString nul(QChar(0));
    const QString mark(QChar(0xFFFE));
    const struct {
        const char* id;
        QString name;
    } items[] = {{"11", QStringLiteral("当") + lone + QStringLiteral("归")},
                 {"12", QStringLiteral("黄") + nul + QStringLiteral("芪")},
                 {"13", mark + QStringLiteral("人参")}};
    for (const auto& item : items)
        Put(QStringLiteral("商品"), {{QStringLiteral("ID号"), QString::fromUtf8(item.id)},
                                     {QStringLiteral("查询"), item.name + QStringLiteral("-x-1$")},
                                     {QStringLiteral("名称"), item.name},
                                     {QStringLiteral("拼音"), QStringLiteral("x")},
                                     {QStringLiteral("分类"), QStringLiteral("中药")}});
    // Each typed text carries a lone surrogate, a NUL or U+FFFE, and U+FFFE on its own must still
    // find the 人参 row.
    const QString typed[] = {QStringLiteral("当") + lone, lone + QStringLiteral("归"),
                             QStringLiteral("黄") + nul + QStringLiteral("芪"), mark + QStringLiteral("人"), mark};
    for (const QString& t : typed) {
        const BoundQuery q = CategoryQuery(0, t);
        const data::Rows reference = data::Select(data::Db::Main, q.sql, q.binds);
        ASSERT_TRUE(reference.ok);
        QList<qint64> expected;
        for (const QSqlRecord& r : reference.rows)
            expected.append(r.value(0).toLongLong());
        QList<qint64> listed;
        for (const PickListEntry& e : FilterPickList(0, t).rows)
            listed.append(e.key);
        // A non-empty list is required, so the test cannot pass by comparing two empty lists.
        EXPECT_FALSE(listed.isEmpty()) << t.toStdString();
        EXPECT_EQ(listed, expected) << t.toStdString();
    }
}

TEST_F(SearchTest, InitialsListTheHerbsInPinyinOrder) {
    // Down + Enter picks the first row: "fl" must give 茯苓 before 土茯苓.
    Item("21", "土茯苓-tfl-1213$", "土茯苓", "tfl", "15", "g", "", "中药");
    Item("22", "茯苓-fl-3214$", "茯苓", "fl", "10", "g", "", "中药");
    // Both rows match, and the expected order puts 茯苓 (fú) before 土茯苓 (tǔ).
    EXPECT_EQ(Texts(0, "fl"), (QStringList{"茯苓 10g", "土茯苓 15g"}));
}

TEST_F(SearchTest, ChangesToTheCatalogueShowAtTheNextKeystroke) {
    EXPECT_EQ(Texts(0, "gc"), QStringList{"甘草 3g"});
    // A write through the program's own connection.
    Item("13", "干姜-gj-1$", "干姜", "gj", "6", "g", "", "中药");
    // "-g" matches only keys whose initials start with g after the separator, -gc and -gj; 当归's
    // -dg does not match.
    EXPECT_EQ(Texts(0, "-g"), (QStringList{"甘草 3g", "干姜 6g"})); // both gān, in pinyin order
    // A write by another connection (another workstation on the shared file).
    {
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("search-other"));
        other.setDatabaseName(Shared().MainDatabasePath);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE [商品] SET [常用量] = '5' WHERE [ID号] = '1'")));
        // The query is finished and the connection closed inside the scope, so both are gone
        // before removeDatabase, which Qt warns about while a connection is still in use.
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("search-other"));
    // The new 常用量 shows at once, so the list is not served from before the other connection's
    // write.
    EXPECT_EQ(Texts(0, "-g"), (QStringList{"甘草 5g", "干姜 6g"}));
}

TEST_F(SearchTest, MissingDatabaseOrTableListsNothing) {
    // A dropped table makes the list report failure with no rows.
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("DROP TABLE [个人模板]")), data::WriteResult::Stored);
    const PickList broken = FilterPickList(6, QString());
    EXPECT_FALSE(broken.ok);
    EXPECT_TRUE(broken.rows.isEmpty());

    // The open connections are closed first, so the next search opens the changed path, where
    // there is no file.
    data::CloseAll();
    Shared().MainDatabasePath = QDir(dir.path()).filePath(QStringLiteral("没有.dat"));
    const PickList missing = FilterPickList(0, QString());
    EXPECT_TRUE(missing.rows.isEmpty());
}

TEST(StrokeKeys, DigitsAndBackspace) {
    // Indexes 0 to 4 append the digits 1 to 5, while 5 and -1 leave the text as it is.
    EXPECT_EQ(AppendStroke(QString(), 0), QStringLiteral("1"));
    EXPECT_EQ(AppendStroke(QStringLiteral("当"), 4), QStringLiteral("当5"));
    EXPECT_EQ(AppendStroke(QStringLiteral("dg"), 5), QStringLiteral("dg"));
    EXPECT_EQ(AppendStroke(QStringLiteral("dg"), -1), QStringLiteral("dg"));
    EXPECT_EQ(StrokeBackspace(QString()), QString());
    EXPECT_EQ(StrokeBackspace(QStringLiteral("当归2")), QStringLiteral("当归"));
    // 𠀀 is a surrogate pair, and both halves are removed together.
    EXPECT_EQ(StrokeBackspace(QStringLiteral("a𠀀")), QStringLiteral("a"));
    // The help text has three lines, and the third starts with five spaces and 如.
    EXPECT_EQ(kStrokeHelpText.split(QStringLiteral("\r\n")).size(), 3);
    EXPECT_TRUE(kStrokeHelpText.split(QStringLiteral("\r\n"))[2].startsWith(QStringLiteral("     如")));
}

TEST(SearchKeys, ContainmentAsTheQueryMatches) {
    // DG-22 matches the lower-case key across its separator, and empty typed text matches any
    // non-null key.
    EXPECT_TRUE(SearchKeyContains(QStringLiteral("当归-dg-223511$"), false, QStringLiteral("DG-22")));
    EXPECT_TRUE(SearchKeyContains(QStringLiteral("当归-dg-223511$"), false, QString()));
    // A null key with the flag set matches nothing, not even empty text.
    EXPECT_FALSE(SearchKeyContains(QString(), true, QString()));
    // Case is folded only for ASCII, so Ä does not find ä.
    EXPECT_FALSE(SearchKeyContains(QStringLiteral("ä-x"), false, QStringLiteral("Ä")));
}

} // namespace
} // namespace yz::testing
