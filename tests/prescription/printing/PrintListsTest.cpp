// The charge list and the infusion card drawn onto the recorder; positions in millimetres.
#include "prescription/printing/OverlayPrint.h"
#include "prescription/printing/Prints.h"

#include "PrintTestSupport.h"
#include "support/QStringPrint.h"

#include <functional>
#include <gtest/gtest.h>

using namespace yz;
using printtest::HerbalSheet;

namespace {

// There are 56.7 twips per millimetre. Every expected position below is given in millimetres and
// multiplied by this.
constexpr double Mm = 56.7;
// The day of printing is fixed, so the charging date in the footer is predictable and differs from
// the sheet's visit date of 2026-12-14.
const QDate kPrintDay(2026, 12, 20);

// One set of margins serves both the list and the card. The card test later overrides the card
// margins separately.
PrintSettings Margins(double left, double top, bool portrait = true) {
    PrintSettings p;
    p.leftMargin = left;
    p.topMargin = top;
    p.cardLeftMargin = left;
    p.cardTopMargin = top;
    p.portrait = portrait;
    return p;
}

// Each row carries the number n as its second cell and "A" plus n as its eighth. The list test
// expects the eighth cell under 斗位, at 113 mm.
PricedRow GridRow(const QString& name, int n) {
    const QString k = QString::number(n);
    return {name,
            k,
            QStringLiteral("g"),
            QStringLiteral("0.100"),
            QStringLiteral("1.000"),
            QString(),
            QString(),
            QStringLiteral("A") + k,
            QString()};
}

// The fixed print day is passed in, so the footer's 收费日期 does not depend on the clock.
RecordingSurface List(const PrescriptionSheet& s, const PrintSettings& p) {
    RecordingSurface r;
    EXPECT_EQ(PrintItemList(s, p, kPrintDay, r), QString());
    EXPECT_TRUE(r.ended);
    return r;
}

RecordingSurface Card(const PrescriptionSheet& s, const PrintSettings& p) {
    RecordingSurface r;
    EXPECT_EQ(PrintInfusionCard(s, p, r), QString());
    EXPECT_TRUE(r.ended);
    return r;
}

// If several texts match on a page, the last one is kept. The 1e-6 tolerance covers the double
// product of millimetres and 56.7.
void ExpectAt(const RecordingSurface& r, const QString& text, double xMm, double yMm, int page = 0) {
    const PrintStep* t = nullptr;
    for (const PrintStep& s : r.steps)
        if (s.kind == PrintStep::Text && s.text == text && s.page == page)
            t = &s;
    ASSERT_TRUE(t) << text.toStdString() << " on page " << page;
    EXPECT_NEAR(t->x, xMm * Mm, 1e-6) << text.toStdString();
    EXPECT_NEAR(t->y, yMm * Mm, 1e-6) << text.toStdString();
}

} // namespace

TEST(PrintItemList, NamedRowsOnlyWithoutGapsAndEveryCell) {
    PrescriptionSheet s = HerbalSheet();
    s.rows[0] = GridRow(QStringLiteral("麻黄"), 9);
    s.rows[1] = GridRow(QStringLiteral("桂枝"), 6);
    s.rows[3] = GridRow(QStringLiteral("甘草"), 3);     // row 2 empty
    // Margins of 5 and 15 mm put the list's origin at zero. Margins of 10 and 20 mm shift
    // everything by 5 mm each way.
    const RecordingSurface r = List(s, Margins(5, 15)); // origin on the printable area's corner
    EXPECT_EQ(r.page, 0);
    ExpectAt(r, QStringLiteral("麻黄"), 0, 40);
    ExpectAt(r, QStringLiteral("桂枝"), 0, 45);
    // Named rows go 5 mm apart starting at 40 mm. The empty row 2 takes no slot, so 甘草 lands at 50
    // mm instead of 55.
    ExpectAt(r, QStringLiteral("甘草"), 0, 50);
    ExpectAt(r, QStringLiteral("3"), 61, 50);
    ExpectAt(r, QStringLiteral("A3"), 113, 50);
    // Every row has the unit "g", so the first match is enough to check the unit column at 71 mm.
    const PrintStep* unit = r.FindText(QStringLiteral("g"));
    ASSERT_TRUE(unit);
    EXPECT_NEAR(unit->x, 71 * Mm, 1e-6);

    ExpectAt(r, QStringLiteral("药 品 清 单"), 45, 8);
    EXPECT_TRUE(r.FindText(QStringLiteral("药 品 清 单"))->bold);
    ExpectAt(r, QStringLiteral("就诊日期：2026-12-14"), 0, 20);
    ExpectAt(r, QStringLiteral("姓名：张三     性别：男      年龄：45岁"), 0, 27);
    ExpectAt(r, QStringLiteral("项  目  名  称"), 0, 34);
    ExpectAt(r, QStringLiteral("斗位"), 111, 34);
    // Rules at 32, 33, 39, 165, 171, 177, 178 mm, 0 to 120 mm, each with a pen width.
    const QList<PrintStep> lines = r.Lines();
    // Exactly seven rules are expected, drawn in order from top to bottom.
    ASSERT_EQ(lines.size(), 7);
    const double ys[] = {32, 33, 39, 165, 171, 177, 178};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(lines[i].y, ys[i] * Mm, 1e-6);
        EXPECT_NEAR(lines[i].x2 - lines[i].x, 120 * Mm, 1e-6);
        EXPECT_EQ(lines[i].widthPx, 1);
    }
}

