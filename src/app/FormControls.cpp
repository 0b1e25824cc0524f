// The control factory of every window.
#include "app/FormControls.h"

#include "app/Ui.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <cstdlib>

namespace yz {

namespace {
// Gives the control a name only when one is passed, and sets its geometry from a twips rectangle.
// It returns the same pointer with its own type, so callers can chain further setup.
template <class T> T* Placed(T* w, const QString& name, int left, int top, int width, int height) {
    if (!name.isEmpty())
        w->setObjectName(name);
    w->setGeometry(TwipsRect(left, top, width, height));
    return w;
}
} // namespace

// Colouring both Window and Base covers plain widgets and editable ones. Without
// autoFillBackground, a child widget would not paint the Window colour.
void SetBackground(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The label is positioned only; adjustSize sizes it to its text. Its translucent background lets
// the parent's colour show through. A null style leaves the style sheet untouched.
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

// The font is set before adjustSize, so the label's size fits the font it is drawn in.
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

// The box is editable, but NoInsert keeps typed text out of the drop-down list.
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
    return Placed(new QPushButton(caption, parent), name, left, top, width, height);
}

// The horizontal scroll bar is always off, so wide items are cut off rather than scrolled.
QListWidget* MakeList(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* l = Placed(new QListWidget(parent), name, left, top, width, height);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

// No geometry is set here, so the caller must place the control. With no frame, no scroll bars and
// a zero document margin, the text starts at the widget's edge.
QPlainTextEdit* MakeText(QWidget* parent, const QString& name, const QFont& font) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    t->setFont(font);
    t->setFrameShape(QFrame::NoFrame);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->document()->setDocumentMargin(0);
    return t;
}

// Draws a horizontal line when y1 equals y2, otherwise a vertical one at x1. Thickness is in
// pixels, and length is at least one pixel. For example, (100, 50, 40, 50) starts at Twips(40) and
// is Twips(60) long.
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

} // namespace yz
