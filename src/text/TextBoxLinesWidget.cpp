// The lines of a word-wrapped multi-line text box, its caret column, and breaking its text into a list.
#include "text/TextBoxLinesWidget.h"

#include "text/Blanks.h"
#include "text/TextBoxLines.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <cmath>

namespace yz {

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
        if (!TrimBlanks(line).isEmpty())
            list->addItem(line);
}

} // namespace yz
