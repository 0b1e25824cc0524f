// Printing onto the pre-printed form, read off the recorder, and the preview drawn at the same
// positions; one real PDF checked for where its words landed.
#include "prescription/printing/OverlayPrint.h"
#include "print/QtPrinter.h"

#include "OverlayFixture.h"
#include "PrintTestSupport.h"
#include "support/QStringPrint.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace yz;
using printtest::HerbalSheet;

namespace {

// The seed layout as a new installation stores it.
class OverlayPrint : public yz::testing::OverlayFixture {
protected:
    // The fixture has just reseeded the stock file, so every test starts from the seed layout.
    // Tests change this copy in memory before printing; the stored rows stay as they are.
    void SetUp() override {
        OverlayFixture::SetUp();
        layout = LoadOverlayLayout();
        settings.printFont = QStringLiteral("楷体");
    }
    // A print must return an empty error string and end the surface. The recorder comes back so
    // that tests can look up the steps it captured.
    RecordingSurface Print(const PrescriptionSheet& sheet) {
        RecordingSurface r;
        EXPECT_EQ(PrintOntoForm(sheet, layout, settings, r), QString());
        EXPECT_TRUE(r.ended);
        return r;
    }
    // Converts layout units to twips the same way the layout's X and Y do: units × 0.72 × 56.7,
    // rounded through float. Because of that rounding, the exact EXPECT_EQ checks match; for
    // example, U(80) is float(3265.92).
    static double U(double units) { return double(float(units * 0.72 * 56.7)); }
    // Positions are compared exactly, because the code under test and U() round through the same
    // float. The ASSERT leaves only this helper, not the calling test.
    static void ExpectAt(const RecordingSurface& r, const QString& text, double x, double y) {
        const PrintStep* s = r.FindText(text);
        ASSERT_NE(s, nullptr) << text.toStdString();
        EXPECT_EQ(s->x, x) << text.toStdString();
        EXPECT_EQ(s->y, y) << text.toStdString();
    }
    // FindText stops at the first match, so this count is what shows that a check mark is printed
    // once and not twice.
    static int Count(const RecordingSurface& r, const QString& text) {
        int n = 0;
        for (const PrintStep& s : r.Texts())
            n += s.text == text;
        return n;
    }

