// The catalogue's workbooks with a category of 20,000 items.
//
//   BM_ExportCatalogue   the category read in name order, laid out and written as .xlsx
//   BM_ReadWorkbook      the exported workbook's first sheet read back (no database)
//   BM_ImportedDrugRows  the read rows turned into [商品] rows (keys, defaults, search keys), no database
//   BM_ImportDrugs       the exported workbook read and its 20,000 drugs added in one transaction
//                        (the rows of the previous round are deleted outside the timing)
//   BM_ImportHostile/N   the import of a file made to exhaust or crash the reader, made once at run time:
//                        0 a valid sheet of 1,048,576 rows, 1 a sheet of 250 MB of blanks (a 256 KB
//                        file), 2 one cell of 180 million characters, 3 elements nested 60,000 deep in
//                        a cell, 4 an .xls that crashes the .xls library. Each imports or is refused
//                        with a message (refused = 1); target: this process never above 300 MB, no crash.
// Each reports peak_MB: the peak resident memory of the process during its runs, counted from a
// reset of the peak just before them (the 20,000-row database itself is on disk).
#include "BenchFixture.h"
#include "catalogue/CatalogueExchange.h"
#include "data/Seed.h"
#include "text/Pinyin.h"
#include "workbook/Workbook.h"
#include "workbook/WorkbookReader.h"

#include <QProcess>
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

// Makes the hostile file of BM_ImportHostile's argument with the system's python3 (openpyxl and xlwt are
// what the tests use); "" when it cannot.
QString HostileFile(int shape) {
    static const char* const names[] = {"rows.xlsx", "blanks.xlsx", "cell.xlsx", "deep.xlsx", "crash.xls"};
    const QString path = yzbench::InDataFolder(QString::fromLatin1(names[shape]));
    if (QFileInfo::exists(path))
        return path;
    static const QString script = QStringLiteral(R"(
import sys, zipfile, xlwt
path, shape = sys.argv[1], int(sys.argv[2])
if shape == 4:
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('s')
    for r in range(400):
        sheet.write(r, 0, '当归黄芪甘草%d' % r + 'x' * (r % 7))
    book.save(path)
    data = bytearray(open(path, 'rb').read())
    data[data.find(b'\xfc\x00') + 14] = 0xff
    open(path, 'wb').write(data)
    sys.exit(0)
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', '<workbook xmlns:r="r"><sheets><sheet r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    with z.open('xl/sharedStrings.xml', 'w', force_zip64=True) as f:
        f.write(b'<sst><si><t>g</t></si>')
        if shape == 0:
            f.write(''.join('<si><t>药%d</t></si>' % i for i in range(1, 1048577)).encode())
        f.write(b'</sst>')
    with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as f:
        f.write(b'<worksheet><sheetData>')
        if shape == 0:
            for start in range(1, 1048577, 65536):
                f.write(''.join('<row r="%d"><c t="s"><v>%d</v></c><c><v>10</v></c><c t="s"><v>0</v></c></row>' % (r, r) for r in range(start, start + 65536)).encode())
        elif shape == 1:
            for i in range(250):
                f.write(b' ' * (1 << 20))
        elif shape == 2:
            f.write(b'<row r="2"><c t="inlineStr"><is><t>')
            for i in range(180):
                f.write(b'a' * 1000000)
            f.write(b'</t></is></c></row>')
        else:
            f.write(b'<row r="2"><c><v>' + b'<x>' * 60000 + b'1' + b'</x>' * 60000 + b'</v></c></row>')
        f.write(b'</sheetData></worksheet>')
)");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path, QString::number(shape)});
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        return {};
    return path;
}

void BM_ImportHostile(benchmark::State& state) {
    const QString path = HostileFile(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("cannot make the file (python3 with xlwt)");
        return;
    }
    ResetPeakMemory();
    QDateTime start(QDate(2025, 6, 1), QTime(8, 0, 0));
    int added = 0;
    bool refused = false;
    for (auto _ : state) {
        const yz::DrugImport imported = yz::ImportDrugsFromWorkbook(path, QStringLiteral("中药颗粒"), start);
        refused = !imported.ok;
        if (refused && imported.error.isEmpty())
            state.SkipWithError("refused without a message");
        added = imported.added;
        state.PauseTiming();
        yz::data::Exec(yz::data::Db::Main, QStringLiteral("DELETE FROM [商品] WHERE [分类] = ?"),
                       {QStringLiteral("中药颗粒")});
        start = start.addSecs(1);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = PeakMemoryMB();
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1 << 20);
    state.counters["added"] = added;
    state.counters["refused"] = refused;
}
BENCHMARK(BM_ImportHostile)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BuildCatalogue();
    return yzbench::RunBenchmarks(argc, argv);
}
