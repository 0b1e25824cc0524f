// The patient archive on a generated file of ten years of a busy clinic: 300,000 prescriptions (about
// 82 a day) of 40,000 patients, each patient with a row in [患者信息]:
//
//   BM_Save                      one save of a new prescription: archive row, patient row and phrases in
//                                one transaction, then the day count rewritten (target: under 5 ms).
//   BM_Today                     今日患者: the history list of today.
//   BM_PatientHistory            历史处方: one patient's prescriptions of the last ten years (target:
//                                under 20 ms).
//   BM_NameSearchOneYear         a name search over a one-year range (arg 0: "张", by name;
//                                arg 1: "zj", by initials).
//   BM_NameKeystroke             the 姓名 pick list after a keystroke: the first 1, 2 or 3 characters of
//                                a patient's name typed (target: under 2 ms).
//   BM_TodayQuery_Indexed        the today query itself on a connection of its own, rows read as the list
//   BM_TodayQuery_WithoutIndex   does; the second on a copy of the file without the visit-date index.
#include "BenchFixture.h"
#include "prescription/archive/Archive.h"
#include "prescription/sheet/HeaderRules.h"
#include "prescription/sheet/ItemGridText.h"
#include "text/Pinyin.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <random>

namespace {

constexpr int kPrescriptions = 300000;
constexpr int kPatients = 40000;
const QDate kFirstDay(2010, 1, 1);
QDate g_lastDay;
QString g_copyPath;
QStringList g_names; // the patients' names, as the archive holds them

// The patient the history and the pick list are timed for: one with a three-character name.
const QString& Patient() {
    static const QString name = [] {
        for (const QString& n : g_names)
            if (n.size() == 3)
                return n;
        return g_names.first();
    }();
    return name;
}

using yzbench::Fail;
using yzbench::S;

const QStringList& Herbs() {
    static const QStringList herbs =
        S("当归 黄芪 甘草 人参 白术 茯苓 川芎 熟地 白芍 柴胡 半夏 陈皮 桂枝 麻黄 杏仁 石膏 "
          "知母 大枣 生姜 连翘 金银花 板蓝根 菊花 薄荷 防风 荆芥 羌活 独活 细辛 附子")
            .split(u' ');
    return herbs;
}

yz::PrescriptionSheet MakeSheet(std::mt19937& random, const QString& number, const QDate& day,
                                const QStringList& names) {
    yz::PrescriptionSheet s;
    const QString name = names[int(random() % names.size())];
    s.header[yz::PrescriptionSheet::Name] = name;
    s.header[yz::PrescriptionSheet::Sex] = random() % 2 ? S("男") : S("女");
    s.header[yz::PrescriptionSheet::Age] = QString::number(5 + random() % 80) + S("岁");
    s.header[yz::PrescriptionSheet::Address] = S("光明路") + QString::number(random() % 200) + S("号");
    s.header[yz::PrescriptionSheet::Date] = day.toString(QStringLiteral("yyyy-MM-dd"));
    s.header[yz::PrescriptionSheet::Diagnosis] = S("感冒 咳嗽");
    s.header[yz::PrescriptionSheet::Doctor] = S("李医师");
    s.header[yz::PrescriptionSheet::DrugFee] = S("35.50");
    s.header[yz::PrescriptionSheet::Total] = S("35.50");
    s.number = number;
    s.kind = S("中医");
    s.doseCount = S("7");
    s.usage = S("水煎服，日一剂");
    const int items = 8 + int(random() % 8);
    for (int r = 0; r < items; ++r) {
        const QString herb = Herbs()[int(random() % Herbs().size())];
        const QString dose = QString::number(5 + random() % 25);
        s.body += herb + u' ' + dose + S("g    ");
        s.rows[std::size_t(r)] = {herb,     dose,      S("g"),  S("0.050"), S("1.500"),
                                  S("120"), S("中药"), S("A1"), S("0.040")};
    }
    return s;
}

// Writes the archive straight into the file in one transaction (the save itself is measured below).
void BuildArchive() {
    yz::SharedState& shared = yz::Shared();
    shared.KqtzIniPath = yzbench::InDataFolder(S("Kqtz.ini"));
    yzbench::CreateMainDatabase();

    std::mt19937 random(42);
    const QString family = S("张王李赵刘陈杨黄周吴徐孙胡朱高林何郭马罗");
    const QString given = S("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英");
    QStringList names;
    for (int i = 0; i < kPatients; ++i) {
        QString name = family[int(random() % family.size())];
        for (int k = 0; k < 1 + int(random() % 2); ++k)
            name += given[int(random() % given.size())];
        names << name;
    }

    g_names = names;

    const int days = kFirstDay.daysTo(QDate(2019, 12, 31)) + 1;
    g_lastDay = kFirstDay.addDays(days - 1);
    QSqlDatabase con = QSqlDatabase::database(S("yz-main"));
    QSqlQuery q(con);
    q.prepare(yz::data::InsertSql(S("患者信息"), {S("序号"), S("姓名"), S("性别"), S("年龄"), S("住址")}));
    con.transaction();
    for (int i = 0; i < kPatients; ++i) {
        const QString year = QString::number(1930 + random() % 85);
        for (const QVariant& v : QVariantList{yz::PatientKey(names[i], year), names[i],
                                              random() % 2 ? S("男") : S("女"), year, S("光明路12号")})
            q.addBindValue(v);
        if (!q.exec())
            Fail(S("insert patient"));
    }
    if (!con.commit())
        Fail(S("commit patients"));

    const QStringList columns = {S("序号"), S("0"),    S("1"),    S("2"),   S("4"),  S("5"),
                                 S("6"),    S("7"),    S("9"),    S("16"),  S("T1"), S("39"),
                                 S("40"),   S("类别"), S("计价"), S("剂数")};
    q.prepare(yz::data::InsertSql(S("档案"), columns));
    con.transaction();
    for (int i = 0; i < kPrescriptions; ++i) {
        const QDate day = kFirstDay.addDays(qint64(i) * days / kPrescriptions);
        const QString number = day.toString(QStringLiteral("yyyyMMdd")) +
                               QStringLiteral("%1ws").arg(i % 1000000, 6, 10, QChar(u'0'));
        const yz::PrescriptionSheet s = MakeSheet(random, number, day, names);
        const auto& h = s.header;
        for (const QVariant& v :
             QVariantList{s.number, h[0], h[1], h[2], h[4], h[5], h[6], h[7], h[9], h[16], s.body, s.usage,
                          yz::NameSearchKey(h[0]), s.kind, yz::WriteItemGridText(s.rows), s.doseCount})
            q.addBindValue(v);
        if (!q.exec())
            Fail(S("insert"));
    }
    if (!con.commit())
        Fail(S("commit"));
    q.finish();

    // The copy without the visit-date index, for the comparison.
    g_copyPath = yzbench::InDataFolder(S("without-index.dat"));
    if (!QFile::copy(shared.MainDatabasePath, g_copyPath))
        Fail(S("copy"));
    bool dropped = false;
    yzbench::WithConnection(S("bench-copy"), g_copyPath, [&](QSqlDatabase& copy) {
        dropped = QSqlQuery(copy).exec(S("DROP INDEX [档案_5]"));
    });
    if (!dropped)
        Fail(S("drop index"));
}

void BM_Today(benchmark::State& state) {
    for (auto _ : state) {
        const yz::ArchiveList list = yz::QueryHistory(yz::TodayFilter(g_lastDay));
        benchmark::DoNotOptimize(list.rows.size());
    }
    state.counters["rows"] = double(yz::QueryHistory(yz::TodayFilter(g_lastDay)).rows.size());
}
BENCHMARK(BM_Today)->Unit(benchmark::kMillisecond);

void BM_PatientHistory(benchmark::State& state) {
    const auto filter = yz::PatientHistoryFilter(yz::TodayFilter(g_lastDay), Patient(), g_lastDay);
    if (!filter)
        Fail(S("no filter"));
    for (auto _ : state) {
        const yz::ArchiveList list = yz::QueryHistory(*filter);
        benchmark::DoNotOptimize(list.rows.size());
    }
    state.counters["rows"] = double(yz::QueryHistory(*filter).rows.size());
}
BENCHMARK(BM_PatientHistory)->Unit(benchmark::kMillisecond);

void BM_NameKeystroke(benchmark::State& state) {
    const QString typed = Patient().left(int(state.range(0)));
    for (auto _ : state) {
        const auto list = yz::PatientPickList(typed, g_lastDay.year());
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["rows"] = double(yz::PatientPickList(typed, g_lastDay.year()).size());
}
BENCHMARK(BM_NameKeystroke)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_NameSearchOneYear(benchmark::State& state) {
    const QString day = g_lastDay.toString(QStringLiteral("yyyy-MM-dd"));
    const QString yearBefore = g_lastDay.addYears(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const yz::HistoryFilter filter{state.range(0) == 0 ? S("张") : S("zj"), yearBefore, day};
    for (auto _ : state) {
        const yz::ArchiveList list = yz::QueryHistory(filter);
        benchmark::DoNotOptimize(list.rows.size());
    }
    state.counters["rows"] = double(yz::QueryHistory(filter).rows.size());
}
BENCHMARK(BM_NameSearchOneYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The today query as the history list runs it, on a connection of its own.
void RunTodayQuery(benchmark::State& state, const QString& path) {
    const bool opened = yzbench::WithConnection(S("bench-today"), path, [&](QSqlDatabase& con) {
        const QString day = g_lastDay.toString(QStringLiteral("yyyy-MM-dd"));
        int rows = 0;
        for (auto _ : state) {
            QSqlQuery q(con);
            q.setForwardOnly(true);
            q.prepare(S(
                "SELECT [序号], [0], [1], [2], [5], [发药] FROM [档案] WHERE [0] LIKE ? ESCAPE '\\' AND [5] "
                "BETWEEN ? AND ? ORDER BY [序号] DESC"));
            q.addBindValue(S("%%"));
            q.addBindValue(day);
            q.addBindValue(day);
            q.exec();
            rows = 0;
            while (q.next()) {
                benchmark::DoNotOptimize(q.record());
                ++rows;
            }
        }
        state.counters["rows"] = rows;
    });
    if (!opened)
        state.SkipWithError("open");
}

void BM_TodayQuery_Indexed(benchmark::State& state) {
    RunTodayQuery(state, yz::Shared().MainDatabasePath);
}
BENCHMARK(BM_TodayQuery_Indexed)->Unit(benchmark::kMillisecond);

void BM_TodayQuery_WithoutIndex(benchmark::State& state) {
    RunTodayQuery(state, g_copyPath);
}
BENCHMARK(BM_TodayQuery_WithoutIndex)->Unit(benchmark::kMillisecond);

// Last, so that the lists above see the generated archive only.
void BM_Save(benchmark::State& state) {
    std::mt19937 random(7);
    QStringList names = {S("张三"), S("李四"), S("王五")};
    const yz::SaveContext context{yz::Shared().KqtzIniPath, g_lastDay};
    int n = 0;
    for (auto _ : state) {
        const QString number = QStringLiteral("20191231%1bench").arg(n++, 8, 10, QChar(u'0'));
        const yz::SaveResult r = yz::SavePrescription(MakeSheet(random, number, g_lastDay, names), context);
        if (!r.ok)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BuildArchive();
    return yzbench::RunBenchmarks(argc, argv);
}
