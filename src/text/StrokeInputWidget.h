// The text box the stroke input aid types into, and the context word that ranks its candidates.
//
// A box that wants stroke input registers once, right after it is created:
//     yz::RegisterStrokeInput(ui->nameBox, QStringLiteral("姓名"));
// From then on every time the box gets the focus it becomes InputTarget() and its word InputCategory().
// Context words: "药物", "姓名", "诊断", "地址", "症状", "词频". A box that never registers is never typed
// into.
#pragma once

#include <QString>

class QWidget;

namespace yz {

// Makes `box` register itself as the input target, with `category` as its context word, whenever it
// gets the focus. Works for QLineEdit, QTextEdit, QPlainTextEdit and editable QComboBox (and any widget
// whose focus proxy is one of them). Registering the same box again replaces its word.
void RegisterStrokeInput(QWidget* box, const QString& category);

// The box last registered (nullptr before any registration or once that box is destroyed).
QWidget* InputTarget();
// The context word of the target ("" at program start).
QString InputCategory();

// Sets target and word directly (what the focus registration does).
void SetInputTarget(QWidget* box, const QString& category);
// Sets only the word (the prescription window's load sets "姓名").
void SetInputCategory(const QString& category);

// The typing and focus routines below do nothing while the target is not visible (its window was
// closed) or is gone.

// Replaces the selection of the target by `text` (inserts at the caret when nothing is selected).
// Nothing happens when there is no target or it is no text box. Returns whether a box was typed into.
bool TypeIntoTarget(const QString& text);

// Deletes the one character before the caret (before the selection start) of the target; nothing at
// position 0. Returns whether a character was deleted.
bool BackspaceInTarget();

// The caret position of the target (its selection start), -1 without a text-box target.
int TargetCaretPosition();

// Gives the focus back to the target (activating its window). Nothing without a target.
void FocusTarget();

// Sends one Enter key press to the target.
void SendEnterToTarget();

} // namespace yz
