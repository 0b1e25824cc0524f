// Lines of a word-wrapped multi-line text box, the caret column, and breaking a box's text into lines.
#include "text/TextBoxLines.h"

#include "text/Gbk.h"

#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace yz {
namespace {

// Lines are laid out on an image of a fixed 96 dots per inch, so the screen never changes them.
const QPaintDevice* LayoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QString WithLineFeeds(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar(u'\r'), QChar(u'\n'));
    return s;
}

bool OnlyBlanks(QStringView s) {
    for (QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

// LayOutLines of a text whose line ends are "\n" already.
QList<VisualLine> LayOutLineFeedText(const QString& s, const QFont& font, int widthPx) {
    const qreal width = qMax(1, widthPx);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QList<VisualLine> lines;
    int paragraphStart = 0;
    for (;;) {
        int end = s.indexOf(u'\n', paragraphStart);
        if (end < 0)
            end = s.size();
        QTextLayout layout(s.mid(paragraphStart, end - paragraphStart), font, LayoutDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = lines.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append({paragraphStart + line.textStart(), line.textLength()});
        }
        layout.endLayout();
        if (lines.size() == before)
            lines.append({paragraphStart, 0});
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
    VisualLine holder = lines.constLast();
    for (const VisualLine& l : lines) {
        if (position < l.start + l.length ||
            (position == l.start + l.length && (position >= s.size() || s.at(position) == u'\n'))) {
            holder = l;
            break;
        }
    }
    return DisplayWidth(s.mid(holder.start, position - holder.start)) + 1;
}

int TextWidthOf(const QPlainTextEdit* box) {
    int width = box->width() - 2 * box->frameWidth();
    if (box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn && box->verticalScrollBar())
        width -= box->verticalScrollBar()->sizeHint().width();
    width -= int(std::ceil(2 * box->document()->documentMargin()));
    return width;
}

QString GetTextBoxLine(const QPlainTextEdit* box, int line) {
    const QString s = box->toPlainText();
    const QList<VisualLine> lines = LayOutLines(s, box->font(), TextWidthOf(box));
    if (line < 0 || line >= lines.size())
        return QString();
    return s.mid(lines[line].start, lines[line].length);
}

int GetTextBoxLineCount(const QPlainTextEdit* box) {
    return int(LayOutLines(box->toPlainText(), box->font(), TextWidthOf(box)).size());
}

int GetCaretColumn(const QPlainTextEdit* box) {
    return CaretColumn(box->toPlainText(), box->textCursor().position(), box->font(), TextWidthOf(box));
}

void WrapToListBox(const QPlainTextEdit* source, QPlainTextEdit* measure, QListWidget* list) {
    measure->setFont(source->font());
    measure->setFrameStyle(source->frameStyle());
    measure->setVerticalScrollBarPolicy(source->verticalScrollBarPolicy());
    measure->document()->setDocumentMargin(source->document()->documentMargin());
    measure->resize(source->width(), measure->height());
    const QString text = source->toPlainText();
    const QStringList lines = VisualLines(text, source->font(), TextWidthOf(source));
    measure->setPlainText(lines.join(u'\n'));
    measure->moveCursor(QTextCursor::End);
    list->clear();
    for (const QString& line : lines)
        if (!OnlyBlanks(line))
            list->addItem(line);
}

} // namespace yz
