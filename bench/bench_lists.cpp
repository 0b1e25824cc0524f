// The purchase list and the stock-in window in their windows (offscreen):
//
//   BM_PurchaseListQuery      查询 in the purchase list over a range of 30,000 lines (of 60,000 in the
//                             file): the read, the packed lines and the grid's first screen
//   BM_PurchaseLinesRead      the read and the packing alone, without the window
//   BM_PurchaseListScroll     one scroll step over those 30,000 lines, painted at once
//   BM_StockInKeystroke       one keystroke in the stock-in window's name box over a category of 3,000
//                             catalogue rows: the search and the pick list filled. The argument picks
//                             the text: 0 "d", 1 "dg", 2 "当", 3 "当归".
//
// Targets: the query under 1 s, a scroll step and a keystroke under 16 ms.
#include "BenchFixture.h"
#include "stock/Form17.h"
#include "stock/Form18.h"
#include "text/Strokes.h"
#include "ui/LabelGridWidget.h"
#include "ui/Seams.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <random>

namespace {

using yzbench::Fail;
using yzbench::S;

constexpr int kListed = 30000;
constexpr int kCatalogueRows = 3000;

// 60,000 purchase lines: 30,000 of 中药 in June 2019 and as many of other categories and months.
void BuildPurchases() {
    yz::Shared().StockDatabasePath = yzbench::InDataFolder(S("库存管理.dat"));
    yzbench::CreateDatabase(yz::data::Db::Stock, S("库存管理"));
    const QString insert =
        S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
          "INSERT INTO [进货管理] ([日期], [品名], [库存], [单位], [数量], [进价], [售价], [供货单位], "
          "[生产厂家], [批号], [有效期至], [备注], [序号], [分类]) "
          "SELECT date(?, '+' || (i % 30) || ' days'), '当归' || i, '1500', 'g', '500', '0.040', '0.050', "
          "'药材公司', '药厂', 'P' || i, '2021-06', '20', ? || printf('%06d', i), ? FROM n");
    const struct {
        const char* start;
        const char* category;
    } parts[] = {{"2019-06-01", "中药"}, {"2019-06-01", "中药颗粒"}, {"2019-08-01", "中药"}};
    const int counts[] = {kListed, kListed / 2, kListed / 2};
    for (int k = 0; k < 3; ++k)
        if (yz::data::Exec(yz::data::Db::Stock, insert,
                           {counts[k], S(parts[k].start), S("2019%1").arg(k), S(parts[k].category)}) !=
            yz::data::WriteResult::Stored)
            Fail(S("writing the purchase lines"));
}

// 3,000 herbs of two to four characters, with their search keys.
void BuildCatalogue() {
    yzbench::CreateMainDatabase();
    const QString& chars = yzbench::HerbChars();
    std::mt19937 random(7);
    yz::data::Transaction t(yz::data::Db::Main);
    for (int i = 0; i < kCatalogueRows; ++i) {
        QString name;
        for (int k = 0, length = 2 + int(random() % 3); k < length; ++k)
            name += chars[qsizetype(random() % quint32(chars.size()))];
        yz::data::Insert(yz::data::Db::Main, S("商品"),
                         {{S("ID号"), QString::number(100000 + i)},
                          {S("名称"), name},
                          {S("查询"), yz::CatalogueSearchKey(name)},
                          {S("拼音"), S("x")},
                          {S("单位"), S("g")},
                          {S("单价"), S("0.050")},
                          {S("备用1"), S("0.040")},
                          {S("斗位"), S("100")},
                          {S("分类"), S("中药")}});
    }
    if (!t.Commit())
        Fail(S("writing the catalogue"));
}

yz::Form17* g_list = nullptr;
yz::Form18* g_stockIn = nullptr;

void ListJune() {
    g_list->Text3->setText(S("2019-06-01"));
    g_list->Text4->setText(S("2019-06-30"));
    g_list->Command3_Click();
    if (g_list->Lines().packed.size() != kListed)
        Fail(S("the range lists %1 lines").arg(g_list->Lines().packed.size()));
}

void BM_PurchaseListQuery(benchmark::State& state) {
    for (auto _ : state)
        ListJune();
    state.counters["lines"] = double(g_list->Lines().packed.size());
}
BENCHMARK(BM_PurchaseListQuery)->Unit(benchmark::kMillisecond);

void BM_PurchaseLinesRead(benchmark::State& state) {
    qsizetype lines = 0;
    for (auto _ : state) {
        const auto r = yz::stock::QueryPurchases({QDate(2019, 6, 1), QDate(2019, 6, 30), {}, S("中药")});
        lines = r.packed.size();
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_PurchaseLinesRead)->Unit(benchmark::kMillisecond);

void BM_PurchaseListScroll(benchmark::State& state) {
    ListJune();
    yz::LabelGridWidget* grid = g_list->Pt1;
    int value = 1000;
    for (auto _ : state) {
        value += value % 2 == 0 ? 1 : -1; // down one line, up one line
        grid->VS1->setValue(value);
        grid->repaint();
    }
    if (grid->Value() < 999)
        Fail(S("the grid did not scroll"));
}
BENCHMARK(BM_PurchaseListScroll)->Unit(benchmark::kMicrosecond);

void BM_StockInKeystroke(benchmark::State& state) {
    const QString texts[] = {S("d"), S("dg"), S("当"), S("当归")};
    const QString text = texts[state.range(0)];
    QLineEdit* name = g_stockIn->Text1[yz::Form18::Name];
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        name->setText(text.left(text.size() - 1)); // the text before the last key
        state.ResumeTiming();
        name->setText(text);
        rows = g_stockIn->List1->count();
    }
    state.SetLabel(S("\"%1\" %2 rows").arg(text).arg(rows).toStdString());
}
BENCHMARK(BM_StockInKeystroke)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    yzbench::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    yz::SetSeamsTestMode(true); // a refusal never waits for a click
    yz::Clock::SetNow(QDateTime(QDate(2019, 7, 2), QTime(10, 0)));
    BuildCatalogue();
    BuildPurchases();
    g_list = new yz::Form17();
    g_list->show();
    g_stockIn = new yz::Form18();
    g_stockIn->SetPurchase(S("20190702100000"), S("中药"));
    g_stockIn->show();
    return yzbench::RunBenchmarks(argc, argv, [] {
        delete g_stockIn;
        delete g_list;
    });
}
