// The plain-paper prescription drawn onto the recorder.
#include "data/Settings.h"
#include "prescription/printing/Prints.h"
#include "prescription/sheet/SheetGeometry.h"
#include "text/Blanks.h"
#include "text/TextBoxLines.h"

#include "PrintTestSupport.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace yz;
using printtest::HerbalSheet;
using printtest::ZeroOffsetSettings;

namespace {

// Prints onto a fresh recorder and checks the print's contract: an empty error string, and both
// Begin and End reached. It returns the recording so each test can look up steps by text or
// position.
RecordingSurface Print(const PrescriptionSheet& sheet, const PrintSettings& settings,
                       const QString& logo = QString()) {
    RecordingSurface r;
    EXPECT_EQ(PrintPrescription(sheet, settings, logo, r), QString());
    EXPECT_TRUE(r.begun);
    EXPECT_TRUE(r.ended);
    return r;
}

// Text steps at x (the body's column), in printing order.
QList<PrintStep> TextsAt(const RecordingSurface& r, double x) {
    QList<PrintStep> out;
    // Steps are matched with a tolerance of 1e-6 rather than ==, because printed x values are
    // computed doubles. For example, the herbal body column comes out as 600 × 1.2 = 720.
    for (const PrintStep& s : r.Texts())
        if (qAbs(s.x - x) < 1e-6)
            out.append(s);
    return out;
}

// Writes a 48 by 40 red JPEG into a fresh temporary directory before each test. The QTemporaryDir
// member removes the directory and the file when the fixture goes away.
class LogoFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("logo.jpg"));
        QImage logo(48, 40, QImage::Format_RGB32);
        logo.fill(Qt::red);
        ASSERT_TRUE(logo.save(path, "JPG"));
    }
    QTemporaryDir dir;
    QString path;
};

} // namespace

// With ZeroOffsetSettings every position is the design position scaled by 1.2 in twips. For
// example, 姓名： at 180, 1260 prints at 216, 1512, and the dose count at 495, 7500 prints at 594,
// 9000.
TEST_F(LogoFile, WorkedPositionsOfTheHerbalSheet) {
    const RecordingSurface r = Print(HerbalSheet(), ZeroOffsetSettings(), path);
    EXPECT_EQ(r.orientation, PageOrientation::Portrait);
    EXPECT_EQ(r.page, 0);

    const PrintStep* name = r.FindText(QStringLiteral("姓名："));
    ASSERT_TRUE(name);
    EXPECT_NEAR(name->x, 216, 1e-6);
    EXPECT_NEAR(name->y, 1512, 1e-6);

    ASSERT_FALSE(r.steps.isEmpty());
    // The logo is the first step drawn. Its box, 216..882 by 72..882, is 666 by 810 twips, while
    // pictureSize keeps the image's own 48 by 40 pixels.
    const PrintStep& logo = r.steps.front();
    ASSERT_EQ(logo.kind, PrintStep::Picture);
    EXPECT_NEAR(logo.x, 216, 1e-6);
    EXPECT_NEAR(logo.y, 72, 1e-6);
    EXPECT_NEAR(logo.x2, 882, 1e-6);
    EXPECT_NEAR(logo.y2, 882, 1e-6);
    EXPECT_EQ(logo.pictureSize, QSize(48, 40));

    const PrintStep* dose = r.FindText(QStringLiteral("7"));
    ASSERT_TRUE(dose);
    EXPECT_NEAR(dose->x, 594, 1e-6);
    EXPECT_NEAR(dose->y, 9000, 1e-6);

    const PrintStep* usage = r.FindText(QStringLiteral("水煎服，日一剂"));
    ASSERT_TRUE(usage);
    EXPECT_NEAR(usage->x, 1224, 1e-6);
    EXPECT_NEAR(usage->y, 9009, 1e-6);
    EXPECT_DOUBLE_EQ(usage->points, 12); // the window's 9 points + 3

    // The herbal body starts at 3168 twips (2640 × 1.2) in the sheet's 12-point 宋体, not bold.
    const QList<PrintStep> body = TextsAt(r, 720);
    ASSERT_FALSE(body.isEmpty());
    EXPECT_NEAR(body.front().y, 3168, 1e-6);
    EXPECT_TRUE(body.front().text.startsWith(QStringLiteral("麻黄9g")));
    EXPECT_EQ(body.front().family, QStringLiteral("宋体"));
    EXPECT_DOUBLE_EQ(body.front().points, 12);
    EXPECT_FALSE(body.front().bold);
}

