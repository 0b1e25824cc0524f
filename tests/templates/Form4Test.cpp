// The template library window: its load, saving and deleting the entry in the fields by its key, the
// categories and the openers.
#include "TemplatesFixture.h"

#include "prescription/sheet/Form2.h"
#include "support/LockHolder.h"
#include "templates/Form4.h"
#include "templates/FormTemplateReports.h"
#include "templates/TemplateLibrary.h"
#include "text/HerbLayout.h"
#include "text/Pinyin.h"
#include "text/Strokes.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace yz::testing {
namespace {

class Form4Test : public TemplatesFixture {
protected:
    static void Seed(const char* title, const char* category, const char* sortKey) {
        PutMainRow(QStringLiteral("个人模板"), {{QStringLiteral("序号"), U("20200101000000")},
                                                {QStringLiteral("名称"), U(title)},
                                                {QStringLiteral("内容"), U(title) + U("体")},
                                                {QStringLiteral("排序"), U(sortKey)},
                                                {QStringLiteral("查询"), TemplateSearchKey(U(title))},
                                                {QStringLiteral("分类"), U(category)}});
    }
    static QStringList Titles(Form4* f) {
        QStringList titles;
        for (int i = 0; i < f->List1->count(); ++i)
            titles << f->List1->item(i)->text();
        return titles;
    }
    static Form4* Typed(Form4* f, const char* title, const char* body) {
        f->Command1->click();
        f->Text1->setText(U(title));
        f->SetBody(U(body));
        return f;
    }
};

TEST_F(Form4Test, LoadsClassicFormulasWithANewEntry) {
    Seed("桂枝汤", "中药经方", "002");
    Seed("麻黄汤", "中药经方", "001");
    Seed("自拟方", "个人验方", "001");
    Seed("病史", "病史模板", "001");
    auto* f = WindowRegistry::Get<Form4>();
    EXPECT_EQ(f->windowTitle(), U("中药方剂/个人组套/病历模板维护"));
    EXPECT_TRUE(f->Option1[1]->isChecked());
    EXPECT_EQ(f->Label4->text(), U("中药经方"));
    EXPECT_EQ(Titles(f), (QStringList{U("麻黄汤"), U("桂枝汤")}));
    EXPECT_EQ(f->Text4->text(), U("003"));
    EXPECT_EQ(f->Label3->text(), U("20240506102030"));
    EXPECT_EQ(f->CurrentKey(), 0);

    // The title gives the initials; the search box finds by initials and by strokes.
    f->Text1->setText(U(" 小青龙汤"));
    EXPECT_EQ(f->Text3->text(), PinyinInitials(U("小青龙汤")));
    f->Text5->setText(U("gz"));
    EXPECT_EQ(Titles(f), QStringList{U("桂枝汤")});

    // 病历常用语 has no search: the box is greyed out and emptied; another category enables it again.
    f->Option1[2]->click();
    EXPECT_FALSE(f->Text5->isEnabled());
    EXPECT_EQ(f->Text5->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_TRUE(f->Text5->text().isEmpty());
    f->Option1[0]->click();
    EXPECT_TRUE(f->Text5->isEnabled());
    EXPECT_EQ(Titles(f), QStringList{U("自拟方")});
    EXPECT_EQ(f->Text4->text(), U("002"));
}

TEST_F(Form4Test, SavesTheEntryInTheFieldsByItsKey) {
    auto* f = WindowRegistry::Get<Form4>();
    f->Option1[0]->click();

    // A new entry with a blank title is refused; its body keeps the saved form.
    Typed(f, "  ", "当归10克、川芎6克\r\n\r\n");
    f->Command5->click();
    EXPECT_EQ(TakeMessages(), QStringList{U("请输入药物名称！")});
    EXPECT_EQ(f->Body(), U("当归10g") + Blanks(6) + U("川芎6g") + Blanks(7));
    EXPECT_EQ(f->BodyCaret(), 22);
    EXPECT_TRUE(Column("个人模板", "名称").isEmpty());

    // Saved, it is listed, selected and shown; saving again updates the same row.
    f->Text1->setText(U("归芎方"));
    f->Command5->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Titles(f), QStringList{U("归芎方")});
    EXPECT_EQ(f->List1->currentRow(), 0);
    const qint64 key = f->CurrentKey();
    EXPECT_NE(key, 0);
    f->Text4->setText(U("005"));
    f->Command5->click();
    EXPECT_EQ(Column("个人模板", "排序"), QStringList{U("005")});
    EXPECT_EQ(f->CurrentKey(), key);

    // A western set keeps its text as typed, but for blanks and line breaks at the end.
    f->Option1[3]->click();
    Typed(f, "感冒组套", "阿莫西林胶囊0.5克、（饭后）  \r\n");
    f->Command5->click();
    EXPECT_EQ(Column("个人模板", "内容", U("WHERE [分类] = '西成药组套'")), QStringList{U("阿莫西林胶囊0.5克、（饭后）")});
}

TEST_F(Form4Test, TwoEntriesOfOneSecondAreEditedAndDeletedApart) {
    auto* f = WindowRegistry::Get<Form4>();
    Typed(f, "甲方", "甲")->Command5->click();
    Typed(f, "乙方", "乙")->Command5->click();
    EXPECT_EQ(Column("个人模板", "序号"), (QStringList{U("20240506102030"), U("20240506102030")}));
    ASSERT_EQ(Titles(f), (QStringList{U("甲方"), U("乙方")}));

    // Edit the second: the first keeps its body.
    f->List1->setCurrentRow(1);
    EXPECT_EQ(f->Text1->text(), U("乙方"));
    f->SetBody(U("乙改"));
    f->Command5->click();
    EXPECT_EQ(Column("个人模板", "内容"), (QStringList{U("甲"), U("乙改")}));
    EXPECT_EQ(f->Text1->text(), U("乙方"));

    // Delete the second (clicked under a filter): the first stays; the window starts a new entry.
    f->Text5->setText(U("yf"));
    ASSERT_EQ(Titles(f), QStringList{U("乙方")});
    QTest::mouseClick(f->List1->viewport(), Qt::LeftButton, {},
                      f->List1->visualItemRect(f->List1->item(0)).center());
    EXPECT_EQ(f->Text2->toPlainText(), U("乙改"));
    f->Command4->click();
    EXPECT_EQ(Column("个人模板", "名称"), QStringList{U("甲方")});
    EXPECT_EQ(f->CurrentKey(), 0);
    EXPECT_TRUE(f->Text1->text().isEmpty());
    EXPECT_EQ(Titles(f), QStringList{U("甲方")});

    // Deleting a new entry deletes nothing.
    f->Command4->click();
    EXPECT_EQ(Column("个人模板", "名称"), QStringList{U("甲方")});
}

TEST_F(Form4Test, OpenersSelectTheirCategory) {
    // 存为组套: a herbal sheet goes to 个人验方, any other to 西成药组套, as a new untitled entry.
    InstallServices(std::make_unique<TemplateReportServices>());
    for (const bool herbal : {true, false}) {
        SCOPED_TRACE(herbal);
        PrescriptionSheet sheet;
        sheet.herbalLayout = herbal;
        sheet.body = U("阿莫西林胶囊 0.5g×24粒\r\n用法：一次2粒");
        ReportSvc().SaveAsTemplate(sheet);
        Form4* f = WindowRegistry::IfLoaded<Form4>();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->CategoryIndex(), herbal ? 0 : 3);
        EXPECT_EQ(f->Label4->text(), herbal ? U("个人验方") : U("西成药组套"));
        EXPECT_EQ(f->Body(), sheet.body);
        EXPECT_TRUE(f->Text1->text().isEmpty());
        EXPECT_EQ(f->CurrentKey(), 0);
    }

