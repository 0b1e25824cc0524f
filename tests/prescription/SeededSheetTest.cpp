// The prescription window on a data folder that start-up seeded itself: what a new clinic finds.
#include "app/FormRegistry.h"
#include "app/Seams.h"
#include "data/Db.h"
#include "data/Shared.h"
#include "data/Startup.h"
#include "prescription/Form2.h"
#include "prescription/SearchRules.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yz;

namespace {

// Points start-up at a temporary data folder through YANZHOU_DATA_FOLDER and runs it, so each test
// sees the tables and lists start-up seeded there; the whole shared state is saved first and
// restored afterwards.
class SeededSheet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Saved before the variable is set and start-up runs, which would otherwise change what
        // TearDown restores.
        saved = Shared();
        qputenv("YANZHOU_DATA_FOLDER", dir.path().toUtf8());
        data::CloseAll();
        ClearSearchCache();
        const StartupResult r = RunStartup();
        ASSERT_TRUE(r.ok);
    }
    void TearDown() override {
        // Windows are unloaded and their deferred deletions delivered before the databases close.
        WindowRegistry::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data::CloseAll();
        ClearSearchCache();
        qunsetenv("YANZHOU_DATA_FOLDER");
        Shared() = saved;
    }

    QTemporaryDir dir;
    SharedState saved;
};

// Each pair of initials must list its herb; "DG" checks that upper case finds the same herb as
// "dg".
TEST_F(SeededSheet, InitialsFindTheCommonHerbs) {
    const struct {
        const char* typed;
        const char* herb;
    } cases[] = {{"dg", "当归"}, {"rs", "人参"}, {"bz", "白术"},
                 {"cx", "川芎"}, {"hq", "黄芪"}, {"DG", "当归"}};
    for (const auto& c : cases) {
        const PickList list = FilterPickList(0, QString::fromUtf8(c.typed), QStringLiteral("中药"));
        ASSERT_TRUE(list.ok);
        QStringList names;
        // Only the text before the first space of each row is compared with the herb name.
        for (const PickListEntry& row : list.rows)
            names << row.text.section(u' ', 0, 0);
        EXPECT_TRUE(names.contains(QString::fromUtf8(c.herb)))
            << c.typed << " lists " << names.join(u',').toStdString();
    }
}

TEST_F(SeededSheet, TheSeededGuizhiDecoctionGoesInWithItsFiveHerbs) {
    Form2* f = WindowRegistry::Get<Form2>();
    f->SelectEntryMode(6);
    f->FillPickList(QStringLiteral("gzt"));
    const QList<QListWidgetItem*> found = f->List1->findItems(QStringLiteral("桂枝汤"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Selects the exact match, then double-clicks it and calls RC1, in that order, before reading
    // List30.
    f->List1->setCurrentItem(found.front());
    f->List1_DblClick();
    f->RC1();
    QStringList items;
    for (int i = 0; i < f->List30->count(); ++i)
        items << f->List30->item(i)->text();
    EXPECT_EQ(items, (QStringList{"桂枝9g", "白芍9g", "炙甘草6g", "生姜9g", "大枣3枚"}));
    // The total 36 is 9+9+6+9+3: the 3 of 大枣3枚 counts toward the weight as well.
    EXPECT_EQ(f->Label17->text(), QStringLiteral("中药共 5 味  重量：36g"));
}

} // namespace
