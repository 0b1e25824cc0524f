// The program's artwork, drawn in code.
#include "app/Artwork.h"

#include "ui/Ui.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace yz {

// The rounded frame sits half a pixel in so its antialiased edge stays inside; the corner radius
// is size / 6, 8 pixels at 48. The glyph is three quarters of the size but at least 6 pixels: 12
// at 16, 6 at 4.
QPixmap ProgramIconPixmap(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, QColor(75, 121, 198));
    g.setColorAt(1, QColor(40, 72, 130));
    p.fillPath(frame, g);
    QFont f = KaiFont(10, true);
    f.setPixelSize(qMax(6, size * 3 / 4));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("舟"));
    return pm;
}

// Five drawn sizes, from 16 to 64 pixels, let QIcon choose the nearest one for each use.
QIcon ProgramIcon() {
    QIcon icon;
    for (int s : {16, 24, 32, 48, 64})
        icon.addPixmap(ProgramIconPixmap(s));
    return icon;
}

QPixmap LoginBanner(int width, int height) {
    QPixmap pm(width, height);
    // The pixmap is not cleared first; the gradient fill covers every pixel, running diagonally
    // from light to grey-blue.
    QPainter p(&pm);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(232, 240, 250));
    g.setColorAt(1, QColor(144, 163, 178));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(75, 121, 198));
    // The bottom row gets a line in the icon's upper blue.
    p.drawLine(0, height - 1, width, height - 1);
    return pm;
}

QString WhiteButtonStyle() {
    return QStringLiteral("QPushButton { background: white; border: 1px solid #8c8c8c; }"
                          "QPushButton:pressed { background: #e6e6e6; }"
                          "QPushButton:focus { border: 1px solid #303030; }");
}

} // namespace yz
