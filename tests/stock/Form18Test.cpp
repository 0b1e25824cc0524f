// The stock-in window: the pick list, the previews, 计算售价 and the save.
#include "stock/Form18.h"

#include "catalogue/Form3.h"
#include "data/Shared.h"
#include "support/LockHolder.h"
#include "support/QStringPrint.h"
#include "support/ShareOutOfReach.h"
#include "support/StockDatabaseTest.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace yz::testing {
namespace {

class StockInWindowTest : public StockDatabaseTest {
protected:
    void SetUp() override {
        StockDatabaseTest::SetUp();
        Message::ClearCalls();
        Clock::SetNow(QDateTime(QDate(2019, 7, 2), QTime(10, 0)));
        Shared().ProfitRate = 1.25;
        AddItem("1", "当归", "中药", "50", "0.300", "3.200");
        AddItem("2", "当归尾", "中药", "", "0.400", "3.000");
        AddItem("3", "当归", "西成药", "7");
        w = WindowRegistry::ShowFresh<Form18>();
        w->SetPurchase(QStringLiteral("20190702100000"), QStringLiteral("中药"));
    }
    void TearDown() override {
        WindowRegistry::Unload<Form18>();
        WindowRegistry::Unload<Form3>();
        Clock::SetNow(QDateTime());
        StockDatabaseTest::TearDown();
    }
    QLineEdit* Box(Form18::Box b) const { return w->Text1[std::size_t(b)]; }
    static QString CatalogueText(const char* column, const char* id) {
        const data::Rows r = data::Select(data::Db::Main,
                                          QStringLiteral("SELECT [%1] FROM [商品] WHERE [ID号] = ?").arg(QString::fromUtf8(column)),
                                          {QString::fromUtf8(id)});
        return r.isEmpty() ? QStringLiteral("<none>") : r.text(0, QString::fromUtf8(column));
    }

    Form18* w = nullptr;
};

TEST_F(StockInWindowTest, PickThenQuantityShowsStockAndAmount) {
    EXPECT_EQ(Box(Form18::Date)->text(), QStringLiteral("2019-07-02"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("1.25"));
    QTest::keyClicks(Box(Form18::Name), QStringLiteral("dg"));
    ASSERT_TRUE(w->List1->isVisible());
    ASSERT_EQ(w->List1->count(), 2); // only the category's drugs
    EXPECT_EQ(w->List1->item(0)->text(), QStringLiteral("当归"));
    QTest::keyClick(Box(Form18::Name), Qt::Key_Down);
    EXPECT_EQ(w->List1->currentRow(), 0);
    QTest::keyClick(w->List1, Qt::Key_Return);
    EXPECT_FALSE(w->List1->isVisible());
    EXPECT_EQ(Box(Form18::Name)->text(), QStringLiteral("当归"));
    EXPECT_EQ(Box(Form18::Stock)->text(), QStringLiteral("50"));
    EXPECT_EQ(Box(Form18::PurchasePrice)->text(), QStringLiteral("3.200"));
    Box(Form18::Quantity)->setText(QStringLiteral("10"));
    EXPECT_EQ(Box(Form18::Stock)->text(), QStringLiteral("60"));
    EXPECT_EQ(Box(Form18::Amount)->text(), QStringLiteral("32.000"));
    w->Command1->click();
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(CatalogueText("斗位", "1"), QStringLiteral("60"));
    EXPECT_EQ(CatalogueText("斗位", "3"), QStringLiteral("7"));
    QCoreApplication::processEvents(); // the window closes after the click
    EXPECT_EQ(WindowRegistry::IfLoaded<Form18>(), nullptr);
}

TEST_F(StockInWindowTest, QuantityBeforeThePickAndABlankStock) {
    Box(Form18::Quantity)->setText(QStringLiteral("5"));
    Box(Form18::Name)->setText(QStringLiteral("当归尾"));
    w->List1->setCurrentRow(0);
    w->PickDrug();
    EXPECT_EQ(Box(Form18::Amount)->text(), QStringLiteral("15.000")); // follows the picked price at once
    EXPECT_EQ(Box(Form18::Stock)->text(), QStringLiteral("0"));       // until the quantity changes again
    w->Command1->click();
    EXPECT_EQ(CatalogueText("斗位", "2"), QStringLiteral("5"));
}

TEST_F(StockInWindowTest, ANameNotInTheCatalogueOpensTheCatalogue) {
    Box(Form18::Name)->setText(QStringLiteral("当归 "));
    Box(Form18::Quantity)->setText(QStringLiteral("5"));
    w->Command1->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("药品目录中无该药物，请首先在药品目录中添加该药物后才能入库！"));
    EXPECT_NE(WindowRegistry::IfLoaded<Form3>(), nullptr);
    EXPECT_EQ(WindowRegistry::IfLoaded<Form18>(), w); // stays open with its entries
    EXPECT_EQ(Box(Form18::Quantity)->text(), QStringLiteral("5"));
    EXPECT_EQ(CatalogueText("斗位", "1"), QStringLiteral("50"));
}

TEST_F(StockInWindowTest, SalePriceFromTheSharedProfitRate) {
    Box(Form18::PurchasePrice)->setText(QStringLiteral("4"));
    w->Command3->click();
    EXPECT_EQ(Box(Form18::SalePrice)->text(), QStringLiteral("5.000"));
    w->Text4->setText(QStringLiteral("1.5"));
    EXPECT_EQ(Shared().ProfitRate, 1.5);
    w->Command3->click();
    EXPECT_EQ(Box(Form18::SalePrice)->text(), QStringLiteral("6.000"));
}

// The keyboard alone: Enter picks, walks from box to box down to 保  存, and there saves.
TEST_F(StockInWindowTest, EnterAloneWalksDownToSaveAndSaves) {
    QTest::keyClicks(Box(Form18::Name), QStringLiteral("dg"));
    QTest::keyClick(Box(Form18::Name), Qt::Key_Down);
    QTest::keyClick(w->List1, Qt::Key_Return);
    ASSERT_EQ(w->focusWidget(), Box(Form18::Quantity));
    QTest::keyClicks(Box(Form18::Quantity), QStringLiteral("10"));
    for (int i = 0; i < Form18::BoxCount && w->focusWidget() != w->Command1; ++i)
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(w->focusWidget(), w->Command1);
    QTest::keyClick(w->Command1, Qt::Key_Return);
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(CatalogueText("斗位", "1"), QStringLiteral("60"));
    QCoreApplication::processEvents(); // the window closes after the save
    EXPECT_EQ(WindowRegistry::IfLoaded<Form18>(), nullptr);
}

TEST_F(StockInWindowTest, ABadDateIsRefusedBeforeAnythingIsWritten) {
    Box(Form18::Date)->setText(QStringLiteral("2019-13-01"));
    Box(Form18::Name)->setText(QStringLiteral("当归"));
    Box(Form18::Quantity)->setText(QStringLiteral("5"));
    w->Command1->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.contains(QStringLiteral("2016-01-03")));
    EXPECT_EQ(CatalogueText("斗位", "1"), QStringLiteral("50"));
}

