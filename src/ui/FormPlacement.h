// Placing a window when it loads, by its placement kind.
#pragma once

#include "ui/Placement.h"

#include <functional>

class QWidget;

namespace yz {

// Places a window by its kind: MDI children inside the main window's client area (their sub-window frame
// is moved), top-level windows on the screen. Without a main window, children are centred on the screen.
void CentreInMainWindow(QWidget* w, PlacementKind kind = PlacementKind::Child);

// Places a window by its kind when it is first shown: only then does an MDI child sit in its
// sub-window frame and a top-level window know its frame.
// `then` runs right after (a window that takes the focus when it appears, say).
void PlaceOnFirstShow(QWidget* w, PlacementKind kind = PlacementKind::Child,
                      std::function<void()> then = {});

// The set-up of a top-level dialog: a child of the main window when there is one (so it stays out of
// the taskbar), a dialog frame with a close button and no minimise or maximise buttons, deleted when
// closed.
void SetUpTopLevelDialog(QWidget* w);

} // namespace yz
