// The outpatient log's visits, its register workbook and its printed register on the recorder.
#include "reports/OutpatientLog.h"

#include "reports/Statistics.h"
#include "support/LockHolder.h"
#include "support/StockDatabaseTest.h"
#include "support/QStringPrint.h"

#include <functional>

namespace yz::testing {
namespace {

using reports::LogVisit;
using reports::StatsKind;

// Builds n visits that differ only in their names, 患者1 to 患者n. The fields are in the order name,
// sex, age, diagnosis, address and date, the same order the query returns them in.
QList<LogVisit> SampleVisits(int n) {
    QList<LogVisit> visits;
    for (int i = 0; i < n; ++i)
        visits.append({QStringLiteral("患者%1").arg(i + 1), QStringLiteral("男"), QStringLiteral("35"),
                       QStringLiteral("感冒"), QStringLiteral("光明路"), QStringLiteral("2019-07-02")});
    return visits;
}

class LogArchiveTest : public StockDatabaseTest {
protected:
    // Stores one 档案 row. The columns are 0 for the name, 1 for sex, 2 for age, 4 for the address,
    // 5 for the visit date and 6 for the diagnosis. 序号 is the number the log sorts by, not the
    // date.
    void AddVisit(const char* number, const char* name, const char* day, const char* diagnosis = "感冒",
                  const char* address = "光明路") {
        PutMainRow(QStringLiteral("档案"), {{QStringLiteral("序号"), QString::fromUtf8(number)},
                                             {QStringLiteral("0"), QString::fromUtf8(name)},
                                             {QStringLiteral("1"), QStringLiteral("女")},
                                             {QStringLiteral("2"), QStringLiteral("40")},
                                             {QStringLiteral("4"), QString::fromUtf8(address)},
                                             {QStringLiteral("5"), QString::fromUtf8(day)},
                                             {QStringLiteral("6"), QString::fromUtf8(diagnosis)}});
    }
};

TEST_F(LogArchiveTest, VisitsOfTheRangeInNumberOrder) {
    AddVisit("20190702090000", "乙", "2019-07-02");
    // 甲's number sorts before 乙's, so 甲 comes first although its date is later. Its empty
    // diagnosis and address come back as empty strings.
    AddVisit("20190701090000", "甲", "2019-07-31", "", ""); // its date changed: it keeps its number's place
    AddVisit("20190801090000", "丙", "2019-08-01");
    AddVisit("20190630090000", "丁", "2019-06-30");
    // Only 甲 and 乙 fall in July. 丙 (August 1) and 丁 (June 30) fall just outside and are left out.
    const auto r = reports::QueryLogVisits(QDate(2019, 7, 1), QDate(2019, 7, 31));
    ASSERT_EQ(r.status, data::CappedRows::Status::Listed);
    ASSERT_EQ(r.visits.size(), 2);
    EXPECT_EQ(r.visits[0], (QStringList{"甲", "女", "40", "", "", "2019-07-31"}));
    EXPECT_EQ(r.visits[1], (QStringList{"乙", "女", "40", "感冒", "光明路", "2019-07-02"}));
    EXPECT_TRUE(reports::QueryLogVisits(QDate(2020, 1, 1), QDate(2020, 1, 2)).visits.isEmpty());
    // The third argument caps the rows. Four matching rows against a cap of 3 gives TooMany.
    EXPECT_EQ(reports::QueryLogVisits(QDate(2019, 6, 1), QDate(2019, 8, 31), 3).status,
              data::CappedRows::Status::TooMany);
    // A cap of 0 lists all four rows. The export and print rely on this, since they read the whole
    // range.
    EXPECT_EQ(reports::QueryLogVisits(QDate(2019, 6, 1), QDate(2019, 8, 31), 0).visits.size(), 4);
}

// The log's and the sales list's reads under another workstation's lock say why in Chinese, naming
// the file, with none of the engine's English.
TEST_F(LogArchiveTest, ListsUnderALockSayWhyInChinese) {
    AddVisit("20190702090000", "乙", "2019-07-02");
    AddSale("2019-07-02", "当归", "10", "g", "3.000", "1.000");
    const QDate day(2019, 7, 2);
    // Each entry pairs the file it reads with a read that reports its status and error. Both log
    // reads, capped and uncapped, take the main file; the sales list takes the stock file.
    const struct {
        const char* file;
        std::function<std::pair<data::CappedRows::Status, QString>()> read;
    } lists[] = {
        {"数据库.dat",
         [&] {
             const auto r = reports::QueryLogVisits(day, day);
             return std::pair(r.status, r.error);
         }},
        {"数据库.dat",
         [&] {
             const auto r = reports::QueryLogVisits(day, day, 0);
             return std::pair(r.status, r.error);
         }},
        {"库存管理.dat",
         [&] {
             const auto r = reports::QuerySalesLines({day, day, {}, {}, {}, QStringLiteral("中药")});
             return std::pair(r.status, r.error);
         }},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.file);
        // The lock lives only for this iteration, so each read meets a lock on its own file and
        // the next read starts after it is released.
        LockHolder lock(QString::fromUtf8(list.file) == QStringLiteral("数据库.dat") ? Shared().MainDatabasePath
                                                                                  : Shared().StockDatabasePath,
                        LockHolder::Kind::Exclusive);
        const auto [status, error] = list.read();
        EXPECT_EQ(status, data::CappedRows::Status::Failed);
        EXPECT_TRUE(error.contains(QStringLiteral("数据库文件“%1”正被其他程序或工作站占用").arg(QString::fromUtf8(list.file))))
            << error.toStdString();
        // The engine's own English text (which would contain "database") must not leak into the
        // message.
        EXPECT_FALSE(error.contains(QStringLiteral("database"))) << error.toStdString();
    }
}

// A file that has gone while the program runs reads as no rows; the log's lists and the statistics say
// it is not there instead of showing an empty register or a 合计 of 0.
TEST_F(LogArchiveTest, AFileThatHasGoneIsNoEmptyListOrSum) {
    const QDate day(2019, 7, 2);
    // Sales and purchase statistics for the same single day. Only ok and error are compared.
    const auto stats = [day](StatsKind kind) {
        const auto r = reports::ComputeStats(kind, QStringLiteral("中药"), day, day);
        return std::pair(r.ok, r.error);
    };
    const struct {
        const char* what;
        const char* file;
        std::function<std::pair<bool, QString>()> read;
    } reads[] = {
        {"the log's list", "数据库.dat",
         [day] {
             const auto r = reports::QueryLogVisits(day, day);
             return std::pair(r.status == data::CappedRows::Status::Listed, r.error);
         }},
        {"the log's export and print", "数据库.dat",
         [day] {
             const auto r = reports::QueryLogVisits(day, day, 0);
             return std::pair(r.status == data::CappedRows::Status::Listed, r.error);
         }},
        {"销售统计", "库存管理.dat", [&] { return stats(StatsKind::Sales); }},
        {"进货统计", "库存管理.dat", [&] { return stats(StatsKind::Purchases); }},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.what);
        const QString file = QString::fromUtf8(r.file) == QStringLiteral("数据库.dat") ? Shared().MainDatabasePath
                                                                                     : Shared().StockDatabasePath;
        // Connections are closed before the rename so no open handle keeps the file in place. They
        // are closed again afterwards so that no read goes on using the moved file once it is
        // renamed back.
        data::CloseAll();
        ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".away")));
        const auto [read, error] = r.read();
        data::CloseAll();
        ASSERT_TRUE(QFile::rename(file + QStringLiteral(".away"), file));
        EXPECT_FALSE(read);
        // The whole message must match exactly. An empty result with no error would be taken for
        // an empty register or a sum of 0.
        EXPECT_EQ(error, QStringLiteral("找不到数据库文件“%1”。").arg(QString::fromUtf8(r.file)));
    }
}

