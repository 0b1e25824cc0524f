// Caption labels placed in twips on the login, About and host-name windows.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace yz {

// A label drawn over its parent's background at (left, top) twips, sized to its text, with an optional
// style sheet.
QLabel* TextLabel(QWidget* parent, const QString& text, int left, int top, const char* style = nullptr);

} // namespace yz