TEST(PrintItemList, FooterFeesTotalCapitalsDoctorAndDateOfCharging) {
    struct Case {
        const char *drugFee, *otherFee, *total;
        const char *feeLine, *totalLine, *capitalLine; // "" = not printed
    } cases[] = {
        {"25.5", "", "25.5", "药费(￥)：25.50    其他(￥)：", "合计(￥)：25.50",
         "合计金额(大写)：贰拾伍元伍角整"},
        {"12", "", "", "药费(￥)：12.00    其他(￥)：", "合计(￥)：", ""},
        {"", "3", "abc", "药费(￥)：    其他(￥)：3.00", "合计(￥)：abc", ""},
        {"", "", "1e16", "药费(￥)：    其他(￥)：", "合计(￥)：10000000000000000.00", ""},
    };
    for (const Case& c : cases) {
        PrescriptionSheet s = HerbalSheet();
        s.header[PrescriptionSheet::DrugFee] = QString::fromUtf8(c.drugFee);
        s.header[PrescriptionSheet::OtherFee] = QString::fromUtf8(c.otherFee);
        s.header[PrescriptionSheet::Total] = QString::fromUtf8(c.total);
        const RecordingSurface r = List(s, Margins(5, 15));
        ExpectAt(r, QString::fromUtf8(c.feeLine), 0, 166);
        ExpectAt(r, QString::fromUtf8(c.totalLine), 81, 166);
        bool capital = false;
        for (const PrintStep& t : r.Texts())
            if (t.text.startsWith(QStringLiteral("合计金额(大写)："))) {
                capital = true;
                EXPECT_EQ(t.text, QString::fromUtf8(c.capitalLine));
                EXPECT_NEAR(t.y, 172 * Mm, 1e-6);
            }
        // The capitals line must appear exactly when the case gives one as non-empty text.
        EXPECT_EQ(capital, *c.capitalLine != 0) << c.total;
        ExpectAt(r, QStringLiteral("医师：李医师"), 0, 179);
        ExpectAt(r, QStringLiteral("收费日期：2026-12-20"), 81, 179); // the day of printing, not of the visit
    }
}

