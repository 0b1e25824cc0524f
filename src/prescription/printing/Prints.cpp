// The printed documents of a prescription: the sheet on plain paper, the charge list, the infusion card.
#include "prescription/printing/Prints.h"

#include "data/Settings.h"
#include "text/Num2Chi.h"
#include "prescription/sheet/SheetGeometry.h"
#include "text/Blanks.h"
#include "text/Numbers.h"
#include "text/TextBoxLines.h"

#include <QLocale>
#include <cmath>

namespace yz {
namespace {

// The printed sheet is the screen sheet 1.2 times as large.
constexpr double SheetScale = 1.2;
// Twips to print units: 1000 screen twips print at 1200.
double Scaled(double twips) {
    return twips * SheetScale;
}

// Only U+0020 counts as a blank; a tab or a full-width space makes the line count as text. An
// empty string counts as only blanks.
bool OnlyBlanks(const QString& s) {
    for (QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

// A text that reads as a number as a whole (blanks around it allowed).
bool WholeNumber(const QString& text, double* value) {
    // The C locale reads "12.5" the same whatever the system's locale, and fails on "1,5".
    // Infinities and NaN are rejected too, so the amount in capitals below is never asked for
    // them.
    bool ok = false;
    const double v = QLocale::c().toDouble(TrimBlanks(text), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// A money field as the charge list prints it: two decimals when it is a number, otherwise as it is.
QString MoneyText(const QString& text) {
    double v = 0;
    // "12.5" prints as "12.50"; a text that is not a number, such as "免", prints unchanged.
    return WholeNumber(text, &v) ? FixedNumber(v, 2) : text;
}

// The print size of a screen font: the same face, weight and face hint, `more` points larger.
QFont Raised(const QFont& screen, double more) {
    QFont f = PrintFont(screen.family(), screen.pointSizeF() + more, screen.bold());
    f.setStyleHint(screen.styleHint());
    return f;
}

// Empty text draws nothing; text of blanks is still drawn.
void TextIfAny(PrintSurface& surface, double x, double y, const QString& text) {
    if (!text.isEmpty())
        surface.Text(x, y, text);
}

} // namespace

PrintSettings PrintSettingsFrom(const data::LiveSettings& settings) {
    PrintSettings s;
    s.leftMargin = settings.LeftMargin();
    s.topMargin = settings.TopMargin();
    s.cardLeftMargin = settings.DecoctionLeftMargin();
    s.cardTopMargin = settings.DecoctionTopMargin();
    s.portrait = !settings.Landscape();
    // A font name of only blanks keeps the default face of PrintSettings.
    if (const QString font = TrimBlanks(settings.printFont); !font.isEmpty())
        s.printFont = font;
    s.clinicTitle = settings.clinicName;
    s.titleFont = settings.titleFont;
    s.titlePoints = settings.LoadTitlePointSize();
    return s;
}

QString PrintTitle(const QString& document, const PrescriptionSheet& sheet) {
    const QString name = TrimBlanks(sheet.header[PrescriptionSheet::Name]);
    return name.isEmpty() ? document : document + u' ' + name;
}

QStringList WrappedLines(const QString& text, const QFont& screenFont, int widthPx) {
    QStringList out;
    // Empty text has no lines, so nothing is drawn for it.
    if (text.isEmpty())
        return out;
    for (const QString& line : VisualLines(text, screenFont, widthPx))
        if (!OnlyBlanks(line))
            out.append(line);
    return out;
}

// ---- the prescription on plain paper ----

QString PrintPrescription(const PrescriptionSheet& sheet, const PrintSettings& settings,
                          const QString& logoPath, PrintSurface& surface) {
    using namespace sheet;
    const QString error =
        BeginAtMargins(surface, PrintTitle(QStringLiteral("处方"), sheet),
                       {settings.portrait, settings.leftMargin, settings.topMargin, -10, 135, -10});
    // When the job cannot begin, nothing is drawn and the surface's reason is returned.
    if (!error.isEmpty())
        return error;
    const bool herbal = sheet.herbalLayout;

    // An empty path or a file that cannot be read gives a null image, and the logo is skipped.
    const QImage logo = logoPath.isEmpty() ? QImage() : QImage(logoPath);
    if (!logo.isNull())
        surface.Picture(Scaled(Logo.left), Scaled(Logo.top), Scaled(Logo.width), Scaled(Logo.height), logo);

    for (int k = 0; k < CaptionCount; ++k) {
        const auto c = Caption(k);
        // The dose caption belongs only to the herbal layout.
        if (c == DoseCaption && !herbal)
            continue;
        const QString text = c == ClinicTitle ? settings.clinicTitle
                             : c == SheetKind ? sheet.kind
                                              : CaptionText(c);
        if (text.isEmpty())
            continue;
        // The position comes from the screen font at screen size and is scaled afterwards; only
        // the drawing font is raised 3 points.
        const QFont font = CaptionFontOf(c, settings.titleFont, settings.titlePoints);
        const auto [x, y] = CaptionPosition(c, text, font);
        surface.SetFont(Raised(font, 3));
        // The clinic title is moved a further 120 units right of its scaled place.
        surface.Text(Scaled(x) + (c == ClinicTitle ? 120 : 0), Scaled(y), text);
    }

    const auto& boxes = HeaderBoxes();
    // All captions are drawn in one font, then all values in another, so the font is set only
    // twice for the header.
    surface.SetFont(Raised(CaptionFont(), 2));
    for (int i = 0; i < HeaderCount; ++i) {
        const HeaderBox& b = boxes[std::size_t(i)];
        if (b.shown)
            surface.Text(Scaled(b.left + CaptionLeft), Scaled(b.top + CaptionTop),
                         QString::fromUtf16(b.caption));
    }
    surface.SetFont(Raised(ValueFont(), 2));
    for (int i = 0; i < HeaderCount; ++i) {
        const HeaderBox& b = boxes[std::size_t(i)];
        if (b.shown) {
            const TwipsRect v = ValueBox(i);
            // Each value sits at its box's origin plus the value box's offset; an empty header
            // field draws nothing.
            TextIfAny(surface, Scaled(b.left + v.left), Scaled(b.top + v.top), sheet.header[std::size_t(i)]);
        }
    }

    for (const TwipsLine& l : FrameLines)
        surface.Line(Scaled(l.x1), Scaled(l.y1), Scaled(l.x2), Scaled(l.y2), l.widthPx);
    for (int i = 0; i < HeaderCount; ++i) {
        const HeaderBox& b = boxes[std::size_t(i)];
        if (!b.shown)
            continue;
        // Only shown boxes get an underline, matching the captions and values above.
        const TwipsLine l = Underline(i);
        surface.Line(Scaled(b.left + l.x1), Scaled(b.top + l.y1), Scaled(b.left + l.x2), Scaled(b.top + l.y2),
                     l.widthPx);
    }

    if (herbal) {
        const QString dose = TrimBlanks(sheet.doseCount);
        surface.SetFont(Raised(DoseFont(), 2));
        // A one-character dose moves 90 units right: "3" is shifted, "12" is not.
        TextIfAny(surface, Scaled(DoseBox.left) + (dose.size() == 1 ? 90 : 0), Scaled(DoseBox.top), dose);
        surface.SetFont(Raised(UsageComboFont(), 3));
        TextIfAny(surface, Scaled(UsageCombo.left), Scaled(UsageCombo.top) + 45, sheet.usage);
    }

    const TwipsRect body = Body(herbal);
    surface.SetFont(
        PrintFont(settings.printFont.isEmpty() ? QStringLiteral("宋体") : settings.printFont, 12));
    const double lineHeight = surface.LineHeight();
    double x = Scaled(body.left);
    double y = Scaled(body.top);
    // Lines break where they do on screen, from the screen body font and the box width in pixels,
    // then print in the 12-point print font.
    for (const QString& line : WrappedLines(sheet.body, BodyFont(), Pixels(body.width))) {
        surface.Text(x, y, line);
        // Herbal bodies get 220 extra units between lines, others 120.
        y += lineHeight + (herbal ? 220 : 120);
    }
    x = Scaled(UsageNoteLeft(herbal));
    // The usage note starts 360 units below where the body's next line would be.
    y += 360;
    for (const QString& line : WrappedLines(sheet.usageNote, BodyFont(), Pixels(UsageNoteWidth(herbal)))) {
        surface.Text(x, y, line);
        y += lineHeight + 120;
    }
    return surface.End();
}

// ---- the itemised charge list ----

QString PrintItemList(const PrescriptionSheet& sheet, const PrintSettings& settings, const QDate& today,
                      PrintSurface& surface) {
    const QString error =
        BeginAtMargins(surface, PrintTitle(QStringLiteral("药品清单"), sheet),
                       {settings.portrait, settings.leftMargin, settings.topMargin, -5, 140, -15});
    if (!error.isEmpty())
        return error;
    const auto& h = sheet.header;
    auto text = [&](double x, double y, const QString& s) {
        TextIfAny(surface, MmToTwips(x), MmToTwips(y), s);
    };
    // A full-width rule from 0 to 120 mm at height `y` mm.
    auto rule = [&](double y) { surface.Line(0, MmToTwips(y), MmToTwips(120), MmToTwips(y), 1); };
    const QFont title = PrintFont(QStringLiteral("宋体"), 18, true);
    const QFont regular = PrintFont(QStringLiteral("宋体"), 11);

    // Rows whose names are blank are neither printed nor counted for pages.
    QList<const PricedRow*> rows;
    for (const PricedRow& r : sheet.rows)
        if (!TrimBlanks(r.name).isEmpty())
            rows.append(&r);
    // Rounds up with at least one page: 26 rows give (26+24)/25 = 2 pages, and no rows still give
    // one page with heading and footer.
    const int pages = std::max<int>(1, int((rows.size() + ItemListRowsPerPage - 1) / ItemListRowsPerPage));

    for (int page = 0; page < pages; ++page) {
        // Each page after the first starts a new sheet before drawing.
        if (page > 0)
            surface.NewPage();
        const bool last = page == pages - 1;
        surface.SetFont(title);
        text(45, 8, QStringLiteral("药 品 清 单"));
        surface.SetFont(regular);
        text(0, 20, QStringLiteral("就诊日期：") + h[PrescriptionSheet::Date]);
        text(0, 27,
             QStringLiteral("姓名：") + h[PrescriptionSheet::Name] + QStringLiteral("     性别：") +
                 h[PrescriptionSheet::Sex] + QStringLiteral("      年龄：") + h[PrescriptionSheet::Age]);
        rule(32);
        rule(33);
        const std::pair<double, const char16_t*> headings[] = {{0, u"项  目  名  称"}, {60, u"数量"},
                                                               {70, u"单位"},          {81, u"单  价"},
                                                               {96, u"金  额"},        {111, u"斗位"}};
        for (const auto& [x, caption] : headings)
            text(x, 34, QString::fromUtf16(caption));
        for (double y : {39.0, 165.0, 171.0, 177.0, 178.0})
            rule(y);
        // The fees, the total and its capitals print only on the last page.
        if (last) {
            text(0, 166,
                 QStringLiteral("药费(￥)：") + MoneyText(h[PrescriptionSheet::DrugFee]) +
                     QStringLiteral("    ") + QStringLiteral("其他(￥)：") +
                     MoneyText(h[PrescriptionSheet::OtherFee]));
            text(81, 166, QStringLiteral("合计(￥)：") + MoneyText(h[PrescriptionSheet::Total]));
            double total = 0;
            // The capitals print only when the total reads as a number and Num2Chi gives text.
            if (WholeNumber(h[PrescriptionSheet::Total], &total)) {
                const QString capital = Num2Chi(total);
                if (!capital.isEmpty())
                    text(0, 172, QStringLiteral("合计金额(大写)：") + capital);
            }
        }
        text(0, 179, QStringLiteral("医师：") + h[PrescriptionSheet::Doctor]);
        text(81, 179, QStringLiteral("收费日期：") + today.toString(QStringLiteral("yyyy-MM-dd")));

        const int first = page * ItemListRowsPerPage;
        const int end = std::min<int>(int(rows.size()), first + ItemListRowsPerPage);
        for (int i = first; i < end; ++i) {
            const PricedRow& r = *rows[i];
            // Rows are 5 mm apart from 40 mm: the 25th row of a page sits at 160 mm, above the
            // rule at 165. Row 26 starts page 2 at 40 mm.
            const double y = 40 + 5 * (i - first);
            text(0, y, r.name);
            text(61, y, r.quantity);
            text(71, y, r.unit);
            text(81, y, r.price);
            text(96, y, r.amount);
            text(113, y, r.drawer);
        }
    }
    return surface.End();
}

// ---- the infusion card ----

QString PrintInfusionCard(const PrescriptionSheet& sheet, const PrintSettings& settings,
                          PrintSurface& surface) {
    const QString error =
        BeginAtMargins(surface, PrintTitle(QStringLiteral("输液注射卡"), sheet),
                       {settings.portrait, settings.cardLeftMargin, settings.cardTopMargin, -5, 140, -5});
    if (!error.isEmpty())
        return error;
    const auto& h = sheet.header;
    auto text = [&](double x, double y, const QString& s) {
        TextIfAny(surface, MmToTwips(x), MmToTwips(y), s);
    };

    surface.SetFont(PrintFont(QStringLiteral("宋体"), 18, true));
    text(50, 8, QStringLiteral("输液注射卡"));
    surface.SetFont(PrintFont(QStringLiteral("宋体"), 11));
    text(0, 20, QStringLiteral("日期：") + h[PrescriptionSheet::Date]);
    text(0, 27,
         QStringLiteral("姓名：") + h[PrescriptionSheet::Name] + QStringLiteral("     性别：") +
             h[PrescriptionSheet::Sex] + QStringLiteral("      年龄：") + h[PrescriptionSheet::Age]);
    text(0, 35, QStringLiteral("诊断：") + h[PrescriptionSheet::Diagnosis]);
    text(20, 43.5, QStringLiteral("药物名称"));
    text(72, 43.5, QStringLiteral("滴速"));
    text(86, 43.5, QStringLiteral("执行时间"));
    text(103, 43.5, QStringLiteral("护士签名"));

    // 21 rules from 42 mm to 182 mm, 7 mm apart, with the vertical lines below spanning the same
    // height.
    for (int i = 0; i <= 20; ++i) {
        const double y = MmToTwips(42 + 7 * i);
        surface.Line(0, y, MmToTwips(120), y, 1);
    }
    for (double x : {0.0, 68.0, 85.0, 102.0, 120.0})
        surface.Line(MmToTwips(x), MmToTwips(42), MmToTwips(x), MmToTwips(182), 1);

    double y = 43.5;
    // Split only at "\r\n", so a lone "\n" stays inside a piece. Each piece takes the next 7 mm
    // row from 50.5 mm, and an empty piece still uses its row.
    for (const QString& piece : sheet.usageNote.split(QStringLiteral("\r\n"))) {
        y += 7;
        text(1, y, piece);
    }
    return surface.End();
}

} // namespace yz
