// Search as you type, the stroke keys, the header fields with their pick lists and the main symptoms,
// typed and clicked through the prescription window.
#include "Form2TestFixture.h"

#include "prescription/sheet/HeaderRules.h"
#include "prescription/sheet/SearchRules.h"
#include "support/ShareOutOfReach.h"
#include "text/StrokeInputWidget.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <optional>

namespace yz::testing {
namespace {

class Form2SearchTest : public Form2Fixture {
protected:
    void SetUp() override {
        Form2Fixture::SetUp();
        ClearSearchCache();
        Message::ClearCalls();
    }
    void TearDown() override {
        Form2Fixture::TearDown();
        ClearSearchCache();
    }

    // A catalogue row with a search key of name, initials and stroke digits.
    static void Item(const char* id, const char* name, const char* initials, const char* strokes,
                     const char* category, const char* dose = "", const char* unit = "",
                     const char* usage = "") {
        const QString n = QString::fromUtf8(name);
        ASSERT_EQ(data::Insert(data::Db::Main, QStringLiteral("商品"),
                               {{QStringLiteral("ID号"), QString::fromUtf8(id)},
                                {QStringLiteral("名称"), n},
                                {QStringLiteral("拼音"), QString::fromUtf8(initials)},
                                {QStringLiteral("查询"), n + u'-' + QString::fromUtf8(initials) + u'-' +
                                                             QString::fromUtf8(strokes) + u'$'},
                                {QStringLiteral("分类"), QString::fromUtf8(category)},
                                {QStringLiteral("常用量"), QString::fromUtf8(dose)},
                                {QStringLiteral("单位"), QString::fromUtf8(unit)},
                                {QStringLiteral("用法"), QString::fromUtf8(usage)}}),
                  data::WriteResult::Stored);
    }
    static void Template(const char* name, const char* initials, const char* order, const char* category) {
        const QString n = QString::fromUtf8(name);
        ASSERT_EQ(data::Insert(data::Db::Main, QStringLiteral("个人模板"),
                               {{QStringLiteral("序号"), n + QString::fromUtf8(order)},
                                {QStringLiteral("名称"), n},
                                {QStringLiteral("内容"), n},
                                {QStringLiteral("查询"), n + QString::fromUtf8(initials) + u'$'},
                                {QStringLiteral("排序"), QString::fromUtf8(order)},
                                {QStringLiteral("分类"), QString::fromUtf8(category)}}),
                  data::WriteResult::Stored);
    }
    static void Phrase(const char* phrase, const char* initials, const QString& kind) {
        ASSERT_EQ(data::Insert(data::Db::Main, QStringLiteral("诊断"),
                               {{QStringLiteral("名称"),
                                 QString::fromUtf8(phrase) + u'-' + QString::fromUtf8(initials)},
                                {QStringLiteral("拼音"), kind},
                                {QStringLiteral("序号"), QString::fromUtf8(phrase)}}),
                  data::WriteResult::Stored);
    }
    static void Symptom(const char* name, const char* initials) {
        ASSERT_EQ(
            data::Insert(data::Db::Main, QStringLiteral("地址"),
                         {{QStringLiteral("名称"), QString::fromUtf8(name)},
                          {QStringLiteral("拼音"), QString::fromUtf8(initials)},
                          {QStringLiteral("序号"), QString::fromUtf8(name) + QString::fromUtf8(initials)}}),
            data::WriteResult::Stored);
    }

    static void AddSearchCatalogue() {
        // Inserted out of name order: the list follows the stored names.
        Item("1", "甘草", "gc", "1122251112", "中药", "3", "g", "口服");
        Item("2", "当归", "dg", "223511", "中药", "10", "g");
        Item("3", "{炒}白术", "cbz", "3153", "中药", "10g", "g", "包煎");
        Item("4", "党参", "ds", "2453", "中药");
        Item("5", "当归", "dg", "223511", "中药颗粒", "1", "袋");
        Item("6", "50%葡萄糖注射液", "pttzsy", "5", "西成药", "250ml", "瓶", "静滴");
        Item("7", "阿莫西林胶囊", "amxljn", "5331", "西成药", "0.5g", "g", "口服");
        Template("桂枝汤", "gzt", "002", "中药经方");
        Template("麻黄汤", "mht", "001", "中药经方");
        Template("麻杏石甘汤", "mxsgt", "003", "中药经方");
    }

