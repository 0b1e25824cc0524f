// The print surface's recorder and its QPainter back end.
#include "print/PrintSurface.h"

#include "ui/Ui.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>
#include <algorithm>

namespace yz {
namespace {

// An image of 1440 dots per inch: fonts measured on it give their sizes in twips.
const QPaintDevice* TwipsDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(1440 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

bool IsSongName(const QString& family) {
    for (const char16_t* name : {u"宋体", u"SimSun", u"新宋体", u"NSimSun"})
        if (family.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The face a font prints in: 宋体's stand-in has no bold, so a bold 宋体 takes the serif face that has
// every weight, as the windows do. The herb body's face (a typewriter hint) stays: its blanks are
// half a Chinese character, and texts such as "共   剂" keep room in their blanks.
QFont OnPaper(const QFont& font) {
    if (!font.bold() || !IsSongName(font.family()) || font.styleHint() == QFont::TypeWriter)
        return font;
    QFont bold = SongFont(font.pointSizeF(), true);
    bold.setItalic(font.italic());
    bold.setUnderline(font.underline());
    return bold;
}

} // namespace

QString BeginAtMargins(PrintSurface& surface, const QString& title, const DocumentMargins& m) {
    surface.SetTitle(title);
    const QString error = surface.Begin(m.portrait ? PageOrientation::Portrait : PageOrientation::Landscape);
    if (!error.isEmpty())
        return error;
    const double shift = m.portrait ? m.portraitShift : m.landscapeShift;
    surface.SetOrigin((m.left + shift) * m.twipsPerMm, (m.top + m.topShift) * m.twipsPerMm);
    return QString();
}

QFont PrintFont(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// ---- recorder ----

QString RecordingSurface::Begin(PageOrientation o) {
    begun = true;
    orientation = o;
    return QString();
}

QString RecordingSurface::End() {
    ended = true;
    return QString();
}

double RecordingSurface::LineHeight() const {
    return QFontMetricsF(current, TwipsDevice()).height();
}

void RecordingSurface::DrawText(double x, double y, const QString& text) {
    PrintStep s;
    s.kind = PrintStep::Text;
    s.page = page;
    s.x = x;
    s.y = y;
    s.text = text;
    s.family = current.family();
    s.points = current.pointSizeF();
    s.bold = current.bold();
    steps.append(s);
}

void RecordingSurface::DrawLine(double x1, double y1, double x2, double y2, int widthPx) {
    PrintStep s;
    s.kind = PrintStep::Line;
    s.page = page;
    s.x = x1;
    s.y = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.widthPx = widthPx;
    steps.append(s);
}

void RecordingSurface::DrawPicture(double x, double y, double width, double height, const QImage& picture) {
    PrintStep s;
    s.kind = PrintStep::Picture;
    s.page = page;
    s.x = x;
    s.y = y;
    s.x2 = width;
    s.y2 = height;
    s.pictureSize = picture.size();
    steps.append(s);
}

QList<PrintStep> RecordingSurface::Texts() const {
    QList<PrintStep> out;
    for (const PrintStep& s : steps)
        if (s.kind == PrintStep::Text)
            out.append(s);
    return out;
}

QList<PrintStep> RecordingSurface::Lines() const {
    QList<PrintStep> out;
    for (const PrintStep& s : steps)
        if (s.kind == PrintStep::Line)
            out.append(s);
    return out;
}

const PrintStep* RecordingSurface::FindText(const QString& text) const {
    for (const PrintStep& s : steps)
        if (s.kind == PrintStep::Text && s.text == text)
            return &s;
    return nullptr;
}

// ---- QPainter ----

PainterSurface::PainterSurface(QPaintDevice* device) : device(device) {}

PainterSurface::~PainterSurface() {
    if (painter.isActive())
        painter.end();
}

QString PainterSurface::Begin(PageOrientation) {
    if (!device || !painter.begin(device))
        return QStringLiteral("打印没有开始：打印机不能接受这份文档。");
    scaleX = device->logicalDpiX() / 1440.0;
    scaleY = device->logicalDpiY() / 1440.0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);
    SetFont(PrintFont(QStringLiteral("宋体"), 12));
    return QString();
}

QString PainterSurface::End() {
    if (painter.isActive() && !painter.end())
        return QStringLiteral("打印没有完成：打印机报告了错误，请检查打印机后重新打印。");
    return QString();
}

void PainterSurface::NewPage() {
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(device))
        paged->newPage();
}

void PainterSurface::SetFont(const QFont& font) {
    // Sizes in points are resolved against the device, so the text has its size on paper.
    const QFont onDevice(OnPaper(font), device);
    painter.setFont(onDevice);
    const QFontMetricsF metrics(onDevice, device);
    lineHeight = metrics.height();
    // Texts are placed by the top of their character cell as 宋体 has it. A face whose cell is taller
    // (the serif CJK face reaches far above and below its size) stands with its cell's foot where
    // 宋体's would be, so a value written above a rule stays above it; 宋体 itself and a face with a
    // smaller cell keep their own ascent.
    QFont song(QStringLiteral("宋体"));
    if (onDevice.pointSizeF() > 0)
        song.setPointSizeF(onDevice.pointSizeF());
    else
        song.setPixelSize(onDevice.pixelSize());
    const double songCell = QFontMetricsF(QFont(song, device), device).height();
    baseline = std::max(0.0, std::min(metrics.ascent(), songCell - metrics.descent()));
}

double PainterSurface::LineHeight() const {
    return scaleY > 0 ? lineHeight / scaleY : 0;
}

void PainterSurface::DrawText(double x, double y, const QString& text) {
    painter.drawText(QPointF(DeviceX(x + areaX), DeviceY(y + areaY) + baseline), text);
}

void PainterSurface::DrawLine(double x1, double y1, double x2, double y2, int widthPx) {
    QPen pen(Qt::black);
    pen.setWidth(std::max(1, widthPx));
    painter.setPen(pen);
    painter.drawLine(QPointF(DeviceX(x1 + areaX), DeviceY(y1 + areaY)),
                     QPointF(DeviceX(x2 + areaX), DeviceY(y2 + areaY)));
    painter.setPen(Qt::black);
}

void PainterSurface::DrawPicture(double x, double y, double width, double height, const QImage& picture) {
    painter.drawImage(QRectF(DeviceX(x + areaX), DeviceY(y + areaY), DeviceX(width), DeviceY(height)),
                      picture);
}

} // namespace yz
