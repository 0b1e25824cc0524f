// The catalogue window over a category of 20,000 rows: a full listing, and one scroll step.
//
//   BM_Reload_Category          the listing: the category's records in name order (Chinese
//                               collation) as field rows, plus the blank rows.
//   BM_Reload_PaintGrid         the same, then the grid takes the rows and paints its 21 screen rows.
//   BM_ScrollStep_FromRowList   one scroll step the program's way: the 21 × 11 cells repainted from
//                               the rows kept in memory (model and widgets).
//   BM_ScrollStep_QueryEachStep the alternative: one query for the 21 rows in view at every step,
//                               then the same repaint.
// Targets: a listing under 100 ms, a scroll step under 2 ms.
#include "BenchFixture.h"
#include "ui/ScreenRows.h"
#include "catalogue/CatalogueList.h"
#include "catalogue/Form3Grid.h"

#include <QApplication>
#include <QScrollBar>
#include <QSqlRecord>
#include <random>

namespace {

constexpr int kRows = 20000;
const QString kCategory = QStringLiteral("西成药");

// kRows drugs in one category with names of two to six common characters (so the collation has
// work to do), prices, stock and drawers, plus a small second category.
void BuildCatalogue() {
    yzbench::CreateMainDatabase();
    const QString chars = QStringLiteral("阿莫西林胶囊头孢克肟片布洛芬缓释感冒灵颗粒复方甘草口服液维生素钙"
                                         "硝苯地平氨氯酸盐二甲双胍格列美脲奥美拉唑肠溶");
    std::mt19937 random(7);
    yz::data::Transaction t(yz::data::Db::Main);
    for (int id = 0; id < kRows + 500; ++id) {
        QString name;
        for (int k = 0, n = 2 + int(random() % 5); k < n; ++k)
            name += chars[qsizetype(random() % quint32(chars.size()))];
        yz::data::Insert(yz::data::Db::Main, QStringLiteral("商品"),
                         {{QStringLiteral("ID号"), QString::number(100000 + id)},
                          {QStringLiteral("查询"), name + QStringLiteral("-x-1$")},
                          {QStringLiteral("名称"), name},
                          {QStringLiteral("拼音"), QStringLiteral("x")},
                          {QStringLiteral("单位"), QStringLiteral("盒")},
                          {QStringLiteral("常用量"), QStringLiteral("1")},
                          {QStringLiteral("用法"), QStringLiteral("2粒 每日3次 口服")},
                          {QStringLiteral("单价"), QStringLiteral("12.500")},
                          {QStringLiteral("备用1"), QStringLiteral("10.000")},
                          {QStringLiteral("斗位"), QString::number(random() % 900)},
                          {QStringLiteral("备用2"), QStringLiteral("A%1").arg(random() % 40)},
                          {QStringLiteral("分类"), id < kRows ? kCategory : QStringLiteral("中药")}});
    }
    t.Commit();
}

void BM_Reload_Category(benchmark::State& state) {
    // The listing the grid holds stays alive until the next one replaces it, as in the window.
    QList<yz::FieldRow> shown;
    for (auto _ : state) {
        QList<yz::FieldRow> rows = yz::catalogue::ReloadEntries(kCategory, QString());
        if (rows.size() != kRows + 21)
            state.SkipWithError("wrong row count");
        shown.swap(rows);
    }
}
BENCHMARK(BM_Reload_Category)->Unit(benchmark::kMillisecond);

void BM_Reload_PaintGrid(benchmark::State& state) {
    yz::CatalogueGrid grid(nullptr);
    for (auto _ : state)
        grid.SetEntries(yz::catalogue::ReloadEntries(kCategory, QString()));
}
BENCHMARK(BM_Reload_PaintGrid)->Unit(benchmark::kMillisecond);

void BM_ScrollStep_FromRowList(benchmark::State& state) {
    yz::CatalogueGrid grid(nullptr);
    grid.SetEntries(yz::catalogue::ReloadEntries(kCategory, QString()));
    int v = 0;
    for (auto _ : state) {
        v = (v + 1) % 1000;
        grid.VS1->setValue(v);
    }
}
BENCHMARK(BM_ScrollStep_FromRowList)->Unit(benchmark::kMicrosecond);

void BM_ScrollStep_QueryEachStep(benchmark::State& state) {
    yz::CatalogueGrid grid(nullptr);
    int v = 0;
    for (auto _ : state) {
        v = (v + 1) % 1000;
        const yz::data::Rows rows = yz::data::Select(
            yz::data::Db::Main,
            QStringLiteral(
                "SELECT [名称], [常用量], [单位], [用法], [拼音], [分类], [单价], [备用1], [斗位], "
                "[备用2], [ID号] FROM [商品] WHERE [查询] LIKE '%' || ? || '%' AND [分类] = ? "
                "ORDER BY [名称] COLLATE zh, rowid LIMIT 21 OFFSET ?"),
            {QStringLiteral(""), kCategory, v});
        QList<yz::FieldRow> shown;
        for (const QSqlRecord& r : rows.rows) {
            yz::FieldRow row;
            for (int k = 0; k < r.count(); ++k)
                row << r.value(k).toString();
            shown << row;
        }
        grid.SetEntries(std::move(shown));
    }
}
BENCHMARK(BM_ScrollStep_QueryEachStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    yzbench::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    BuildCatalogue();
    return yzbench::RunBenchmarks(argc, argv);
}