    static void AddPeopleAndPhrases() {
        AddPatient("张三zs1980", "张三", "男", "1980", "A001", "13800000000", "北京路1号", "自费", "青霉素");
        AddPatient("张三丰zsf1950", "张三丰", "男", "1950", "B002", "", "武当山", "医保", "无");
        AddPatient("李四ls1990", "李四", "女", "1990", "", "", "", "", "");
        Phrase("感冒", "gm", kDiagnosisKind);
        Phrase("北京路1号", "bjl1h", kAddressKind);
        Phrase("感冒发热", "gmfr", kDiagnosisKind);
        Phrase("咳嗽", "ks", kDiagnosisKind);
        Phrase("上海路2号", "shl2h", kAddressKind);
    }

    // The window shown and active, so that focus moves as it does for the user.
    Form2* Open() {
        Form2* f = WindowRegistry::Get<Form2>();
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }

    // Keys for ASCII characters, an input method's commit for the others (Chinese is typed that way).
    static void Keys(QWidget* box, const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(box, char(c.unicode()));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QCoreApplication::sendEvent(box, &commit);
            }
        }
    }
    static void Type(QWidget* box, const QString& text) {
        box->setFocus(Qt::MouseFocusReason);
        Keys(box, text);
    }
    // A double click on a list row: the press and release of the first click, then the second.
    static void DoubleClick(QListWidget* list, int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    static void Retype(QLineEdit* box, const QString& text) {
        box->setFocus(Qt::MouseFocusReason);
        box->clear();
        Keys(box, text);
    }
};

// ---- search as you type ----

TEST_F(Form2SearchTest, TypingListsTheModesRowsByNameInitialsOrStrokes) {
    AddSearchCatalogue();
    Form2* f = Open();
    struct Case {
        int mode;
        QString typed;
        QStringList list;  // List1
        QStringList twins; // List6
    };
    const QStringList danggui{QStringLiteral("当归 10g")};
    const QList<Case> cases = {
        {0, QStringLiteral("当"), danggui, danggui},
        {0, QStringLiteral("dg"), danggui, danggui},
        {0, QStringLiteral("DG"), danggui, danggui},
        {0, QStringLiteral("2235"), danggui, danggui},
        // Digits after initials already typed: the whole text must occur as one piece.
        {0, QStringLiteral("dg-22"), danggui, danggui},
        {0, QStringLiteral("g2"), {}, {}},
        // Every herb, in Chinese name order; the braces shown as brackets, dose with or without its unit.
        {0,
         QString(),
         {QStringLiteral("[炒]白术 10g"), QStringLiteral("当归 10g"), QStringLiteral("党参"),
          QStringLiteral("甘草 3g")},
         {QStringLiteral("[炒]白术 10g\\包煎"), QStringLiteral("当归 10g"), QStringLiteral("党参"),
          QStringLiteral("甘草 3g\\口服")}},
        {1, QStringLiteral("dg"), {QStringLiteral("当归 1袋")}, {QStringLiteral("当归 1袋")}},
        {3,
         QStringLiteral("5"),
         {QStringLiteral("50%葡萄糖注射液 250ml瓶"), QStringLiteral("阿莫西林胶囊 0.5g")},
         {QStringLiteral("50%葡萄糖注射液 250ml瓶\\静滴"), QStringLiteral("阿莫西林胶囊 0.5g\\口服")}},
        // Templates by their sort key, names only, no twins.
        {6,
         QString(),
         {QStringLiteral("麻黄汤"), QStringLiteral("桂枝汤"), QStringLiteral("麻杏石甘汤")},
         {}},
        {6, QStringLiteral("M"), {QStringLiteral("麻黄汤"), QStringLiteral("麻杏石甘汤")}, {}},
    };
    for (const Case& c : cases) {
        f->SelectEntryMode(c.mode);
        f->Text14->setText(QStringLiteral("9"));
        Type(f->Text1, c.typed);
        EXPECT_EQ(Rows(f->List1), c.list) << c.mode << " " << c.typed.toStdString();
        EXPECT_EQ(Rows(f->List6), c.twins) << c.mode << " " << c.typed.toStdString();
        ASSERT_EQ(f->PickListRows.size(), f->List1->count());
        if (!c.typed.isEmpty()) {
            EXPECT_TRUE(f->Text14->text().isEmpty()) << "the dose box empties on a change";
        }
    }
}

TEST_F(Form2SearchTest, QuotesPercentAndInjectionTextFindOnlyWhatTheySay) {
    AddSearchCatalogue();
    AddPeopleAndPhrases();
    Symptom("头痛", "tt");
    Form2* f = Open();

    // A quote disappears from the search box as it is typed; the caret stays where it was.
    Type(f->Text1, QStringLiteral("d'g"));
    EXPECT_EQ(f->Text1->text(), QStringLiteral("dg"));
    EXPECT_EQ(f->Text1->cursorPosition(), 2);
    EXPECT_EQ(Rows(f->List1), QStringList{QStringLiteral("当归 10g")});
    f->Text1->setCursorPosition(1);
    QTest::keyClick(f->Text1, '\'');
    EXPECT_EQ(f->Text1->text(), QStringLiteral("dg"));
    EXPECT_EQ(f->Text1->cursorPosition(), 1);

    // "%" is a character to look for, not a wildcard.
    f->SelectEntryMode(3);
    Type(f->Text1, QStringLiteral("50%"));
    EXPECT_EQ(Rows(f->List1), QStringList{QStringLiteral("50%葡萄糖注射液 250ml瓶")});
    Retype(f->Text1, QStringLiteral("%"));
    EXPECT_EQ(Rows(f->List1), QStringList{QStringLiteral("50%葡萄糖注射液 250ml瓶")});

    const QString injection = QStringLiteral("' or 1=1 --");
    Retype(f->Text1, injection);
    EXPECT_EQ(f->Text1->text(), QStringLiteral(" or 1=1 --"));
    EXPECT_EQ(f->List1->count(), 0);

    // The header fields keep the quote and look for it literally.
    Retype(f->Text5[0], injection); // typing stops at six characters
    EXPECT_EQ(f->HeaderField(0), QStringLiteral("' or 1"));
    EXPECT_FALSE(f->List5->isVisible());
    Retype(f->Text5[4], injection);
    EXPECT_EQ(f->HeaderField(4), injection);
    EXPECT_FALSE(f->List4->isVisible());
    Retype(f->Text5[6], injection);
    EXPECT_EQ(f->HeaderField(6), injection);
    EXPECT_FALSE(f->List3->isVisible());
    Retype(f->Text5[6], QStringLiteral("%"));
    EXPECT_FALSE(f->List3->isVisible());

    Retype(f->Text11, injection);
    EXPECT_EQ(f->Text11->text(), QStringLiteral(" or 1=1 --"));
    EXPECT_FALSE(f->List8->isVisible());
    Retype(f->Text11, QStringLiteral("t't"));
    EXPECT_EQ(f->Text11->text(), QStringLiteral("tt"));
    EXPECT_EQ(Rows(f->List8), QStringList{QStringLiteral("头痛")});

    EXPECT_TRUE(Message::Calls().isEmpty());
    // Nothing was changed by the texts: the tables hold what they held.
    const data::Rows count =
        data::Select(data::Db::Main, QStringLiteral("select count(*) as n from [患者信息]"));
    ASSERT_EQ(count.size(), 1);
    EXPECT_EQ(count.text(0, QStringLiteral("n")), QStringLiteral("3"));
}

TEST_F(Form2SearchTest, StrokeKeysTypeDigitsAndBackspaceKeepsTheFocusInTheBox) {
    AddSearchCatalogue();
    Form2* f = Open();
    for (int i : {1, 1, 2, 2})
        QTest::mouseClick(f->Command16[std::size_t(i)], Qt::LeftButton);
    EXPECT_EQ(f->Text1->text(), QStringLiteral("2233"));
    EXPECT_TRUE(f->Text1->hasFocus());
    EXPECT_EQ(f->Text1->cursorPosition(), 4);
    EXPECT_TRUE(Rows(f->List1).isEmpty());

    QTest::mouseClick(f->Command15, Qt::LeftButton);
    EXPECT_EQ(f->Text1->text(), QStringLiteral("223"));
    EXPECT_EQ(Rows(f->List1), QStringList{QStringLiteral("当归 10g")});
    QTest::mouseClick(f->Command16[4], Qt::LeftButton);
    EXPECT_EQ(f->Text1->text(), QStringLiteral("2235"));

    // Strokes go after characters already typed; "←" takes whatever character is last.
    Retype(f->Text1, QStringLiteral("当"));
    QTest::mouseClick(f->Command16[0], Qt::LeftButton);
    EXPECT_EQ(f->Text1->text(), QStringLiteral("当1"));
    QTest::mouseClick(f->Command15, Qt::LeftButton);
    QTest::mouseClick(f->Command15, Qt::LeftButton);
    EXPECT_TRUE(f->Text1->text().isEmpty());
    EXPECT_EQ(f->List1->count(), 4); // the whole category
    f->Text5[3]->setFocus();
    QTest::mouseClick(f->Command15, Qt::LeftButton); // on an empty box: only the focus returns
    EXPECT_TRUE(f->Text1->text().isEmpty());
    EXPECT_TRUE(f->Text1->hasFocus());
    EXPECT_EQ(InputCategory(), QStringLiteral("药物"));

    QTest::mouseClick(f->Command18, Qt::LeftButton);
    ASSERT_EQ(Message::Calls().size(), 1);
    const MessageCall& help = Message::Calls()[0];
    EXPECT_EQ(help.title, QStringLiteral("笔画查询提示"));
    EXPECT_EQ(help.text, kStrokeHelpText);
    EXPECT_EQ(help.buttons, MsgButtons::Ok);
    EXPECT_EQ(help.icon, MsgIcon::None);
}

TEST_F(Form2SearchTest, DownAndEnterLeadFromTheSearchBoxIntoTheList) {
    AddSearchCatalogue();
    Form2* f = Open();
    f->Text5[4]->setFocus();
    f->List4->show();
    Type(f->Text1, QStringLiteral("d"));
    EXPECT_FALSE(f->List4->isVisible()); // entering the search box closes the header lists
    QTest::keyClick(f->Text1, Qt::Key_Down);
    EXPECT_TRUE(f->List1->hasFocus());
    EXPECT_EQ(f->List1->currentRow(), 0);

    // Enter with one row picks it.
    Retype(f->Text1, QStringLiteral("gc"));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(f->Pick.PickedName, QStringLiteral("甘草"));
}

// ---- header fields ----

TEST_F(Form2SearchTest, PatientPickFillsTheHeaderByKeyAndMovesOnToTheDiagnosis) {
    AddPeopleAndPhrases();
    Form2* f = Open();
    f->SetHeaderField(6, QString());
    Type(f->Text5[0], QStringLiteral("ZS"));
    ASSERT_TRUE(f->List5->isVisible());
    EXPECT_EQ(Rows(f->List5), (QStringList{QStringLiteral("张三[44岁]"), QStringLiteral("张三丰[74岁]")}));

    // Another workstation removes the first patient: the second row still picks 张三丰.
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("delete from [患者信息] where [姓名] = '张三'")),
              data::WriteResult::Stored);
    QTest::keyClick(f->Text5[0], Qt::Key_Down);
    ASSERT_TRUE(f->List5->hasFocus());
    EXPECT_EQ(f->List5->currentRow(), 0);
    QTest::keyClick(f->List5, Qt::Key_Down);
    QTest::keyClick(f->List5, Qt::Key_Return);

    const QMap<int, QString> filled{{0, QStringLiteral("张三丰")},
                                    {1, QStringLiteral("男")},
                                    {2, QStringLiteral("74岁")},
                                    {14, QStringLiteral("医保")},
                                    {17, QStringLiteral("B002")},
                                    {4, QStringLiteral("武当山")},
                                    {11, QString()},
                                    {13, QStringLiteral("无")}};
    for (auto it = filled.begin(); it != filled.end(); ++it)
        EXPECT_EQ(f->HeaderField(it.key()), it.value()) << "field " << it.key();
    EXPECT_FALSE(f->SheetLoading);
    EXPECT_FALSE(f->List5->isVisible());
    EXPECT_FALSE(f->List4->isVisible()); // the address written by the pick opened no list
    EXPECT_TRUE(f->Text5[6]->hasFocus());
    EXPECT_TRUE(f->List3->isVisible());
    EXPECT_EQ(Rows(f->List3),
              (QStringList{QStringLiteral("感冒"), QStringLiteral("感冒发热"), QStringLiteral("咳嗽")}));
    EXPECT_EQ(InputCategory(), QStringLiteral("诊断"));

    // Emptying the name hides the list (the search is not run on an empty name).
    Type(f->Text5[0], QStringLiteral("x"));
    f->List5->show();
    f->Text5[0]->clear();
    EXPECT_FALSE(f->List5->isVisible());
    EXPECT_EQ(f->List5->count(), 0); // "x" found nobody; the last rows stay
}

