// The text box the stroke input aid types into, and the context word that ranks its candidates.
#include "text/StrokeInputWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

namespace yz {
namespace {

constexpr char kCategoryProperty[] = "yzStrokeInputCategory";

struct TargetState {
    QPointer<QWidget> box;
    QString category;
};

TargetState& State() {
    static TargetState state;
    return state;
}

// One filter for every registered box: on focus-in the box becomes the target with its word.
class FocusRegistrar : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            const QVariant word = watched->property(kCategoryProperty);
            if (word.isValid())
                SetInputTarget(static_cast<QWidget*>(watched), word.toString());
        }
        return false;
    }
};

FocusRegistrar* Registrar() {
    static FocusRegistrar* registrar = [] {
        auto* r = new FocusRegistrar;
        // Lives as long as the application; the boxes only hold a pointer to it as a filter.
        if (QCoreApplication::instance())
            r->setParent(QCoreApplication::instance());
        return r;
    }();
    return registrar;
}

QLineEdit* LineEditOf(QWidget* w) {
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    return nullptr;
}

// The text cursor of a multi-line box, or false when the widget is none.
bool TextCursorOf(QWidget* w, QTextCursor& cursor) {
    if (auto* te = qobject_cast<QTextEdit*>(w)) {
        cursor = te->textCursor();
        return true;
    }
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        cursor = pe->textCursor();
        return true;
    }
    return false;
}

void SetTextCursorOf(QWidget* w, const QTextCursor& cursor) {
    if (auto* te = qobject_cast<QTextEdit*>(w))
        te->setTextCursor(cursor);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        pe->setTextCursor(cursor);
}

// Length of the character that ends at position p (p >= 1), `unitAt` giving the code unit at a
// position: 2 for a surrogate pair, else 1.
template <typename UnitAt> int CharacterBefore(int p, UnitAt unitAt) {
    return p >= 2 && unitAt(p - 1).isLowSurrogate() && unitAt(p - 2).isHighSurrogate() ? 2 : 1;
}

// The caret position of a line edit: its selection start.
int CaretOf(const QLineEdit* le) {
    return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
}

// The target while it can be typed into: a box whose window was closed (hidden or destroyed) is skipped.
QWidget* LiveTarget() {
    QWidget* target = InputTarget();
    return target && target->isVisible() ? target : nullptr;
}

} // namespace

void RegisterStrokeInput(QWidget* box, const QString& category) {
    if (!box)
        return;
    box->setProperty(kCategoryProperty, category);
    box->installEventFilter(Registrar()); // installed once however often the box registers
}

QWidget* InputTarget() {
    return State().box.data();
}

QString InputCategory() {
    return State().category;
}

void SetInputTarget(QWidget* box, const QString& category) {
    State().box = box;
    State().category = category;
}

void SetInputCategory(const QString& category) {
    State().category = category;
}

bool TypeIntoTarget(const QString& text) {
    QWidget* target = LiveTarget();
    if (!target)
        return false;
    if (QLineEdit* le = LineEditOf(target)) {
        le->insert(text);
        return true;
    }
    QTextCursor cursor;
    if (TextCursorOf(target, cursor)) {
        cursor.insertText(text);
        SetTextCursorOf(target, cursor);
        return true;
    }
    return false;
}

int TargetCaretPosition() {
    QWidget* target = LiveTarget();
    if (!target)
        return -1;
    if (QLineEdit* le = LineEditOf(target))
        return CaretOf(le);
    QTextCursor cursor;
    if (TextCursorOf(target, cursor))
        return cursor.selectionStart();
    return -1;
}

bool BackspaceInTarget() {
    QWidget* target = LiveTarget();
    if (!target)
        return false;
    if (QLineEdit* le = LineEditOf(target)) {
        const int p = CaretOf(le);
        if (p <= 0)
            return false;
        const QString text = le->text();
        const int n = CharacterBefore(p, [&text](int i) { return text.at(i); });
        le->setSelection(p - n, n);
        le->insert(QString());
        return true;
    }
    QTextCursor cursor;
    if (TextCursorOf(target, cursor)) {
        const int p = cursor.selectionStart();
        if (p <= 0)
            return false;
        // Positions of the document: a line break is one position, as "\n" is in the widget text.
        const QTextDocument* document = cursor.document();
        const int n = CharacterBefore(p, [document](int i) { return document->characterAt(i); });
        cursor.setPosition(p - n);
        cursor.setPosition(p, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        SetTextCursorOf(target, cursor);
        return true;
    }
    return false;
}

void FocusTarget() {
    QWidget* target = LiveTarget();
    if (!target)
        return;
    QWidget* window = target->window();
    if (window && !window->isActiveWindow() && window->isVisible())
        window->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
}

void SendEnterToTarget() {
    QWidget* target = LiveTarget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(target, &press);
    if (!LiveTarget())
        return;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(target, &release);
}

} // namespace yz
