// One keystroke in the prescription window's search box: from the typed text to the rows of the pick
// list (List1 texts and List6 twins), over a catalogue of 20,000 rows.
//
//   BM_Keystroke_FilterPickList   the program's way: FilterPickList (rows of the category kept in
//                                 memory while the file is unchanged).
//   BM_Keystroke_AfterWrite       the same right after a write to the catalogue (rows read anew).
//   BM_Keystroke_SelectEachTime   the category query through the shared connection, no kept rows.
//   BM_Keystroke_OpenQueryClose   the old way: open the database, run "select *", read every row,
//                                 close it, for each keystroke.
//   ..._FillList variants         the same, then the rows go into a list box as the window does.
// The argument picks the typed text: 0 "" (the whole category, as a category click lists it),
// 1 "d", 2 "dg", 3 "2", 4 "223", 5 "当", 6 "dg-2235".
#include "BenchFixture.h"
#include "prescription/sheet/SearchRules.h"
#include "prescription/sheet/SheetRules.h"

#include <QApplication>
#include <QListWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <random>

namespace {

constexpr int kRows = 20000;
const QString kCategory = QStringLiteral("中药");

const QStringList& TypedTexts() {
    static const QStringList texts = {QStringLiteral(""),       QStringLiteral("d"),   QStringLiteral("dg"),
                                      QStringLiteral("2"),      QStringLiteral("223"), QStringLiteral("当"),
                                      QStringLiteral("dg-2235")};
    return texts;
}

// A catalogue of kRows rows: 8,000 herbs, 8,000 granules, 3,000 western drugs, 500 acupoints and
// 500 fee items, with names of two to four characters and keys in the stored format.
void BuildCatalogue() {
    yzbench::CreateMainDatabase();

    const QString& chars = yzbench::HerbChars();
    std::mt19937 random(42);
    QList<QString> initials, strokes;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        initials << QString(QChar(u'a' + char16_t(random() % 26)));
        QString s;
        for (int k = 0, n = 2 + int(random() % 8); k < n; ++k)
            s += QChar(u'1' + char16_t(random() % 5));
        strokes << s;
    }
    const std::pair<const char*, int> categories[] = {
        {"中药", 8000}, {"中药颗粒", 8000}, {"西成药", 3000}, {"穴位", 500}, {"收费项目", 500}};
    yz::data::Transaction t(yz::data::Db::Main);
    int id = 0;
    for (const auto& [category, count] : categories) {
        for (int i = 0; i < count; ++i, ++id) {
            const int length = 2 + int(random() % 3);
            QString name, ini, code;
            for (int k = 0; k < length; ++k) {
                const qsizetype c = qsizetype(random() % quint32(chars.size()));
                name += chars[c];
                ini += initials[c];
                code += k + 1 < length ? strokes[c].left(1) : strokes[c];
            }
            yz::data::Insert(yz::data::Db::Main, QStringLiteral("商品"),
                             {{QStringLiteral("ID号"), QString::number(100000 + id)},
                              {QStringLiteral("查询"), name + u'-' + ini + u'-' + code + u'$'},
                              {QStringLiteral("用法"), id % 3 == 0 ? QStringLiteral("口服") : QString()},
                              {QStringLiteral("名称"), name},
                              {QStringLiteral("拼音"), ini},
                              {QStringLiteral("单位"), QStringLiteral("g")},
                              {QStringLiteral("常用量"), QStringLiteral("10")},
                              {QStringLiteral("单价"), QStringLiteral("0.100")},
                              {QStringLiteral("分类"), QString::fromUtf8(category)}});
        }
    }
    t.Commit();
}

// A catalogue row as the pick list shows it and its twin.
std::pair<QString, QString> PickListRowOf(const QSqlRecord& r) {
    auto value = [&r](const char* column) {
        const QVariant v = r.value(QString::fromUtf8(column));
        return yz::CatalogueValue{v.toString(), v.isNull()};
    };
    return yz::PickListRow(r.value(QStringLiteral("名称")).toString(), value("常用量"), value("单位"),
                           value("用法"));
}

