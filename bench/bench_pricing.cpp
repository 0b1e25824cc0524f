// Automatic pricing of a 30-herb prescription with 5 fee lines against a catalogue of 3,000 rows:
// reading the text, the catalogue look-ups, the grid and its totals.
//
//   BM_AutoPrice_PreparedLookups   the program's way: two statements prepared once for the run, each
//                                  item a bound look-up on the kept connection.
//   BM_AutoPrice_OpenQueryClose    the old way: for each item a connection of its own, opened, one
//                                  query, closed again.
#include "BenchFixture.h"
#include "prescription/archive/AutoPrice.h"
#include "prescription/archive/CataloguePrices.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

yz::PrescriptionSheet g_sheet;

// A name of two to four characters from a running number, distinct for every number.
QString NameOf(int n) {
    const QString& chars = yzbench::HerbChars();
    const int base = int(chars.size());
    QString name;
    int k = n + base; // at least two characters
    while (k > 0) {
        name += chars[k % base];
        k /= base;
    }
    return name;
}

// 2,200 herbs, 300 granules, 300 western drugs and 200 fee items; the prescription uses 30 herbs
// spread over the catalogue and 5 fee items.
void BuildCatalogue() {
    yzbench::CreateMainDatabase();

    const std::pair<const char*, int> categories[] = {
        {"中药", 2200}, {"中药颗粒", 300}, {"西成药", 300}, {"收费项目", 200}};
    QStringList herbs, fees;
    yz::data::Transaction t(yz::data::Db::Main);
    int id = 0;
    for (const auto& [category, count] : categories) {
        const QString c = QString::fromUtf8(category);
        for (int i = 0; i < count; ++i, ++id) {
            const QString name = NameOf(id);
            if (c == QStringLiteral("中药") && i % 73 == 0 && herbs.size() < 30)
                herbs << name;
            if (c == QStringLiteral("收费项目") && i % 40 == 0)
                fees << name;
            yz::data::Insert(yz::data::Db::Main, QStringLiteral("商品"),
                             {{QStringLiteral("ID号"), QString::number(100000 + id)},
                              {QStringLiteral("名称"), name},
                              {QStringLiteral("拼音"), QStringLiteral("x")},
                              {QStringLiteral("单位"), QStringLiteral("g")},
                              {QStringLiteral("单价"), QString::number(0.05 * (1 + id % 40))},
                              {QStringLiteral("斗位"), QString::number(id % 500)},
                              {QStringLiteral("分类"), c},
                              {QStringLiteral("备用1"), QStringLiteral("0.02")},
                              {QStringLiteral("备用2"), QStringLiteral("A%1").arg(id % 60)}});
        }
    }
    t.Commit();

    QString body;
    for (const QString& herb : std::as_const(herbs))
        body += herb + QString::number(6 + herbs.indexOf(herb) % 10) + u'g';
    for (const QString& fee : std::as_const(fees))
        body += QStringLiteral("\r\n") + fee + QStringLiteral(" 1");
    g_sheet.body = body;
    g_sheet.doseCount = QStringLiteral("7");
    g_sheet.herbalLayout = true;
}

// The old way: a connection of its own per item, opened and closed around one query.
std::optional<yz::CatalogueItemPrice> OpenQueryClose(const QString& name, yz::PriceCategory category) {
    std::optional<yz::CatalogueItemPrice> item;
    yzbench::WithConnection(
        QStringLiteral("bench-open-query-close"), yz::Shared().MainDatabasePath, [&](QSqlDatabase& con) {
            QSqlQuery q(con);
            q.prepare(QStringLiteral("select * from[商品] where [名称] = ? and [分类] = ?"));
            q.addBindValue(name);
            q.addBindValue(category == yz::PriceCategory::Herb ? QStringLiteral("中药")
                                                               : QStringLiteral("收费项目"));
            if (q.exec() && q.next()) {
                const QSqlRecord r = q.record();
                item = yz::CatalogueItemPrice{
                    r.value(QStringLiteral("名称")).toString(),  r.value(QStringLiteral("单位")).toString(),
                    r.value(QStringLiteral("单价")).toString(),  r.value(QStringLiteral("单价")).isNull(),
                    r.value(QStringLiteral("斗位")).toString(),  r.value(QStringLiteral("分类")).toString(),
                    r.value(QStringLiteral("备用2")).toString(), r.value(QStringLiteral("备用1")).toString()};
            }
        });
    return item;
}

void Report(benchmark::State& state, const yz::PrescriptionSheet& sheet) {
    state.SetLabel(QStringLiteral("%1 rows, total %2")
                       .arg(sheet.RowsInUse())
                       .arg(sheet.header[yz::PrescriptionSheet::Total])
                       .toStdString());
}

void BM_AutoPrice_PreparedLookups(benchmark::State& state) {
    yz::PrescriptionSheet sheet;
    for (auto _ : state) {
        sheet = g_sheet;
        yz::CataloguePrices prices;
        yz::AutoPrice(sheet, prices.Lookup());
    }
    Report(state, sheet);
}
BENCHMARK(BM_AutoPrice_PreparedLookups)->Unit(benchmark::kMillisecond);

void BM_AutoPrice_OpenQueryClose(benchmark::State& state) {
    yz::PrescriptionSheet sheet;
    for (auto _ : state) {
        sheet = g_sheet;
        yz::AutoPrice(sheet, OpenQueryClose);
    }
    Report(state, sheet);
}
BENCHMARK(BM_AutoPrice_OpenQueryClose)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BuildCatalogue();
    return yzbench::RunBenchmarks(argc, argv);
}
