// Placing a window when it loads, by its placement kind.
#pragma once

#include "ui/Placement.h"

class QWidget;

namespace yz {

// Places a window by its kind: MDI children inside the main window's client area (their sub-window frame
// is moved), top-level windows on the screen. Without a main window, children are centred on the screen.
void CentreInMainWindow(QWidget* w, PlacementKind kind = PlacementKind::Child);

} // namespace yz