    OverlayLayout layout;
    PrintSettings settings;
};

TEST_F(OverlayPrint, SeedLayoutPrintsTheDatePartsNotTheDateField) {
    PrescriptionSheet s = HerbalSheet();
    s.header[PrescriptionSheet::Date] = QStringLiteral("2024-03-05");
    const RecordingSurface r = Print(s);
    EXPECT_EQ(r.orientation, PageOrientation::Portrait);
    // In the seed layout the whole date field (item 5) is unticked. Items 19, 20 and 21 are
    // ticked, so only the year, month and day slices appear.
    EXPECT_EQ(r.FindText(QStringLiteral("2024-03-05")), nullptr);
    ExpectAt(r, QStringLiteral("2024"), U(80), U(30));
    ExpectAt(r, QStringLiteral("03"), U(95), U(30));
    ExpectAt(r, QStringLiteral("05"), U(105), U(30));
    ExpectAt(r, QStringLiteral("张三"), U(10), U(20));
    ExpectAt(r, QStringLiteral("25.50"), U(120), U(180));
    // Hidden on the sheet and unticked in the seed: not printed.
    EXPECT_EQ(r.FindText(QStringLiteral("隐藏病历号")), nullptr);
    // Both check-mark items are unticked in the seed, so no mark is printed even though the sheet
    // has a sex.
    EXPECT_EQ(r.FindText(QStringLiteral("√")), nullptr);
    // Every text in the settings' print font, regular, 12 points.
    for (const PrintStep& t : r.Texts()) {
        EXPECT_EQ(t.family, QStringLiteral("楷体")) << t.text.toStdString();
        EXPECT_EQ(t.points, 12) << t.text.toStdString();
        EXPECT_FALSE(t.bold) << t.text.toStdString();
    }
}

// The traced cases show how the date is cut after trimming: the first four characters are the
// year, characters 5 and 6 are the month, and the last two are the day. For "2024-3-5" the month
// is "3-" and the day is "-5". For "2024" the month is empty and the day is "24".
TEST_F(OverlayPrint, DatePartsArePlainCharacterSlices) {
    const struct {
        const char *field, *year, *month, *day;
    } cases[] = {{"2024-03-05", "2024", "03", "05"},
                 {"2024-3-5", "2024", "3-", "-5"},
                 {"  2024-03-05 ", "2024", "03", "05"},
                 {"", "", "", ""},
                 {"2024", "2024", "", "24"}};
    for (const auto& c : cases) {
        const DateParts d = OverlayDateParts(QString::fromUtf8(c.field));
        EXPECT_EQ(d.year, c.year) << c.field;
        EXPECT_EQ(d.month, c.month) << c.field;
        EXPECT_EQ(d.day, c.day) << c.field;
    }
}

TEST_F(OverlayPrint, CheckMarkOnlyForExactlyMaleOrFemale) {
    // Both marks are ticked here so that only the sex value decides whether a mark appears.
    layout.items[OverlayLayout::MaleMark].ticked = true;
    layout.items[OverlayLayout::FemaleMark].ticked = true;
    const struct {
        const char* sex;
        // A value of -1 means no mark is expected for this case.
        int markItem; // -1: no mark
    } cases[] = {{"男", OverlayLayout::MaleMark},
                 {"女", OverlayLayout::FemaleMark},
                 {" 男", -1},
                 {"女 ", -1},
                 {"", -1},
                 {"男女", -1}};
    for (const auto& c : cases) {
        PrescriptionSheet s = HerbalSheet();
        // The comparison does no trimming. " 男" and "女 " therefore match neither sex and print no
        // mark.
        s.header[PrescriptionSheet::Sex] = QString::fromUtf8(c.sex);
        const RecordingSurface r = Print(s);
        EXPECT_EQ(Count(r, QStringLiteral("√")), c.markItem < 0 ? 0 : 1) << c.sex;
        if (c.markItem >= 0)
            ExpectAt(r, QStringLiteral("√"), layout.X(c.markItem), layout.Y(c.markItem));
    }
    // The sex field itself prints at item 1 as well when ticked (seed: ticked at 60, 20).
    PrescriptionSheet s = HerbalSheet();
    // The default sheet's sex is 男, and it prints as plain text at 60, 20.
    ExpectAt(Print(s), QStringLiteral("男"), U(60), U(20));
}

TEST_F(OverlayPrint, BodyAlwaysAtItemEighteenLineByLine) {
    // The body item is unticked on purpose: the body still prints at its own position.
    layout.items[OverlayLayout::Body] = {false, QStringLiteral("30"), QStringLiteral("70")};
    PrescriptionSheet s = HerbalSheet(); // two herb rows with a blank line between them
    s.usageNote = QStringLiteral("饭后温服\r\n忌生冷");
    const RecordingSurface r = Print(s);
    RecordingSurface measure;
    measure.SetFont(PrintFont(QStringLiteral("楷体"), 12));
    // The line height is measured on a fresh recorder set to the print font, 楷体 at 12 points, so
    // it matches what the body lines use.
    const double lh = measure.LineHeight();
    const QList<PrintStep> texts = r.Texts();
    QList<PrintStep> body;
    for (const PrintStep& t : texts)
        if (t.x == U(30))
            body << t;
    ASSERT_EQ(body.size(), 4);
    EXPECT_TRUE(body[0].text.startsWith(QStringLiteral("麻黄9g")));
    EXPECT_EQ(body[0].y, U(70));
    EXPECT_TRUE(body[1].text.startsWith(QStringLiteral("生姜3片")));
    // In the herbal layout each herb row advances by the line height plus 220 twips. The blank
    // line adds no extra space.
    EXPECT_DOUBLE_EQ(body[1].y, U(70) + lh + 220);
    EXPECT_EQ(body[2].text, QStringLiteral("饭后温服"));
    // The usage note starts 360 twips further down than a normal herb row step. Its own lines then
    // step by the line height plus 120 twips.
    EXPECT_DOUBLE_EQ(body[2].y, body[1].y + lh + 220 + 360);
    EXPECT_EQ(body[3].text, QStringLiteral("忌生冷"));
    EXPECT_DOUBLE_EQ(body[3].y, body[2].y + lh + 120);

    // Western layout: 120 twips between body lines.
    s.herbalLayout = false;
    s.body = QStringLiteral("阿莫西林胶囊 0.25g×24粒\r\n布洛芬缓释胶囊 0.3g×20粒");
    s.usageNote.clear();
    const RecordingSurface w = Print(s);
    const PrintStep* second = w.FindText(QStringLiteral("布洛芬缓释胶囊 0.3g×20粒"));
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(second->y, U(70) + lh + 120);
}

TEST_F(OverlayPrint, EmptyBodyPutsTheUsageNoteBelowItemEighteen) {
    PrescriptionSheet s = HerbalSheet();
    // A body of only spaces and CR LF counts as empty. The usage note then starts 360 twips below
    // item 18's seed position of 20, 60.
    s.body = QStringLiteral("  \r\n");
    s.usageNote = QStringLiteral("先煎");
    const RecordingSurface r = Print(s);
    ExpectAt(r, QStringLiteral("先煎"), U(20), U(60) + 360);
}

TEST_F(OverlayPrint, TickedItemsPrintWhateverTheSheetShows) {
    // Ticking item 12 prints the record number even though the sheet hides it.
    layout.items[12].ticked = true; // 病历号: hidden on the sheet
    PrescriptionSheet s = HerbalSheet();
    s.herbalLayout = false; // item 17 prints in the western layout too
    s.doseCount = QStringLiteral("3");
    s.usage = QStringLiteral("水煎服");
    const RecordingSurface r = Print(s);
    ExpectAt(r, QStringLiteral("隐藏病历号"), U(90), U(0));
    // Item 17 joins the dose count and the usage into one text, "共 3 剂 水煎服", at its seed position
    // of 10, 160.
    ExpectAt(r, QStringLiteral("共 3 剂 水煎服"), U(10), U(160));
}

TEST_F(OverlayPrint, PreviewDrawsAtThePrintPositions) {
    layout.items[OverlayLayout::MaleMark].ticked = true;
    layout.items[OverlayLayout::FemaleMark].ticked = true;
    layout.items[OverlayLayout::Body].ticked = false;
    RecordingSurface r;
    // The preview input supplies the sex, the usage and the font. With no sex given, neither mark
    // is drawn.
    DrawOverlayPreview(layout, {QString(), QStringLiteral("水煎服"), QStringLiteral("楷体")}, r);
    const QStringList sample = OverlaySampleValues();
    // OverlaySampleValues returns 17 sample texts. Sample 0 is drawn at item 0's position, and
    // sample 5 belongs to the date item, which is unticked in the seed.
    ASSERT_EQ(sample.size(), 17);
    ExpectAt(r, sample[0], U(10), U(20));
    ExpectAt(r, QStringLiteral("2019"), U(80), U(30));
    ExpectAt(r, QStringLiteral("共 7 剂 水煎服"), U(10), U(160));
    EXPECT_EQ(r.FindText(sample[5]), nullptr);           // 日期 unticked in the seed
    EXPECT_EQ(r.FindText(QStringLiteral("√")), nullptr); // no sex on the sheet, no mark
    const PrintStep* first = r.FindText(QStringLiteral("桑叶 7.5g    菊花 3g      杏仁 6g      连翘 5g "));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, U(20));
    EXPECT_EQ(first->y, U(60));
    // The preview draws its herb sample at 10 points, starting at 20, 60, even though the body
    // item is unticked.
    EXPECT_EQ(first->points, 10);
    const PrintStep* second = r.FindText(QStringLiteral("薄荷 2.5g    桔梗 6g      甘草 2.5g    苇根 6g ;"));
    ASSERT_NE(second, nullptr);
    // Preview herb lines step by the recorder's line height plus 350 twips.
    EXPECT_DOUBLE_EQ(second->y, U(60) + r.LineHeight() + 350);

