// The prescription window on a data folder that start-up seeded itself: what a new clinic finds.
#include "ui/FormRegistry.h"
#include "ui/Seams.h"
#include "data/Db.h"
#include "data/Shared.h"
#include "prescription/sheet/Form2.h"
#include "prescription/sheet/SearchRules.h"
#include "support/SeededStartup.h"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace yz;

namespace {

// The cache is cleared before the base setup and after the base teardown, so lists cached from
// another test's data never reach these tests.
class SeededSheet : public yz::testing::SeededStartupTest {
protected:
    // The pick lists' cache starts and ends empty.
    void SetUp() override {
        ClearSearchCache();
        SeededStartupTest::SetUp();
    }
    void TearDown() override {
        SeededStartupTest::TearDown();
        ClearSearchCache();
    }
};

TEST_F(SeededSheet, InitialsFindTheCommonHerbs) {
    const struct {
        const char* typed;
        const char* herb;
    } cases[] = {{"dg", "当归"}, {"rs", "人参"}, {"bz", "白术"},
                 {"cx", "川芎"}, {"hq", "黄芪"}, {"DG", "当归"}};
    for (const auto& c : cases) {
        // The third argument limits the search to 中药; the test only needs the herb to be among the
        // listed rows, so other herbs may list too.
        const PickList list = FilterPickList(0, QString::fromUtf8(c.typed), QStringLiteral("中药"));
        ASSERT_TRUE(list.ok);
        QStringList names;
        for (const PickListEntry& row : list.rows)
            names << row.text.section(u' ', 0, 0);
        EXPECT_TRUE(names.contains(QString::fromUtf8(c.herb)))
            << c.typed << " lists " << names.join(u',').toStdString();
    }
}

TEST_F(SeededSheet, TheSeededGuizhiDecoctionGoesInWithItsFiveHerbs) {
    Form2* f = WindowRegistry::Get<Form2>();
    // Mode 6 is the 中药经方 template list, filtered by gzt, from which the exact 桂枝汤 entry is taken.
    f->SelectEntryMode(6);
    f->FillPickList(QStringLiteral("gzt"));
    const QList<QListWidgetItem*> found = f->List1->findItems(QStringLiteral("桂枝汤"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    f->List1->setCurrentItem(found.front());
    // A double-click on the list item followed by RC1 puts the template into the body.
    f->List1_DblClick();
    f->RC1();
    QStringList items;
    for (int i = 0; i < f->List30->count(); ++i)
        items << f->List30->item(i)->text();
    EXPECT_EQ(items, (QStringList{"桂枝9g", "白芍9g", "炙甘草6g", "生姜9g", "大枣3枚"}));
    // 36 is 9 + 9 + 6 + 9 + 3: the 3 of 大枣3枚 is added to the grams.
    EXPECT_EQ(f->Label17->text(), QStringLiteral("中药共 5 味  重量：36g"));
}

} // namespace

TEST_F(SeededSheet, PickListsComeInChineseNameOrder) {
    const PickList all = FilterPickList(0, QString(), QStringLiteral("中药"));
    ASSERT_TRUE(all.ok);
    QStringList names;
    for (const PickListEntry& row : all.rows)
        names << row.text.section(u' ', 0, 0);
    qsizetype last = -1;
    for (const char* herb : {"阿胶", "艾叶", "白芍", "柴胡", "当归"}) {
        // Each herb must stand at a higher index than the one before it.
        const qsizetype at = names.indexOf(QString::fromUtf8(herb));
        ASSERT_GE(at, 0) << herb;
        EXPECT_GT(at, last) << herb << " stands before the herb listed ahead of it";
        last = at;
    }

    // The rows for typed initials: pinyin order, 当 before 党 and 地 before 冬.
    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"dg", {"当归", "当归[酒]", "地骨皮", "冬瓜皮", "冬瓜子", "糯稻根", "山豆根"}},
        {"cx", {"沉香", "赤小豆", "川芎", "穿心莲", "冬虫夏草", "马齿苋"}},
    };
    for (const auto& c : cases) {
        QStringList listed;
        for (const PickListEntry& row :
             FilterPickList(0, QString::fromUtf8(c.typed), QStringLiteral("中药")).rows)
            listed << row.text.section(u' ', 0, 0);
        // The initials match anywhere inside the herb's initials, so 糯稻根 and 山豆根 also list for dg,
        // and the matches come in the pinyin order of their full names.
        EXPECT_EQ(listed, c.names) << c.typed;
    }
}