TEST(LogWorkbook, TitleCaptionsAndRows) {
    const WorkbookSheet sheet = reports::LogWorkbook(SampleVisits(2));
    // There is a title row, a caption row, and then one row per visit, so 2 visits give 4 rows.
    ASSERT_EQ(sheet.rows.size(), 4);
    // The title sits in the fourth column, index 3.
    EXPECT_EQ(sheet.rows[0].value(3), QStringLiteral("门 诊 日 志 登 记 本"));
    EXPECT_EQ(sheet.rows[1], (QStringList{"姓名", "性别", "年龄", "诊断", "住址/电话", "就诊日期", "备注"}));
    EXPECT_EQ(sheet.rows[3].value(0), QStringLiteral("患者2"));
    // The caption row has seven entries but visit rows have six, so the 备注 column stays empty. Six
    // widths are given, one per filled column.
    EXPECT_EQ(sheet.rows[3].size(), 6); // column 7 stays empty
    EXPECT_EQ(sheet.columnWidths, (QList<double>{10, 5, 5, 25, 25, 10}));
}

TEST(LogRegister, PagesRulesAndFooters) {
    const struct {
        int visits;
        int pages;
    } cases[] = {{0, 0}, {1, 1}, {14, 1}, {15, 2}, {28, 2}, {29, 3}};
    for (const auto& c : cases) {
        RecordingSurface s;
        reports::PrintLogRegister(s, SampleVisits(c.visits), QStringLiteral("李医师"), 10, 20);
        // s.page is the zero-based index of the last page, so the count is that plus one, but only
        // when printing began.
        const int pages = s.begun ? s.page + 1 : 0;
        EXPECT_EQ(pages, c.pages) << c.visits;
        for (int p = 0; p < pages; ++p) {
            int rules = 0, footers = 0;
            for (const PrintStep& step : s.steps) {
                if (step.page != p)
                    continue;
                if (step.kind == PrintStep::Line)
                    ++rules;
                if (step.kind == PrintStep::Text &&
                    (step.text == QStringLiteral("医师：李医师") ||
                     step.text == QStringLiteral("第 %1 页").arg(p + 1)))
                    ++footers;
            }
            // Every page draws the same 26 rules, even the last, partly filled page. The grid is
            // ruled in full whatever the number of rows.
            EXPECT_EQ(rules, 2 + 16 + 8) << c.visits << " page " << p;
            // Each page gets the doctor line and its own page number exactly once.
            EXPECT_EQ(footers, 2) << c.visits << " page " << p;
        }
    }
}