TEST_F(Form2SearchTest, AddressAndDiagnosisListsOfferAndReplaceAsTyped) {
    AddPeopleAndPhrases();
    Form2* f = Open();

    // Entering an empty address field offers every address; typing narrows; a double-click picks.
    f->Text5[4]->setFocus();
    EXPECT_EQ(Rows(f->List4), (QStringList{QStringLiteral("北京路1号"), QStringLiteral("上海路2号")}));
    EXPECT_TRUE(f->List4->isVisible());
    QTest::keyClicks(f->Text5[4], QStringLiteral("shl"));
    EXPECT_EQ(Rows(f->List4), QStringList{QStringLiteral("上海路2号")});
    f->List4->setCurrentRow(0);
    DoubleClick(f->List4, 0);
    EXPECT_EQ(f->HeaderField(4), QStringLiteral("上海路2号"));
    EXPECT_FALSE(f->List4->isVisible());
    EXPECT_TRUE(f->Text5[4]->hasFocus());

    struct Case {
        QString typed;
        QStringList list;
        QString picked; // field 6 after picking the first row
    };
    const QList<Case> cases = {
        {QStringLiteral("感冒"),
         {QStringLiteral("感冒"), QStringLiteral("感冒发热")},
         QStringLiteral("感冒")},
        {QStringLiteral("gmf"), {QStringLiteral("感冒发热")}, QStringLiteral("感冒发热")},
        {QStringLiteral("感冒 咳"), {QStringLiteral("咳嗽")}, QStringLiteral("感冒 咳嗽")},
        {QStringLiteral("感冒 "),
         {QStringLiteral("感冒"), QStringLiteral("感冒发热"), QStringLiteral("咳嗽")},
         QStringLiteral("感冒 感冒")},
    };
    for (const Case& c : cases) {
        Retype(f->Text5[6], c.typed);
        EXPECT_EQ(Rows(f->List3), c.list) << c.typed.toStdString();
        ASSERT_TRUE(f->List3->isVisible());
        QTest::keyClick(f->Text5[6], Qt::Key_Down);
        QTest::keyClick(f->List3, Qt::Key_Return);
        EXPECT_EQ(f->HeaderField(6), c.picked);
        EXPECT_FALSE(f->List3->isVisible());
        EXPECT_TRUE(f->Text5[6]->hasFocus());
    }

    // Entering another field closes the others' lists; Down on a field whose list is hidden stays put.
    f->Text5[4]->setFocus();
    ASSERT_TRUE(f->List4->isVisible());
    f->Text5[2]->setFocus();
    EXPECT_FALSE(f->List4->isVisible());
    f->Text5[0]->setFocus();
    QTest::keyClick(f->Text5[0], Qt::Key_Down);
    EXPECT_TRUE(f->Text5[0]->hasFocus());
}