// A price beyond what money holds, or a quantity whose amount could not be held, is refused where it is
// typed, naming the box typed in.
TEST_F(StockInWindowTest, NumbersBeyondTheLimitAreRefusedWhereTyped) {
    QTest::keyClicks(Box(Form18::PurchasePrice), QStringLiteral("1e400"));
    QCoreApplication::processEvents(); // the message follows the keystroke
    EXPECT_EQ(Box(Form18::PurchasePrice)->text(), QStringLiteral("1e4"));
    ASSERT_FALSE(Message::Calls().isEmpty());
    EXPECT_EQ(Message::Calls().last().text, QStringLiteral("进价超出范围！"));
    Message::ClearCalls();
    Box(Form18::PurchasePrice)->setText(QStringLiteral("8.600"));
    QTest::keyClicks(Box(Form18::Quantity), QStringLiteral("9999999999"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Box(Form18::Quantity)->text(), QStringLiteral("999999999"));
    EXPECT_EQ(Box(Form18::Amount)->text(), QStringLiteral("8599999991.400"));
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("数量超出范围！"));
    // An amount of 38 significant digits cannot be held exactly: its last digit is refused.
    Message::ClearCalls();
    Box(Form18::Amount)->clear();
    QTest::keyClicks(Box(Form18::Amount), QStringLiteral("0.12345678901234567890123456789012345678"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Box(Form18::Amount)->text(), QStringLiteral("0.1234567890123456789012345678901234567"));
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("金额超出范围！"));
}

