// Initials, stroke codes and catalogue keys of 20,000 names: the lookup tables against a plain scan of
// the initials lists and of the stroke dictionary text for every character.
#include "BenchFixture.h"
#include "text/Gbk.h"
#include "text/Pinyin.h"
#include "text/Strokes.h"

#include <QStringList>
#include <random>

namespace {

// Built once and then only read; lists and letters run in step, so the characters in lists[k] all
// have the initial letters[k].
struct Data {
    QStringList lists;  // the 23 initials lists, in test order
    QString letters;    // their letters
    QString dictionary; // the stroke dictionary text
    QStringList names;  // catalogue-like names
};

using yzbench::ReadResource;

// The function-local static builds the data on the first call only, so CheckSameResults and every
// benchmark share one copy.
const Data& Input() {
    static const Data data = [] {
        Data d;
        const QString order = QStringLiteral("abcdefghjklmnopqrstwxyz");
        QHash<QChar, QString> byLetter;
        // A usable line is a letter, a tab, then the characters with that initial; shorter lines,
        // or lines without a tab at the second place, are skipped.
        for (const QString& line : ReadResource(":/chardata/initials.tsv").split('\n'))
            if (line.size() > 2 && line.at(1) == '\t')
                byLetter[line.at(0)] = line.mid(2);
        // A letter absent from the file still gets an entry, an empty list from value(), so lists
        // and letters keep the same length of 23.
        for (QChar l : order) {
            d.letters += l;
            d.lists += byLetter.value(l);
        }
        QStringList chars;
        // Each row becomes the character, its stroke column and '&'; a character with strokes 3251
        // adds "字3251&", where 字 stands for that character. chars keeps the file's order.
        for (const QString& line : ReadResource(":/chardata/dictionary.tsv").split('\n')) {
            const QStringList cells = line.split('\t');
            if (cells.size() >= 3) {
                d.dictionary += cells[0] + cells[2] + '&';
                chars += cells[0];
            }
        }
        // A fixed seed gives the same 20,000 names on every run, so the two methods time identical
        // input.
        std::mt19937 rng(20240601);
        const QStringList tails = {"", "", "", "", "[炒]", "片", "10g", "B1", "颗粒", "胶囊", " 炙"};
        for (int i = 0; i < 20000; ++i) {
            // Mostly common characters, now and then a rarer one, as drug names go.
            const int len = 2 + static_cast<int>(rng() % 5);
            QString name;
            for (int k = 0; k < len; ++k) {
                // One draw in eight takes any character of the dictionary; the others take one of
                // its first 2,500 rows.
                const int limit = rng() % 8 == 0 ? chars.size() : 2500;
                name += chars[static_cast<int>(rng() % limit)];
            }
            // Four of the eleven tails are empty, so about a third of the names end in a
            // character.
            name += tails[static_cast<int>(rng() % tails.size())];
            d.names += yz::StoredItemName(name);
        }
        return d;
    }();
    return data;
}

// The plain scan: the lists searched in order for each character, and each character with an initial
// asked a second time.
QString ScanInitial(const Data& d, QChar c) {
    for (const char* digit = "1234567890"; *digit; ++digit)
        if (c == QLatin1Char(*digit))
            return QString(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return QString(c.toLower());
    // Only characters with a negative GbkCode are searched; the lists are tried in test order and
    // the first list holding the character decides.
    if (yz::GbkCode(c) < 0) {
        for (int k = 0; k < d.lists.size(); ++k)
            if (d.lists[k].indexOf(c) >= 0)
                return QString(d.letters.at(k));
    }
    return QString();
}

QString ScanInitials(const Data& d, const QString& text) {
    // Only the text before the first space is read: for "甘草 炙" the loop sees two characters.
    qsizetype n = text.indexOf(' ');
    if (n < 0)
        n = text.size();
    QString result;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A character with no initial from the scan still gets 'y' when its GbkCode lies in
        // [-11847, -11055).
        if (!ScanInitial(d, c).isEmpty()) {
            result += ScanInitial(d, c);
        } else {
            const int code = yz::GbkCode(c);
            if (code >= -11847 && code < -11055)
                result += 'y';
        }
    }
    return result;
}

QString ScanStrokes(const Data& d, const QString& text) {
    const qsizetype n = text.size();
    QString result;
    for (qsizetype i = 0; i < n; ++i) {
        // p is where the character sits in the dictionary text, so p + 1 is its first stroke
        // digit; characters not found add nothing.
        const qsizetype p = d.dictionary.indexOf(text.at(i));
        if (p < 0)
            continue;
        // The last character of a name shorter than five gives its whole code up to the next '&',
        // every other character its first stroke only: codes 3251, 25, 1234 give "3" + "2" +
        // "1234" = "321234".
        if (i == n - 1 && n < 5) {
            const qsizetype amp = d.dictionary.indexOf('&', p + 1);
            if (amp > p)
                result += d.dictionary.mid(p + 1, amp - p - 1);
        } else {
            result += d.dictionary.mid(p + 1, 1);
        }
    }
    return result;
}

QString ScanKey(const Data& d, const QString& name) {
    return yz::CatalogueSearchKey(name, ScanInitials(d, name), ScanStrokes(d, name));
}

// The one-argument key is given the same dictionary text through Shared(); the first name whose
// keys differ ends the process with status 1, before any benchmark runs.
void CheckSameResults() {
    const Data& d = Input();
    yz::Shared().StrokeDictionaryText = d.dictionary;
    for (const QString& name : d.names)
        if (yz::CatalogueSearchKey(name) != ScanKey(d, name)) {
            std::fprintf(stderr, "different keys for %s\n", qPrintable(name));
            std::exit(1);
        }
}

void BM_KeysTables(benchmark::State& state) {
    const Data& d = Input();
    yz::Shared().StrokeDictionaryText = d.dictionary;
    for (auto _ : state)
        for (const QString& name : d.names)
            benchmark::DoNotOptimize(yz::CatalogueSearchKey(name));
    // Items are names, so the reported rate is names per second.
    state.SetItemsProcessed(state.iterations() * d.names.size());
}

void BM_KeysScan(benchmark::State& state) {
    const Data& d = Input();
    for (auto _ : state)
        for (const QString& name : d.names)
            benchmark::DoNotOptimize(ScanKey(d, name));
    state.SetItemsProcessed(state.iterations() * d.names.size());
}

void BM_InitialsTables(benchmark::State& state) {
    const Data& d = Input();
    for (auto _ : state)
        for (const QString& name : d.names)
            benchmark::DoNotOptimize(yz::PinyinInitials(name));
    state.SetItemsProcessed(state.iterations() * d.names.size());
}

void BM_InitialsScan(benchmark::State& state) {
    const Data& d = Input();
    for (auto _ : state)
        for (const QString& name : d.names)
            benchmark::DoNotOptimize(ScanInitials(d, name));
    state.SetItemsProcessed(state.iterations() * d.names.size());
}

// The dictionary text is handed to StrokeCode directly, unlike the key benchmark.
void BM_StrokesTables(benchmark::State& state) {
    const Data& d = Input();
    for (auto _ : state)
        for (const QString& name : d.names)
            benchmark::DoNotOptimize(yz::StrokeCode(name, d.dictionary));
    state.SetItemsProcessed(state.iterations() * d.names.size());
}

void BM_StrokesScan(benchmark::State& state) {
    const Data& d = Input();
    for (auto _ : state)
        for (const QString& name : d.names)
            benchmark::DoNotOptimize(ScanStrokes(d, name));
    state.SetItemsProcessed(state.iterations() * d.names.size());
}

BENCHMARK(BM_KeysTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeysScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InitialsTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InitialsScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokesTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokesScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    CheckSameResults();
    return yzbench::RunBenchmarks(argc, argv);
}
