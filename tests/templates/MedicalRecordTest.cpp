// Packing the record's fields and the printed record form on the recorder.
#include "templates/MedicalRecord.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

namespace yz {
namespace {

// Texts fill the fields from index 0 upward. Any field past the last text keeps its default empty
// value, which the shorter lists below rely on.
RecordFields RecordFieldsOf(std::initializer_list<const char*> texts) {
    RecordFields f;
    int i = 0;
    for (const char* t : texts)
        f[std::size_t(i++)] = QString::fromUtf8(t);
    return f;
}

TEST(RecordPacking, RoundTripsAndOldTexts) {
    // Nine empty fields pack to nine marks, so every field, the last one included, is followed by
    // the mark.
    EXPECT_EQ(PackRecordFields(RecordFields{}, kRecordMark), QStringLiteral("$$$$$$$$$"));
    // Fields 0 and 8 hold the two mark characters themselves, field 1 holds a CR LF pair and the
    // middle fields are empty. Packing must keep a typed mark apart from a field-ending mark.
    const RecordFields typed = RecordFieldsOf({"头痛$三天", "病史\r\n第二行", "", "", "", "", "", "感冒", "ほ$"});
    EXPECT_EQ(UnpackRecord(PackRecordFields(typed, kRecordMark)), typed);
    RecordFields applied;
    // UnpackRecordFields writes into an existing RecordFields instead of returning one. With the
    // template mark it must give back the same nine fields.
    UnpackRecordFields(PackRecordFields(typed, kRecordTemplateMark), kRecordTemplateMark, applied);
    EXPECT_EQ(applied, typed);
    // Texts stored by earlier versions: three marks fill three fields; the others stay empty.
    EXPECT_EQ(UnpackRecord(QStringLiteral("甲$乙$丙$")), RecordFieldsOf({"甲", "乙", "丙"}));
    // An empty packed text unpacks to all-empty fields.
    EXPECT_EQ(UnpackRecord(QString()), RecordFields{});
    // A template stops at the first field without a mark: that field and the later ones keep their text.
    RecordFields current = RecordFieldsOf({"a", "b", "c", "d"});
    // Only two template marks are present, so 甲 and 乙 replace fields 0 and 1. 丙 has no mark after
    // it, so it is not applied, and fields 2 and 3 keep c and d.
    UnpackRecordFields(QStringLiteral("甲ほ乙ほ丙"), kRecordTemplateMark, current);
    EXPECT_EQ(current, RecordFieldsOf({"甲", "乙", "c", "d"}));
}

// Every character a field can hold comes back, the stand-ins the packer uses for a typed mark among them.
TEST(RecordPacking, EveryTextRoundTrips) {
    const QChar dollarStandIn(0xE024), honStandIn(0xE07B), prefix(0xE000);
    const QString odd[] = {QString(dollarStandIn),
                           QString(honStandIn),
                           QString(prefix),
                           QStringLiteral("$") + dollarStandIn,
                           QString(dollarStandIn) + QStringLiteral("$"),
                           QString(prefix) + dollarStandIn + prefix,
                           QStringLiteral("ほ") + honStandIn + QStringLiteral("ほ"),
                           QString(honStandIn) + dollarStandIn + QStringLiteral("$ほ") + prefix};
    // Each text is put alone in field 0, after other text in field 4 and before other text in
    // field 8. This checks the packer's escaping at the start, end and middle of a field, for both
    // mark kinds. The failing text is printed.
    for (const QString& text : odd) {
        RecordFields typed;
        typed[0] = text;
        typed[4] = QStringLiteral("过敏") + text;
        typed[8] = text + QStringLiteral("治");
        EXPECT_EQ(UnpackRecord(PackRecordFields(typed, kRecordMark)), typed) << text.toStdString();
        RecordFields applied;
        UnpackRecordFields(PackRecordFields(typed, kRecordTemplateMark), kRecordTemplateMark, applied);
        EXPECT_EQ(applied, typed) << text.toStdString();
    }
}

// A record or template as earlier versions packed it (a typed mark stored as its stand-in) reads as it
// always did, and a record without the stand-ins is packed as before.
TEST(RecordPacking, EarlierTextsReadAsBefore) {
    const QString old = QStringLiteral("头痛\uE024三天\uE000$\uE07B$$$$$$$$");
    EXPECT_EQ(UnpackRecord(old), RecordFieldsOf({"头痛$三天\uE000", "\uE07B"}));
    RecordFields applied;
    UnpackRecordFields(QStringLiteral("甲\uE07Bほ\uE024ほほほほほほほほ"), kRecordTemplateMark, applied);
    EXPECT_EQ(applied, RecordFieldsOf({"甲ほ", "\uE024"}));
    const RecordFields plain = RecordFieldsOf({"头痛$三天", "", "", "", "", "", "", "", "ほ"});
    EXPECT_EQ(PackRecordFields(plain, kRecordMark), QStringLiteral("头痛\uE024三天$$$$$$$$ほ$"));
}

TEST(RecordTexts, TitleAndVisitCaption) {
    const struct {
        const char* clinic;
        const char* title;
    } titles[] = {{"某某诊所处方笺", "某某诊所门诊病历"}, {"某某诊所", "某某诊所门诊病历"}, {"", "门诊病历"}};
    for (const auto& c : titles)
        EXPECT_EQ(RecordTitle(QString::fromUtf8(c.clinic)), QString::fromUtf8(c.title)) << c.clinic;
    // Seconds are dropped and the date's hyphens become 年, 月 and 日.
    EXPECT_EQ(VisitCaption(QStringLiteral("2019-08-06"), QTime(15, 30, 59)), QStringLiteral("就诊时间：2019年08月06日15时30分"));
    // An empty date leaves only the unit characters. Hour and minute are padded to two digits.
    EXPECT_EQ(VisitCaption(QString(), QTime(9, 5)), QStringLiteral("就诊时间：年月日09时05分"));
}

// Five history lines, only three of which print, as checked below. Treatment lines are numbered
// 治1, 治2 and so on, so one line can be found by its text.
RecordPrint SampleRecordPrint(int treatmentLines) {
    RecordPrint r;
    r.header = {{QStringLiteral("诊所门诊病历"), 2000, 180, PrintFont(QStringLiteral("宋体"), 18, true)},
                {QStringLiteral("姓名：张三"), 120, 1200, PrintFont(QStringLiteral("宋体"), 11.25)}};
    r.complaint = QStringLiteral("头痛");
    r.historyLines = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                      QStringLiteral("五")};
    for (int i = 0; i < treatmentLines; ++i)
        r.treatmentLines << QStringLiteral("治%1").arg(i + 1);
    r.doctor = QStringLiteral("李医师");
    r.leftMm = 10;
    r.topMm = 10;
    return r;
}

TEST(RecordPrintout, PagesOfTreatmentLines) {
    const struct {
        int lines;
        int pages;
    } cases[] = {{0, 1}, {12, 1}, {13, 2}, {33, 2}, {34, 3}};
    for (const auto& c : cases) {
        RecordingSurface s;
        ASSERT_EQ(PrintMedicalRecord(s, SampleRecordPrint(c.lines)), QString());
        // s.page is the zero-based index of the last page drawn, hence the + 1.
        EXPECT_EQ(s.page + 1, c.pages) << c.lines;
        EXPECT_TRUE(s.ended);
        for (int p = 0; p < c.pages; ++p) {
            int doctor = 0, number = 0;
            for (const PrintStep& step : s.Texts()) {
                if (step.page != p)
                    continue;
                // Each page must carry the doctor line and its own page number exactly once.
                doctor += step.text == QStringLiteral("医师：李医师");
                number += step.text == QStringLiteral("第 %1 页").arg(p + 1);
            }
            EXPECT_EQ(doctor, 1) << c.lines << " page " << p;
            EXPECT_EQ(number, 1) << c.lines << " page " << p;
        }
    }
    RecordingSurface s;
    PrintMedicalRecord(s, SampleRecordPrint(13));
    const PrintStep* thirteenth = s.FindText(QStringLiteral("治13"));
    ASSERT_NE(thirteenth, nullptr);
    EXPECT_EQ(thirteenth->page, 1);
    // The first treatment line on page two starts 2033.4 below the origin. The history's 三 below
    // uses the same base.
    EXPECT_NEAR(thirteenth->y - s.OriginY(), 2033.4, 0.01); // line 0 of page 2
    EXPECT_EQ(thirteenth->points, 10.5);
}

TEST(RecordPrintout, EdgesOfThePageAndTheSlots) {
    for (bool portrait : {true, false}) {
        RecordingSurface s;
        RecordPrint r = SampleRecordPrint(1);
        r.portrait = portrait;
        PrintMedicalRecord(s, r);
        EXPECT_EQ(s.orientation, portrait ? PageOrientation::Portrait : PageOrientation::Landscape);
        const QList<PrintStep> lines = s.Lines();
        // The surface records two lines ahead of 21 more. The third line's x depends on
        // orientation, while its y of 2600.4 does not.
        ASSERT_EQ(lines.size(), 2 + 21);
        EXPECT_NEAR(lines[2].x, portrait ? 403.5 : 8625, 0.01);
        EXPECT_NEAR(lines[2].y, 2600.4, 0.01);
    }
    RecordingSurface s;
    PrintMedicalRecord(s, SampleRecordPrint(0));
    // 病史 of five lines prints its first three.
    EXPECT_NE(s.FindText(QStringLiteral("三")), nullptr);
    EXPECT_EQ(s.FindText(QStringLiteral("四")), nullptr);
    // 三 sits three line pitches of 396.9 below the 2033.4 base.
    EXPECT_NEAR(s.FindText(QStringLiteral("三"))->y - s.OriginY(), 2033.4 + 396.9 * 3, 0.01);
    EXPECT_NE(s.FindText(QStringLiteral("治  则：")), nullptr);
}

} // namespace
} // namespace yz
