// The catalogue window's grid: the label grid with 21 screen rows of text boxes the user edits in
// place, eleven columns of the catalogue row, and the ID column outside the view.
#pragma once

#include "ui/LabelGridWidget.h"

class QLineEdit;

namespace yz {

class CatalogueGrid : public LabelGridWidget {
    Q_OBJECT

public:
    static constexpr int RowCount = 21;

    // The grid frame (Pt1) with its sheet (Pt2), placed by the window. Every listing enables the
    // scroll bar; a click selects the row.
    explicit CatalogueGrid(QWidget* parent);

    // Cell array n (2..12) of screen row r; nullptr out of range.
    QLineEdit* Cell(int n, int row) const;
};

} // namespace yz