// The old way: a connection of its own, opened and closed around each query.
std::pair<QStringList, QStringList> OpenQueryClose(const QString& text) {
    QStringList rows, twins;
    yzbench::WithConnection(
        QStringLiteral("bench-open-query-close"), yz::Shared().MainDatabasePath, [&](QSqlDatabase& con) {
            QSqlQuery q(con);
            q.prepare(QStringLiteral("select * from[商品] where [查询] like '%' || ? || '%' and [分类] = ? "
                                     "order by [名称]"));
            q.addBindValue(text);
            q.addBindValue(kCategory);
            q.exec();
            while (q.next()) {
                const auto [row, twin] = PickListRowOf(q.record());
                rows << row;
                twins << twin;
            }
        });
    return {rows, twins};
}

std::pair<QStringList, QStringList> SelectEachTime(const QString& text) {
    const yz::BoundQuery q = yz::CategoryQuery(0, text, kCategory);
    const yz::data::Rows result = yz::data::Select(yz::data::Db::Main, q.sql, q.binds);
    QStringList rows, twins;
    for (const QSqlRecord& r : result.rows) {
        const auto [row, twin] = PickListRowOf(r);
        rows << row;
        twins << twin;
    }
    return {rows, twins};
}

void Label(benchmark::State& state, qsizetype rows) {
    state.SetLabel(
        QStringLiteral("\"%1\" %2 rows").arg(TypedTexts()[state.range(0)]).arg(rows).toStdString());
}

void BM_Keystroke_FilterPickList(benchmark::State& state) {
    const QString text = TypedTexts()[state.range(0)];
    yz::FilterPickList(0, text, kCategory); // the category click before the typing
    qsizetype rows = 0;
    for (auto _ : state) {
        const yz::PickList list = yz::FilterPickList(0, text, kCategory);
        const QStringList texts = list.texts(), twins = list.twins();
        rows = texts.size();
        benchmark::DoNotOptimize(twins.size());
    }
    Label(state, rows);
}
BENCHMARK(BM_Keystroke_FilterPickList)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_Keystroke_AfterWrite(benchmark::State& state) {
    const QString text = TypedTexts()[state.range(0)];
    qsizetype rows = 0;
    int price = 0;
    for (auto _ : state) {
        state.PauseTiming();
        yz::data::Exec(yz::data::Db::Main,
                       QStringLiteral("UPDATE [商品] SET [单价] = ? WHERE [ID号] = '100000'"),
                       {QString::number(++price)});
        state.ResumeTiming();
        const yz::PickList list = yz::FilterPickList(0, text, kCategory);
        const QStringList texts = list.texts(), twins = list.twins();
        rows = texts.size();
    }
    Label(state, rows);
}
BENCHMARK(BM_Keystroke_AfterWrite)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// Times `query` on the typed text the argument picks.
template <class Query> void TimeKeystroke(benchmark::State& state, Query query) {
    const QString text = TypedTexts()[state.range(0)];
    qsizetype rows = 0;
    for (auto _ : state)
        rows = query(text).first.size();
    Label(state, rows);
}

void BM_Keystroke_SelectEachTime(benchmark::State& state) {
    TimeKeystroke(state, SelectEachTime);
}
BENCHMARK(BM_Keystroke_SelectEachTime)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_Keystroke_OpenQueryClose(benchmark::State& state) {
    TimeKeystroke(state, OpenQueryClose);
}
BENCHMARK(BM_Keystroke_OpenQueryClose)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The same two ways, with the rows put into the list boxes as the window does.
void FillLists(QListWidget& list1, QListWidget& list6, const QStringList& rows, const QStringList& twins) {
    list1.clear();
    list6.clear();
    list1.addItems(rows);
    list6.addItems(twins);
}

void BM_Keystroke_FilterPickList_FillList(benchmark::State& state) {
    const QString text = TypedTexts()[state.range(0)];
    QListWidget list1, list6;
    yz::FilterPickList(0, text, kCategory);
    for (auto _ : state) {
        const yz::PickList list = yz::FilterPickList(0, text, kCategory);
        FillLists(list1, list6, list.texts(), list.twins());
    }
    Label(state, list1.count());
}
BENCHMARK(BM_Keystroke_FilterPickList_FillList)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond);

void BM_Keystroke_OpenQueryClose_FillList(benchmark::State& state) {
    const QString text = TypedTexts()[state.range(0)];
    QListWidget list1, list6;
    for (auto _ : state) {
        const auto [rows, twins] = OpenQueryClose(text);
        FillLists(list1, list6, rows, twins);
    }
    Label(state, list1.count());
}
BENCHMARK(BM_Keystroke_OpenQueryClose_FillList)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    yzbench::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    BuildCatalogue();
    return yzbench::RunBenchmarks(argc, argv);
}
