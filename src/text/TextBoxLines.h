// Lines of a word-wrapped multi-line text box, the caret column, and breaking a box's text into the
// lines it shows. A box's font and text width alone decide its lines, whatever the screen.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QListWidget;
class QPlainTextEdit;

namespace yz {

// One visual line of a laid-out text: where it starts in the text ("\n" line ends) and how long it is.
struct VisualLine {
    int start = 0;
    int length = 0;
};

// The visual lines of a text ("\n" or CR LF line ends) wrapped at a width in pixels with a font, as a
// word-wrapped edit box shows them: a line breaks at a blank or between Chinese characters, a word
// longer than the width breaks anywhere, blanks at a soft break stay at the end of the line, and every
// hard line (an empty one too) gives at least one line. Positions count the text with "\n" line ends.
QList<VisualLine> LayOutLines(const QString& text, const QFont& font, int widthPx);
// The texts of those lines.
QStringList VisualLines(const QString& text, const QFont& font, int widthPx);

// The 1-based column of a position in its visual line: the display width of the line's text before it,
// plus 1 (a double-byte character counts 2). A position at a soft break belongs to the next line.
int CaretColumn(const QString& text, int position, const QFont& font, int widthPx);

// The width in pixels that a plain-text box wraps its text at: its width less frames, document margins
// and an always-shown vertical scroll bar.
int TextWidthOf(const QPlainTextEdit* box);

// Text of one visual line (0-based) of the box, without its line end; "" for a line it does not have.
QString GetTextBoxLine(const QPlainTextEdit* box, int line);
// Number of visual lines of the box.
int GetTextBoxLineCount(const QPlainTextEdit* box);
// The 1-based column of the box's caret in its visual line.
int GetCaretColumn(const QPlainTextEdit* box);
// Breaks the source box's text into the lines the box shows: the measuring box takes the source's font,
// frame and width and its text with a line end at every visual line's end; the list box gets every line
// that is not only blanks, untrimmed. The source box is not changed.
void WrapToListBox(const QPlainTextEdit* source, QPlainTextEdit* measure, QListWidget* list);

} // namespace yz
