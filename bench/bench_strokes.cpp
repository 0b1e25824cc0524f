// The stroke input aid on the delivered 6,759-character dictionary: the time from a stroke click to a
// filled candidate grid, beside the same two queries run on the database file with a connection kept
// open, and with the file opened anew for every click.
#include "BenchFixture.h"
#include "ui/Ui.h"
#include "text/Form21.h"
#include "text/StrokeCandidates.h"
#include "text/StrokeInputWidget.h"

#include <QApplication>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>

namespace {

// Stroke clicks of common characters (their first strokes), each sequence typed from a cleared aid.
const char* const kSequences[] = {"3251", "1", "2511", "1321", "34", "1222",
                                  "4412", "5", "2432", "1221", "35", "4125"};

using yzbench::Fail;

QStringList ReadLines(const QString& resource) {
    return yzbench::ReadResource(resource).split(u'\n', Qt::SkipEmptyParts);
}

// 综合设置.dat with both tables filled from the delivered character data; every counter starts at 词频.
void BuildDictionary(const QString& path) {
    const bool opened = yzbench::WithConnection(QStringLiteral("bench-build"), path, [](QSqlDatabase& db) {
        QSqlQuery q(db);
        for (const QString& sql :
             yz::data::SchemaStatements(*yz::data::FindDatabase(QStringLiteral("综合设置"))))
            if (!q.exec(sql))
                Fail(q.lastError().text());
        db.transaction();
        q.prepare(QStringLiteral(
            "INSERT INTO [输入法编码] ([汉字], [部首], [笔画], [查询], [词频], [药物], [姓名], "
            "[诊断], [地址], [症状]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QString& line : ReadLines(QStringLiteral(":/chardata/dictionary.tsv"))) {
            const QStringList c = line.split(u'\t');
            if (c.size() < 5)
                continue;
            for (int i = 0; i < 4; ++i)
                q.addBindValue(c[i]);
            for (int i = 0; i < 6; ++i)
                q.addBindValue(c[4].toInt());
            if (!q.exec())
                Fail(q.lastError().text());
        }
        q.prepare(QStringLiteral("INSERT INTO [部首笔画] ([部首], [笔画], [词频]) VALUES (?, ?, ?)"));
        for (const QString& line : ReadLines(QStringLiteral(":/chardata/radicals.tsv"))) {
            const QStringList c = line.split(u'\t');
            if (c.size() < 3)
                continue;
            q.addBindValue(c[0]);
            q.addBindValue(c[1]);
            q.addBindValue(c[2].toInt());
            if (!q.exec())
                Fail(q.lastError().text());
        }
        db.commit();
    });
    if (!opened)
        Fail(QStringLiteral("cannot open ") + path);
}

struct Setup {
    yz::Form21* aid = nullptr;
};

Setup& Env() {
    static Setup* env = [] {
        auto* s = new Setup;
        const QString path = yzbench::InDataFolder(QStringLiteral("综合设置.dat"));
        BuildDictionary(path);
        yz::Shared().DictionaryDatabasePath = path;
        s->aid = new yz::Form21;
        s->aid->show();
        QCoreApplication::processEvents();
        if (s->aid->Dictionary().size() != 6759)
            Fail(QStringLiteral("dictionary has %1 rows").arg(s->aid->Dictionary().size()));
        return s;
    }();
    return *env;
}

QStringList GridOf(const yz::Form21& f) {
    QStringList out;
    for (QLabel* l : f.Label2)
        if (!l->text().isEmpty())
            out << l->text();
    return out;
}

// The window's grid equals what the statements on the file select, for every step of every sequence.
void CheckSameResults() {
    yz::Form21& f = *Env().aid;
    for (const char* seq : kSequences) {
        f.ClearStrokes();
        for (const char* d = seq; *d; ++d) {
            f.AddStroke(*d - '1');
            const QStringList sql = yz::QueryCandidates(f.Strokes(), QString(), QStringLiteral("词频"));
            if (GridOf(f) != sql)
                Fail(QStringLiteral("grid differs from the query for ") + f.Strokes());
        }
    }
    f.ClearStrokes();
}

// Times one stroke click per iteration, each sequence typed from a cleared aid; `after` runs inside
// the timing after the click.
template <class After> void TimeStrokeClicks(benchmark::State& state, After after) {
    yz::Form21& f = *Env().aid;
    size_t seq = 0, pos = 0;
    f.ClearStrokes();
    for (auto _ : state) {
        const char* s = kSequences[seq];
        const auto start = std::chrono::steady_clock::now();
        f.AddStroke(s[pos] - '1');
        after(f);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (s[++pos] == '\0') {
            pos = 0;
            seq = (seq + 1) % std::size(kSequences);
            f.ClearStrokes();
        }
    }
}

// One stroke click on the open window: both lists refreshed and the grid's labels filled.
void BM_StrokeClickToFilledGrid(benchmark::State& state) {
    TimeStrokeClicks(state, [](yz::Form21&) {});
}

// 清空: no strokes, every character matches; the widest selection of all.
void BM_ClearToFullGrid(benchmark::State& state) {
    yz::Form21& f = *Env().aid;
    for (auto _ : state)
        f.ClearStrokes();
}

// The same click including the repaint of the panel frame (offscreen raster).
void BM_StrokeClickAndPaint(benchmark::State& state) {
    TimeStrokeClicks(state, [](yz::Form21& f) {
        f.Picture4->repaint();
        f.Picture1->repaint();
    });
}

// Runs `query(digits)` once for every click of every sequence; reports the time per click.
template <class Query> void PerClick(benchmark::State& state, Query query) {
    Env();
    size_t clicks = 0;
    for (auto _ : state) {
        for (const char* seq : kSequences) {
            QString digits;
            for (const char* d = seq; *d; ++d) {
                digits += QLatin1Char(*d);
                query(digits);
                ++clicks;
            }
        }
    }
    state.SetItemsProcessed(int64_t(clicks));
    // Seconds per click ("85u" is 85 microseconds).
    state.counters["per_click"] =
        benchmark::Counter(double(clicks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The two selections as statements on the one connection the data layer keeps open.
void BM_QueryKeptConnection(benchmark::State& state) {
    PerClick(state, [](const QString& digits) {
        benchmark::DoNotOptimize(yz::QueryRadicals(digits));
        benchmark::DoNotOptimize(yz::QueryCandidates(digits, QString(), QStringLiteral("词频")));
    });
}

// The two selections with the file opened for every click, reading the first 14 and 42 rows of the
// sorted results and closing again, one access cycle per query.
void BM_QueryReopenPerClick(benchmark::State& state) {
    const QString path = yz::Shared().DictionaryDatabasePath;
    int serial = 0;
    auto cycle = [&](const QString& sql, const QString& pattern, int rows) {
        const QString name = QStringLiteral("bench-reopen-%1").arg(++serial);
        const bool opened = yzbench::WithConnection(name, path, [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            q.prepare(sql);
            q.addBindValue(pattern);
            q.exec();
            QStringList out;
            while (out.size() < rows && q.next())
                out << q.value(0).toString();
            benchmark::DoNotOptimize(out);
        });
        if (!opened)
            Fail(QStringLiteral("cannot open ") + path);
    };
    PerClick(state, [&](const QString& digits) {
        cycle(QStringLiteral("SELECT * FROM [部首笔画] WHERE [笔画] LIKE ? ORDER BY [词频] DESC"),
              digits + u'%', 14);
        cycle(QStringLiteral("SELECT * FROM [输入法编码] WHERE [笔画] LIKE ? ORDER BY [词频] DESC"),
              digits + u'%', 42);
    });
}

// The in-memory selection alone, for the empty prefix (all rows) and a typical one.
void BM_IndexCandidates(benchmark::State& state) {
    const yz::StrokeDictionary& d = Env().aid->Dictionary();
    const QString digits = state.range(0) == 0 ? QString() : QStringLiteral("3251");
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Candidates(digits, QString(), QStringLiteral("药物")));
}

// Opening the window: the controls and the dictionary read into memory.
void BM_OpenWindow(benchmark::State& state) {
    Env();
    for (auto _ : state) {
        yz::Form21 f;
        benchmark::DoNotOptimize(f.Dictionary().size());
    }
}

// Choosing a candidate: the counter read and written back in the file (one committed write), the
// grid refilled. Runs last: it changes the 药物 counters.
void BM_PickCandidate(benchmark::State& state) {
    yz::Form21& f = *Env().aid;
    const QString before = yz::InputCategory();
    yz::SetInputCategory(QStringLiteral("药物"));
    f.ClearStrokes();
    int cell = 0;
    for (auto _ : state) {
        f.ChooseCandidate(cell);
        cell = (cell + 7) % 28;
    }
    yz::SetInputCategory(before);
}

BENCHMARK(BM_StrokeClickToFilledGrid)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeClickAndPaint)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearToFullGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexCandidates)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryKeptConnection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryReopenPerClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickCandidate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    yzbench::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    yz::InstallFontSubstitutions();
    CheckSameResults();
    return yzbench::RunBenchmarks(argc, argv, [] { delete Env().aid; });
}
