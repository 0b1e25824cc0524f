// The windows' seams to the user: message boxes, file dialogs and input boxes. In test mode (SetSeamsTestMode in
// ui/Seams.h) nothing blocks: every call is recorded and preset answers are returned.
#pragma once

#include "ui/Seams.h"

#include <QList>
#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace yz {

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Information, Warning, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageCall {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

namespace Message {
// Shows a modal message box (title "提示", OK only unless given otherwise) and returns the button pressed.
MsgAnswer Show(const QString& text, const QString& title = QStringLiteral("提示"),
               MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None, QWidget* parent = nullptr);
// The box Show shows outside test mode (its title bar, buttons, icon and width), not yet shown.
std::unique_ptr<QMessageBox> BuildMessageBox(const QString& text, const QString& title, MsgButtons buttons,
                                             MsgIcon icon, QWidget* parent = nullptr);
// The width a box needs so that its title bar shows the whole title.
int MessageBoxMinimumWidth(const QString& title);
// Test mode: the answer of the next box (Ok / Yes by default when nothing is queued).
void QueueAnswer(MsgAnswer answer);
const QList<MessageCall>& Calls();
void ClearCalls();
} // namespace Message

namespace FileDialogs {
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
// Test mode: the path the next dialog returns ("" = cancelled).
void QueueOpenPath(const QString& path);
void QueueSavePath(const QString& path);
struct Call {
    bool save = false;
    QString caption;
    QString dir;
    QString filter;
};
const QList<Call>& Calls();
} // namespace FileDialogs

namespace InputBox {
// A modal prompt with a title, a one-line text field (starting with `defaultText`), OK and Cancel;
// Cancel gives the empty text.
QString Ask(QWidget* parent, const QString& title, const QString& prompt, const QString& defaultText = QString());
// Test mode: the text the next prompt returns ("" = cancelled, also when nothing is queued).
void QueueAnswer(const QString& text);
struct Call {
    QString title;
    QString prompt;
    QString defaultText;
};
const QList<Call>& Calls();
} // namespace InputBox

} // namespace yz