TEST(LogRegister, GeometryInPrinterMillimetres) {
    // Positions are in twips, 1440 to the inch. Dividing by 25.4 gives about 56.69 twips per
    // millimetre.
    const double mm = 1440.0 / 25.4;
    RecordingSurface s;
    // The left margin is 10 mm and the top margin 20 mm. The doctor is empty, so the footer reads
    // just 医师：.
    reports::PrintLogRegister(s, SampleVisits(1), QString(), 10, 20);
    EXPECT_EQ(s.orientation, PageOrientation::Landscape);
    EXPECT_TRUE(s.ended);
    const PrintStep* title = s.FindText(QStringLiteral("门 诊 日 志 登 记 本"));
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->x, 100 * mm, 0.01);
    EXPECT_NEAR(title->y, 10 * mm, 0.01);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->points, 26);
    const QList<PrintStep> lines = s.Lines();
    // The grid's top rule runs from the left margin at 10 mm to 270 mm, which makes the grid 260
    // mm wide.
    EXPECT_NEAR(lines[2].y, 25 * mm, 0.01); // the grid's top rule
    EXPECT_NEAR(lines[2].x, 10 * mm, 0.01);
    EXPECT_NEAR(lines[2].x2, 270 * mm, 0.01);
    const PrintStep* doctor = s.FindText(QStringLiteral("医师："));
    ASSERT_NE(doctor, nullptr);
    // On a landscape A4 page, 210 mm tall, the footer sits at 176 mm.
    EXPECT_NEAR(doctor->y, 176 * mm, 0.01);
    const PrintStep* name = s.FindText(QStringLiteral("患者1"));
    ASSERT_NE(name, nullptr);
    // The first name is drawn 2 mm inside the grid's left edge.
    EXPECT_NEAR(name->x, 12 * mm, 0.01);
    EXPECT_NEAR(name->y, 38 * mm, 0.01);
    EXPECT_EQ(name->points, 11);
    EXPECT_FALSE(name->bold);

    RecordingSurface fraction;
    reports::PrintLogRegister(fraction, SampleVisits(1), QString(), 12.5, 20);
    // A fractional margin is kept as given rather than rounded. With 12.5 mm the name moves to
    // 12.5 + 2 = 14.5 mm.
    EXPECT_NEAR(fraction.FindText(QStringLiteral("患者1"))->x, 14.5 * mm, 0.01);
}

} // namespace
} // namespace yz::testing