// With herbalLayout off, the body moves to the x = 1656 column. The two \r\n-separated lines print
// as two steps, and the dose count, the dose usage and the 共   剂 caption are left out. Rp still
// prints.
TEST(PrintPrescription, WesternSheetHasNoDoseUsageOrDoseCaption) {
    PrescriptionSheet s = HerbalSheet();
    s.herbalLayout = false;
    s.body = QStringLiteral("阿莫西林胶囊 0.25g×24粒\r\n用法：每次2粒，一日3次");
    const RecordingSurface r = Print(s, ZeroOffsetSettings());
    const QList<PrintStep> body = TextsAt(r, 1656);
    ASSERT_EQ(body.size(), 2);
    EXPECT_NEAR(body[0].y, 3168, 1e-6);
    EXPECT_EQ(r.FindText(QStringLiteral("7")), nullptr);
    EXPECT_EQ(r.FindText(QStringLiteral("水煎服，日一剂")), nullptr);
    EXPECT_EQ(r.FindText(QStringLiteral("共   剂")), nullptr);
    EXPECT_NE(r.FindText(QStringLiteral("Rp")), nullptr);
}

TEST(PrintPrescription, LineAdvancesOfBodyAndUsageNote) {
    PrescriptionSheet herbal = HerbalSheet();
    herbal.usageNote = QStringLiteral("先煎麻黄\r\n\r\n温服取微汗");
    const RecordingSurface h = Print(herbal, ZeroOffsetSettings());
    // The blank line between the herb rows does not print.
    const QList<PrintStep> body = TextsAt(h, 720);
    // The note has three lines counting its empty middle one, but only two print. So four steps
    // stand at x 720: two herb rows, then two note lines.
    ASSERT_EQ(body.size(), 4); // two herb rows, then the usage note's two lines at the same left
    EXPECT_TRUE(body[1].text.startsWith(QStringLiteral("生姜3片")));
    const double herbalAdvance = body[1].y - body[0].y;
    EXPECT_EQ(body[2].text, QStringLiteral("先煎麻黄"));
    // The note's first line sits 360 twips further down than the next herb row would have.
    EXPECT_NEAR(body[2].y - body[1].y, herbalAdvance + 360, 1e-6);
    const double noteAdvance = body[3].y - body[2].y;
    EXPECT_NEAR(herbalAdvance - noteAdvance, 100, 1e-6); // +220 against +120

    PrescriptionSheet western = herbal;
    western.herbalLayout = false;
    const QList<PrintStep> w = TextsAt(Print(western, ZeroOffsetSettings()), 1656);
    ASSERT_GE(w.size(), 2);
    // Western lines advance by one line height plus 120 twips, so taking 120 off the advance
    // leaves the line height. Herbal rows must then advance by that height plus 220.
    const double lineHeight = w[1].y - w[0].y - 120;
    EXPECT_NEAR(herbalAdvance, lineHeight + 220, 1e-6);
    // One line of a 12-point face: more than 12 points (240 twips), less than twice that.
    EXPECT_GT(lineHeight, 240);
    EXPECT_LT(lineHeight, 480);
}

// Sixty copies of one CJK character overflow the box. The printed lines at x 1656 must match, one
// for one and in order, the lines VisualLines gives for the screen box, so the paper wraps exactly
// where the screen does.
TEST(PrintPrescription, BodyBreaksWhereTheScreenBoxBreaksIt) {
    PrescriptionSheet s = HerbalSheet();
    s.herbalLayout = false;
    s.body = QString(60, QChar(0x836F)); // 药 x 60, wider than the box
    const QStringList screen = VisualLines(s.body, sheet::BodyFont(), sheet::Pixels(4515));
    ASSERT_GE(screen.size(), 2);
    QStringList printed;
    for (const PrintStep& t : TextsAt(Print(s, ZeroOffsetSettings()), 1656))
        printed.append(t.text);
    EXPECT_EQ(printed, screen);
}

