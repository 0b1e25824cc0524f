// The workload window: its default range, 今日 and the result line.
#include "reports/Form12.h"

#include "data/Db.h"
#include "support/QStringPrint.h"
#include "support/StockDatabaseTest.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace yz::testing {
namespace {

// The clock is pinned to 2019-03-31 so that the default range and 今日 have known values.
class WorkloadWindowTest : public StockDatabaseTest {
protected:
    void SetUp() override {
        StockDatabaseTest::SetUp();
        Message::ClearCalls();
        Clock::SetNow(QDateTime(QDate(2019, 3, 31), QTime(10, 0)));
    }
    // The window is unloaded and the clock reset to a null QDateTime, so the next test opens a
    // fresh window on the real time.
    void TearDown() override {
        WindowRegistry::Unload<Form12>();
        Clock::SetNow(QDateTime());
        StockDatabaseTest::TearDown();
    }
    // Column 0 holds the patient, 5 the visit day and 16 the total. An empty total is still stored
    // as a visit.
    static void AddVisit(const char* key, const char* day, const char* total) {
        PutMainRow(QStringLiteral("档案"), {{QStringLiteral("序号"), QString::fromUtf8(key)},
                                             {QStringLiteral("0"), QStringLiteral("张三")},
                                             {QStringLiteral("5"), QString::fromUtf8(day)},
                                             {QStringLiteral("16"), QString::fromUtf8(total)}});
    }
};

TEST_F(WorkloadWindowTest, OpensOnTheLastMonthAndComputesNothing) {
    Form12* w = WindowRegistry::ShowFresh<Form12>();
    // One month back from 2019-03-31 has no 31st, so the start falls on 2019-02-28.
    EXPECT_EQ(w->Text3->text(), QStringLiteral("2019-02-28"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("2019-03-31"));
    EXPECT_EQ(w->Label4->text(), QString());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("统计"));
}

TEST_F(WorkloadWindowTest, TodayAndTheRange) {
    AddVisit("1", "2019-03-31", "35.00");
    AddVisit("2", "2019-03-31", "");
    AddVisit("3", "2019-03-01", "120.50");
    Form12* w = WindowRegistry::ShowFresh<Form12>();
    w->Command2->click();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("2019-03-31"));
    // The visit with an empty total still counts as a prescription but adds nothing, giving 2
    // prescriptions and 35.00.
    EXPECT_EQ(w->Label4->text(), QStringLiteral("门诊处方数：2张，业务额(￥)：35.00"));
    w->Text3->setText(QStringLiteral("2019-03-01"));
    w->Command1->click();
    // Widening the start to 03-01 brings in 120.50: 35.00 + 120.50 = 155.50 over 3 prescriptions.
    EXPECT_EQ(w->Label4->text(), QStringLiteral("门诊处方数：3张，业务额(￥)：155.50"));
    w->Text3->setText(QStringLiteral("2019-04-01"));
    w->Text4->setText(QStringLiteral("2019-04-30"));
    w->Command1->click();
    // A range with no rows gives 无统计数字 and not a zero count.
    EXPECT_EQ(w->Label4->text(), QStringLiteral("无统计数字"));
    EXPECT_TRUE(Message::Calls().isEmpty());
}

// A refused range or a failed read never leaves the figure of the previous range beside the boxes, and a
// failed read leaves no words of a range without prescriptions either: nothing was counted.
TEST_F(WorkloadWindowTest, ADateThatIsNoDateIsRefusedAndClearsTheFigure) {
    AddVisit("1", "2019-03-31", "35.00");
    Form12* w = WindowRegistry::ShowFresh<Form12>();
    // Each round first restores a real figure with 今日, so the clearing is seen every time. The bad
    // inputs are month 13, empty text, letters, and Feb 30.
    for (const char* bad : {"2024-13-01", "", "abc", "2019-02-30"}) {
        w->Command2->click();
        ASSERT_EQ(w->Label4->text(), QStringLiteral("门诊处方数：1张，业务额(￥)：35.00"));
        Message::ClearCalls();
        w->Text3->setText(QString::fromUtf8(bad));
        w->Command1->click();
        ASSERT_EQ(Message::Calls().size(), 1) << bad;
        EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("请填写正确格式的起止日期！日期格式为“2016-01-03”。"));
        EXPECT_EQ(w->Label4->text(), QStringLiteral("无统计数字")) << bad;
    }
    w->Command2->click();
    // The one message left from the last round shows that 今日 itself raised none.
    ASSERT_EQ(Message::Calls().size(), 1);
    // Renaming 档案 makes the read fail. The table is renamed back afterwards so the database is
    // left as the fixture expects.
    data::Exec(data::Db::Main, QStringLiteral("ALTER TABLE [档案] RENAME TO [档案旧]"));
    w->Command2->click();
    EXPECT_EQ(Message::Calls().size(), 2);
    EXPECT_EQ(w->Label4->text(), QString());
    data::Exec(data::Db::Main, QStringLiteral("ALTER TABLE [档案旧] RENAME TO [档案]"));
}

} // namespace
} // namespace yz::testing

namespace yz::testing {
namespace {

// A picture of the window after 今日, for a look by eye (run with --gtest_also_run_disabled_tests).
TEST_F(WorkloadWindowTest, DISABLED_GrabWindow) {
    AddVisit("1", "2019-03-31", "35.00");
    Form12* w = WindowRegistry::ShowFresh<Form12>();
    w->Command2->click();
    // Pending paint events get time to run before the grab.
    QTest::qWait(50);
    const QString out = qEnvironmentVariable("YZ_SHOT_DIR", QStringLiteral("/tmp"));
    EXPECT_TRUE(w->grab().save(out + QStringLiteral("/yz-form12.png")));
}

} // namespace
} // namespace yz::testing