TEST(PrintItemList, RowsPastTheTwentyFifthContinueOnAFurtherPage) {
    PrescriptionSheet s = HerbalSheet();
    // Thirty named rows overflow the 25-row page. Rows 0 to 24 fill 40 to 160 mm, and row 25
    // starts again at 40 mm on page 1.
    for (int i = 0; i < 30; ++i)
        s.rows[std::size_t(i)] = GridRow(QStringLiteral("药%1").arg(i), i);
    const RecordingSurface r = List(s, Margins(5, 15));
    EXPECT_EQ(r.page, 1);
    ExpectAt(r, QStringLiteral("药0"), 0, 40, 0);
    ExpectAt(r, QStringLiteral("药24"), 0, 160, 0);
    ExpectAt(r, QStringLiteral("药25"), 0, 40, 1);
    ExpectAt(r, QStringLiteral("药29"), 0, 60, 1);
    // Each page repeats the heading, the column titles, the doctor line and all seven rules.
    for (int page : {0, 1}) {
        ExpectAt(r, QStringLiteral("药 品 清 单"), 45, 8, page);
        ExpectAt(r, QStringLiteral("斗位"), 111, 34, page);
        ExpectAt(r, QStringLiteral("医师：李医师"), 0, 179, page);
        int rules = 0;
        for (const PrintStep& l : r.Lines())
            rules += l.page == page;
        EXPECT_EQ(rules, 7);
    }
    // Fees, total and capitals once, on the last page; nothing below the row area on the first.
    for (const PrintStep& t : r.Texts()) {
        if (t.text.startsWith(QStringLiteral("合计")) || t.text.startsWith(QStringLiteral("药费"))) {
            EXPECT_EQ(t.page, 1) << t.text.toStdString();
        }
        // A row text between 160 and 166 mm would be a 26th row on the first page, sitting over
        // the footer.
        if (t.x == 0 && t.y > 160 * Mm + 1e-6 && t.y < 166 * Mm)
            ADD_FAILURE() << "row over the footer: " << t.text.toStdString();
    }

    // With exactly 25 rows the list stays on page 0; this is the boundary case.
    s.rows[25] = s.rows[26] = s.rows[27] = s.rows[28] = s.rows[29] = PricedRow();
    EXPECT_EQ(List(s, Margins(5, 15)).page, 0); // exactly 25 rows: one page
}

TEST(PrintItemList, MarginsAndOrientationPlaceTheList) {
    struct Case {
        bool portrait;
        double left, top, xMm, yMm;
    } cases[] = {{true, 5, 15, 0, 0}, {true, 10, 20, 5, 5}, {false, 10, 20, 150, 5}, {true, 0, 0, -5, -15}};
    for (const Case& c : cases) {
        const RecordingSurface r = List(HerbalSheet(), Margins(c.left, c.top, c.portrait));
        EXPECT_EQ(r.orientation, c.portrait ? PageOrientation::Portrait : PageOrientation::Landscape);
        ExpectAt(r, QStringLiteral("药 品 清 单"), 45 + c.xMm, 8 + c.yMm);
    }
}

TEST(PrintInfusionCard, HeadingTableAndOneRowPerPieceOfTheUsageNote) {
    PrescriptionSheet s = HerbalSheet();
    // The usage note is split on CR LF. Each piece fills one table row, starting at 50.5 mm and
    // stepping by 7 mm.
    s.usageNote = QStringLiteral("0.9%氯化钠注射液 250ml\r\n维生素C注射液 2g\r\n");
    const RecordingSurface r = Card(s, Margins(5, 5));
    ExpectAt(r, QStringLiteral("输液注射卡"), 50, 8);
    EXPECT_DOUBLE_EQ(r.FindText(QStringLiteral("输液注射卡"))->points, 18);
    ExpectAt(r, QStringLiteral("日期：2026-12-14"), 0, 20);
    ExpectAt(r, QStringLiteral("姓名：张三     性别：男      年龄：45岁"), 0, 27);
    ExpectAt(r, QStringLiteral("诊断：感冒"), 0, 35);
    ExpectAt(r, QStringLiteral("药物名称"), 20, 43.5);
    ExpectAt(r, QStringLiteral("滴速"), 72, 43.5);
    ExpectAt(r, QStringLiteral("执行时间"), 86, 43.5);
    ExpectAt(r, QStringLiteral("护士签名"), 103, 43.5);
    ExpectAt(r, QStringLiteral("0.9%氯化钠注射液 250ml"), 1, 50.5);
    ExpectAt(r, QStringLiteral("维生素C注射液 2g"), 1, 57.5);
    // Ten texts are expected: the heading, the date, the patient line, the diagnosis, four column
    // titles and the two pieces.
    EXPECT_EQ(r.Texts().size(), 10); // the empty piece after the last CR LF prints nothing

    // 21 rules across, 5 down, every one with a set pen width.
    const QList<PrintStep> lines = r.Lines();
    // The first 21 lines are horizontal, 7 mm apart from 42 mm. The last 5 are vertical, each
    // running 140 mm, down to 182 mm.
    ASSERT_EQ(lines.size(), 26);
    for (int i = 0; i <= 20; ++i)
        EXPECT_NEAR(lines[i].y, (42 + 7 * i) * Mm, 1e-6);
    const double xs[] = {0, 68, 85, 102, 120};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(lines[21 + i].x, xs[i] * Mm, 1e-6);
        EXPECT_NEAR(lines[21 + i].y2 - lines[21 + i].y, 140 * Mm, 1e-6);
    }
    for (const PrintStep& l : lines)
        EXPECT_EQ(l.widthPx, 1);
}

