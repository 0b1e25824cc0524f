// The main window's 业务统计 and 门诊日志 entries and the toolbar's 统计 and 日志 open their windows afresh.
#include "app/Form1.h"
#include "app/FormReportServices.h"
#include "reports/Form12.h"
#include "reports/Form7.h"

#include "support/StockDatabaseTest.h"
#include "ui/FormRegistry.h"

#include <QAction>
#include <QLineEdit>

namespace yz::testing {
namespace {

// TearDown unloads both windows as well, because a failed ASSERT_NE returns from the test body
// before its own unloads run, which would leave a window loaded for the next test.
class ReportOpenersTest : public StockDatabaseTest {
protected:
    void TearDown() override {
        WindowRegistry::Unload<Form7>();
        WindowRegistry::Unload<Form12>();
        StockDatabaseTest::TearDown();
    }
};

TEST_F(ReportOpenersTest, MenuAndToolbarOpenTheLogAndTheWorkloadFresh) {
    auto* main = new Form1();
    main->WorkloadStatsAction->trigger();
    Form12* workload = WindowRegistry::IfLoaded<Form12>();
    ASSERT_NE(workload, nullptr);
    workload->Text3->setText(QStringLiteral("x"));
    ShellReportServices toolbar;
    toolbar.OpenStatistics();
    ASSERT_NE(WindowRegistry::IfLoaded<Form12>(), nullptr);
    EXPECT_NE(WindowRegistry::IfLoaded<Form12>()->Text3->text(), QStringLiteral("x"));

    main->LogAction->trigger();
    Form7* log = WindowRegistry::IfLoaded<Form7>();
    ASSERT_NE(log, nullptr);
    log->Text3->setText(QStringLiteral("x"));
    toolbar.OpenLog();
    ASSERT_NE(WindowRegistry::IfLoaded<Form7>(), nullptr);
    EXPECT_NE(WindowRegistry::IfLoaded<Form7>()->Text3->text(), QStringLiteral("x"));
    WindowRegistry::Unload<Form7>();
    WindowRegistry::Unload<Form12>();
    delete main;
}

} // namespace
} // namespace yz::testing
