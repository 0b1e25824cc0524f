// Start-up time: from process start to the first window, on an existing data folder and on a fresh
// one (the first start writes the three seed files), against an empty Qt program that shows one window.
//
// The process benchmarks run this same program again in a child mode and time the whole child, from
// launch to exit once its window is exposed, so process start, library loading and the platform
// plugin count the same way in all three:
//   --child=empty    QApplication, show one window, quit when it is exposed;
//   --child=startup  QApplication, RunStartup() (YANZHOU_DATA_FOLDER names the folder), then show one
//                    window (standing for the login window) and quit when it is exposed.
// The in-process benchmarks time RunStartup() alone inside one running application.
#include "BenchFixture.h"
#include "ui/Seams.h"
#include "data/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <cstring>

namespace {

QString g_self;

int RunChild(const char* mode, int argc, char** argv) {
    QApplication app(argc, argv);
    yz::SetSeamsTestMode(true);
    if (std::strcmp(mode, "startup") == 0) {
        const yz::StartupResult r = yz::RunStartup();
        if (!r.ok)
            return r.exitCode;
    }
    QWidget window;
    window.resize(300, 180);
    window.show();
    QElapsedTimer guard;
    guard.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return 0;
}

void TimeChild(benchmark::State& state, const QString& mode, const QString& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!folder.isEmpty())
        env.insert(QStringLiteral("YANZHOU_DATA_FOLDER"), folder);
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(g_self, {QStringLiteral("--child=") + mode});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        state.SkipWithError("child failed");
        return;
    }
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
}

void BM_EmptyQtProgramShowingOneWindow(benchmark::State& state) {
    for (auto _ : state)
        TimeChild(state, QStringLiteral("empty"), {});
}
BENCHMARK(BM_EmptyQtProgramShowingOneWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ProgramStartExistingFolder(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    TimeChild(state, QStringLiteral("startup"), folder); // writes the seed once, untimed below
    for (auto _ : state)
        TimeChild(state, QStringLiteral("startup"), folder);
}
BENCHMARK(BM_ProgramStartExistingFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ProgramFirstStartWritesSeed(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        TimeChild(state, QStringLiteral("startup"), dir.filePath(QStringLiteral("data")));
    }
}
BENCHMARK(BM_ProgramFirstStartWritesSeed)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RunStartupExistingFolder(benchmark::State& state) {
    QTemporaryDir dir;
    qputenv("YANZHOU_DATA_FOLDER", dir.filePath(QStringLiteral("data")).toUtf8());
    yz::RunStartup();
    for (auto _ : state) {
        yz::data::CloseAll();
        benchmark::DoNotOptimize(yz::RunStartup());
    }
    yz::data::CloseAll();
    qunsetenv("YANZHOU_DATA_FOLDER");
}
BENCHMARK(BM_RunStartupExistingFolder)->Unit(benchmark::kMillisecond);

void BM_RunStartupFreshFolder(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        qputenv("YANZHOU_DATA_FOLDER", dir.filePath(QStringLiteral("data")).toUtf8());
        yz::data::CloseAll();
        state.ResumeTiming();
        benchmark::DoNotOptimize(yz::RunStartup());
        state.PauseTiming();
        yz::data::CloseAll();
        state.ResumeTiming();
    }
    qunsetenv("YANZHOU_DATA_FOLDER");
}
BENCHMARK(BM_RunStartupFreshFolder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--child=", 8) == 0)
            return RunChild(argv[i] + 8, argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    yz::SetSeamsTestMode(true);
    g_self = QCoreApplication::applicationFilePath();
    return yzbench::RunBenchmarks(argc, argv);
}
