// The outpatient log over a year of a busy clinic (tools/fixtures: about 30,000 visits a year):
//
//   BM_ListYear        the window's list of one year
//   BM_ExportYear      the register workbook of one year, written to a file
//   BM_Register1000    the printed register of 1,000 visits (72 landscape pages) to a PDF file
//
// The generated folder is kept between runs in $YZ_FIVE_YEARS (default: a folder under /tmp).
#include "BenchFixture.h"
#include "FiveYearFixture.h"
#include "print/QtPrinter.h"
#include "reports/OutpatientLog.h"
#include "ui/Ui.h"
#include "workbook/Workbook.h"

#include <QApplication>

namespace {

using yzbench::Fail;
using yzbench::S;

yzfixture::FiveYears g_years;

QDate YearStart() {
    return g_years.last.addYears(-1).addDays(1);
}

void Prepare() {
    QString error;
    const QDir dir(yzfixture::FiveYearsFolder(g_years, &error));
    if (!error.isEmpty())
        Fail(S("generating the fixture: ") + error);
    yz::Shared().MainDatabasePath = dir.filePath(S("数据库.dat"));
    yz::Shared().StockDatabasePath = dir.filePath(S("库存管理.dat"));
}

void BM_ListYear(benchmark::State& state) {
    qsizetype visits = 0;
    for (auto _ : state) {
        const auto r = yz::reports::QueryLogVisits(YearStart(), g_years.last);
        if (r.status != yz::data::CappedRows::Status::Listed)
            Fail(S("the year's log is not listed: ") + r.error);
        visits = r.visits.size();
    }
    state.counters["visits"] = double(visits);
}
BENCHMARK(BM_ListYear)->Unit(benchmark::kMillisecond);

void BM_ExportYear(benchmark::State& state) {
    const QString path = yzbench::InDataFolder(S("日志.xlsx"));
    qsizetype visits = 0;
    for (auto _ : state) {
        const auto r = yz::reports::QueryLogVisits(YearStart(), g_years.last, 0);
        const QString error = yz::WriteWorkbook(path, yz::reports::LogWorkbook(r.visits));
        if (!error.isEmpty())
            Fail(error);
        visits = r.visits.size();
    }
    state.counters["visits"] = double(visits);
}
BENCHMARK(BM_ExportYear)->Unit(benchmark::kMillisecond);

void BM_Register1000(benchmark::State& state) {
    const QString path = yzbench::InDataFolder(S("日志.pdf"));
    QList<yz::reports::LogVisit> visits = yz::reports::QueryLogVisits(YearStart(), g_years.last).visits;
    visits = visits.mid(0, 1000);
    if (visits.size() != 1000)
        Fail(S("fewer than 1,000 visits"));
    for (auto _ : state) {
        yz::QtPrinter printer(path);
        const QString error = yz::reports::PrintLogRegister(printer, visits, S("李医师"), 10, 20);
        if (!error.isEmpty())
            Fail(error);
    }
    state.counters["pages"] = double((visits.size() + yz::reports::kLogRowsPerPage - 1) / yz::reports::kLogRowsPerPage);
}
BENCHMARK(BM_Register1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    yzbench::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    yz::InstallFontSubstitutions();
    Prepare();
    return yzbench::RunBenchmarks(argc, argv);
}
