// The control factory of every window.
#include "ui/FormControls.h"
#include "text/WholeCharacters.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "ui/FormSeams.h"
#include "ui/Ui.h"
#include "text/TextBoxLinesWidget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>

namespace yz {

namespace {

// A button of the forms: Enter or Return on it clicks it, in a plain window as in a dialog (Qt's own
// button takes Enter only in a dialog), and it shows its focus however it got it (Qt's styles draw the
// focus only after the Tab key moved it, not after Enter or the program did).
class FormButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const Qt::KeyboardModifiers modifiers = e->modifiers() & ~Qt::KeypadModifier;
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            e->accept();
            click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
    void initStyleOption(QStyleOptionButton* option) const override {
        QPushButton::initStyleOption(option);
        if (hasFocus())
            option->state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    }
};

template <class T> T* Placed(T* w, const QString& name, int left, int top, int width, int height) {
    if (!name.isEmpty())
        w->setObjectName(name);
    w->setGeometry(TwipsRect(left, top, width, height));
    return w;
}
} // namespace

void SetBackground(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* TextLabel(QWidget* parent, const QString& text, int left, int top, const char* style) {
    auto* l = new QLabel(text, parent);
    l->setAttribute(Qt::WA_TranslucentBackground);
    if (style)
        l->setStyleSheet(QString::fromLatin1(style));
    l->move(Twips(left), Twips(top));
    l->adjustSize();
    return l;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    return Placed(new QLabel(text, parent), QString(), left, top, width, height);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                  const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->adjustSize();
    l->move(Twips(left), Twips(top));
    return l;
}

QLineEdit* MakeBox(QWidget* parent, int left, int top, int width, int height) {
    return MakeBox(parent, QString(), left, top, width, height);
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    return Placed(new QLineEdit(parent), name, left, top, width, height);
}

QComboBox* MakeCombo(QWidget* parent, int left, int top, int width, int height) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return Placed(c, QString(), left, top, width, height);
}

QGroupBox* MakeFrame(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    return Placed(new QGroupBox(caption, parent), QString(), left, top, width, height);
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    return MakeButton(parent, QString(), caption, left, top, width, height);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                        int width, int height) {
    return Placed(new FormButton(caption, parent), name, left, top, width, height);
}

QListWidget* MakeList(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* l = Placed(new QListWidget(parent), name, left, top, width, height);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setProperty("designHeight", l->height());
    FitWholeRows(l);
    return l;
}

int ListRowHeight(QListWidget* list) {
    if (list->count() > 0)
        return list->sizeHintForRow(0);
    // An empty list has no row to measure: measure one that is gone again at once.
    const QSignalBlocker quiet(list->model());
    list->addItem(QStringLiteral("国"));
    const int height = list->sizeHintForRow(0);
    delete list->takeItem(0);
    return height;
}

void FitWholeRows(QListWidget* list) {
    const int row = ListRowHeight(list);
    if (row <= 0)
        return;
    const int frame = 2 * list->frameWidth();
    // Fitted again after a change of row height, from the height it was given, not a fitted one.
    const QVariant design = list->property("designHeight");
    const int height = design.isValid() ? design.toInt() : list->height();
    const int rows = std::max(1, (height - frame) / row);
    list->resize(list->width(), frame + rows * row);
}

namespace {

template <typename Box> Box* NewText(QWidget* parent, const QString& name, const QFont& font) {
    auto* t = new Box(parent);
    t->setObjectName(name);
    t->setFont(font);
    t->setFrameShape(QFrame::NoFrame);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->document()->setDocumentMargin(0);
    return t;
}

} // namespace

QPlainTextEdit* MakeText(QWidget* parent, const QString& name, const QFont& font) {
    return NewText<QPlainTextEdit>(parent, name, font);
}

QTextEdit* MakeText(QWidget* parent, const QString& name, const QFont& font, int linePitchPx) {
    auto* t = NewText<QTextEdit>(parent, name, font);
    KeepLinePitch(t, linePitchPx);
    return t;
}

QFrame* MakeLine(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2, const QColor& colour,
                 int widthPixels) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    if (y1 == y2)
        f->setGeometry(Twips(std::min(x1, x2)), Twips(y1), std::max(1, Twips(std::abs(x2 - x1))),
                       widthPixels);
    else
        f->setGeometry(Twips(x1), Twips(std::min(y1, y2)), widthPixels,
                       std::max(1, Twips(std::abs(y2 - y1))));
    SetBackground(f, colour);
    return f;
}

namespace {

// A maximum length that limits only what the user types or pastes: text the program assigns is kept
// whole, and a field already longer than the limit can still be shortened.
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* edit, int limit) : QObject(edit), edit(edit), limit(limit) {
        edit->installEventFilter(this);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != edit)
            return false;
        if (e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (key->matches(QKeySequence::Paste)) {
                Insert(QGuiApplication::clipboard()->text());
                return true;
            }
            const QString text = key->text();
            if (!text.isEmpty() && text[0].isPrint() && Room() < text.size())
                return true;
        } else if (e->type() == QEvent::InputMethod) {
            auto* im = static_cast<QInputMethodEvent*>(e);
            if (!im->commitString().isEmpty() && Room() < im->commitString().size())
                return true;
        }
        return false;
    }

private:
    qsizetype Room() const { return limit - (edit->text().size() - edit->selectedText().size()); }
    void Insert(QString text) {
        text.remove(u'\r');
        if (const qsizetype lf = text.indexOf(u'\n'); lf >= 0)
            text.truncate(lf);
        const qsizetype room = Room();
        if (room <= 0)
            return;
        edit->insert(LeftWhole(text, room));
    }
    QLineEdit* edit;
    int limit;
};

} // namespace

void LimitTyping(QLineEdit* edit, int limit) {
    new TypingLimit(edit, limit);
}

namespace {

// The text of the box before each keystroke; a typed text that does not fit puts it back. A typed
// change is announced before the change itself, so `last` still holds the text before the keystroke.
class NumberGuard : public QObject {
public:
    NumberGuard(QLineEdit* edit, const QString& boxName, std::function<bool(const QString&)> fits)
        : QObject(edit), edit(edit), boxName(boxName), fits(std::move(fits)), last(edit->text()) {
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { Edited(text); });
        connect(edit, &QLineEdit::textChanged, this, [this] { last = this->edit->text(); });
    }

private:
    void Edited(const QString& text) {
        if (this->fits(text))
            return;
        const QString back = last;
        edit->setText(back);
        // Said once the keystroke is handled: a modal box must not run inside the box's key handling.
        QMetaObject::invokeMethod(
            edit,
            [edit = edit, text = QStringLiteral("%1超出范围！").arg(boxName)] {
                Message::Show(text, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, edit->window());
            },
            Qt::QueuedConnection);
    }

    QLineEdit* edit;
    QString boxName;
    std::function<bool(const QString&)> fits;
    QString last;
};

} // namespace

void RefuseUnfitNumbers(QLineEdit* edit, const QString& boxName, std::function<bool(const QString&)> fits) {
    new NumberGuard(edit, boxName, std::move(fits));
}

} // namespace yz