    // The menu entries: 个人模板 opens 中药经方 afresh, 病历模板 the record phrases.
    auto* main = new Form1();
    WindowRegistry::Get<Form4>()->Text1->setText(U("未保存"));
    main->TemplatesAction->trigger();
    Form4* f = WindowRegistry::IfLoaded<Form4>();
    EXPECT_EQ(f->CategoryIndex(), 1);
    EXPECT_TRUE(f->Text1->text().isEmpty());
    main->RecordPhrasesAction->trigger();
    f = WindowRegistry::IfLoaded<Form4>();
    EXPECT_EQ(f->CategoryIndex(), 2);
    EXPECT_EQ(f->Label4->text(), U("病历常用语"));
    EXPECT_FALSE(f->Text5->isEnabled());
}

TEST_F(Form4Test, AFormulaSavedFromTheSheetIsPickedOnANewSheet) {
    InstallServices(std::make_unique<TemplateReportServices>());
    Form2* sheet = WindowRegistry::Get<Form2>();
    sheet->SelectEntryMode(0);
    const QString herbs = U("黄芪30g 党参15g 白术10g 茯苓15g 甘草6g");
    sheet->SetBody(LayOutHerbs(herbs, 12).text);
    sheet->ToolbarAction(5);
    Form4* f = WindowRegistry::IfLoaded<Form4>();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->CategoryIndex(), 0);
    f->Text1->setText(U("自拟五味方"));
    f->Command5->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Column("个人模板", "内容", U("WHERE [分类] = '个人验方'")), QStringList{LayOutHerbs(herbs, 12).text});

    sheet->ToolbarAction(0);
    ASSERT_TRUE(sheet->Body().isEmpty());
    sheet->SelectEntryMode(7);
    sheet->FillPickList(U("znww"));
    ASSERT_EQ(sheet->List1->count(), 1);
    EXPECT_EQ(sheet->List1->item(0)->text(), U("自拟五味方"));
    sheet->List1->setCurrentRow(0);
    sheet->List1_DblClick();
    EXPECT_EQ(sheet->Body(), LayOutHerbs(herbs, 12).text);
}

