// The phrase-list window and the symptom window: adding with initials, refusing a repeat, deleting the
// selected row by its key, and the sheet's usage list after a change.
#include "TemplatesFixture.h"

#include "prescription/sheet/Form2.h"
#include "support/LockHolder.h"
#include "templates/Form5.h"
#include "templates/Form6.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace yz::testing {
namespace {

class PhraseWindows : public TemplatesFixture {
protected:
    static QStringList Shown(PhraseListWindow* w) {
        QStringList texts;
        for (int i = 0; i < w->List1->count(); ++i)
            texts << w->List1->item(i)->text();
        return texts;
    }
    static void Type(PhraseListWindow* w, const char* phrase) {
        w->Text3->setText(U(phrase));
        QTest::keyClick(w->Text3, Qt::Key_Return);
    }
};

TEST_F(PhraseWindows, APhraseIsStoredAsTypedAndFoundByItsInitials) {
    Form5* w = Form5::Open(U("诊断名称维护"), U("诊断名称"));
    EXPECT_EQ(w->windowTitle(), U("诊断名称维护"));
    EXPECT_EQ(w->Label1[0]->text(), U("诊断名称"));
    w->Text3->setText(U("感冒"));
    EXPECT_EQ(w->Text5->text(), U("gm"));
    w->Command2->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Column("诊断", "序号"), QStringList{U("感冒")});
    EXPECT_EQ(Column("诊断", "拼音"), QStringList{U("诊断名称")});
    EXPECT_EQ(Column("诊断", "名称"), QStringList{U("感冒-gm")});
    EXPECT_TRUE(w->Text3->text().isEmpty());
    EXPECT_TRUE(w->Text5->text().isEmpty());

    // A leading blank stays in the phrase; the initials are those of the trimmed phrase. Enter saves.
    w->Text1->setText(U("gm"));
    Type(w, " 头痛");
    EXPECT_TRUE(w->Text1->text().isEmpty());
    EXPECT_EQ(Column("诊断", "名称"), (QStringList{U("感冒-gm"), U(" 头痛-tt")}));
    EXPECT_EQ(Shown(w), (QStringList{U("感冒"), U(" 头痛")}));
    w->Text1->setText(U("gm"));
    EXPECT_EQ(Shown(w), QStringList{U("感冒")});

    // Enter with a blank phrase does nothing.
    Type(w, "   ");
    EXPECT_EQ(Column("诊断", "序号").size(), 2);
    EXPECT_EQ(w->Text1->text(), U("gm"));

    // The same phrase under another kind is refused with a message; the box keeps it.
    w = Form5::Open(U("常用地址维护"), U("地    址"));
    Type(w, "感冒");
    EXPECT_EQ(TakeMessages(), QStringList{U("“感冒”已存在！")});
    EXPECT_EQ(w->Text3->text(), U("感冒"));
    EXPECT_EQ(Column("诊断", "序号").size(), 2);
    EXPECT_TRUE(Shown(w).isEmpty());
}

TEST_F(PhraseWindows, DeletingUnderAFilterRemovesTheSelectedRow) {
    Form5* w = Form5::Open(U("诊断名称维护"), U("诊断名称"));
    for (const char* phrase : {"头痛", "头晕", "咳嗽", "头胀"})
        Type(w, phrase);
    w->Text1->setText(U("头"));
    ASSERT_EQ(Shown(w), (QStringList{U("头痛"), U("头晕"), U("头胀")}));
    w->Command1->click(); // nothing selected
    EXPECT_EQ(Column("诊断", "序号").size(), 4);
    // A right click selects nothing either.
    QTest::mouseClick(w->List1->viewport(), Qt::RightButton, {},
                      w->List1->visualItemRect(w->List1->item(0)).center());
    EXPECT_EQ(w->List1->currentRow(), -1);
    w->Command1->click();
    EXPECT_EQ(Column("诊断", "序号").size(), 4);
    w->List1->setCurrentRow(1);
    w->Command1->click();
    EXPECT_EQ(Column("诊断", "序号"), (QStringList{U("头痛"), U("咳嗽"), U("头胀")}));
    EXPECT_EQ(Shown(w), (QStringList{U("头痛"), U("头胀")}));
    EXPECT_EQ(w->Text1->text(), U("头"));
}

