// The template library's rules: the body on saving, sort keys, storing by key, the key upgrade.
#include "TemplatesFixture.h"

#include "data/TemplateTable.h"
#include "support/LockHolder.h"
#include "templates/TemplateLibrary.h"
#include "text/HerbLayout.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace yz::testing {
namespace {

using templates::NormaliseTemplateBody;

// Backed by the fixture's database, for the tests that read and write the 个人模板 table. The plain
// TEST cases exercise functions that need no table.
class TemplateLibrary : public TemplatesFixture {};

TEST(TemplateBody, SavingCleansUpAndLaysOutHerbalBodies) {
    const QString crlf = QStringLiteral("\r\n");
    const QString eight = U("当归10g川芎10g白芍10g熟地10g黄芪10g党参10g白术10g茯苓10g");
    // Builds expected cells for items whose last three characters are a one-column dose like 10g,
    // counting every other character as two columns. For example, 当归10g is 7 columns wide, so at
    // width 12 it gets 12 + 1 − 7 = 6 blanks.
    auto row = [](const char* herbs, int width) {
        QString cells;
        for (const QString& item : U(herbs).split(u' '))
            cells += item + Blanks(width + 1 - (item.size() - 3) * 2 - 3);
        return cells;
    };
    struct Case {
        const char* what;
        QString body;
        bool herbal;
        int width;
        QString stored;
        // Where the caret lands after saving: at the end of the laid-out cells. In the first case
        // that is 5 + 6 + 4 + 7 = 22, just before 后下. With four items a row at 12, that is 44 + 4
        // + 44 = 92. A body with no cells gets 0.
        int caret;
    };
    const QList<Case> cases = {
        {"克 and the brackets, the tail after the cells", U("当归10克、川芎6克（后下）"), true, 12,
         U("当归10g") + Blanks(6) + U("川芎6g") + Blanks(7) + U("后下 "), 22},
        {"four a row at 12", eight, true, 12,
         row("当归10g 川芎10g 白芍10g 熟地10g", 12) + crlf + crlf + row("黄芪10g 党参10g 白术10g 茯苓10g", 12), 92},
        {"three a row at 15", eight, true, 15,
         row("当归10g 川芎10g 白芍10g", 15) + crlf + crlf + row("熟地10g 黄芪10g 党参10g", 15) + crlf + crlf +
             row("白术10g 茯苓10g", 15),
         120},
        {"no unit: trimmed, 、 and brackets blank, caret at the start", U("  桂枝 白芍（炒）、甘草  "), true, 12,
         U("桂枝 白芍 炒  甘草"), 0},
        {"an item wider than the width gets one blank", U("制何首乌酒炙切片10g白芍12g"), true, 12,
         U("制何首乌酒炙切片10g ") + U("白芍12g") + Blanks(6), 23},
        {"a Latin g inside a word ends the item", U("西洋参5mg水煎"), true, 12,
         U("西洋参5mg") + Blanks(4) + U("水煎"), 10},
        {"穴 ends no item in a template", U("足三里穴当归10g"), true, 12, U("足三里穴当归10g "), 10},
        {"trailing line breaks and blanks go, leading ones stay", U("\r\n口服 \r\n\r\n\r\n  "), false, 12,
         U("\r\n口服"), 0},
        {"other categories keep 克, 、 and brackets", U("阿莫西林胶囊0.5克、（饭后）"), false, 12,
         U("阿莫西林胶囊0.5克、（饭后）"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // herbal picks the herbal layout, and width is the cell width in columns.
        const templates::SavedBody saved = NormaliseTemplateBody(c.body, c.herbal, c.width);
        EXPECT_EQ(saved.text, c.stored);
        EXPECT_EQ(saved.caret, c.caret);
        // Saving the stored body again changes nothing but a blank at its end.
        EXPECT_EQ(NormaliseTemplateBody(saved.text, c.herbal, c.width).text,
                  c.stored.endsWith(U("后下 ")) ? c.stored.chopped(1) : c.stored);
    }
    // The sheet's layout of the same text splits at 穴 and counts the herbs; the template's does not.
    EXPECT_EQ(LayOutHerbs(U("足三里穴当归10g"), 12).items.size(), 2);
    // A single herb gives LayOutFormula an empty summary.
    EXPECT_TRUE(LayOutFormula(U("当归10g"), 12).summary.isEmpty());
}

TEST(TemplateBody, SortKeyProposals) {
    // The proposal is the row count plus one, padded to three digits. 41 rows give 042, and 999
    // rows wrap to 000.
    const QList<std::pair<int, const char*>> cases = {{0, "001"}, {41, "042"}, {998, "999"}, {999, "000"}};
    for (const auto& [rows, key] : cases)
        EXPECT_EQ(templates::ProposedSortKey(rows), U(key)) << rows;
}

TEST_F(TemplateLibrary, NewEntriesNeedATitleStoredOnesMayLoseIt) {
    // Key 0 marks a new entry. A title that is only blanks refuses it, and no row is written.
    templates::TemplateEntry e{0, U("20240506102030"), U("  "), QString(), U("麻黄9g "), U("001"), U("中药经方")};
    EXPECT_EQ(templates::SaveTemplate(e).status, templates::SaveStatus::NeedsTitle);
    EXPECT_TRUE(Column("个人模板", "序号").isEmpty());

    // Dictionary entries read character, code, &. The key takes the first digit of each code, so
    // 麻41, 黄12 and 汤44 give 414.
    Shared().StrokeDictionaryText = U("麻41&黄12&汤44&");
    e.title = U(" 麻黄汤 ");
    e.initials = U("mht");
    const templates::TemplateSave stored = templates::SaveTemplate(e);
    ASSERT_EQ(stored.status, templates::SaveStatus::Stored);
    // The stored title is trimmed, while 查询 keeps the box as typed.
    EXPECT_EQ(Column("个人模板", "名称"), QStringList{U("麻黄汤")});
    // The key holds the title box as typed, the initials and the stroke code (five characters with the
    // blanks: the first stroke of each).
    EXPECT_EQ(Column("个人模板", "查询"), QStringList{U(" 麻黄汤 mht414$")});
    // Listing matches category and initials and returns key and title. The same initials under
    // another category give nothing.
    EXPECT_EQ(templates::ListTemplates(U("中药经方"), U("mh")).rows,
              (QList<templates::ListedTemplate>{{stored.key, U("麻黄汤")}}));
    EXPECT_TRUE(templates::ListTemplates(U("个人验方"), U("mh")).rows.isEmpty());

    // Saving under the stored key updates that row in place. A stored entry may lose its title,
    // and the count stays 1.
    e.key = stored.key;
    e.title.clear();
    ASSERT_EQ(templates::SaveTemplate(e).status, templates::SaveStatus::Stored);
    EXPECT_EQ(Column("个人模板", "名称"), QStringList{QString()});
    EXPECT_EQ(templates::CountTemplates(U("中药经方")).rows, 1);
}

TEST_F(TemplateLibrary, EntriesOfTheSameSecondAreKeptApart) {
    const QString second = U("20240506102030");
    templates::TemplateEntry a{0, second, U("甲方"), U("jf"), U("甲"), U("001"), U("个人验方")};
    templates::TemplateEntry b{0, second, U("乙方"), U("yf"), U("乙"), U("002"), U("个人验方")};
    // Both entries share a second, so only the key returned by SaveTemplate tells them apart.
    a.key = templates::SaveTemplate(a).key;
    b.key = templates::SaveTemplate(b).key;
    ASSERT_NE(a.key, 0);
    ASSERT_NE(a.key, b.key);
    b.body = U("乙改");
    ASSERT_EQ(templates::SaveTemplate(b).status, templates::SaveStatus::Stored);
    EXPECT_EQ(templates::LoadTemplate(a.key).entry.body, U("甲"));
    EXPECT_EQ(templates::LoadTemplate(b.key).entry.body, U("乙改"));
    ASSERT_TRUE(templates::DeleteTemplate(b.key));
    EXPECT_EQ(Column("个人模板", "名称"), QStringList{U("甲方")});
    // A deleted row's key is never given again, and saving under it adds a new row.
    const qint64 c = templates::SaveTemplate(b).key;
    // The deleted key is not reused. The new row's key is larger than it.
    EXPECT_GT(c, b.key);
    EXPECT_EQ(Column("个人模板", "名称"), (QStringList{U("甲方"), U("乙方")}));
}

// Rows inserted with rowids 5 and 9 show that the upgrade keeps each rowid as the key.
TEST_F(TemplateLibrary, AnEarlierFileGetsItsKeysInPlace) {
    // The table as an earlier version made it: no key column, titles that may not be empty.
    data::CloseAll();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old-templates"));
        db.setDatabaseName(Shared().MainDatabasePath);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(U("DROP TABLE [个人模板]")));
        ASSERT_TRUE(q.exec(U("CREATE TABLE [个人模板] ([序号] TEXT COLLATE NOCASE CHECK ([序号] <> ''), [名称] TEXT "
                             "COLLATE NOCASE CHECK ([名称] <> ''), [内容] TEXT, [拼音] TEXT, [排序] TEXT, [查询] TEXT, "
                             "[分类] TEXT)")));
        for (const char* row : {"(5, '1', '甲', '甲方体', 'j', '001', '甲j$', '中药经方')",
                                "(9, '2', '乙', '乙方体', 'y', '002', '乙y$', '中药经方')"})
            ASSERT_TRUE(q.exec(U("INSERT INTO [个人模板] (rowid, [序号], [名称], [内容], [拼音], [排序], [查询], [分类]) "
                                 "VALUES ") + U(row)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old-templates"));
    {
        // Held by another workstation for writing, the file cannot get its keys yet: the list says why.
        LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Reserved);
        const templates::TemplateListing held = templates::ListTemplates(U("中药经方"), QString());
        EXPECT_FALSE(held.ok);
        EXPECT_EQ(held.error, U("数据库文件“数据库.dat”正被其他程序或工作站占用"));
    }

    // Once the lock is released, this listing upgrades the table and returns the old rowids as
    // keys.
    const templates::TemplateListing listed = templates::ListTemplates(U("中药经方"), QString());
    EXPECT_EQ(listed.rows, (QList<templates::ListedTemplate>{{5, U("甲")}, {9, U("乙")}}));
    EXPECT_EQ(templates::LoadTemplate(9).entry.body, U("乙方体"));
    // A second upgrade call finds the work done and reports no error.
    EXPECT_EQ(data::UpgradeTemplateTable(), QString()); // done once
    templates::TemplateEntry e = templates::LoadTemplate(5).entry;
    e.title.clear();
    // The old CHECK forbade empty titles. After the upgrade a stored entry may clear its title.
    ASSERT_EQ(templates::SaveTemplate(e).status, templates::SaveStatus::Stored);
    EXPECT_EQ(Column("个人模板", "名称"), (QStringList{QString(), U("乙")}));
    e.key = 0;
    e.title = U("丙");
    // A new entry gets key 10, one past the highest old rowid of 9.
    EXPECT_EQ(templates::SaveTemplate(e).key, 10);
}

} // namespace
} // namespace yz::testing