TEST(PrintInfusionCard, PiecesKeepTheirRowsAndRunBelowTheTable) {
    QStringList pieces;
    for (int i = 1; i <= 21; ++i)
        pieces.append(i == 2 ? QString() : QStringLiteral("第%1行").arg(i));
    PrescriptionSheet s = HerbalSheet();
    s.usageNote = pieces.join(QStringLiteral("\r\n"));
    const RecordingSurface r = Card(s, Margins(5, 5));
    ExpectAt(r, QStringLiteral("第1行"), 1, 50.5);
    ExpectAt(r, QStringLiteral("第3行"), 1, 64.5); // the empty second piece keeps its row
    ExpectAt(r, QStringLiteral("第20行"), 1, 183.5);
    // Piece 21 falls at 190.5 mm, below the table's last rule at 182 mm. The card does not start a
    // new page for it.
    ExpectAt(r, QStringLiteral("第21行"), 1, 190.5);
    EXPECT_EQ(r.page, 0);
}

TEST(PrintInfusionCard, DecoctionMarginsAndOrientationPlaceTheCard) {
    struct Case {
        bool portrait;
        double left, top, xMm, yMm;
    } cases[] = {{true, 10, 10, 5, 5}, {false, 10, 10, 150, 5}, {true, 0, 0, -5, -5}};
    for (const Case& c : cases) {
        // Only cardLeftMargin and cardTopMargin move the card. The 99 mm prescription margins must
        // have no effect.
        PrintSettings p = Margins(99, 99, c.portrait); // the prescription margins play no part
        p.cardLeftMargin = c.left;
        p.cardTopMargin = c.top;
        const RecordingSurface r = Card(HerbalSheet(), p);
        EXPECT_EQ(r.orientation, c.portrait ? PageOrientation::Portrait : PageOrientation::Landscape);
        ExpectAt(r, QStringLiteral("输液注射卡"), 50 + c.xMm, 8 + c.yMm);
    }
}

// A print queue shows each job by its title: the document and the patient.
TEST(Prints, JobTitlesNameTheDocumentAndThePatient) {
    // The return values are ignored here; only the job title each document sets on the recorder
    // matters.
    const std::function<void(const PrescriptionSheet&, RecordingSurface&)> documents[] = {
        [](const PrescriptionSheet& s, RecordingSurface& r) {
            PrintPrescription(s, PrintSettings(), QString(), r);
        },
        [](const PrescriptionSheet& s, RecordingSurface& r) {
            PrintItemList(s, PrintSettings(), kPrintDay, r);
        },
        [](const PrescriptionSheet& s, RecordingSurface& r) { PrintInfusionCard(s, PrintSettings(), r); },
        [](const PrescriptionSheet& s, RecordingSurface& r) {
            PrintOntoForm(s, OverlayLayout(), PrintSettings(), r);
        },
    };
    const char* names[] = {"处方", "药品清单", "输液注射卡", "套打处方"};
    for (int i = 0; i < 4; ++i) {
        PrescriptionSheet s = HerbalSheet();
        // The patient name is trimmed for the title. A name of only spaces leaves the title as the
        // document name alone.
        s.header[PrescriptionSheet::Name] = QStringLiteral(" 张三 ");
        RecordingSurface named;
        documents[i](s, named);
        EXPECT_EQ(named.Title(), QString::fromUtf8(names[i]) + QStringLiteral(" 张三"));
        s.header[PrescriptionSheet::Name] = QStringLiteral("  ");
        RecordingSurface unnamed;
        documents[i](s, unnamed);
        EXPECT_EQ(unnamed.Title(), QString::fromUtf8(names[i]));
    }
}