TEST_F(PhraseWindows, TheSheetKeepsItsUsageLineWhenTheUsagesChange) {
    Form2* sheet = WindowRegistry::Get<Form2>();
    sheet->C1->addItem(U("旧用法"));
    sheet->SetUsage(U("今日自拟：饭后温服"));
    Form5* w = Form5::Open(U("添加中药用法"), U("中药用法"));
    Type(w, "用法：水煎服");
    QStringList items;
    for (int i = 0; i < sheet->C1->count(); ++i)
        items << sheet->C1->itemText(i);
    EXPECT_EQ(items, QStringList{U("用法：水煎服")});
    EXPECT_EQ(sheet->Usage(), U("今日自拟：饭后温服"));

    // A diagnosis name leaves the usage list holding the herbal usages, and the usage line as it was.
    w = Form5::Open(U("诊断名称维护"), U("诊断名称"));
    Type(w, "感冒");
    EXPECT_EQ(sheet->C1->count(), 1);
    EXPECT_EQ(sheet->Usage(), U("今日自拟：饭后温服"));
}

TEST_F(PhraseWindows, SymptomsAreKeptInTheirOwnTable) {
    PutMainRow(QStringLiteral("地址"),
               {{QStringLiteral("名称"), U("发热")}, {QStringLiteral("拼音"), U("fr")}, {QStringLiteral("序号"), U("发热fr")}});
    auto* w = WindowRegistry::Get<Form6>();
    EXPECT_EQ(w->windowTitle(), U("添加常用症状"));
    EXPECT_EQ(w->Label1[0]->text(), U("添加症状"));
    EXPECT_EQ(Shown(w), QStringList{U("发热")});
    Type(w, "头痛");
    EXPECT_EQ(Column("地址", "序号"), (QStringList{U("发热fr"), U("头痛tt")}));
    EXPECT_EQ(Column("地址", "拼音"), (QStringList{U("fr"), U("tt")}));
    Type(w, "发热");
    EXPECT_EQ(TakeMessages(), QStringList{U("“发热”已存在！")});
    w->Text1->setText(U("tt"));
    ASSERT_EQ(Shown(w), QStringList{U("头痛")});
    w->List1->setCurrentRow(0);
    w->Command1->click();
    EXPECT_EQ(Column("地址", "名称"), QStringList{U("发热")});
    EXPECT_EQ(WindowRegistry::IfLoaded<Form2>(), nullptr); // the symptom window leaves the sheet alone
}

TEST_F(PhraseWindows, MenuEntriesOpenThem) {
    auto* main = new Form1();
    main->Load();
    const QList<std::pair<QAction*, const char*>> entries = {{main->AddressPhrasesAction, "地    址"},
                                                             {main->DiagnosisPhrasesAction, "诊断名称"},
                                                             {main->UsagePhrasesAction, "中药用法"}};
    for (const auto& [entry, kind] : entries) {
        entry->trigger();
        Form5* w = WindowRegistry::IfLoaded<Form5>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Kind(), U(kind));
        EXPECT_EQ(w->windowTitle(), entry->text() == U("添加常用诊断") ? U("诊断名称维护")
                                    : entry->text() == U("添加常用地址") ? U("常用地址维护")
                                                                        : U("添加中药用法"));
        EXPECT_TRUE(w->isVisible());
    }
    main->SymptomsAction->trigger();
    ASSERT_NE(WindowRegistry::IfLoaded<Form6>(), nullptr);
    EXPECT_TRUE(WindowRegistry::IfLoaded<Form6>()->isVisible());
}

// With the main file locked by another workstation, the phrase and symptom windows say why their list is
// missing instead of showing it empty.
TEST_F(PhraseWindows, ListsThatCannotBeReadSayWhy) {
    PutMainRow(QStringLiteral("地址"),
               {{QStringLiteral("名称"), U("发热")}, {QStringLiteral("拼音"), U("fr")}, {QStringLiteral("序号"), U("发热fr")}});
    Message::ClearCalls();
    LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive);
    const std::function<PhraseListWindow*()> opens[] = {
        [] { return Form5::Open(U("诊断名称维护"), U("诊断名称")); },
        [] { return WindowRegistry::Get<Form6>(); },
    };
    for (const auto& open : opens) {
        PhraseListWindow* w = open();
        QCoreApplication::processEvents(); // the message follows the load
        EXPECT_TRUE(Shown(w).isEmpty());
        const QStringList messages = TakeMessages();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages[0], U("数据库文件“数据库.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试。"));
    }
}
} // namespace
} // namespace yz::testing
