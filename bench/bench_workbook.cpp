// The catalogue's workbooks with a category of 20,000 items.
//
//   BM_ExportCatalogue   the category read in name order, laid out and written as .xlsx
//   BM_ReadWorkbook      the exported workbook's first sheet read back (no database)
//   BM_ImportedDrugRows  the read rows turned into [商品] rows (keys, defaults, search keys), no database
//   BM_ImportDrugs       the exported workbook read and its 20,000 drugs added in one transaction
//                        (the rows of the previous round are deleted outside the timing)
// Each reports peak_MB: the peak resident memory of the process during its runs, counted from a
// reset of the peak just before them (the 20,000-row database itself is on disk).
#include "BenchFixture.h"
#include "catalogue/CatalogueExchange.h"
#include "catalogue/Workbook.h"
#include "catalogue/WorkbookReader.h"
#include "data/Seed.h"
#include "text/Pinyin.h"

#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int kRows = 20000;
const QString kCategory = QStringLiteral("中药");

// Resets the peak resident size of the process (Linux), so that each benchmark reports its own.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMemoryMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void BuildCatalogue() {
    yz::Shared().StrokeDictionaryText = yz::data::SeedStrokeDictionaryText();
    yzbench::CreateMainDatabase();

    const QString& chars = yzbench::HerbChars();
    std::mt19937 random(42);
    yz::data::Transaction t(yz::data::Db::Main);
    for (int i = 0; i < kRows; ++i) {
        QString name;
        for (int k = 0, n = 2 + int(random() % 4); k < n; ++k)
            name += chars[qsizetype(random() % quint32(chars.size()))];
        name += QString::number(i);
        const QString price = QString::number(double(random() % 100000) / 1000.0, 'f', 3);
        yz::data::Insert(yz::data::Db::Main, QStringLiteral("商品"),
                         {{QStringLiteral("名称"), name},
                          {QStringLiteral("分类"), kCategory},
                          {QStringLiteral("常用量"), QString::number(3 + random() % 30)},
                          {QStringLiteral("单位"), QStringLiteral("g")},
                          {QStringLiteral("用法"), i % 3 ? QString() : QStringLiteral("先煎")},
                          {QStringLiteral("拼音"), yz::PinyinInitials(name)},
                          {QStringLiteral("备用1"), price},
                          {QStringLiteral("单价"), price},
                          {QStringLiteral("斗位"), QString::number(random() % 5000)},
                          {QStringLiteral("备用2"), QStringLiteral("A%1").arg(i % 400)},
                          {QStringLiteral("查询"), name},
                          {QStringLiteral("ID号"), QStringLiteral("24%1").arg(i, 10, 10, QChar(u'0'))}});
    }
    t.Commit();
    const yz::CatalogueSheet sheet = yz::CatalogueWorkbook(kCategory);
    yz::WriteWorkbook(yzbench::InDataFolder(QStringLiteral("catalogue.xlsx")), sheet.sheet);
}

void BM_ExportCatalogue(benchmark::State& state) {
    ResetPeakMemory();
    for (auto _ : state) {
        const yz::CatalogueSheet sheet = yz::CatalogueWorkbook(kCategory);
        const QString error =
            yz::WriteWorkbook(yzbench::InDataFolder(QStringLiteral("export.xlsx")), sheet.sheet);
        if (!sheet.ok || sheet.sheet.rows.size() != kRows + 1 || !error.isEmpty())
            state.SkipWithError("export failed");
    }
    state.counters["peak_MB"] = PeakMemoryMB();
}
BENCHMARK(BM_ExportCatalogue)->Unit(benchmark::kMillisecond);

void BM_ReadWorkbook(benchmark::State& state) {
    ResetPeakMemory();
    for (auto _ : state) {
        const yz::SheetRead read =
            yz::ReadFirstSheet(yzbench::InDataFolder(QStringLiteral("catalogue.xlsx")), 10);
        if (!read.ok || read.rows.size() != kRows + 1)
            state.SkipWithError("read failed");
    }
    state.counters["peak_MB"] = PeakMemoryMB();
}
BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond);

void BM_ImportedDrugRows(benchmark::State& state) {
    const yz::SheetRead read =
        yz::ReadFirstSheet(yzbench::InDataFolder(QStringLiteral("catalogue.xlsx")), 10);
    for (auto _ : state) {
        const auto rows =
            yz::ImportedDrugRows(read.rows, QStringLiteral("中药颗粒"), QStringLiteral("20250101080000"));
        if (rows.size() != kRows)
            state.SkipWithError("mapping failed");
    }
}
BENCHMARK(BM_ImportedDrugRows)->Unit(benchmark::kMillisecond);

void BM_ImportDrugs(benchmark::State& state) {
    ResetPeakMemory();
    QDateTime start(QDate(2025, 1, 1), QTime(8, 0, 0));
    for (auto _ : state) {
        const yz::DrugImport imported = yz::ImportDrugsFromWorkbook(
            yzbench::InDataFolder(QStringLiteral("catalogue.xlsx")), QStringLiteral("中药颗粒"), start);
        if (!imported.ok || imported.added != kRows)
            state.SkipWithError("import failed");
        state.PauseTiming();
        yz::data::Exec(yz::data::Db::Main, QStringLiteral("DELETE FROM [商品] WHERE [分类] = ?"),
                       {QStringLiteral("中药颗粒")});
        start = start.addSecs(1);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = PeakMemoryMB();
}
BENCHMARK(BM_ImportDrugs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BuildCatalogue();
    return yzbench::RunBenchmarks(argc, argv);
}