// A close of the window already queued (the main window's close box, a session ending) must not run
// inside a pick: the pick finishes its work on a window that still exists, and the close comes after.
TEST_F(Form2SearchTest, APickNeverLetsAQueuedCloseDestroyTheWindowUnderIt) {
    AddPeopleAndPhrases();
    Symptom("头痛", "tt");
    struct Case {
        const char* what;
        std::function<void(Form2*)> prepare, pick;
    };
    const Case cases[] = {
        {"diagnosis", [](Form2* f) { Retype(f->Text5[6], QStringLiteral("感")); },
         [](Form2* f) { f->List3->setCurrentRow(0), f->PickDiagnosis(); }},
        {"address", [](Form2* f) { Retype(f->Text5[4], QStringLiteral("shl")); },
         [](Form2* f) { f->List4->setCurrentRow(0), f->PickAddress(); }},
        {"symptom", [](Form2* f) { Retype(f->Text11, QStringLiteral("tt")); },
         [](Form2* f) { f->List8->setCurrentRow(0), f->PickSymptom(); }},
    };
    for (const Case& c : cases) {
        Form2* f = Open();
        c.prepare(f);
        QPointer<Form2> alive(f);
        QMetaObject::invokeMethod(
            qApp, [] { WindowRegistry::Unload<Form2>(); }, Qt::QueuedConnection);
        c.pick(f);
        EXPECT_FALSE(alive.isNull()) << c.what << ": the window was destroyed inside its pick";
        QCoreApplication::processEvents();
        EXPECT_TRUE(alive.isNull()) << c.what;
    }
}

