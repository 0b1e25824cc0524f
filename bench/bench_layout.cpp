// Cost of laying out a herbal body and of putting one picked herb into it.
#include "BenchFixture.h"
#include "text/HerbLayout.h"
#include "prescription/sheet/PickRules.h"

namespace {

// `count` herbs typed one after another, with a note after them.
QString TypedBody(int count) {
    QString body;
    for (int i = 0; i < count; ++i)
        body += QString::fromUtf8(yzbench::kThirtyHerbs[i]) + QStringLiteral(" ") +
                QString::number(6 + i % 10) + QStringLiteral("g ");
    return body + QStringLiteral("\r\n水煎服，每日一剂");
}

void LayOutThirtyHerbs(benchmark::State& state) {
    const QString body = TypedBody(30);
    for (auto _ : state) {
        auto r = yz::LayOutHerbs(body, 12);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(LayOutThirtyHerbs)->Unit(benchmark::kMicrosecond);

void InsertOneHerbIntoTwentyNine(benchmark::State& state) {
    const auto laidOut = yz::LayOutHerbs(TypedBody(29), 12);
    const yz::PickedHerb pick = yz::ParseHerbRow(QString::fromUtf8("山茱萸 10g"));
    for (auto _ : state) {
        // The whole pick: the duplicate test, then the dose confirmed at the caret and the re-layout.
        auto step = yz::DecideHerbPick(laidOut.text, pick, QString());
        auto r = yz::ConfirmHerbDose(laidOut.text, {laidOut.caret, 0}, pick, QStringLiteral("12"), 12);
        benchmark::DoNotOptimize(step);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(InsertOneHerbIntoTwentyNine)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
