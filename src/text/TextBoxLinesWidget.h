// The lines a word-wrapped multi-line text box shows, its caret column, and breaking its text into the
// lines of a list box. The box's font and text width decide its lines (see text/TextBoxLines.h).
#pragma once

#include <QString>

class QListWidget;
class QPlainTextEdit;

namespace yz {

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