    // The marks follow the sheet's sex field.
    RecordingSurface m;
    DrawOverlayPreview(layout, {QStringLiteral("女"), QString(), QStringLiteral("楷体")}, m);
    ExpectAt(m, QStringLiteral("√"), U(70), U(20));
}

TEST_F(OverlayPrint, SecondPreviewReplacesTheFirst) {
    const OverlayPreviewInput input;
    const QImage blank = BlankFormImage();
    EXPECT_EQ(blank.size(), QSize(475, 573));
    // OverlayPreviewImage with the same layout must give an identical image. This shows that
    // nothing from the moved preview stays on the canvas, and that the seed preview differs from
    // the 475 × 573 blank form.
    const QImage seed = OverlayPreviewImage(layout, input);
    EXPECT_NE(seed, blank);
    OverlayLayout moved = layout;
    moved.items[0].x = QStringLiteral("40");
    const QImage first = OverlayPreviewImage(moved, input);
    EXPECT_NE(first, seed);
    EXPECT_EQ(OverlayPreviewImage(layout, input), seed);
}

// The PDF's words stand where the layout puts them: pdftotext's boxes in points from the page corner.
TEST_F(OverlayPrint, PdfWordsLandAtTheirPositions) {
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("form.pdf"));
    PrescriptionSheet s = HerbalSheet();
    s.header[PrescriptionSheet::Date] = QStringLiteral("2024-03-05");
    settings.printFont = QStringLiteral("宋体");
    QtPrinter printer(pdf);
    ASSERT_EQ(PrintOntoForm(s, layout, settings, printer), QString());
    QProcess p;
    // This test needs pdftotext on the path. It waits at most 30 seconds for the tool to finish.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The pattern captures each word's xMin, yMin and text. Words are keyed by their text, so a
    // later duplicate replaces an earlier one.
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    QMap<QString, QPointF> at;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        at.insert(m.captured(3), {m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    // Points are twips / 20; a word's box starts at its character cell.
    const struct {
        const char* text;
        double x, y;
    } words[] = {{"2024", 80, 30}, {"03", 95, 30}, {"05", 105, 30}, {"25.50", 120, 180}, {"张三", 10, 20}};
    for (const auto& w : words) {
        ASSERT_TRUE(at.contains(QString::fromUtf8(w.text))) << w.text << html.toStdString();
        const QPointF p = at.value(QString::fromUtf8(w.text));
        // Twips divided by 20 give points. For example, U(80) / 20 is about 163.3. Half a point of
        // tolerance allows for the font's box.
        EXPECT_NEAR(p.x(), U(w.x) / 20, 0.5) << w.text;
        EXPECT_NEAR(p.y(), U(w.y) / 20, 0.5) << w.text;
    }
}

} // namespace
