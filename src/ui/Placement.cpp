// Where a window places itself when it loads.
#include "ui/Placement.h"

#include <cmath>

namespace yz {

// Worked example for Child with the main window at its minimum of 15630 by 10950 twips and a 9000
// by 6000 window: (6630/2 − 150, 4950/2 − 450) = (3165, 2025).
QPointF PlacementTwips(PlacementKind kind, double W, double H, double L, double T, double w, double h) {
    switch (kind) {
    case PlacementKind::Child:
        return {(W - w) / 2 - 150, (H - h) / 2 - 450};
    case PlacementKind::Centred:
        return {(W - w) / 2, (H - h) / 2};
    case PlacementKind::StockIn:
        return {(W - w) / 2, (H - h) / 2 + 100};
    case PlacementKind::TopLevel:
        return {(W - w) / 2 + L + 120, (H - h) / 2 + T + 250};
    case PlacementKind::InputAid:
        return {L + W - w - 200, T + 800};
    case PlacementKind::Screen:
        return {L + (W - w) / 2, T + (H - h) / 2};
    }
    // Reached only for a kind outside the listed enumerators, which is placed at (0, 0).
    return {};
}

QPoint PlacementPosition(PlacementKind kind, QSize window, QRect reference) {
    // Pixels go to twips at 15 each so the twip offsets apply unchanged. The result is divided
    // back and rounded half away from zero, so 2992.5 twips → 199.5 → 200 pixels.
    const QPointF t =
        PlacementTwips(kind, reference.width() * 15.0, reference.height() * 15.0, reference.left() * 15.0,
                       reference.top() * 15.0, window.width() * 15.0, window.height() * 15.0);
    return {int(std::lround(t.x() / 15)), int(std::lround(t.y() / 15))};
}

} // namespace yz
