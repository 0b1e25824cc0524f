// Saving a prescription: the clean-up rules, the archive row, the patient row, the phrases and the
// day count.
#include "prescription/archive/Archive.h"

#include "ArchiveFixture.h"
#include "prescription/archive/Dispensing.h"
#include "prescription/sheet/HeaderRules.h"
#include "ui/Seams.h"

#include <QFile>

namespace yz::testing {
namespace {

data::Rows ArchiveRows() {
    return data::Select(data::Db::Main, QStringLiteral("SELECT * FROM [档案] ORDER BY rowid"));
}

data::Rows PatientRows() {
    return data::Select(data::Db::Main, QStringLiteral("SELECT * FROM [患者信息] ORDER BY rowid"));
}

data::Rows PhraseRows() {
    return data::Select(data::Db::Main, QStringLiteral("SELECT * FROM [诊断] ORDER BY rowid"));
}

QByteArray DayCountFile() {
    QFile f(Shared().KqtzIniPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(SaveRulesTest, BodyCleanUp) {
    EXPECT_EQ(CleanPrescriptionBody(S("当归 10g  \r\n  \r\n")), S("当归 10g"));
    EXPECT_EQ(CleanPrescriptionBody(S("  a\r\nb  ")), S("a\r\nb"));
    EXPECT_EQ(CleanPrescriptionBody(S("a") + QString(S("\r\n")).repeated(22)), S("a\r\n"));
    EXPECT_EQ(CleanPrescriptionBody(S("a") + QString(S("\r\n")).repeated(21)), S("a"));
    EXPECT_EQ(CleanPrescriptionBody(S("a\n")), S("a\n")); // a bare LF is text
}

TEST(SaveRulesTest, FeesAgesAndBirthYears) {
    const QList<std::pair<const char*, const char*>> fees = {
        {"12.5", "12.50"}, {"8", "8.00"}, {"0", "0"}, {"", ""}, {"2.445", "2.45"}, {"3元", "3.00"},
        {"1e400", "1e400"}, {"1e309元", "1e309元"}}; // too large for a number: kept, never "0"
    for (const auto& [in, out] : fees)
        EXPECT_EQ(FormatFeeField(S(in)), S(out)) << in;

    struct Age {
        const char *typed, *stored, *birthYear;
    };
    const QList<Age> ages = {{"35", "35岁", "1984"},     {"35岁", "35岁", "1984"}, {"35y", "35y", "1984"},
                             {"3个月", "3个月", "2019"}, {"30", "30岁", "1989"},   {"1.5", "1.5岁", "2017.5"},
                             {"35 ", "35岁", "1984"},    {"abc", "abc", "2019"},   {"Y35", "Y35岁", "1984"},
                             {"35\n", "35\n", "2019"}};
    for (const Age& a : ages) {
        SCOPED_TRACE(a.typed);
        EXPECT_EQ(AgeWithUnit(S(a.typed)), S(a.stored));
        EXPECT_EQ(BirthYearText(AgeWithUnit(S(a.typed)), 2019), S(a.birthYear));
    }
}

TEST(SaveRulesTest, KeysPhrasesAndDates) {
    EXPECT_EQ(NameSearchKey(S("张三")), S("张三-zs"));
    EXPECT_EQ(PatientKey(S("张三"), S("1984")), S("张三zs1984"));
    EXPECT_EQ(AddressPhrase(S("光明路12号 5号楼")), S("光明路号 号楼"));
    EXPECT_EQ(AddressPhrase(S("光明路 12")), S("光明路 "));
    EXPECT_EQ(AddressPhrase(S("12.5.")), S(""));
    EXPECT_EQ(DiagnosisPhrase(S(" 感冒 咳嗽")), S("感冒"));
    EXPECT_EQ(DiagnosisPhrase(S("感冒")), S("感冒"));
}

TEST_F(ArchiveTest, SaveWritesTheRowAndReturnsTheCleanedSheet) {
    PrescriptionSheet sheet = SampleSheet();
    sheet.body = S("当归 70g  \r\n  \r\n");
    sheet.header[PrescriptionSheet::DrugFee] = S("6.5");
    sheet.header[PrescriptionSheet::Date] = S("2019-8-6");
    const SaveResult r = SavePrescription(sheet, Context());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.warning.isEmpty());
    EXPECT_EQ(r.sheet.body, S("当归 70g"));
    EXPECT_EQ(r.sheet.header[PrescriptionSheet::DrugFee], S("6.50"));
    EXPECT_EQ(r.sheet.header[PrescriptionSheet::OtherFee], S("8.00"));
    EXPECT_EQ(r.sheet.header[PrescriptionSheet::Total], S("14.65")); // untouched
    EXPECT_EQ(r.sheet.header[PrescriptionSheet::Age], S("35岁"));
    EXPECT_EQ(r.sheet.header[PrescriptionSheet::Date], S("2019-08-06"));

    const data::Rows rows = ArchiveRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.text(0, S("序号")), sheet.number);
    EXPECT_EQ(rows.text(0, S("5")), S("2019-08-06"));
    EXPECT_EQ(rows.text(0, S("2")), S("35岁"));
    EXPECT_EQ(rows.text(0, S("9")), S("6.50"));
    EXPECT_EQ(rows.text(0, S("T1")), S("当归 70g"));
    EXPECT_EQ(rows.text(0, S("40")), S("张三-zs"));
    EXPECT_EQ(rows.text(0, S("类别")), S("中医"));
    EXPECT_EQ(rows.text(0, S("39")), sheet.usage);
    EXPECT_EQ(rows.text(0, S("剂数")), S("7"));
    EXPECT_EQ(rows.text(0, S("病历")), sheet.record);
    EXPECT_TRUE(rows.text(0, S("计价")).startsWith(S("当归@黄芪@$70@105@$")));

    sheet.herbalLayout = false;
    sheet.kind = S("针灸");
    sheet.header[PrescriptionSheet::Diagnosis] = S("头痛");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    const data::Rows again = ArchiveRows();
    ASSERT_EQ(again.size(), 1) << "the second save overwrites the first";
    EXPECT_EQ(again.text(0, S("类别")), S("针灸"));
    EXPECT_EQ(again.text(0, S("6")), S("头痛"));
}

TEST_F(ArchiveTest, RefusedSavesStoreNothingAndKeepTheBodyCleaned) {
    struct Case {
        const char* what;
        const char* name;
        const char* date;
        QString message;
    };
    const QList<Case> cases = {
        {"no name", "", "2019-08-06", S(MissingNameMessage)},
        {"blank name", "   ", "2019-08-06", S(MissingNameMessage)},
        {"no date", "张三", "", S(BadDateMessage)},
        {"not a date", "张三", "2019-13-01", S(BadDateMessage)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrescriptionSheet sheet = SampleSheet();
        sheet.body = S("当归 10g  \r\n");
        sheet.header[PrescriptionSheet::Name] = S(c.name);
        sheet.header[PrescriptionSheet::Date] = S(c.date);
        const SaveResult r = SavePrescription(sheet, Context());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.message);
        EXPECT_EQ(r.sheet.body, S("当归 10g"));
        EXPECT_EQ(r.sheet.header[PrescriptionSheet::Age], S("35")) << "nothing else changes";
        EXPECT_TRUE(ArchiveRows().isEmpty());
        EXPECT_TRUE(PatientRows().isEmpty());
        EXPECT_TRUE(PhraseRows().isEmpty());
        EXPECT_EQ(DayCountFile(), QByteArray("<missing>"));
    }
}

// A name that stores as nothing (U+0000 is dropped on the way to the file) is a missing name.
TEST_F(ArchiveTest, ANameThatStoresAsNothingIsAMissingName) {
    for (const QString& name : {QString(QChar(0)), QString(QChar(0)) + S("  ") + QChar(0)}) {
        PrescriptionSheet sheet = SampleSheet();
        sheet.header[PrescriptionSheet::Name] = name;
        const SaveResult r = SavePrescription(sheet, Context());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, S(MissingNameMessage));
        EXPECT_TRUE(ArchiveRows().isEmpty());
    }
}

TEST_F(ArchiveTest, AFailedSaveSaysSo) {
    data::CloseAll();
    ASSERT_TRUE(QFile::remove(Shared().MainDatabasePath));
    const SaveResult r = SavePrescription(SampleSheet(), Context());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(S("保存失败"))) << r.error.toStdString();
    EXPECT_FALSE(QFile::exists(Shared().MainDatabasePath)) << "a missing file is not created";
}

