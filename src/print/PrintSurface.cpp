// The print surface's recorder and its QPainter back end.
#include "print/PrintSurface.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>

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

} // namespace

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
    const QFont onDevice(font, device);
    painter.setFont(onDevice);
    const QFontMetricsF metrics(onDevice, device);
    ascent = metrics.ascent();
    lineHeight = metrics.height();
}

double PainterSurface::LineHeight() const {
    return scaleY > 0 ? lineHeight / scaleY : 0;
}

void PainterSurface::DrawText(double x, double y, const QString& text) {
    painter.drawText(QPointF(DeviceX(x), DeviceY(y) + ascent), text);
}

void PainterSurface::DrawLine(double x1, double y1, double x2, double y2, int widthPx) {
    QPen pen(Qt::black);
    pen.setWidth(std::max(1, widthPx));
    painter.setPen(pen);
    painter.drawLine(QPointF(DeviceX(x1), DeviceY(y1)), QPointF(DeviceX(x2), DeviceY(y2)));
    painter.setPen(Qt::black);
}

void PainterSurface::DrawPicture(double x, double y, double width, double height, const QImage& picture) {
    painter.drawImage(QRectF(DeviceX(x), DeviceY(y), DeviceX(width), DeviceY(height)), picture);
}

} // namespace yz
