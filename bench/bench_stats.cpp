// Statistics and the sales list on five years of a busy clinic (tools/fixtures: 150,000 prescriptions,
// 1.5 million sales lines, 100,000 purchase lines):
//
//   BM_DrugSalesStats           per-drug sales of 中药 over 32 days (one read, summed in the program)
//   BM_DrugSalesStatsOnePlusN   the same by one query for the names and one more per drug
//   BM_PurchaseStats            per-drug purchases of 中药 over 32 days
//   BM_SalesList                the sales list of a range holding just under 30,000 lines
//   BM_SalesListRefused         a range of more than 30,000 lines, refused
//   BM_WorkloadYear             the workload figure of one year
//
// The generated folder is kept between runs in $YZ_FIVE_YEARS (default: a folder under /tmp).
#include "BenchFixture.h"
#include "FiveYearFixture.h"
#include "data/VisitDates.h"
#include "reports/Statistics.h"

#include <QStandardPaths>

namespace {

using yzbench::Fail;
using yzbench::S;

yzfixture::FiveYears g_years;
QDate g_listStart; // the sales list from here to the last day holds at most 30,000 中药 lines
QDate g_refusedStart;

int SalesLinesFrom(const QDate& start) {
    const yz::data::Rows r = yz::data::Select(
        yz::data::Db::Stock, S("SELECT count(*) FROM [销售管理] WHERE [分类] LIKE ? AND [日期] BETWEEN ? AND ?"),
        {S("中药"), yz::VisitDateText(start), yz::VisitDateText(g_years.last)});
    return r.isEmpty() ? -1 : r[0].value(0).toInt();
}

void Prepare() {
    QString error;
    const QDir dir(yzfixture::FiveYearsFolder(g_years, &error));
    if (!error.isEmpty())
        Fail(S("generating the fixture: ") + error);
    yz::SharedState& shared = yz::Shared();
    shared.MainDatabasePath = dir.filePath(S("数据库.dat"));
    shared.StockDatabasePath = dir.filePath(S("库存管理.dat"));
    // The latest start whose range still lists at most 30,000 lines, and one day earlier for the refusal.
    QDate lo = g_years.first, hi = g_years.last;
    while (lo < hi) {
        const QDate mid = lo.addDays((lo.daysTo(hi) + 1) / 2);
        if (SalesLinesFrom(mid) > yz::data::kListRowLimit)
            lo = mid;
        else
            hi = mid.addDays(-1);
    }
    g_refusedStart = lo;
    g_listStart = lo.addDays(1);
    if (SalesLinesFrom(g_listStart) > yz::data::kListRowLimit || SalesLinesFrom(g_refusedStart) <= yz::data::kListRowLimit)
        Fail(S("no range of just under 30,000 lines"));
}

void RunStats(benchmark::State& state, yz::reports::StatsKind kind) {
    const QDate start = g_years.last.addDays(-yz::reports::kStatsMaxDays);
    int rows = 0;
    for (auto _ : state) {
        const auto r = yz::reports::ComputeStats(kind, S("中药"), start, g_years.last);
        if (!r.ok)
            Fail(r.error);
        rows = int(r.rows.size());
    }
    state.counters["rows"] = rows;
}

void BM_DrugSalesStats(benchmark::State& state) {
    RunStats(state, yz::reports::StatsKind::Sales);
}
BENCHMARK(BM_DrugSalesStats)->Unit(benchmark::kMillisecond);

void BM_PurchaseStats(benchmark::State& state) {
    RunStats(state, yz::reports::StatsKind::Purchases);
}
BENCHMARK(BM_PurchaseStats)->Unit(benchmark::kMillisecond);

// One query for the drug names, then one per drug for its lines, as the windows were first written.
void BM_DrugSalesStatsOnePlusN(benchmark::State& state) {
    const QString start = g_years.last.addDays(-yz::reports::kStatsMaxDays).toString(S("yyyy-MM-dd"));
    const QString end = g_years.last.toString(S("yyyy-MM-dd"));
    int rows = 0;
    for (auto _ : state) {
        const yz::data::TextRows names = yz::data::SelectTexts(
            yz::data::Db::Stock, S("SELECT DISTINCT [名称] FROM [销售管理] WHERE [分类] LIKE ? AND [日期] BETWEEN ? AND ?"),
            {S("中药"), start, end});
        rows = 0;
        for (const QStringList& n : names.rows) {
            const yz::data::TextRows lines = yz::data::SelectTexts(
                yz::data::Db::Stock,
                S("SELECT [单位], [数量], [金额], [利润] FROM [销售管理] WHERE [分类] LIKE ? AND [名称] = ? AND [日期] "
                  "BETWEEN ? AND ? ORDER BY [名称]"),
                {S("中药"), n[0], start, end});
            rows += int(lines.rows.size() > 0);
        }
    }
    state.counters["rows"] = rows + 1;
}
BENCHMARK(BM_DrugSalesStatsOnePlusN)->Unit(benchmark::kMillisecond);

void RunSalesList(benchmark::State& state, const QDate& start) {
    const yz::reports::SalesFilter filter{start, g_years.last, {}, {}, {}, S("中药")};
    qsizetype lines = 0;
    for (auto _ : state) {
        const auto r = yz::reports::QuerySalesLines(filter);
        if (r.status == yz::data::CappedRows::Status::Failed)
            Fail(r.error);
        lines = r.packed.size();
    }
    state.counters["lines"] = double(lines);
}

void BM_SalesList(benchmark::State& state) {
    RunSalesList(state, g_listStart);
}
BENCHMARK(BM_SalesList)->Unit(benchmark::kMillisecond);

void BM_SalesListRefused(benchmark::State& state) {
    RunSalesList(state, g_refusedStart);
}
BENCHMARK(BM_SalesListRefused)->Unit(benchmark::kMillisecond);

void BM_WorkloadYear(benchmark::State& state) {
    int prescriptions = 0;
    for (auto _ : state) {
        const auto w = yz::reports::ComputeWorkload(g_years.last.addYears(-1).addDays(1), g_years.last);
        if (!w.ok)
            Fail(w.error);
        prescriptions = w.prescriptions;
    }
    state.counters["prescriptions"] = prescriptions;
}
BENCHMARK(BM_WorkloadYear)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Prepare();
    return yzbench::RunBenchmarks(argc, argv);
}