TEST_F(ArchiveTest, PatientRowByNameAndBirthYear) {
    PrescriptionSheet sheet = SampleSheet(S("20190806090000ws"));
    sheet.header[PrescriptionSheet::Age] = S("");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    EXPECT_TRUE(PatientRows().isEmpty()) << "an empty age writes no patient row";

    sheet.header[PrescriptionSheet::Age] = S("35");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    sheet.number = S("20190806100000ws");
    sheet.header[PrescriptionSheet::Phone] = S("139");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    // A year later, one year older: the same key.
    sheet.number = S("20200806100000ws");
    sheet.header[PrescriptionSheet::Age] = S("36岁");
    sheet.header[PrescriptionSheet::Date] = S("2020-08-06");
    ASSERT_TRUE(SavePrescription(sheet, {Shared().KqtzIniPath, QDate(2020, 8, 6)}).ok);

    const data::Rows rows = PatientRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.text(0, S("序号")), S("张三zs1984"));
    EXPECT_EQ(rows.text(0, S("姓名")), S("张三"));
    EXPECT_EQ(rows.text(0, S("性别")), S("男"));
    EXPECT_EQ(rows.text(0, S("年龄")), S("1984"));
    EXPECT_EQ(rows.text(0, S("电话")), S("139"));
    EXPECT_EQ(rows.text(0, S("住址")), sheet.header[PrescriptionSheet::Address]);
    EXPECT_EQ(rows.text(0, S("诊断")), sheet.header[PrescriptionSheet::Diagnosis]);
    EXPECT_EQ(rows.text(0, S("医疗证号")), S("YB123"));
    EXPECT_EQ(rows.text(0, S("费别")), S("自费"));
    EXPECT_EQ(rows.text(0, S("过敏史")), S("青霉素"));
    EXPECT_FALSE(rows[0].value(S("备用1")).isNull());
}

