// The lines of a word-wrapped multi-line text box, its caret column, and breaking its text into a list.
#include "text/TextBoxLinesWidget.h"

#include "text/Blanks.h"
#include "text/TextBoxLines.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace yz {

template <MultiLineBox Box> int TextWidthOf(const Box* box) {
    int width = box->width() - 2 * box->frameWidth();
    if (box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn && box->verticalScrollBar())
        width -= box->verticalScrollBar()->sizeHint().width();
    width -= int(std::ceil(2 * box->document()->documentMargin()));
    return width;
}

template <MultiLineBox Box> QString GetTextBoxLine(const Box* box, int line) {
    const QString s = box->toPlainText();
    const QList<VisualLine> lines = LayOutLines(s, box->font(), TextWidthOf(box));
    if (line < 0 || line >= lines.size())
        return QString();
    return s.mid(lines[line].start, lines[line].length);
}

template <MultiLineBox Box> int GetTextBoxLineCount(const Box* box) {
    return int(LayOutLines(box->toPlainText(), box->font(), TextWidthOf(box)).size());
}

template <MultiLineBox Box> int GetCaretColumn(const Box* box) {
    return CaretColumn(box->toPlainText(), box->textCursor().position(), box->font(), TextWidthOf(box));
}

template <MultiLineBox Box> void WrapToListBox(const Box* source, Box* measure, QListWidget* list) {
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

#define YZ_MULTI_LINE_BOX(Box)                                                                               \
    template int TextWidthOf(const Box*);                                                                    \
    template QString GetTextBoxLine(const Box*, int);                                                        \
    template int GetTextBoxLineCount(const Box*);                                                            \
    template int GetCaretColumn(const Box*);                                                                 \
    template void WrapToListBox(const Box*, Box*, QListWidget*);
YZ_MULTI_LINE_BOX(QPlainTextEdit)
YZ_MULTI_LINE_BOX(QTextEdit)
#undef YZ_MULTI_LINE_BOX

namespace {

bool HasPitch(const QTextBlock& block, int pitchPx) {
    const QTextBlockFormat f = block.blockFormat();
    return f.lineHeightType() == QTextBlockFormat::FixedHeight && f.lineHeight() == pitchPx;
}

// Gives every block from the one holding `from` to the one holding `to` the fixed line height. A block
// that has it already is left alone, so the change this makes does not call for another. The change
// joins the edit that called for it, so that one undo takes back both (on its own it would be an undo
// step that the next change at once makes again).
void PitchBlocks(QTextDocument* document, int from, int to, int pitchPx) {
    QTextBlockFormat pitch;
    pitch.setLineHeight(pitchPx, QTextBlockFormat::FixedHeight);
    const QTextBlock last = document->findBlock(std::max(from, to));
    QTextCursor edit;
    for (QTextBlock b = document->findBlock(from); b.isValid(); b = b.next()) {
        if (!HasPitch(b, pitchPx)) {
            if (edit.isNull()) {
                edit = QTextCursor(document);
                edit.joinPreviousEditBlock();
            }
            edit.setPosition(b.position());
            edit.mergeBlockFormat(pitch);
        }
        if (b == last)
            break;
    }
    if (!edit.isNull())
        edit.endEditBlock();
}

} // namespace

void KeepLinePitch(QTextEdit* box, int pitchPx) {
    box->setAcceptRichText(false);
    QTextDocument* document = box->document();
    PitchBlocks(document, 0, document->characterCount() - 1, pitchPx);
    // New blocks inherit the format of the block they split from, but setting the text starts a new
    // document and pasted or dropped text may bring blocks of its own.
    QObject::connect(document, &QTextDocument::contentsChange, box,
                     [document, pitchPx](int from, int, int added) {
                         PitchBlocks(document, from, from + added, pitchPx);
                     });
}

} // namespace yz