TEST_F(Form2SearchTest, SexShortcutsAndToggle) {
    Form2* f = Open();
    QLineEdit* sex = f->Text5[1];
    const QList<std::pair<QString, QString>> typed = {{QStringLiteral("1"), QStringLiteral("男")},
                                                      {QStringLiteral("2"), QStringLiteral("女")},
                                                      {QStringLiteral("3"), QStringLiteral("3")},
                                                      {QStringLiteral("m"), QStringLiteral("m")}};
    for (const auto& [key, result] : typed) {
        Retype(sex, key);
        EXPECT_EQ(sex->text(), result) << key.toStdString();
        EXPECT_EQ(sex->cursorPosition(), 1);
    }
    const QList<std::pair<QString, QString>> clicked = {{QStringLiteral("男"), QStringLiteral("女")},
                                                        {QStringLiteral("女"), QStringLiteral("男")},
                                                        {QString(), QStringLiteral("男")},
                                                        {QStringLiteral("x"), QStringLiteral("男")}};
    for (const auto& [before, after] : clicked) {
        f->SetHeaderField(1, before);
        QTest::mouseClick(sex, Qt::LeftButton);
        EXPECT_EQ(sex->text(), after) << before.toStdString();
    }
    // The shortcut holds for text the program writes too, while the sheet is being filled.
    f->SheetLoading = true;
    f->SetHeaderField(1, QStringLiteral("2"));
    f->SheetLoading = false;
    EXPECT_EQ(f->HeaderField(1), QStringLiteral("女"));
}

