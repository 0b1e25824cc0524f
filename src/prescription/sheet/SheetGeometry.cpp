// The prescription sheet's geometry in twips.
#include "prescription/sheet/SheetGeometry.h"

#include "ui/Ui.h"

#include "prescription/sheet/PickRules.h"
#include "text/TextBoxLines.h"

#include <QFontMetrics>

namespace yz::sheet {
namespace {

// The faces the window draws with, so that the sheet's measures are the window's.
QFont Song(double points, bool bold = false) {
    return SongFont(points, bold);
}

// A label's size in pixels, as a label sized to its text is: the window measures its labels on a
// screen of 96 dots per inch, and so does the geometry.
QSize LabelSize(const QString& text, const QFont& font) {
    // Measuring against a fixed-resolution device rather than the current screen gives the same
    // pixel sizes on every monitor. The const_cast is there because QFontMetrics takes a non-const
    // device pointer. The 2000 x 2000 rectangle only bounds the layout; the size returned is that
    // of the text itself.
    const QFontMetrics metrics(font, const_cast<QPaintDevice*>(FixedDpiDevice()));
    return metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignVCenter, text).size();
}

} // namespace

const std::array<HeaderBox, HeaderCount>& HeaderBoxes() {
    // Each entry gives the caption, the characters allowed, the container's left, top and width,
    // and whether it is shown. For example, field 0 "姓名：" sits at (120, 1200), is 1755 wide and
    // takes up to 6 characters.
    static const std::array<HeaderBox, HeaderCount> boxes{{
        {u"姓名：", 6, 120, 1200, 1755, true},       {u"性别：", 1, 1860, 1200, 975, true},
        {u"年龄：", 6, 2820, 1200, 1575, true},      {u"科别：", 5, 4380, 1200, 1515, true},
        {u"住址|电话：", 20, 120, 1500, 3975, true}, {u"日期：", 11, 4080, 1500, 1815, true},
        {u"诊断：", 30, 120, 1800, 5775, true},      {u"医师：", 6, 120, 7860, 1815, true},
        {u"配药：", 6, 2100, 7860, 1815, true},      {u"药费：", 7, 120, 8160, 1815, true},
        {u"复核：", 6, 4080, 7860, 1815, true},      {u"电话：", 12, 300, 4140, 1755, false},
        {u"病历号：", 20, 300, 3780, 1755, false},   {u"过敏史：", 20, 180, 3360, 1815, false},
        {u"费别：", 5, 240, 5040, 1755, false},      {u"其他：", 7, 2100, 8160, 1815, true},
        {u"合计：", 7, 4080, 8160, 1815, true},      {u"医疗证号：", 20, 300, 4560, 1755, false},
        {u"日期：", 12, 240, 5580, 1755, false},
    }};
    return boxes;
}

QFont CaptionFont() {
    return Song(9, true);
}
QFont ValueFont() {
    return Song(9.75);
}

int CaptionWidth(int field) {
    if (field < 0 || field >= HeaderCount)
        return 0;
    // Whole pixels times 15 give twips: a caption 36 pixels wide gives 540. A field outside
    // 0..HeaderCount-1 gives 0.
    return LabelSize(QString::fromUtf16(HeaderBoxes()[std::size_t(field)].caption), CaptionFont()).width() *
           15;
}

TwipsRect ValueBox(int field) {
    if (field < 0 || field >= HeaderCount)
        return {};
    const int caption = CaptionWidth(field);
    // The value box starts 75 twips after the caption and stops 60 before the container's edge (75
    // + 60 = 135). Field 0 with a 540-twip caption gives left 615 and width 1755 - 540 - 135 =
    // 1080.
    return {caption + 75, ValueTop, HeaderBoxes()[std::size_t(field)].width - caption - 135, ValueHeight};
}

TwipsLine Underline(int field) {
    const TwipsRect value = ValueBox(field);
    // The underline runs 60 twips past each end of the value box: 615 and 1080 give a line from
    // 555 to 1755. A field out of range has an all-zero box, so its line runs from -60 to 60.
    return {value.left - 60, UnderlineY, value.left + value.width + 60, UnderlineY, 1};
}

QFont CaptionFontOf(Caption c, const QString& titleFamily, double titlePoints) {
    switch (c) {
    case ClinicTitle: {
        QFont f(QStringLiteral("华文行楷"));
        f.setPointSizeF(21.75);
        f.setBold(true);
        // The settings' face replaces the design face only when it is non-empty, and their size
        // replaces the design size only when it is above 10 points.
        if (!titleFamily.isEmpty())
            f.setFamily(titleFamily);
        if (titlePoints > 10)
            f.setPointSizeF(titlePoints);
        return f;
    }
    case DoseCaption: {
        // The blanks of "共   剂" hold the dose box: they need the face whose Latin (and blank) is half
        // a Chinese character, or 剂 slides under the box.
        QFont f = HerbBodyFont(9);
        f.setBold(true);
        return f;
    }
    case Rp:
        return Song(18, true);
    case SheetHeading:
        return Song(12, true);
    case SheetKind:
    // The sheet kind, and CaptionCount, fall through to 宋体 11.25.
    case CaptionCount:
        break;
    }
    return Song(11.25);
}

QString CaptionText(Caption c) {
    switch (c) {
    case DoseCaption:
        return QStringLiteral("共   剂");
    case Rp:
        return QStringLiteral("Rp");
    case SheetHeading:
        return QStringLiteral("处  方  笺");
    default:
        return QString();
    }
}

std::pair<int, int> CaptionPosition(Caption c, const QString& text, const QFont& font) {
    const QSize size = LabelSize(text, font);
    const int sheetPx = Pixels(Width);
    switch (c) {
    case ClinicTitle:
        // The sheet is Pixels(6120) = 408 pixels wide and the title's bottom is at Pixels(570) =
        // 38 pixels. A title 200 x 30 pixels therefore lands at x = (408 - 200) / 2 * 15 = 1560
        // and y = (38 - 30) * 15 = 120. The division is integer, so half a pixel left over is
        // dropped.
        return {(sheetPx - size.width()) / 2 * 15, (Pixels(570) - size.height()) * 15};
    case SheetHeading:
        return {(sheetPx - size.width()) / 2 * 15, 720};
    case DoseCaption:
        return {180, 7500};
    case Rp:
        return {180, 2100};
    case SheetKind:
    case CaptionCount:
        break;
    }
    // The sheet kind goes inside the box that FrameLines draws from 5340 to 5880 across and 180 to
    // 510 down.
    return {5385, 240};
}

QFont DoseFont() {
    return Song(9, true);
}
QFont UsageComboFont() {
    return Song(9);
}

TwipsRect Body(bool herbal) {
    // Both layouts share the same top and height; the herbal body starts further left and is
    // wider.
    return herbal ? TwipsRect{600, 2640, 5655, 4755} : TwipsRect{1380, 2640, 4515, 4755};
}

int UsageNoteLeft(bool herbal) {
    return Body(herbal).left;
}

int UsageNoteWidth(bool herbal) {
    // The yz:: qualification is needed. Unqualified lookup would stop at this function of the same
    // name and convert the int width to bool, so the function would call itself.
    return int(yz::UsageNoteWidth(Body(herbal).width));
}

QFont BodyFont() {
    return HerbBodyFont(10.5);
}

} // namespace yz::sheet