TEST(PrintPrescription, HiddenFieldsNeverPrintShownOnesAlways) {
    PrescriptionSheet s = HerbalSheet();
    const RecordingSurface r = Print(s, ZeroOffsetSettings());
    for (const PrintStep& t : r.Texts())
        EXPECT_FALSE(t.text.contains(QStringLiteral("隐藏"))) << t.text.toStdString();
    for (const char* caption : {"电话：", "病历号：", "过敏史：", "费别：", "医疗证号："})
        EXPECT_EQ(r.FindText(QString::fromUtf8(caption)), nullptr) << caption;
    int captions = 0;
    for (const PrintStep& t : r.Texts())
        captions += t.text.endsWith(u'：') && t.bold && qAbs(t.points - 11) < 1e-9; // 9 points bold + 2
    EXPECT_EQ(captions, 13);
    // Empty values print nothing, but every shown field keeps its caption and underline:
    // 5 frame lines and 13 underlines, each with its screen width.
    const QList<PrintStep> lines = r.Lines();
    // The first step is a frame line at y 9360 running 216..7056, 1 px wide. Steps 1..4 are the 2
    // px frame lines. From index 5 on come the 13 underlines at 1 px, the first being the name's.
    ASSERT_EQ(lines.size(), 18);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].widthPx, i >= 1 && i <= 4 ? 2 : 1) << i;
    EXPECT_NEAR(lines[0].x, 216, 1e-6);
    EXPECT_NEAR(lines[0].y, 9360, 1e-6);
    EXPECT_NEAR(lines[0].x2, 7056, 1e-6);
    // The name's value stands inside its underline, above it.
    const PrintStep* value = r.FindText(QStringLiteral("张三"));
    ASSERT_TRUE(value);
    // The name's value is drawn at 1476, 264 twips above its underline at 1740, and between the
    // underline's two ends.
    EXPECT_NEAR(value->y, 1476, 1e-6);
    EXPECT_NEAR(value->points, 11.75, 1e-9);
    const PrintStep& underline = lines[5];
    EXPECT_NEAR(underline.y, 1740, 1e-6);
    EXPECT_LT(underline.x, value->x);
    EXPECT_GT(underline.x2, value->x);
}

// One millimetre is 56.7 twips. In portrait the sheet moves by (left − 10) mm and (top − 10) mm,
// so top 20 gives dy 567. Landscape adds 145 mm across: left 10 gives 145 × 56.7 = 8221.5, and
// left 25 gives 160 × 56.7 = 9072.
TEST(PrintPrescription, MarginsAndOrientationPlaceTheSheet) {
    struct Case {
        bool portrait;
        double left, top;
        double dx, dy; // where the sheet's corner lands, twips
    } cases[] = {
        {true, 10, 10, 0, 0},
        {true, 10, 20, 0, 567},     // the seed margins: 10 mm below the printable area's top
        {true, 0, 0, -567, -567},   // margin text that is no number counts as 0
        {false, 10, 10, 8221.5, 0}, // landscape: (L + 135) mm from the left edge
        {false, 25, 30, 9072, 1134},
    };
    for (const Case& c : cases) {
        PrintSettings p = ZeroOffsetSettings();
        p.portrait = c.portrait;
        p.leftMargin = c.left;
        p.topMargin = c.top;
        const RecordingSurface r = Print(HerbalSheet(), p);
        EXPECT_EQ(r.orientation, c.portrait ? PageOrientation::Portrait : PageOrientation::Landscape);
        const PrintStep* name = r.FindText(QStringLiteral("姓名："));
        ASSERT_TRUE(name);
        EXPECT_NEAR(name->x, 216 + c.dx, 1e-6) << c.left << " " << c.top;
        EXPECT_NEAR(name->y, 1512 + c.dy, 1e-6) << c.left << " " << c.top;
    }
}

// A one-character count prints 90 twips (75 design) right of a two-character one: 594 for "7"
// against 504 for "14". " 7 " is trimmed by TrimBlanks first, so it lands like "7". Every count is
// bold at 11 points.
TEST(PrintPrescription, OneCharacterDoseCountMovesRight) {
    const std::pair<const char*, double> cases[] = {{"7", 594}, {" 7 ", 594}, {"14", 504}};
    for (const auto& [dose, x] : cases) {
        PrescriptionSheet s = HerbalSheet();
        s.doseCount = QString::fromUtf8(dose);
        const RecordingSurface r = Print(s, ZeroOffsetSettings());
        const PrintStep* t = r.FindText(TrimBlanks(s.doseCount));
        ASSERT_TRUE(t) << dose;
        EXPECT_NEAR(t->x, x, 1e-6) << dose;
        EXPECT_TRUE(t->bold);
        EXPECT_DOUBLE_EQ(t->points, 11);
    }
}

