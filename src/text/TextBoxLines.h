// Lines of a word-wrapped text and the caret column in them, as a multi-line text box shows them. The
// font and the text width alone decide the lines, whatever the screen.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

namespace yz {

// A paint device of a fixed 96 dots per inch: text measured or laid out on it has the same size
// whatever the screen.
const QPaintDevice* FixedDpiDevice();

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

} // namespace yz
