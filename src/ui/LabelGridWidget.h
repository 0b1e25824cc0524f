// The label grid of the list windows: the frame Pt1 holding the sheet Pt2 with its header buttons, a
// fixed number of screen rows of bands and cells, the rules and the scroll bar VS1, all built once
// from a column table and painted from the LabelGrid model that holds the listed records.
#pragma once

#include "ui/LabelGrid.h"

#include <QWidget>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QWheelEvent;

namespace yz {

class LabelGridWidget : public QWidget {
    Q_OBJECT

public:
    // Builds every control of the table; the window places the frame.
    LabelGridWidget(LabelGridTable table, QWidget* parent);

    // A new listing: the records replace the old ones, the bar follows the table's rule with its value
    // at 0, the rows are painted and tinted, and nothing is highlighted or selected.
    void SetEntries(QList<FieldRow> records);
    // Every cell emptied and the records dropped; the scroll bar keeps its state.
    void ClearRows();
    // Moves the view as the scroll bar does (repaints, clears the highlight); nothing when unchanged.
    void ScrollTo(int value);
    // A click on screen row `row`, by the table's rule (what every band and cell does when clicked).
    void Click(int row);
    // Selects screen row `row` whatever it shows: every row back to its tint, that one cyan.
    void SelectRow(int row);
    // Paints a screen row cyan without selecting it.
    void MarkRow(int row);

    const LabelGrid& Model() const { return grid_; }
    const ScreenRows& Rows() const { return grid_.Rows(); }
    int Value() const { return grid_.Value(); }
    int Selected() const { return grid_.Selected(); }
    int SelectedRecord() const { return grid_.SelectedRecord(); }
    // An edited row: the record shown in screen row `row` becomes `fields` (false when none is shown).
    bool ReplaceShown(int row, const FieldRow& fields) { return grid_.ReplaceShown(row, fields); }

    // The cell of array n (2..N) in screen row `row`: a QLabel, or a QLineEdit for editable cells;
    // nullptr when there is none.
    QWidget* CellWidget(int array, int row) const;
    QString CellText(int array, int row) const;
    // Which cell `cell` is: its array and screen row; false for anything else.
    bool Locate(const QObject* cell, int& array, int& row) const;
    // The colour screen row `row` currently carries (what the eye sees).
    QColor ShownColour(int row) const;

    // True while the program itself fills, repaints or recolours the cells: a cell change seen
    // meanwhile is not the user's.
    bool GridFilling = false;

    QWidget* Pt2 = nullptr;        // the sheet inside the frame
    std::vector<QPushButton*> Cm2; // header buttons by their index (nullptr where none)
    std::vector<QLabel*> Lb1;      // row bands by screen row
    std::vector<QFrame*> Ln1;      // rules under the rows
    std::vector<QFrame*> Ln2;      // vertical rules, 0 … N
    QScrollBar* VS1 = nullptr;

signals:
    // A header button was clicked (its index).
    void HeaderClicked(int index);
    // A band or cell of screen row `row` was clicked (after the table's click rule has run).
    void RowClicked(int row);
    // The selection or highlight may have changed (listing, scroll, click).
    void SelectionChanged();
    // The view moved to another record (by the scroll bar, the wheel or the program), not by a listing.
    void Scrolled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The wheel anywhere over the grid scrolls it by rows, one row a notch, as over the scroll bar
    // itself; false (the wheel goes on) while the bar is disabled.
    bool Wheel(QWheelEvent* event);
    void Paint();
    void Colour();

    LabelGrid grid_;
    // cells_[n][row] is Lb<n>(row); arrays 0 and 1 hold none.
    std::vector<std::vector<QWidget*>> cells_;
    std::vector<QColor> tint_;
    int wheelDelta_ = 0;
};

} // namespace yz
