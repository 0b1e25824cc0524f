// The priced item grid of the prescription window: 71 rows of cells, column headers, scroll bar and
// totals strip, inside the white frame Picture3.
#pragma once

#include <QFrame>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace yz {

class ItemGrid : public QFrame {
    Q_OBJECT
public:
    static constexpr int Rows = 71;
    // Column numbers of Cell/SetCell: 2..10 for Lb2..Lb10.
    enum Column { Name = 2, Quantity, Unit, Price, Amount, Stock, Category, Drawer, PurchasePrice };

    explicit ItemGrid(QWidget* parent = nullptr);

    QString Cell(int row, int column) const; // "" out of range
    void SetCell(int row, int column, const QString& text);
    // What a cell shows while it has no focus: a quantity, price or amount too long for its cell shows
    // its leading characters and "…"; other cells show their text.
    QString ShownCell(int row, int column) const;
    // The grid total as drawn: whole up to 9999999.99, else its leading figures and an ellipsis.
    QString ShownTotal() const;
    // Empties Lb2..Lb10 of every row.
    void ClearCells();
    // The rows in use: from row 0 to the first row whose name, trimmed of blanks, is empty.
    int RowsInUse() const;

    // Top of the row canvas in twips (240 as designed, then as the scroll bar or a header click sets it).
    double CanvasTopTwips() const { return canvasTop; }
    void SetCanvasTopTwips(double top);

    // Controls, named as designed.
    std::array<QPushButton*, 9> Command3{}; // column headers
    QScrollBar* VScroll1 = nullptr;
    QWidget* Picture1 = nullptr;     // row canvas
    QFrame* Picture5 = nullptr;      // totals strip
    QLabel* Label14 = nullptr;       // "合计："
    QLabel* Label16 = nullptr;       // grid total
    QLabel* Label17 = nullptr;       // herb count and weight
    std::array<QLabel*, Rows> Lb1{}; // row backgrounds
    std::array<QLabel*, Rows> Lb2{};
    std::array<QLineEdit*, Rows> Lb3{};
    std::array<QLabel*, Rows> Lb4{};
    std::array<QLineEdit*, Rows> Lb5{};
    std::array<QLineEdit*, Rows> Lb6{};
    std::array<QLabel*, Rows> Lb7{};
    std::array<QLabel*, Rows> Lb8{};
    std::array<QLabel*, Rows> Lb9{};
    std::array<QLabel*, Rows> Lb10{};
    std::array<QFrame*, Rows> Ln1{}; // row rules
    std::array<QFrame*, 8> Line3{};  // column rules

signals:
    // A quantity or unit-price cell changed, typed or assigned.
    void QuantityOrPriceChanged(int row);
    // A column header was clicked (index of Command3).
    void HeaderClicked(int index);

private:
    void BuildRow(int row);
    void OnScroll(int value);
    double canvasTop = 240;
};

} // namespace yz
