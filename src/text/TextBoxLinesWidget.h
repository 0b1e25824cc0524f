// The lines a word-wrapped multi-line text box shows, its caret column, and breaking its text into the
// lines of a list box. The box's font and text width decide its lines (see text/TextBoxLines.h).
// Every function takes a plain-text box (QPlainTextEdit) or a rich-text box used for plain text
// (QTextEdit, e.g. one drawn at a fixed line pitch).
#pragma once

#include <QString>
#include <concepts>

class QListWidget;
class QPlainTextEdit;
class QTextEdit;

namespace yz {

template <typename Box>
concept MultiLineBox = std::same_as<Box, QPlainTextEdit> || std::same_as<Box, QTextEdit>;

// The width in pixels that a text box wraps its text at: its width less frames, document margins and
// an always-shown vertical scroll bar.
template <MultiLineBox Box> int TextWidthOf(const Box* box);

// Text of one visual line (0-based) of the box, without its line end; "" for a line it does not have.
template <MultiLineBox Box> QString GetTextBoxLine(const Box* box, int line);
// Number of visual lines of the box.
template <MultiLineBox Box> int GetTextBoxLineCount(const Box* box);
// The 1-based column of the box's caret in its visual line.
template <MultiLineBox Box> int GetCaretColumn(const Box* box);
// Breaks the source box's text into the lines the box shows: the measuring box takes the source's font,
// frame and width and its text with a line end at every visual line's end; the list box gets every line
// that is not only blanks, untrimmed. The source box is not changed.
template <MultiLineBox Box> void WrapToListBox(const Box* source, Box* measure, QListWidget* list);

// Makes the box plain text only (no rich paste or drop) and draws every line of it, wrapped or not,
// `pitchPx` pixels below the one before (the baseline four fifths down the line), so that a face whose
// ink fills its height still leaves a gap between lines. Holds for all text the box gets later: typed,
// pasted, dropped or set.
void KeepLinePitch(QTextEdit* box, int pitchPx);

} // namespace yz
