// Dispensing a 20-item prescription on a catalogue of 3,000 rows with 300,000 sales lines in the stock
// file (a few years of a busy clinic):
//
//   BM_Dispense             发药 as the program runs it: stock, mark, archive row and sales lines in one
//                           transaction over both files, then the day count.
//   BM_Dispense_AutoCommit  the same steps as separate statements, each committed on its own (the stock
//                           look-ups and updates, the save's rows, the sales lines deleted and written).
//
// Each iteration dispenses a new prescription number, so every one of them moves stock and writes lines.
#include "BenchFixture.h"
#include "prescription/archive/Archive.h"
#include "prescription/archive/Dispensing.h"
#include "text/Blanks.h"
#include "text/Strokes.h"

#include <QSqlQuery>
#include <random>

namespace {

// Each catalogue row i is named ItemName(i), so the range 0 to 2999 gives 药0000 to 药2999. The
// sales lines and the sheets pick from the same range, so their names match catalogue rows.
constexpr int kCatalogue = 3000;
// Two hundred lines per day and twenty per prescription number spread these 300,000 lines over
// 1,500 days and 15,000 numbers.
constexpr int kSaleLines = 300000;
constexpr int kItems = 20;
const QDate kDay(2019, 12, 31);

using yzbench::Fail;
using yzbench::S;

// The name is zero-padded to four digits, so i = 7 gives 药0007.
QString ItemName(int i) {
    return S("药") + QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'));
}

// Fills a table through a connection of its own, in one transaction.
template <typename RowFn>
void Fill(const QString& path, const QString& table, const QStringList& columns, int rows, RowFn row) {
    const bool opened = yzbench::WithConnection(S("bench-fill"), path, [&](QSqlDatabase& con) {
        QSqlQuery q(con);
        q.prepare(yz::data::InsertSql(table, columns));
        // The whole fill commits once, so 300,000 inserts do not each pay for a commit of their
        // own.
        con.transaction();
        for (int i = 0; i < rows; ++i) {
            for (const QVariant& v : row(i))
                q.addBindValue(v);
            if (!q.exec())
                Fail(S("insert"));
        }
        if (!con.commit())
            Fail(S("commit"));
    });
    if (!opened)
        Fail(S("open"));
}

// Each path is set in Shared() before its file is created, because CreateDatabase finds the file
// through DbPath. The Kqtz.ini path is set here too, so that both benchmarks can build their
// SaveContext from it.
void BuildFiles() {
    yz::SharedState& shared = yz::Shared();
    shared.StockDatabasePath = yzbench::InDataFolder(S("库存管理.dat"));
    shared.KqtzIniPath = yzbench::InDataFolder(S("Kqtz.ini"));
    yzbench::CreateMainDatabase();
    yzbench::CreateDatabase(yz::data::Db::Stock, S("库存管理"));
    Fill(shared.MainDatabasePath, S("商品"),
         {S("ID号"), S("名称"), S("拼音"), S("单位"), S("单价"), S("分类"), S("斗位")}, kCatalogue,
         [](int i) {
             // The ID is 190101 followed by the index padded to six digits, so i = 42 gives
             // 190101000042. Odd rows are 中药颗粒 and even rows are 中药, the same parity Sheet uses
             // when it sets its categories.
             return QVariantList{QStringLiteral("190101%1").arg(i, 6, 10, QChar(u'0')),
                                 ItemName(i),
                                 S("y"),
                                 S("g"),
                                 S("0.050"),
                                 i % 2 ? S("中药颗粒") : S("中药"),
                                 S("100000")};
         });
    // The fixed seed makes the generated sales lines the same on every run.
    std::mt19937 random(42);
    Fill(shared.StockDatabasePath, S("销售管理"),
         {S("ID号"), S("名称"), S("数量"), S("单位"), S("单价"), S("金额"), S("进价"), S("分类"), S("日期"),
          S("医师"), S("利润"), S("患者")},
         kSaleLines, [&](int i) {
             // i = 0 to 199 fall on 2019-12-31 and i = 200 falls on 2019-12-30. For the number, i
             // = 45 gives 20191231000002ws.
             const QDate day = kDay.addDays(-(i / 200));
             return QVariantList{day.toString(S("yyyyMMdd")) +
                                     QStringLiteral("%1ws").arg(i / 20, 6, 10, QChar(u'0')),
                                 ItemName(int(random() % kCatalogue)),
                                 S("10"),
                                 S("g"),
                                 S("0.050"),
                                 S("0.500"),
                                 S("0.040"),
                                 S("中药"),
                                 day.toString(S("yyyy-MM-dd")),
                                 S("李医师"),
                                 S("0.1"),
                                 S("张三")};
         });
}

// The number ends in "bench" and not "ws", so it never equals a generated sales number. For
// example, n = 3 gives 2019123100000003bench.
yz::PrescriptionSheet Sheet(int n) {
    yz::PrescriptionSheet s;
    s.header[yz::PrescriptionSheet::Name] = S("张三");
    s.header[yz::PrescriptionSheet::Age] = S("35岁");
    s.header[yz::PrescriptionSheet::Date] = kDay.toString(S("yyyy-MM-dd"));
    s.header[yz::PrescriptionSheet::Doctor] = S("李医师");
    s.header[yz::PrescriptionSheet::Diagnosis] = S("感冒");
    s.number = QStringLiteral("20191231%1bench").arg(n, 8, 10, QChar(u'0'));
    s.kind = S("中医");
    for (int r = 0; r < kItems; ++r) {
        // Because 19 × 149 = 2831 is below 3000, the twenty indexes of one sheet are all distinct.
        // The category follows the item's parity, as the catalogue fill does.
        const int item = (n * 37 + r * 149) % kCatalogue;
        s.rows[std::size_t(r)] = {ItemName(item),
                                  S("10"),
                                  S("g"),
                                  S("0.050"),
                                  S("0.500"),
                                  QString(),
                                  item % 2 ? S("中药颗粒") : S("中药"),
                                  S("A1"),
                                  S("0.040")};
    }
    return s;
}

// Both benchmarks write to the same files. This one numbers its sheets from 0 and the auto-commit
// one from 1,000,000, so their prescription numbers never meet.
void BM_Dispense(benchmark::State& state) {
    const yz::SaveContext context{yz::Shared().KqtzIniPath, kDay};
    int n = 0;
    for (auto _ : state) {
        const yz::DispenseResult r = yz::Dispense(Sheet(n++), context);
        if (!r.ok)
            state.SkipWithError("dispense failed");
    }
}
BENCHMARK(BM_Dispense)->Unit(benchmark::kMillisecond);

// The same steps, every statement committed on its own.
void BM_Dispense_AutoCommit(benchmark::State& state) {
    using yz::data::Db;
    using yz::data::WriteResult;
    const yz::SaveContext context{yz::Shared().KqtzIniPath, kDay};
    int n = 1000000;
    for (auto _ : state) {
        yz::PrescriptionSheet sheet = Sheet(n++);
        // Rows with a blank name are skipped. When no catalogue row matches the name and category,
        // the row keeps its stock unchanged.
        for (yz::PricedRow& row : sheet.rows) {
            if (yz::TrimBlanks(row.name).isEmpty())
                continue;
            const yz::data::Rows found = yz::data::Select(
                Db::Main, S("SELECT rowid AS k, [斗位] FROM [商品] WHERE [名称] = ? AND [分类] = ? LIMIT 1"),
                {yz::StoredItemName(row.name), row.category});
            if (found.isEmpty())
                continue;
            row.stock = yz::StockAfter(found.text(0, S("斗位")), row.quantity, -1).value_or(row.stock);
            // This UPDATE runs outside any transaction, so it commits on its own. That
            // per-statement commit is the cost this benchmark measures.
            yz::data::Exec(Db::Main, S("UPDATE [商品] SET [斗位] = ? WHERE rowid = ?"),
                           {row.stock, found[0].value(S("k"))});
        }
        // The mark is set before the store, so the archive row is written already marked as
        // dispensed.
        sheet.dispensed = S("-已发药");
        const yz::SaveResult saved = yz::StorePrescription(sheet, context);
        if (!saved.ok)
            state.SkipWithError("save failed");
        // The number is new, so this delete finds nothing. It still costs a statement and a
        // commit, just as in the combined version.
        yz::data::Exec(Db::Stock, S("DELETE FROM [销售管理] WHERE [ID号] = ?"), {sheet.number});
        for (const yz::PricedRow& row : sheet.rows) {
            if (yz::TrimBlanks(row.name).isEmpty())
                continue;
            if (yz::data::Insert(Db::Stock, S("销售管理"),
                                 {{S("ID号"), sheet.number},
                                  {S("名称"), row.name},
                                  {S("数量"), row.quantity},
                                  {S("单位"), row.unit},
                                  {S("单价"), row.price},
                                  {S("金额"), row.amount},
                                  {S("进价"), row.purchasePrice},
                                  {S("分类"), row.category},
                                  {S("日期"), sheet.header[yz::PrescriptionSheet::Date]},
                                  {S("医师"), sheet.header[yz::PrescriptionSheet::Doctor]},
                                  {S("利润"), yz::SaleProfit(row)},
                                  {S("患者"), sheet.header[yz::PrescriptionSheet::Name]}}) !=
                WriteResult::Stored)
                state.SkipWithError("line failed");
        }
        // The day count is rewritten last, after the archive row and all the sales lines.
        yz::RefreshDayCount(context);
    }
}
BENCHMARK(BM_Dispense_AutoCommit)->Unit(benchmark::kMillisecond);

} // namespace

// The application object must exist before BuildFiles runs. Fail takes the program's name from it,
// and Qt's SQL drivers require one.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BuildFiles();
    return yzbench::RunBenchmarks(argc, argv);
}