TEST_F(Form2SearchTest, FeeSumFollowsDrugFeeAndOtherFees) {
    Form2* f = Open();
    struct Case {
        QString drug, other, total;
    };
    const QList<Case> cases = {
        {QStringLiteral("12.5"), QString(), QStringLiteral("12.50")},
        {QString(), QStringLiteral("3"), QStringLiteral("3.00")},
        {QString(), QString(), QString()},
        {QStringLiteral("0"), QStringLiteral("0"), QString()},
        {QStringLiteral("12元"), QStringLiteral(" 1.255"), QStringLiteral("13.26")},
        {QStringLiteral("abc"), QStringLiteral("-2"), QStringLiteral("-2.00")},
    };
    for (const Case& c : cases) {
        f->SetHeaderField(9, QStringLiteral("7"));
        f->SetHeaderField(15, c.other);
        Retype(f->Text5[9], c.drug);
        EXPECT_EQ(f->HeaderField(16), c.total) << c.drug.toStdString() << " + " << c.other.toStdString();
    }
    // While the program fills the sheet the total is left alone.
    f->SheetLoading = true;
    f->SetHeaderField(9, QStringLiteral("100"));
    f->SheetLoading = false;
    EXPECT_EQ(f->HeaderField(16), QStringLiteral("-2.00"));
}

TEST_F(Form2SearchTest, EnterMovesOnLikeTabAndEachFieldRegistersItsStrokeContext) {
    AddPeopleAndPhrases();
    Form2* f = Open();
    f->Text5[0]->setFocus(Qt::MouseFocusReason);
    const QList<std::pair<int, QString>> order = {{1, QStringLiteral("词频")}, {2, QStringLiteral("词频")},
                                                  {3, QStringLiteral("词频")}, {4, QStringLiteral("地址")},
                                                  {5, QStringLiteral("词频")}, {6, QStringLiteral("诊断")}};
    EXPECT_EQ(InputCategory(), QStringLiteral("姓名"));
    int from = 0;
    for (const auto& [next, word] : order) {
        QTest::keyClick(f->Text5[std::size_t(from)], Qt::Key_Return);
        ASSERT_TRUE(f->Text5[std::size_t(next)]->hasFocus()) << "Enter in field " << from;
        EXPECT_EQ(InputTarget(), f->Text5[std::size_t(next)]);
        EXPECT_EQ(InputCategory(), word) << next;
        from = next;
    }
    QTest::keyClick(f->Text5[6], Qt::Key_Return);
    EXPECT_TRUE(f->Text1->hasFocus());
    EXPECT_EQ(InputCategory(), QStringLiteral("药物"));

    // Entering by Tab leaves the caret at the end with nothing selected.
    f->SetHeaderField(3, QStringLiteral("内科"));
    f->Text5[2]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(f->Text5[2], Qt::Key_Tab);
    ASSERT_TRUE(f->Text5[3]->hasFocus());
    EXPECT_FALSE(f->Text5[3]->hasSelectedText());
    EXPECT_EQ(f->Text5[3]->cursorPosition(), 2);

    // Footer fields are reached by clicking only; they have their own words.
    for (int i : {7, 8, 9, 10, 15, 16})
        EXPECT_EQ(f->Text5[std::size_t(i)]->focusPolicy(), Qt::ClickFocus) << i;
    f->Text5[9]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(InputCategory(), QStringLiteral("词频"));
}

TEST_F(Form2SearchTest, WhileTheSheetIsFilledNoHeaderListOpens) {
    AddPeopleAndPhrases();
    Form2* f = Open();
    f->SheetLoading = true;
    f->SetHeaderField(0, QStringLiteral("zs"));
    f->SetHeaderField(4, QStringLiteral("北京"));
    f->SetHeaderField(6, QStringLiteral("感冒"));
    f->Text5[6]->setFocus();
    f->Text5[4]->setFocus();
    f->SheetLoading = false;
    for (QListWidget* list : {f->List3, f->List4, f->List5})
        EXPECT_FALSE(list->isVisible()) << list->objectName().toStdString();
    // A value the program writes is not cut to the typing limit.
    f->SetHeaderField(6, QString(40, u'咳'));
    EXPECT_EQ(f->HeaderField(6).size(), 40);
}

