// Printing onto pre-printed forms, the blank form's picture and the layout window's preview.
#include "prescription/printing/OverlayPrint.h"

#include "prescription/sheet/SheetGeometry.h"
#include "text/Blanks.h"

#include <QPainter>

namespace yz {
namespace {

// An empty family falls back to 宋体.
QFont PrintFace(const QString& family, double points) {
    return PrintFont(family.isEmpty() ? QStringLiteral("宋体") : family, points);
}

// An item that is ticked but has empty text makes no surface call at all.
void TextIfAny(PrintSurface& surface, double x, double y, const QString& text) {
    if (!text.isEmpty())
        surface.Text(x, y, text);
}

// Twips of a layout value on the blank form.
double U(double units) {
    // U(49) = 49 × 40.824 ≈ 2000.4 twips.
    return OverlayTwips(units);
}

} // namespace

// Parts are cut by position, not by separator. For "2024-03-05" that is left(4) "2024", mid(5,2)
// "03" and right(2) "05".
DateParts OverlayDateParts(const QString& dateField) {
    const QString date = TrimBlanks(dateField);
    return {date.left(4), date.mid(5, 2), date.right(2)};
}

QString PrintOntoForm(const PrescriptionSheet& sheet, const OverlayLayout& layout,
                      const PrintSettings& settings, PrintSurface& surface) {
    // Margins are empty, so the origin is the printable corner. If the job cannot begin, its
    // reason is returned before anything is drawn.
    const QString error = BeginAtMargins(surface, PrintTitle(QStringLiteral("套打处方"), sheet), {});
    if (!error.isEmpty())
        return error;
    const auto ticked = [&](int k) { return layout.items[std::size_t(k)].ticked; };
    const auto at = [&](int k, const QString& text) { TextIfAny(surface, layout.X(k), layout.Y(k), text); };

    // Every value in the settings' print font, regular, 12 points.
    surface.SetFont(PrintFace(settings.printFont, 12));
    // Items 0 to 16 print header[i] directly, so the header's order must match the item order.
    for (int i = 0; i <= 16; ++i)
        if (ticked(i))
            at(i, sheet.header[std::size_t(i)]);
    // Only an exact 男 or 女 draws a mark; any other sex value leaves both marks off.
    const QString& sex = sheet.header[PrescriptionSheet::Sex];
    if (ticked(OverlayLayout::MaleMark) && sex == QStringLiteral("男"))
        at(OverlayLayout::MaleMark, QStringLiteral("√"));
    if (ticked(OverlayLayout::FemaleMark) && sex == QStringLiteral("女"))
        at(OverlayLayout::FemaleMark, QStringLiteral("√"));
    // The date is split even when no date part is ticked; unticked parts are just not drawn.
    const DateParts date = OverlayDateParts(sheet.header[PrescriptionSheet::Date]);
    if (ticked(OverlayLayout::Year))
        at(OverlayLayout::Year, date.year);
    if (ticked(OverlayLayout::Month))
        at(OverlayLayout::Month, date.month);
    if (ticked(OverlayLayout::Day))
        at(OverlayLayout::Day, date.day);
    if (ticked(OverlayLayout::DoseAndUsage))
        at(OverlayLayout::DoseAndUsage,
           QStringLiteral("共 ") + sheet.doseCount + QStringLiteral(" 剂 ") + sheet.usage);

    // The body and the usage note, line by line as the sheet's boxes break them, always at item 18.
    const bool herbal = sheet.herbalLayout;
    // Measured after the 12-point font is set, so line spacing follows the print font.
    const double lineHeight = surface.LineHeight();
    const double x = layout.X(OverlayLayout::Body);
    double y = layout.Y(OverlayLayout::Body);
    // Lines break as the sheet's body box breaks them, measured in the sheet's body font and box
    // width, whatever the print font. Each line then drops lineHeight plus 220 twips when herbal,
    // 120 otherwise.
    for (const QString& line :
         WrappedLines(sheet.body, sheet::BodyFont(), sheet::Pixels(sheet::Body(herbal).width))) {
        surface.Text(x, y, line);
        y += lineHeight + (herbal ? 220 : 120);
    }
    // A fixed 360-twip gap separates the body from the usage note. Note lines always drop
    // lineHeight plus 120.
    y += 360;
    for (const QString& line :
         WrappedLines(sheet.usageNote, sheet::BodyFont(), sheet::Pixels(sheet::UsageNoteWidth(herbal)))) {
        surface.Text(x, y, line);
        y += lineHeight + 120;
    }
    return surface.End();
}

void DrawBlankForm(PrintSurface& surface) {
    // A caption stands just left of its value's position, on the value's line; an underline runs from
    // the value's position to `end`.
    struct Field {
        const char16_t* caption;
        double x, y, end;
    };
    // Positions are layout units. For 姓名 at x 10, U(10) = 408.24, so the two-character caption
    // starts at 408.24 − 320 − 20 = 68.24 twips. Its underline runs to U(49) ≈ 2000.4 at U(20) +
    // 290 ≈ 1106.5.
    static const Field fields[] = {{u"姓名", 10, 20, 49},   {u"性别", 60, 20, 69},    {u"年龄", 80, 20, 108},
                                   {u"科别", 120, 20, 170}, {u"住址", 10, 30, 69},    {u"日期", 80, 30, 80},
                                   {u"诊断", 10, 40, 75},   {u"过敏史", 90, 40, 170}, {u"医师", 10, 170, 49},
                                   {u"配药", 60, 170, 108}, {u"复核", 120, 170, 170}, {u"药费", 10, 180, 49},
                                   {u"其他", 60, 180, 108}, {u"合计", 120, 180, 170}};
    // Caption characters at 8 points are 160 twips wide.
    constexpr double CharTwips = 160;
    constexpr double Gap = 20;
    constexpr double Edge = 15;
    constexpr double UnderlineDrop = 290;

    // The frame and the rules between header, body and footer.
    constexpr double Right = OverlayPictureWidth - Edge;
    constexpr double Bottom = OverlayPictureHeight - Edge;
    surface.Line(Edge, Edge, Right, Edge, 2);
    surface.Line(Edge, Bottom, Right, Bottom, 2);
    surface.Line(Edge, Edge, Edge, Bottom, 2);
    surface.Line(Right, Edge, Right, Bottom, 2);
    // Rules at layout 49 and 157, about 2000 and 6409 twips down, inset 120 twips from each side.
    surface.Line(120, U(49), OverlayPictureWidth - 120, U(49), 1);
    surface.Line(120, U(157), OverlayPictureWidth - 120, U(157), 1);

    surface.SetFont(PrintFont(QStringLiteral("宋体"), 16, true));
    surface.Text(U(65), U(5), QStringLiteral("处  方  笺"));
    surface.SetFont(PrintFont(QStringLiteral("宋体"), 9));
    surface.Text(U(130), U(7), QStringLiteral("（门诊）"));
    surface.SetFont(PrintFont(QStringLiteral("宋体"), 18, true));
    surface.Text(U(4), U(52), QStringLiteral("Rp"));

    surface.SetFont(PrintFont(QStringLiteral("宋体"), 8));
    for (const Field& f : fields) {
        const QString caption = QString::fromUtf16(f.caption);
        surface.Text(U(f.x) - CharTwips * caption.size() - Gap, U(f.y) + 40, caption);
        // 日期 has end equal to x and gets no underline; its parts are underlined below.
        if (f.end > f.x)
            surface.Line(U(f.x), U(f.y) + UnderlineDrop, U(f.end), U(f.y) + UnderlineDrop, 1);
    }
    // The date as year, month and day, each part underlined before its character.
    const struct {
        const char16_t* caption;
        double x, end;
    } date[] = {{u"年", 80, 91.5}, {u"月", 95, 100.5}, {u"日", 105, 110.5}};
    // For 年: underline from U(80) ≈ 3265.9 to U(91.5) ≈ 3735.4 on the date line. The character
    // follows at 3755.4.
    for (const auto& d : date) {
        surface.Line(U(d.x), U(30) + UnderlineDrop, U(d.end), U(30) + UnderlineDrop, 1);
        surface.Text(U(d.end) + Gap, U(30) + 40, QString::fromUtf16(d.caption));
    }
    surface.Text(U(4), U(200), QStringLiteral("本处方当日有效　　　　　　　　　　　　　　　　　监制"));
}

// Seventeen values, one for each of items 0 to 16. Split on '@', so no value may contain one.
QStringList OverlaySampleValues() {
    return QStringLiteral("张明@男@45岁@中医科@青石镇东街12号@2019-12-12@风热感冒@林大夫@王药师@25.50@赵药师@"
                          "13800138000@0012345@青霉素@自费@5.00@30.50")
        .split(u'@');
}

void DrawOverlayPreview(const OverlayLayout& layout, const OverlayPreviewInput& input,
                        PrintSurface& surface) {
    const auto ticked = [&](int k) { return layout.items[std::size_t(k)].ticked; };
    const auto at = [&](int k, const QString& text) { TextIfAny(surface, layout.X(k), layout.Y(k), text); };
    const QStringList sample = OverlaySampleValues();

    // The preview uses 10 points against the print's 12, in the settings' font.
    surface.SetFont(PrintFace(input.printFont, 10));
    for (int i = 0; i <= 16; ++i)
        if (ticked(i))
            at(i, sample.value(i));
    // The marks follow the sheet's sex field, not the sample.
    if (ticked(OverlayLayout::MaleMark) && input.sex == QStringLiteral("男"))
        at(OverlayLayout::MaleMark, QStringLiteral("√"));
    if (ticked(OverlayLayout::FemaleMark) && input.sex == QStringLiteral("女"))
        at(OverlayLayout::FemaleMark, QStringLiteral("√"));
    if (ticked(OverlayLayout::Year))
        at(OverlayLayout::Year, QStringLiteral("2019"));
    if (ticked(OverlayLayout::Month))
        at(OverlayLayout::Month, QStringLiteral("12"));
    if (ticked(OverlayLayout::Day))
        at(OverlayLayout::Day, QStringLiteral("12"));
    if (ticked(OverlayLayout::DoseAndUsage))
        at(OverlayLayout::DoseAndUsage, QStringLiteral("共 7 剂 ") + input.usage);

    // The body sample ignores item 18's tick. Its second line drops lineHeight plus 350 twips.
    const double x = layout.X(OverlayLayout::Body);
    const double y = layout.Y(OverlayLayout::Body);
    surface.Text(x, y, QStringLiteral("桑叶 7.5g    菊花 3g      杏仁 6g      连翘 5g "));
    surface.Text(x, y + surface.LineHeight() + 350,
                 QStringLiteral("薄荷 2.5g    桔梗 6g      甘草 2.5g    苇根 6g ;"));
}

QImage BlankFormImage() {
    QImage image(sheet::Pixels(OverlayPictureWidth), sheet::Pixels(OverlayPictureHeight),
                 QImage::Format_RGB32);
    // 96 dots per inch: 15 twips to a pixel, as on screen.
    const int dotsPerMeter = qRound(96 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    PainterSurface surface(&image);
    // Begin returns "" on success. If it fails, the image stays plain white with no form drawn.
    if (surface.Begin(PageOrientation::Portrait).isEmpty()) {
        DrawBlankForm(surface);
        surface.End();
    }
    return image;
}

QImage OverlayPreviewImage(const OverlayLayout& layout, const OverlayPreviewInput& input) {
    // Each preview starts from a fresh blank form, so marks from an earlier preview never pile up.
    QImage image = BlankFormImage();
    PainterSurface surface(&image);
    if (surface.Begin(PageOrientation::Portrait).isEmpty()) {
        DrawOverlayPreview(layout, input, surface);
        surface.End();
    }
    return image;
}

} // namespace yz