// With the main file locked by another workstation, the library says why its list is missing instead
// of showing an empty category.
TEST_F(Form4Test, AListThatCannotBeReadSaysWhy) {
    Seed("桂枝汤", "中药经方", "001");
    Message::ClearCalls();
    LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive);
    auto* f = WindowRegistry::Get<Form4>();
    QCoreApplication::processEvents(); // the message follows the load
    EXPECT_TRUE(Titles(f).isEmpty());
    const QStringList messages = TakeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.contains(U("数据库文件“数据库.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试。")))
        << messages.join(u'|').toStdString();
}
// With the main file locked by another workstation, a save and a deletion say which file is held and
// keep the entry as it was.
TEST_F(Form4Test, WritesUnderALockNameTheLockedFile) {
    auto* f = WindowRegistry::Get<Form4>();
    Typed(f, "甲方", "甲")->Command5->click();
    ASSERT_EQ(Titles(f), QStringList{U("甲方")});
    f->SetBody(U("甲改"));
    Message::ClearCalls();
    LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Reserved);
    f->Command5->click();
    f->Command4->click();
    EXPECT_EQ(TakeMessages(), (QStringList{U("模板未能保存：数据库文件“数据库.dat”正被其他程序或工作站占用。"),
                                           U("删除失败：数据库文件“数据库.dat”正被其他程序或工作站占用，模板未删除。")}));
    lock.Release();
    EXPECT_EQ(Column("个人模板", "内容"), QStringList{U("甲")});
    EXPECT_EQ(f->Text2->toPlainText(), U("甲改"));
}
// A clicked template that cannot be read (the main file locked by another workstation) or that was deleted
// on another workstation never leaves the entry shown before in the fields with its key: the fields start
// a new entry, so 删除 deletes nothing and the template shown before stays.
TEST_F(Form4Test, ATemplateThatCannotBeReadIsNeverDeletedInPlaceOfAnother) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "gone" : "locked");
        ASSERT_EQ(data::Exec(data::Db::Main, U("DELETE FROM [个人模板]")), data::WriteResult::Stored);
        Seed("桂枝汤", "中药经方", "001");
        Seed("葛根汤", "中药经方", "002");
        WindowRegistry::Unload<Form4>();
        auto* f = WindowRegistry::Get<Form4>();
        f->List1->setCurrentRow(0);
        ASSERT_EQ(f->Text1->text(), U("桂枝汤"));
        Message::ClearCalls();
        if (gone) {
            ASSERT_EQ(data::Exec(data::Db::Main, U("DELETE FROM [个人模板] WHERE [名称] = '葛根汤'")),
                      data::WriteResult::Stored);
            f->List1->setCurrentRow(1);
        } else {
            LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive);
            f->List1->setCurrentRow(1);
        }
        QCoreApplication::processEvents(); // the message, or the list refilled, follows the click
        EXPECT_EQ(TakeMessages(),
                  gone ? QStringList()
                       : QStringList{U("数据库文件“数据库.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试。")});
        EXPECT_EQ(f->CurrentKey(), 0);
        EXPECT_TRUE(f->Text1->text().isEmpty());
        EXPECT_TRUE(f->Body().isEmpty());
        EXPECT_EQ(Titles(f), gone ? QStringList{U("桂枝汤")} : (QStringList{U("桂枝汤"), U("葛根汤")}));
        f->Command4->click();
        EXPECT_TRUE(TakeMessages().isEmpty());
        EXPECT_EQ(Column("个人模板", "名称"), gone ? QStringList{U("桂枝汤")} : (QStringList{U("桂枝汤"), U("葛根汤")}));
    }
}