// ---- main symptoms ----

// After a pick the search box keeps the focus; a category click (and the window getting the focus back)
// must not bring the list up by itself.
TEST_F(Form2SearchTest, SymptomListStaysHiddenAfterACategoryClick) {
    Symptom("头痛", "tt");
    Form2* f = Open();
    Type(f->Text11, QStringLiteral("tt"));
    QTest::keyClick(f->Text11, Qt::Key_Down);
    QTest::keyClick(f->List8, Qt::Key_Return);
    ASSERT_EQ(f->MainSymptoms(), QStringLiteral("头痛。"));
    ASSERT_FALSE(f->List8->isVisible());

    QTest::mouseClick(f->Command1[1], Qt::LeftButton);
    EXPECT_FALSE(f->List8->isVisible());
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(f->Text11, &back);
    EXPECT_FALSE(f->List8->isVisible());
    // Focusing the box on purpose still offers the list.
    f->Text11->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(f->List8->isVisible());
}

TEST_F(Form2SearchTest, SymptomPicksBuildTheEnumeration) {
    Symptom("头痛", "tt");
    Symptom("发热", "fr");
    Symptom("咳嗽", "ks");
    Symptom("偏头痛", "ptt");
    Form2* f = Open();

    // Entering the empty search box offers every symptom; typing narrows.
    f->Text11->setFocus();
    EXPECT_TRUE(f->List8->isVisible());
    EXPECT_EQ(f->List8->count(), 4);
    EXPECT_EQ(InputCategory(), QStringLiteral("症状"));
    QTest::keyClicks(f->Text11, QStringLiteral("tt"));
    EXPECT_EQ(Rows(f->List8), (QStringList{QStringLiteral("头痛"), QStringLiteral("偏头痛")}));
    Retype(f->Text11, QStringLiteral("  "));
    EXPECT_EQ(f->List8->count(), 4);

    // Each pick: caret (and selection) placed in the box, the symptom's initials typed, Down, Enter.
    struct Case {
        QString before;
        int caret;
        int selection;
        QString initials;
        QString after;
        int caretAfter;
    };
    const QList<Case> cases = {
        {QString(), 0, 0, QStringLiteral("tt"), QStringLiteral("头痛。"), 3},
        {QStringLiteral("头痛。"), 3, 0, QStringLiteral("fr"), QStringLiteral("头痛、发热。"), 6},
        {QStringLiteral("头痛、发热。"), 3, 0, QStringLiteral("ks"), QStringLiteral("头痛、咳嗽、发热。"), 6},
        {QStringLiteral("头痛。"), 0, 0, QStringLiteral("ks"), QStringLiteral("咳嗽、头痛。"), 3},
        {QStringLiteral("头痛"), 2, 0, QStringLiteral("ks"), QStringLiteral("头痛咳嗽。"), 5},
        {QStringLiteral("头痛、发热。"), 3, 2, QStringLiteral("ks"), QStringLiteral("头痛、咳嗽、。"), 6},
    };
    for (const Case& c : cases) {
        f->SetMainSymptoms(c.before);
        QTextCursor cursor = f->Text10->textCursor();
        cursor.setPosition(c.caret);
        cursor.setPosition(c.caret + c.selection, QTextCursor::KeepAnchor);
        f->Text10->setTextCursor(cursor);
        Type(f->Text11, c.initials);
        QTest::keyClick(f->Text11, Qt::Key_Down);
        ASSERT_TRUE(f->List8->hasFocus()) << c.initials.toStdString();
        QTest::keyClick(f->List8, Qt::Key_Return);
        EXPECT_EQ(f->MainSymptoms(), c.after) << c.before.toStdString();
        EXPECT_EQ(f->Text10->textCursor().position(), c.caretAfter) << c.before.toStdString();
        // The search box is empty and has the focus; the list it refilled is hidden.
        EXPECT_TRUE(f->Text11->text().isEmpty());
        EXPECT_TRUE(f->Text11->hasFocus());
        EXPECT_FALSE(f->List8->isVisible());
    }

    // A double-click picks as well; Enter without a selected row does nothing.
    f->SetMainSymptoms(QString());
    Type(f->Text11, QStringLiteral("fr"));
    f->List8->setCurrentRow(-1);
    f->List8->clearSelection();
    f->List8->setFocus();
    QTest::keyClick(f->List8, Qt::Key_Return);
    EXPECT_TRUE(f->MainSymptoms().isEmpty());
    DoubleClick(f->List8, 0);
    EXPECT_EQ(f->MainSymptoms(), QStringLiteral("发热。"));
}

