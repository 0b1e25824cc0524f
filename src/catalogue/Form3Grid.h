// The catalogue window's grid: header buttons, 21 screen rows of bands and cells, rules and the
// vertical scroll bar, painted from a screen-row model that holds the listed rows.
#pragma once

#include "ui/ScreenRows.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QFrame;

namespace yz {

class CatalogueGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int RowCount = 21;
    static constexpr int CellArrays = 11; // Lb2 .. Lb12
    static constexpr int HeaderCount = 11;

    // The grid frame (Pt1) with its sheet (Pt2), placed by the window.
    explicit CatalogueGrid(QWidget* parent);

    // A new listing: the entries replace the row list, the scroll bar is enabled and set to 0 with its
    // maximum at entries − 21, the rows are painted and tinted, and no row is selected.
    void SetEntries(QList<FieldRow> entries);
    // Moves the view as the scroll bar does (repaints, clears the selection); nothing when unchanged.
    void ScrollTo(int value);
    // Selects screen row `row` (0..20): every row back to its tint, that one cyan.
    void SelectRow(int row);
    // Paints a screen row cyan without selecting it (the row taken for a new drug).
    void MarkRow(int row);

    const ScreenRows& Rows() const { return rows_; }
    int Value() const { return rows_.Value(); }
    int Selected() const { return rows_.Selected(); }

    // Cell array n (2..12) of screen row r; nullptr out of range.
    QLineEdit* Cell(int n, int row) const;
    // Which cell `cell` is: its array n (2..12) and screen row; false for anything else.
    bool Locate(const QObject* cell, int& n, int& row) const;
    // An edited row: the entry shown in screen row `row` becomes `fields` (false when none is shown).
    bool ReplaceShown(int row, const FieldRow& fields);

    // The screen-row colour a cell currently carries (what the eye sees).
    QColor ShownColour(int row) const;

    // True while the program itself fills, repaints or recolours the cells: a cell change seen
    // meanwhile is not the user's and must never be written anywhere.
    bool GridFilling = false;

    QWidget* Pt2 = nullptr;                                           // the sheet inside the frame
    std::array<QPushButton*, HeaderCount> Cm2{};                      // header buttons by their index
    std::array<QLabel*, RowCount> Lb1{};                              // row bands
    std::array<std::array<QLineEdit*, RowCount>, CellArrays> Cells{}; // Cells[n − 2] is Lb<n>
    std::array<QFrame*, RowCount> Ln1{};                              // rules under the rows
    std::array<QFrame*, CellArrays + 2> Ln2{};                        // vertical rules
    QScrollBar* VS1 = nullptr;

signals:
    // A header button was clicked (its index 0..10).
    void HeaderClicked(int index);
    // A band or cell of screen row `row` was clicked.
    void RowClicked(int row);
    // The selection may have changed (listing, scroll, selection).
    void SelectionChanged();
    // The view moved to another entry (by the scroll bar or by the program), not by a new listing.
    void Scrolled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint();
    void Colour();
    void SetRowColour(int row, const QColor& colour);

    ScreenRows rows_{RowCount};
    std::array<QColor, RowCount> tint_{};
};

} // namespace yz
