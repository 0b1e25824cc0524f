// The control factory of every window: labels, boxes, lists, buttons, frames and lines placed and sized
// in twips, and the background colour of a control. A `name` given here becomes the control's object
// name (the control's name in the window, e.g. "Text1").
#pragma once

#include <functional>

#include <QColor>
#include <QFont>
#include <QString>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace yz {

// Fills the widget's background (and the base of an edit box or list) with one colour.
void SetBackground(QWidget* w, const QColor& colour);

// A label drawn over its parent's background at (left, top), sized to its text, with an optional style
// sheet.
QLabel* TextLabel(QWidget* parent, const QString& text, int left, int top, const char* style = nullptr);
// A label in a fixed box.
QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height = 255);
// A named label in a font at (left, top), sized to its text.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                  const QFont& font);

// A one-line text box.
QLineEdit* MakeBox(QWidget* parent, int left, int top, int width, int height = 315);
// A maximum length that limits only what the user types or pastes (text the program assigns is kept
// whole; a longer text can still be shortened), unlike QLineEdit::setMaxLength.
void LimitTyping(QLineEdit* edit, int limit);
QLineEdit* MakeBox(QWidget* parent, const QString& name, int left, int top, int width, int height);
// Refuses a typed or pasted text that `fits` turns down (a number the box cannot hold): the box goes
// back to its text before the keystroke and a message names the box ("数量超出范围！"). Text the
// program assigns is kept as it is.
void RefuseUnfitNumbers(QLineEdit* edit, const QString& boxName, std::function<bool(const QString&)> fits);

// An editable drop-down list that never adds what is typed to its items.
QComboBox* MakeCombo(QWidget* parent, int left, int top, int width, int height = 300);

// A frame with a caption.
QGroupBox* MakeFrame(QWidget* parent, const QString& caption, int left, int top, int width, int height);

QPushButton* MakeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                        int width, int height);

// A list box without a horizontal scroll bar, sized down to whole rows of its font, so that no row is
// cut at its bottom edge.
QListWidget* MakeList(QWidget* parent, const QString& name, int left, int top, int width, int height);
// The height of one row of the list in its current font.
int ListRowHeight(QListWidget* list);
// Shrinks the list box to the most whole rows its height holds (at least one).
void FitWholeRows(QListWidget* list);

// A frameless multi-line text box without scroll bars or document margin; placed by its window.
QPlainTextEdit* MakeText(QWidget* parent, const QString& name, const QFont& font);
// The same for plain text drawn at a fixed line pitch in pixels, wrapped lines too.
QTextEdit* MakeText(QWidget* parent, const QString& name, const QFont& font, int linePitchPx);

// A horizontal or vertical line between two points, `widthPixels` thick, as a filled frame.
QFrame* MakeLine(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2, const QColor& colour,
                 int widthPixels = 1);

} // namespace yz
