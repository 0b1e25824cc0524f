// Lines of a word-wrapped text and the caret column in them.
#include "text/TextBoxLines.h"

#include "text/Gbk.h"

#include <QImage>
#include <QTextLayout>
#include <QTextOption>

namespace yz {

const QPaintDevice* FixedDpiDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 96 dots per inch is 96 / 0.0254 ≈ 3779.5 dots per metre, rounded to 3780.
        const int dotsPerMeter = qRound(96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

namespace {

// CR LF is replaced before a lone CR. In the other order "a\r\nb" would become "a\n\nb" and gain
// an empty line.
QString WithLineFeeds(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar(u'\r'), QChar(u'\n'));
    return s;
}

// LayOutLines of a text whose line ends are "\n" already.
QList<VisualLine> LayOutLineFeedText(const QString& s, const QFont& font, int widthPx) {
    // A width of zero or below is raised to 1, so the layout still gets a positive line width.
    const qreal width = qMax(1, widthPx);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QList<VisualLine> lines;
    int paragraphStart = 0;
    for (;;) {
        int end = s.indexOf(u'\n', paragraphStart);
        if (end < 0)
            end = s.size();
        // Laid out at a fixed 96 dots per inch, so the screen never changes the lines.
        QTextLayout layout(s.mid(paragraphStart, end - paragraphStart), font, FixedDpiDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = lines.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append({paragraphStart + line.textStart(), line.textLength()});
        }
        layout.endLayout();
        // An empty paragraph makes no QTextLine, so a zero-length line at its start keeps one line
        // for each hard line.
        if (lines.size() == before)
            lines.append({paragraphStart, 0});
        // A text ending in "\n" loops once more with paragraphStart equal to the size, so "ab\n"
        // gives lines {0,2} and {3,0}.
        if (end >= s.size())
            break;
        paragraphStart = end + 1;
    }
    return lines;
}

} // namespace

QList<VisualLine> LayOutLines(const QString& text, const QFont& font, int widthPx) {
    return LayOutLineFeedText(WithLineFeeds(text), font, widthPx);
}

QStringList VisualLines(const QString& text, const QFont& font, int widthPx) {
    const QString s = WithLineFeeds(text);
    QStringList out;
    for (const VisualLine& l : LayOutLineFeedText(s, font, widthPx))
        out.append(s.mid(l.start, l.length));
    return out;
}

int CaretColumn(const QString& text, int position, const QFont& font, int widthPx) {
    const QString s = WithLineFeeds(text);
    const QList<VisualLine> lines = LayOutLineFeedText(s, font, widthPx);
    position = qBound(0, position, int(s.size()));
    // Every paragraph adds at least one line, so the list is never empty and the last line is the
    // fallback.
    VisualLine holder = lines.constLast();
    for (const VisualLine& l : lines) {
        // A position at the end of a line belongs to it only at the text's end or before a "\n".
        // At a soft break it falls to the next line, whose start equals it.
        if (position < l.start + l.length ||
            (position == l.start + l.length && (position >= s.size() || s.at(position) == u'\n'))) {
            holder = l;
            break;
        }
    }
    return DisplayWidth(s.mid(holder.start, position - holder.start)) + 1;
}

} // namespace yz