// With the host's share gone, typing in 品名 says why no drug is offered: once, not at every keystroke,
// until a search goes well; a failure after that is said again.
TEST_F(StockInWindowTest, APickListThatCannotBeReadSaysWhyOnce) {
    const auto typed = [this](const char* key) {
        QTest::keyClicks(Box(Form18::Name), QString::fromUtf8(key));
        QCoreApplication::processEvents(); // the message follows the keystroke's handling
    };
    std::optional<ShareGone> gone(std::in_place);
    for (const char* key : {"d", "g", "w"})
        typed(key);
    EXPECT_FALSE(w->List1->isVisible());
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(ShareGone::Says(Message::Calls()[0].text)) << Message::Calls()[0].text.toStdString();

    gone.reset();
    Box(Form18::Name)->clear();
    typed("d");
    EXPECT_TRUE(w->List1->isVisible());
    EXPECT_EQ(Message::Calls().size(), 1);
    gone.emplace();
    typed("g");
    typed("w");
    EXPECT_FALSE(w->List1->isVisible());
    EXPECT_EQ(Message::Calls().size(), 2);
}

// Supplier data that cannot be read at the pick (the stock file held by another workstation) is said, and
// the save never puts the empty boxes in its place: a box left as it was takes the remembered value, read
// again, a box typed into is booked as typed, and a save that still cannot read it books nothing.
TEST_F(StockInWindowTest, SupplierDataThatCouldNotBeReadIsNeverSavedOver) {
    ASSERT_EQ(data::Insert(data::Db::Stock, QStringLiteral("进货模板"),
                           {{QStringLiteral("名称"), QStringLiteral("当归")},
                            {QStringLiteral("供货单位"), QStringLiteral("康源药业")},
                            {QStringLiteral("生产厂家"), QStringLiteral("岷县药厂")},
                            {QStringLiteral("批号"), QStringLiteral("A1")},
                            {QStringLiteral("有效期至"), QStringLiteral("2020-12")}}),
              data::WriteResult::Stored);
    const auto stored = [](const char* table) {
        const data::Rows r = data::Select(
            data::Db::Stock, QStringLiteral("SELECT [供货单位] || '|' || [生产厂家] || '|' || [批号] || '|' || [有效期至] "
                                            "FROM [%1]").arg(QString::fromUtf8(table)));
        QStringList rows;
        for (qsizetype i = 0; i < r.size(); ++i)
            rows << r[i].value(0).toString();
        return rows;
    };
    const QString why = QStringLiteral("数据库文件“库存管理.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试");
    {
        LockHolder lock(Shared().StockDatabasePath, LockHolder::Kind::Exclusive);
        Box(Form18::Name)->setText(QStringLiteral("当归"));
        w->List1->setCurrentRow(0);
        w->PickDrug();
        QCoreApplication::processEvents(); // the message follows the pick
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("上次进货的供货资料未能读取：") + why + QStringLiteral("。"));
        EXPECT_TRUE(Box(Form18::Supplier)->text().isEmpty());
        Box(Form18::Quantity)->setText(QStringLiteral("10"));
        Box(Form18::Batch)->setText(QStringLiteral("B2"));
        w->Command1->click();
        ASSERT_EQ(Message::Calls().size(), 2);
        EXPECT_EQ(Message::Calls()[1].text,
                  QStringLiteral("入库未完成：上次进货的供货资料未能读取（") + why + QStringLiteral("），什么也没有改变。"));
    }
    EXPECT_EQ(CatalogueText("斗位", "1"), QStringLiteral("50"));
    w->Command1->click();
    EXPECT_EQ(Message::Calls().size(), 2);
    EXPECT_EQ(CatalogueText("斗位", "1"), QStringLiteral("60"));
    EXPECT_EQ(stored("进货模板"), QStringList{QStringLiteral("康源药业|岷县药厂|B2|2020-12")});
    EXPECT_EQ(stored("进货管理"), QStringList{QStringLiteral("康源药业|岷县药厂|B2|2020-12")});
}

} // namespace
} // namespace yz::testing

namespace yz::testing {
namespace {

// A picture of the window with a picked drug, for a look by eye: run with --gtest_also_run_disabled_tests
// (YZ_SHOT_DIR names the folder, /tmp by default).
TEST_F(StockInWindowTest, DISABLED_GrabWindow) {
    QTest::keyClicks(Box(Form18::Name), QStringLiteral("dg"));
    QTest::qWait(50);
    const QString out = qEnvironmentVariable("YZ_SHOT_DIR", QStringLiteral("/tmp"));
    EXPECT_TRUE(w->grab().save(out + QStringLiteral("/yz-form18-list.png")));
    w->List1->setCurrentRow(0);
    w->PickDrug();
    Box(Form18::Quantity)->setText(QStringLiteral("10"));
    QTest::qWait(50);
    EXPECT_TRUE(w->grab().save(out + QStringLiteral("/yz-form18.png")));
}

} // namespace
} // namespace yz::testing
