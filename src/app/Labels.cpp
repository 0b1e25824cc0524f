// Caption labels placed in twips on the login, About and host-name windows.
#include "app/Labels.h"

#include "app/Ui.h"

#include <QLabel>

namespace yz {

QLabel* TextLabel(QWidget* parent, const QString& text, int left, int top, const char* style) {
    auto* l = new QLabel(text, parent);
    l->setAttribute(Qt::WA_TranslucentBackground);
    if (style)
        l->setStyleSheet(QString::fromLatin1(style));
    l->move(Twips(left), Twips(top));
    l->adjustSize();
    return l;
}

} // namespace yz