TEST_F(ArchiveTest, PhrasesAreOfferedOnce) {
    PrescriptionSheet sheet = SampleSheet();
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    data::Rows rows = PhraseRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.text(0, S("拼音")), S("地    址"));
    EXPECT_EQ(rows.text(0, S("序号")), S("光明路号 号楼"));
    EXPECT_EQ(rows.text(0, S("名称")), S("光明路号 号楼-gmlh"));
    EXPECT_EQ(rows.text(1, S("拼音")), S("诊断名称"));
    EXPECT_EQ(rows.text(1, S("序号")), S("感冒"));
    EXPECT_EQ(rows.text(1, S("名称")), S("感冒-gm"));

    // An address of digits only, or an empty one, adds nothing; a known address does not keep a new
    // diagnosis out.
    for (const char* address : {"12.5", ""}) {
        sheet.header[PrescriptionSheet::Address] = S(address);
        ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    }
    sheet.header[PrescriptionSheet::Address] = S("光明路12号 5号楼");
    sheet.header[PrescriptionSheet::Diagnosis] = S("头痛");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    rows = PhraseRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.text(2, S("序号")), S("头痛"));
}

// The day-count file: the day's count, then the mark of the newest prescription added. An addition
// writes a new mark; a re-save or a deletion keeps the mark (the count rewritten when it changed) and
// makes no missing file.
TEST_F(ArchiveTest, DayCountFileMarksEveryNewPrescription) {
    CreateEmptyDatabase(S("库存管理"), Shared().StockDatabasePath);
    const auto lines = [] { return QString::fromUtf8(DayCountFile()).split(S("\r\n")); };
    const auto addedMark = [&](const char* count, const char* number) {
        const QStringList file = lines();
        EXPECT_EQ(file.size(), 3) << file.join(u'|').toStdString();
        EXPECT_EQ(file.value(0), S(count));
        EXPECT_TRUE(file.value(1).startsWith(S(number) + u' ')) << file.value(1).toStdString();
        EXPECT_EQ(file.value(2), S(""));
        return file.value(1);
    };
    PrescriptionSheet sheet = SampleSheet(S("20190806080000ws"));
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    const QString first = addedMark("1", "20190806080000ws");
    sheet.number = S("20190806081000ws");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    EXPECT_NE(addedMark("2", "20190806081000ws"), first);
    // A prescription dated an earlier day leaves today's count as it was and is marked all the same.
    sheet.number = S("20190806082000ws");
    sheet.header[PrescriptionSheet::Date] = S("2019-08-01");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    const QString newest = addedMark("2", "20190806082000ws");

    // Saved again the next day, before any save for that day: the count is 0, the mark stays.
    ASSERT_TRUE(SavePrescription(sheet, {Shared().KqtzIniPath, QDate(2019, 8, 7)}).ok);
    EXPECT_EQ(lines(), (QStringList{S("0"), newest, S("")}));
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    EXPECT_EQ(lines(), (QStringList{S("2"), newest, S("")}));
    // A deletion rewrites the count under the same mark.
    ASSERT_TRUE(DeletePrescription(S("20190806081000ws"), Context()).ok);
    EXPECT_EQ(lines(), (QStringList{S("1"), newest, S("")}));
    EXPECT_EQ(QDir(dir_.path()).entryList({S("Kqtz.ini*"), S(".Kqtz*")}, QDir::Files | QDir::Hidden),
              QStringList{S("Kqtz.ini")})
        << "no temporary file is left behind";

    // Without a file, a re-save writes none; a new prescription does.
    ASSERT_TRUE(QFile::remove(Shared().KqtzIniPath));
    const SaveResult again = SavePrescription(sheet, Context());
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.warning, S(""));
    EXPECT_EQ(DayCountFile(), QByteArray("<missing>"));
    sheet.number = S("20190806083000ws");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    const QString added = addedMark("1", "20190806083000ws");
    // Deleted elsewhere, then saved again from its sheet: added anew, so marked anew.
    ASSERT_TRUE(DeletePrescription(sheet.number, Context()).ok);
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    EXPECT_NE(addedMark("1", "20190806083000ws"), added);

    // A day-count file that cannot be written: the prescription is stored, the result says so.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(S("blocked")));
    sheet.number = S("20190806084000ws");
    const SaveResult r = SavePrescription(sheet, {Path(S("blocked/missing/Kqtz.ini")), kToday});
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.warning.isEmpty());

    // A file of the count alone (made by hand, or from before the mark): a count that stays leaves it as
    // it is; a changed count is written as a plain number over the neutral line, until a new
    // prescription's mark replaces that.
    const auto writeFile = [](const QByteArray& bytes) {
        QFile f(Shared().KqtzIniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    writeFile("1\r\n");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    EXPECT_EQ(DayCountFile(), QByteArray("1\r\n"));
    writeFile("7\r\n");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    EXPECT_EQ(DayCountFile(), QByteArray("1\r\n-\r\n"));
    ASSERT_TRUE(DeletePrescription(S("20190806080000ws"), Context()).ok);
    EXPECT_EQ(DayCountFile(), QByteArray("0\r\n-\r\n"));
    writeFile(" 3 \r\n");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    EXPECT_EQ(DayCountFile(), QByteArray("0\r\n-\r\n"));
    sheet.number = S("20190806085000ws");
    sheet.header[PrescriptionSheet::Date] = S("2019-08-06");
    ASSERT_TRUE(SavePrescription(sheet, Context()).ok);
    addedMark("1", "20190806085000ws");
}

// A file made before the look-up indexes existed gets them when it is opened, and the history, the
// save's patient update and the 姓名 pick list each look their rows up through one.
// A new sheet whose number another workstation (or an earlier sheet) already stored takes a free number
// of its own suffix; a sheet saved once, or re-opened, overwrites its own row.
TEST_F(ArchiveTest, ANewSheetNeverReplacesAPrescriptionItDidNotStore) {
    Clock::SetNow(QDateTime(kToday, QTime(9, 30, 0)));
    PrescriptionSheet other = SampleSheet(S("20190806093000ws"));
    other.newNumber = true;
    other.header[PrescriptionSheet::Name] = S("李四");
    ASSERT_TRUE(SavePrescription(other, Context()).ok);

    PrescriptionSheet mine = SampleSheet(S("20190806093000ws"));
    mine.newNumber = true;
    const SaveResult first = SavePrescription(mine, Context());
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.sheet.number, S("20190806093001ws")); // the next free second, the same suffix
    EXPECT_FALSE(first.sheet.newNumber);
    data::Rows rows = ArchiveRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.text(0, S("序号")), S("20190806093000ws"));
    EXPECT_EQ(rows.text(0, S("0")), S("李四"));

    // Saved again from what the save gave back: its own row, no third one.
    PrescriptionSheet edited = first.sheet;
    edited.header[PrescriptionSheet::Diagnosis] = S("感冒");
    ASSERT_TRUE(SavePrescription(edited, Context()).ok);
    // Re-opened elsewhere and saved: the stored row is overwritten, as before.
    std::optional<PrescriptionSheet> reopened = OpenSavedPrescription(S("20190806093000ws"));
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(reopened->newNumber);
    reopened->header[PrescriptionSheet::Name] = S("李四四");
    ASSERT_TRUE(SavePrescription(*reopened, Context()).ok);
    rows = ArchiveRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.text(0, S("0")), S("李四四"));
    EXPECT_EQ(rows.text(1, S("序号")), S("20190806093001ws"));
    EXPECT_EQ(rows.text(1, S("6")), S("感冒"));

    // A save that does not complete leaves the sheet's number as it was.
    data::CloseAll();
    QFile::remove(Shared().MainDatabasePath);
    QDir().mkpath(Shared().MainDatabasePath);
    const SaveResult failed = SavePrescription(mine, Context());
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.sheet.number, mine.number);
    EXPECT_TRUE(failed.sheet.newNumber);
    Clock::SetNow(QDateTime());
}