// A click reads its template once: with another workstation's lock held at the press and released before
// the release, the failure is said over empty fields, never over the template a second read would show. A
// click on the row already current reads it again.
TEST_F(Form4Test, AClickReadsItsTemplateOnce) {
    Seed("桂枝汤", "中药经方", "001");
    Seed("葛根汤", "中药经方", "002");
    auto* f = WindowRegistry::Get<Form4>();
    WindowRegistry::Show(f);
    f->List1->setCurrentRow(0);
    ASSERT_EQ(f->Text1->text(), U("桂枝汤"));
    Message::ClearCalls();
    const QPoint second = f->List1->visualItemRect(f->List1->item(1)).center();
    {
        LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive);
        QTest::mousePress(f->List1->viewport(), Qt::LeftButton, {}, second);
    }
    QTest::mouseRelease(f->List1->viewport(), Qt::LeftButton, {}, second);
    QCoreApplication::processEvents(); // the message follows the click
    EXPECT_EQ(TakeMessages(), QStringList{U("数据库文件“数据库.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试。")});
    EXPECT_EQ(f->List1->currentRow(), 1);
    EXPECT_TRUE(f->Text1->text().isEmpty());
    EXPECT_EQ(f->CurrentKey(), 0);

    QTest::mouseClick(f->List1->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(f->Text1->text(), U("葛根汤"));
    EXPECT_NE(f->CurrentKey(), 0);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// A sort key that cannot be proposed when the rows cannot be counted (存为组套 or 添加 under another
// workstation's lock) is never left empty or as the previous entry's: the save proposes it, or says why
// it could not and stores nothing.
TEST_F(Form4Test, ASortKeyThatCouldNotBeProposedIsProposedBySaving) {
    Seed("自拟一方", "个人验方", "001");
    Seed("自拟二方", "个人验方", "002");
    InstallServices(std::make_unique<TemplateReportServices>());
    PrescriptionSheet sheet;
    sheet.herbalLayout = true;
    sheet.body = U("黄芪30g");
    Form4* f = nullptr;
    {
        LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive);
        ReportSvc().SaveAsTemplate(sheet);
        f = WindowRegistry::IfLoaded<Form4>();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Text4->text().isEmpty());
        f->Text1->setText(U("黄芪方"));
        f->Command5->click();
        EXPECT_TRUE(TakeMessages().contains(
            U("模板未能保存：数据库文件“数据库.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试。")));
    }
    EXPECT_EQ(Column("个人模板", "名称"), (QStringList{U("自拟一方"), U("自拟二方")}));
    f->Command5->click();
    EXPECT_EQ(Column("个人模板", "排序", U("WHERE [名称] = '黄芪方'")), QStringList{U("003")});

    // 添加 under the lock after a listed entry: its sort key does not stay in the box.
    f->List1->setCurrentRow(1);
    ASSERT_EQ(f->Text4->text(), U("002"));
    {
        LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive);
        f->Command1->click();
        EXPECT_TRUE(f->Text4->text().isEmpty());
    }
    f->Text1->setText(U("党参方"));
    f->Command5->click();
    EXPECT_EQ(Column("个人模板", "排序", U("WHERE [名称] = '党参方'")), QStringList{U("004")});
    EXPECT_EQ(Titles(f).last(), U("党参方"));
}
} // namespace
} // namespace yz::testing
