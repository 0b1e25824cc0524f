// Cost of drawing the prescription page with a 30-herb body onto the recorder and into a PDF file.
//   bench_print [benchmark flags]   runs the benchmarks
//   bench_print --pdf=FILE          writes the sample page to FILE and stops (docs/printed-prescription.png
//                                   is that file rendered by pdftoppm)
#include "BenchFixture.h"
#include "ui/Ui.h"
#include "text/HerbLayout.h"
#include "prescription/printing/Prints.h"
#include "print/QtPrinter.h"

#include <QApplication>
#include <cstring>

namespace {

// Each herb's dose cycles from 6 to 15 g by its position, so herb 0 gets 6g and herb 13 gets 9g;
// the typed text is then laid out by LayOutHerbs with 12 before it becomes the body.
yz::PrescriptionSheet Sample() {
    QString typed;
    for (int i = 0; i < 30; ++i)
        typed +=
            QString::fromUtf8(yzbench::kThirtyHerbs[i]) + QString::number(6 + i % 10) + QStringLiteral("g");
    yz::PrescriptionSheet s;
    s.body = yz::LayOutHerbs(typed, 12).text;
    s.usageNote = QStringLiteral("饭后温服，忌生冷油腻");
    s.usage = QStringLiteral("水煎服，每日一剂，分两次温服");
    s.doseCount = QStringLiteral("7");
    s.kind = QStringLiteral("中医");
    const char* const header[] = {"王小明",     "男",       "42岁",   "中医科", "城关镇东街12号 13800000000",
                                  "2026-12-14", "气血两虚", "张医师", "李药师", "186.50",
                                  "赵药师"};
    for (int i = 0; i < 11; ++i)
        s.header[std::size_t(i)] = QString::fromUtf8(header[i]);
    s.header[yz::PrescriptionSheet::Total] = QStringLiteral("186.50");
    return s;
}

yz::PrintSettings Settings() {
    yz::PrintSettings p; // the seed margins: 10 mm left, 20 mm top, portrait
    p.clinicTitle = QStringLiteral("砚舟中医诊所");
    return p;
}

QString Logo(const QTemporaryDir& dir) {
    QImage logo(QStringLiteral(":/images/logo-emblem.jpg"));
    // If the resource image cannot be loaded, a plain 96x96 filled square is used instead, so a
    // logo file can still be written.
    if (logo.isNull()) {
        logo = QImage(96, 96, QImage::Format_RGB32);
        logo.fill(QColor(0xc6, 0x28, 0x28));
    }
    // The returned path is only usable while `dir` exists, because QTemporaryDir removes its
    // folder when it is destroyed.
    const QString path = dir.filePath(QStringLiteral("logo.jpg"));
    logo.save(path, "JPG");
    return path;
}

void PrescriptionOntoTheRecorder(benchmark::State& state) {
    // The folder lives for the whole benchmark, so the logo file is there in every iteration.
    QTemporaryDir dir;
    const QString logo = Logo(dir);
    const yz::PrescriptionSheet sheet = Sample();
    const yz::PrintSettings settings = Settings();
    for (auto _ : state) {
        // Each iteration gets a fresh recorder, so steps do not pile up from earlier pages;
        // DoNotOptimize keeps the result and the step count from being discarded.
        yz::RecordingSurface r;
        benchmark::DoNotOptimize(yz::PrintPrescription(sheet, settings, logo, r));
        benchmark::DoNotOptimize(r.steps.size());
    }
}
BENCHMARK(PrescriptionOntoTheRecorder)->Unit(benchmark::kMillisecond);

void PrescriptionIntoAPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString logo = Logo(dir);
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    const yz::PrescriptionSheet sheet = Sample();
    const yz::PrintSettings settings = Settings();
    for (auto _ : state) {
        // Each iteration builds its own printer on the same path, so every run writes page.pdf
        // again.
        yz::QtPrinter printer(pdf);
        benchmark::DoNotOptimize(yz::PrintPrescription(sheet, settings, logo, printer));
    }
}
BENCHMARK(PrescriptionIntoAPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    yzbench::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    yz::InstallFontSubstitutions();
    // A "--pdf=" argument anywhere on the command line prints one page and exits before any
    // benchmark runs; argv[i] + 6 skips the six-character prefix.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pdf=", 6) == 0) {
            // The folder stays alive until the return, so the logo file exists while the page is
            // printed.
            QTemporaryDir dir;
            yz::QtPrinter printer(QString::fromLocal8Bit(argv[i] + 6));
            const QString error = yz::PrintPrescription(Sample(), Settings(), Logo(dir), printer);
            if (!error.isEmpty())
                qWarning("%s", qPrintable(error));
            // The exit code is 0 when PrintPrescription returns an empty error text, and 1
            // otherwise.
            return error.isEmpty() ? 0 : 1;
        }
    }
    return yzbench::RunBenchmarks(argc, argv);
}