TEST_F(ArchiveTest, OlderFilesGetTheLookUpIndexes) {
    for (const char* index : {"档案_5", "档案_0", "档案_40", "患者信息_序号"})
        ASSERT_EQ(data::Exec(data::Db::Main, S("DROP INDEX [%1]").arg(S(index))), data::WriteResult::Stored);
    data::CloseAll();
    const auto planOf = [](const BoundQuery& q) {
        const data::Rows plan = data::Select(data::Db::Main, S("EXPLAIN QUERY PLAN ") + q.sql, q.binds);
        EXPECT_TRUE(plan.ok) << q.sql.toStdString();
        QString details;
        for (qsizetype i = 0; i < plan.size(); ++i)
            details += plan.text(i, S("detail")) + u'\n';
        return details;
    };
    const struct {
        BoundQuery query;
        const char* index;
    } cases[] = {
        {*HistoryQuery(TodayFilter(kToday)), "档案_5"},
        {*HistoryQuery(*PatientHistoryFilter(TodayFilter(kToday), S("张三"), kToday)), "档案_0"},
        {*HistoryQuery(FilterAfterNameTyped(TodayFilter(kToday), S("zs"), kToday)), "档案_40"},
        {PatientQuery(S("张")), "患者信息_序号"},
        {{S("UPDATE [患者信息] SET [姓名] = ? WHERE [序号] = ?"), {S("张三"), S("张三zs1984")}}, "患者信息_序号"},
    };
    for (const auto& c : cases) {
        const QString details = planOf(c.query);
        EXPECT_TRUE(details.contains(S(c.index))) << c.query.sql.toStdString() << "\n" << details.toStdString();
        EXPECT_FALSE(details.contains(S("SCAN 档案\n")) || details.contains(S("SCAN 患者信息\n")))
            << details.toStdString();
    }
}

} // namespace
} // namespace yz::testing
