// Where a window places itself when it loads: relative to the main window or to the screen.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace yz {

enum class PlacementKind {
    Child,    // MDI children such as the prescription, catalogue, template, log and statistics windows
    Centred,  // MDI children centred exactly: the phrase and common-symptom windows
    StockIn,  // the stock-in MDI child, 100 twips lower than centred
    TopLevel, // top-level windows placed over the main window: settings, print-over layout
    InputAid, // the stroke input aid: 200 twips from the screen's right edge, 800 from its top
    Screen,   // centred on the screen: the login window
};

// The main window's minimum outer size in twips.
constexpr int MainMinWidthTwips = 15630;
constexpr int MainMinHeightTwips = 10950;

// The placement in twips (exact division, so half twips may result). W, H, L, T: the main window's outer
// size and position on the screen; w, h: the window's own outer size. For InputAid and Screen, W, H, L, T
// describe the screen instead. Child, Centred and StockIn give a position in the main window's client area.
QPointF PlacementTwips(PlacementKind kind, double W, double H, double L, double T, double w, double h);

// The same in pixels (15 twips to a pixel, rounded to the nearest pixel).
// `reference` is the main window's outer geometry (or the screen's available geometry for Screen, its
// whole geometry for InputAid).
QPoint PlacementPosition(PlacementKind kind, QSize window, QRect reference);

} // namespace yz