TEST(PrintPrescription, TitleAndKindInTheirOwnFontsRaisedThreePoints) {
    PrintSettings p = ZeroOffsetSettings();
    const RecordingSurface r = Print(HerbalSheet(), p);
    const PrintStep* title = r.FindText(p.clinicTitle);
    ASSERT_TRUE(title);
    const QFont design = sheet::CaptionFontOf(sheet::ClinicTitle);
    const auto [x, y] = sheet::CaptionPosition(sheet::ClinicTitle, p.clinicTitle, design);
    // The title sits at its design caption position times 1.2, moved 120 twips right. The kind
    // caption 中医 sits at 5385 × 1.2 = 6462 across.
    EXPECT_NEAR(title->x, x * 1.2 + 120, 1e-6);
    EXPECT_NEAR(title->y, y * 1.2, 1e-6);
    EXPECT_EQ(title->family, QStringLiteral("华文行楷"));
    EXPECT_DOUBLE_EQ(title->points, 24.75);
    EXPECT_TRUE(title->bold);

    const PrintStep* kind = r.FindText(QStringLiteral("中医"));
    ASSERT_TRUE(kind);
    EXPECT_NEAR(kind->x, 5385 * 1.2, 1e-6);
    EXPECT_NEAR(kind->y, 288, 1e-6);
    EXPECT_DOUBLE_EQ(kind->points, 14.25);

    // A chosen face and size replace the design font. The settings' 18 points print as 21.
    p.titleFont = QStringLiteral("黑体");
    p.titlePoints = 18;
    const RecordingSurface again = Print(HerbalSheet(), p);
    const PrintStep* restyled = again.FindText(p.clinicTitle);
    ASSERT_TRUE(restyled);
    EXPECT_EQ(restyled->family, QStringLiteral("黑体"));
    EXPECT_DOUBLE_EQ(restyled->points, 21);
}

// An unreadable logo path leaves out only the picture step. Print's own checks still require an
// empty error and a finished page, and the name caption must still be drawn.
TEST(PrintPrescription, MissingLogoIsLeftOutTheRestPrints) {
    const RecordingSurface r =
        Print(HerbalSheet(), ZeroOffsetSettings(), QStringLiteral("/nonexistent/logo.jpg"));
    for (const PrintStep& s : r.steps)
        EXPECT_NE(s.kind, PrintStep::Picture);
    EXPECT_NE(r.FindText(QStringLiteral("姓名：")), nullptr);
}

namespace {
// A printer that cannot start: every print says why and draws nothing.
class RefusingSurface : public RecordingSurface {
public:
    // Refuses at Begin with a message. The test expects every print to return exactly that text,
    // record no step and never reach End.
    QString Begin(PageOrientation) override { return QStringLiteral("没有可用的打印机"); }
};
} // namespace

TEST(Prints, APrinterThatCannotStartIsReportedAndNothingIsDrawn) {
    const PrescriptionSheet s = HerbalSheet();
    const PrintSettings p = ZeroOffsetSettings();
    RefusingSurface a, b, c;
    EXPECT_EQ(PrintPrescription(s, p, QString(), a), QStringLiteral("没有可用的打印机"));
    EXPECT_EQ(PrintItemList(s, p, QDate(2026, 12, 14), b), QStringLiteral("没有可用的打印机"));
    EXPECT_EQ(PrintInfusionCard(s, p, c), QStringLiteral("没有可用的打印机"));
    for (const RecordingSurface* r : {&a, &b, &c}) {
        EXPECT_TRUE(r->steps.isEmpty());
        EXPECT_FALSE(r->ended);
    }
}

// Each text setting is read by its leading number. " 12mm" gives 12, "abc" gives 0, "7.5" gives
// 7.5, an empty card top margin gives 0, and "24号" gives 24. Orientation "1" means landscape and
// an empty one portrait; an empty print face falls back to 宋体.
TEST(PrintSettings, FromTheLiveSettingsByLeadingNumbers) {
    data::LiveSettings live;
    live.leftMargin = QStringLiteral(" 12mm");
    live.topMargin = QStringLiteral("abc");
    live.decoctionLeftMargin = QStringLiteral("7.5");
    live.orientation = QStringLiteral("1");
    live.clinicName = QStringLiteral("砚舟诊所");
    live.titleFont = QStringLiteral("楷体");
    live.titleSize = QStringLiteral("24号");
    const PrintSettings a = PrintSettingsFrom(live);
    EXPECT_DOUBLE_EQ(a.leftMargin, 12);
    EXPECT_DOUBLE_EQ(a.topMargin, 0);
    EXPECT_DOUBLE_EQ(a.cardLeftMargin, 7.5);
    EXPECT_DOUBLE_EQ(a.cardTopMargin, 0);
    EXPECT_FALSE(a.portrait);
    EXPECT_EQ(a.printFont, QStringLiteral("宋体")); // an empty face would print in no face at all
    EXPECT_EQ(a.clinicTitle, QStringLiteral("砚舟诊所"));
    EXPECT_EQ(a.titleFont, QStringLiteral("楷体"));
    EXPECT_DOUBLE_EQ(a.titlePoints, 24); // the size the sheet shows at its load

    live.orientation.clear();
    live.printFont = QStringLiteral("仿宋");
    live.titleSize = QStringLiteral("9");
    const PrintSettings b = PrintSettingsFrom(live);
    EXPECT_TRUE(b.portrait);
    EXPECT_EQ(b.printFont, QStringLiteral("仿宋"));
    EXPECT_DOUBLE_EQ(b.titlePoints, 0); // 10 points or less keep the design size
}