TEST_F(Form2SearchTest, CaptionClicksContinueTheEnumerationAndABoxClickHidesTheList) {
    Symptom("头痛", "tt");
    Form2* f = Open();
    for (QLabel* caption : f->Label8) {
        ASSERT_NE(caption, nullptr);
        f->SetMainSymptoms(QStringLiteral("头痛。发热"));
        f->Text10->moveCursor(QTextCursor::End);
        QTest::mouseClick(caption, Qt::LeftButton); // no "。" before the caret
        EXPECT_EQ(f->MainSymptoms(), QStringLiteral("头痛。发热"));
        QTextCursor cursor = f->Text10->textCursor();
        cursor.setPosition(3);
        f->Text10->setTextCursor(cursor);
        QTest::mouseClick(caption, Qt::LeftButton);
        EXPECT_EQ(f->MainSymptoms(), QStringLiteral("头痛、发热")) << caption->text().toStdString();
        EXPECT_EQ(f->Text10->textCursor().position(), 3);
    }

    f->Text11->setFocus();
    ASSERT_TRUE(f->List8->isVisible());
    f->Text5[0]->setFocus(); // a header field leaves the symptom list alone
    EXPECT_TRUE(f->List8->isVisible());
    QTest::mouseClick(f->Text10->viewport(), Qt::LeftButton);
    EXPECT_FALSE(f->List8->isVisible());
    EXPECT_TRUE(f->Text10->hasFocus());
    EXPECT_EQ(InputCategory(), QStringLiteral("症状"));
}

// ---- a share that cannot be reached ----

// The window getting the focus back (from a message box or a menu) never reads a pick list again.
// With the share gone, the first failed read says why; the reads that follow (each keystroke and each
// focus-in handled by itself, as the user's are) stay silent until one goes well; then a new failure is
// said again.
TEST_F(Form2SearchTest, AShareOutOfReachIsSaidOnceUntilAReadGoesWell) {
    AddPeopleAndPhrases();
    Symptom("头痛", "tt");
    Form2* f = Open();
    const auto handled = [](const std::function<void()>& step) {
        step();
        QCoreApplication::processEvents(); // a message follows the event that read
    };
    handled([&] { f->Text5[4]->setFocus(Qt::MouseFocusReason); });
    ASSERT_TRUE(f->List4->isVisible());

    std::optional<ShareGone> gone(std::in_place);
    for (const Qt::FocusReason back : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent in(QEvent::FocusIn, back);
        handled([&] { QCoreApplication::sendEvent(f->Text5[4], &in); });
        EXPECT_TRUE(f->List4->isVisible()) << back;
    }
    EXPECT_TRUE(Message::Calls().isEmpty());

    handled([&] { f->Text5[6]->setFocus(Qt::MouseFocusReason); }); // 诊断
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(ShareGone::Says(Message::Calls()[0].text)) << Message::Calls()[0].text.toStdString();
    EXPECT_FALSE(f->List3->isVisible());
    const std::function<void()> silent[] = {
        [&] {
            QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason); // the box closed
            QCoreApplication::sendEvent(f->Text5[6], &in);
        },
        [&] { Keys(f->Text5[6], QStringLiteral("g")); },
        [&] { Keys(f->Text5[6], QStringLiteral("m")); },
        [&] { f->Text5[4]->setFocus(Qt::MouseFocusReason); },
        [&] { Type(f->Text5[0], QStringLiteral("z")); },
        [&] { Keys(f->Text5[0], QStringLiteral("s")); },
        [&] { f->Text11->setFocus(Qt::MouseFocusReason); },
        [&] { Keys(f->Text11, QStringLiteral("t")); },
        [&] { Type(f->Text1, QStringLiteral("d")); },
        [&] { Keys(f->Text1, QStringLiteral("g")); },
    };
    for (const auto& step : silent)
        handled(step);
    EXPECT_EQ(Message::Calls().size(), 1);
    EXPECT_FALSE(f->List3->isVisible() || f->List4->isVisible() || f->List5->isVisible() || f->List8->isVisible());

    gone.reset();
    handled([&] { f->Text5[4]->setFocus(Qt::MouseFocusReason); });
    EXPECT_TRUE(f->List4->isVisible());
    EXPECT_EQ(Message::Calls().size(), 1);
    gone.emplace();
    handled([&] { Keys(f->Text5[4], QStringLiteral("b")); });
    ASSERT_EQ(Message::Calls().size(), 2);
    EXPECT_TRUE(ShareGone::Says(Message::Calls()[1].text));
}

} // namespace
} // namespace yz::testing
