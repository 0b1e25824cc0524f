// The label grid of the list windows: header buttons, screen rows of bands and cells, rules, scroll bar.
#include "ui/LabelGridWidget.h"

#include "ui/FormControls.h"
#include "ui/Ui.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace yz {
namespace {

const QColor FrameColour(224, 224, 224);
const QColor SheetColour(192, 255, 255);
const QColor BandTextColour(192, 192, 192);
const QColor RuleColour(224, 224, 224);

// Both sizes are clamped to at least one pixel, so a rule given zero width or height still shows
// as a one-pixel line. Being transparent to the mouse lets clicks reach the bands and cells
// beneath it.
QFrame* Rule(QWidget* parent, const QString& name, int x, int y, int width, int height) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(Twips(x), Twips(y), std::max(1, Twips(width)), std::max(1, Twips(height)));
    SetBackground(f, RuleColour);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

} // namespace

LabelGridWidget::LabelGridWidget(LabelGridTable table, QWidget* parent)
    : QWidget(parent), grid_(std::move(table)) {
    const LabelGridTable& t = grid_.Table();
    const int rowCount = t.screenRows;
    const std::size_t rows = std::size_t(rowCount);
    // The count is kept at least 1, so Ln2 and cells_ always hold indices 0 and 1.
    const int arrays = std::max(t.arrays, 1);

    setObjectName(QStringLiteral("Pt1"));
    SetBackground(this, FrameColour);
    resize(Twips(t.gridWidth), Twips(grid_.FrameHeight()));

    Pt2 = new QWidget(this);
    Pt2->setObjectName(QStringLiteral("Pt2"));
    Pt2->setGeometry(0, 0, Twips(t.sheetWidth), Twips(grid_.SheetHeight()));
    SetBackground(Pt2, SheetColour);
    // The filter on Pt2 lets the wheel over empty parts of the sheet scroll the grid.
    Pt2->installEventFilter(this);

    // Bands first (behind everything), then the rules over them, then the cells, then the headers.
    Lb1.assign(rows, nullptr);
    for (int r = 0; r < rowCount; ++r) {
        auto* band = new QLabel(Pt2);
        band->setObjectName(QStringLiteral("Lb1_%1").arg(r));
        band->setGeometry(TwipsRect(-60, grid_.BandTop(r), t.bandWidth, LabelGrid::Pitch));
        QPalette p = band->palette();
        p.setColor(QPalette::WindowText, BandTextColour);
        band->setPalette(p);
        // These two properties let eventFilter and Locate map a widget back to its array and
        // screen row.
        band->setProperty("cellArray", 1);
        band->setProperty("screenRow", r);
        band->installEventFilter(this);
        Lb1[std::size_t(r)] = band;
    }
    Ln1.assign(rows, nullptr);
    for (int r = 0; r < rowCount; ++r)
        Ln1[std::size_t(r)] = Rule(Pt2, QStringLiteral("Ln1_%1").arg(r), 0, grid_.RuleY(r), t.ruleLength, 0);
    // Vertical rules: the template, then one 30 right of the band's and of each cell array's element 0.
    Ln2.assign(std::size_t(arrays + 1), nullptr);
    const auto columnRule = [&](int i) {
        Ln2[std::size_t(i)] = Rule(Pt2, QStringLiteral("Ln2_%1").arg(i), grid_.ColumnRuleX(i),
                                   t.columnRuleTop, 0, t.columnRuleLength);
    };
    // A rule is made for the template and the band, then for each array only through the column
    // that ColumnOf maps to it. Where two columns share an array, only the later one gets a rule
    // and cells.
    columnRule(0);
    columnRule(1);
    for (const LabelGridColumn& c : t.columns)
        if (grid_.ColumnOf(c.array) == &c)
            columnRule(c.array);

    // Header slots run from 0 to the highest header index. Indices that no column uses stay
    // nullptr.
    int headerCount = 0;
    for (const LabelGridColumn& c : t.columns)
        headerCount = std::max(headerCount, c.header + 1);
    Cm2.assign(std::size_t(headerCount), nullptr);
    // Each entry holds one array's cells by screen row. Entries 0 and 1, and any array without a
    // column, stay empty, so CellWidget returns nullptr for them.
    cells_.assign(std::size_t(arrays + 1), {});

    const QFont cellFont = SongFont(9);
    for (const LabelGridColumn& c : t.columns) {
        if (grid_.ColumnOf(c.array) == &c) {
            auto& column = cells_[std::size_t(c.array)];
            column.assign(rows, nullptr);
            for (int r = 0; r < rowCount; ++r) {
                QWidget* cell = nullptr;
                if (t.cells == CellKind::Edit) {
                    auto* edit = new QLineEdit(Pt2);
                    edit->setFrame(false);
                    edit->setTextMargins(0, 0, 0, 0);
                    edit->setAlignment(c.alignment | Qt::AlignVCenter);
                    // Read-only cells also refuse focus, so they cannot be tabbed or clicked into.
                    if (c.readOnly) {
                        edit->setReadOnly(true);
                        edit->setFocusPolicy(Qt::NoFocus);
                    }
                    cell = edit;
                } else {
                    auto* label = new QLabel(Pt2);
                    label->setAlignment(c.alignment | Qt::AlignVCenter);
                    cell = label;
                }
                cell->setObjectName(QStringLiteral("Lb%1_%2").arg(c.array).arg(r));
                cell->setFont(cellFont);
                cell->setGeometry(TwipsRect(c.cellLeft, grid_.CellTop(r), c.cellWidth, t.cellHeight));
                cell->setProperty("cellArray", c.array);
                cell->setProperty("screenRow", r);
                cell->installEventFilter(this);
                column[std::size_t(r)] = cell;
            }
        }
        if (c.header >= 0) {
            auto* header = new QPushButton(c.caption, Pt2);
            header->setObjectName(QStringLiteral("Cm2_%1").arg(c.header));
            header->setGeometry(TwipsRect(c.headerLeft, 0, c.headerWidth, 255));
            header->setFocusPolicy(Qt::NoFocus);
            header->installEventFilter(this);
            const int index = c.header;
            // The header index is captured by value, so each button reports its own index.
            connect(header, &QPushButton::clicked, this, [this, index] { emit HeaderClicked(index); });
            if (c.headerHidden)
                header->hide();
            Cm2[std::size_t(c.header)] = header;
        }
    }

    // The bar is a child of the frame rather than of Pt2, so the sheet's geometry does not move
    // it. raise() keeps it above Pt2.
    VS1 = new QScrollBar(Qt::Vertical, this);
    VS1->setObjectName(QStringLiteral("VS1"));
    VS1->setGeometry(Twips(grid_.ScrollBarLeft()), 0, Twips(255), Twips(grid_.ScrollBarHeight()));
    VS1->setRange(0, grid_.BarMaximum());
    VS1->setSingleStep(1);
    VS1->setPageStep(1);
    // The bar starts disabled; SetEntries enables it when the listing calls for it.
    VS1->setEnabled(false);
    VS1->raise();
    // ScrollTo writes any clamped value back with the bar's signals blocked, so this connection
    // cannot loop.
    connect(VS1, &QScrollBar::valueChanged, this, [this](int v) { ScrollTo(v); });

    // Every tint starts as an invalid QColor, so the first Colour() applies each row colour that
    // is valid.
    tint_.assign(rows, QColor());
    Colour();
}

QWidget* LabelGridWidget::CellWidget(int array, int row) const {
    if (array < 0 || array >= int(cells_.size()))
        return nullptr;
    const auto& column = cells_[std::size_t(array)];
    if (row < 0 || row >= int(column.size()))
        return nullptr;
    return column[std::size_t(row)];
}

QString LabelGridWidget::CellText(int array, int row) const {
    QWidget* cell = CellWidget(array, row);
    if (auto* edit = qobject_cast<QLineEdit*>(cell))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(cell))
        return label->text();
    return {};
}

bool LabelGridWidget::Locate(const QObject* cell, int& array, int& row) const {
    if (!cell)
        return false;
    bool okArray = false, okRow = false;
    array = cell->property("cellArray").toInt(&okArray);
    row = cell->property("screenRow").toInt(&okRow);
    // Only cells pass this check: bands are not stored in cells_, so a band fails the identity
    // test.
    return okArray && okRow && CellWidget(array, row) == cell;
}

void LabelGridWidget::SetEntries(QList<FieldRow> records) {
    // GridFilling stays true while the grid itself changes rows, text and tints, and it is cleared
    // before SelectionChanged is emitted.
    GridFilling = true;
    grid_.Fill(std::move(records));
    VS1->setEnabled(grid_.ScrollEnabled());
    {
        // The bar's own change would repaint the same records; the listing paints them once.
        const QSignalBlocker block(VS1);
        VS1->setRange(0, grid_.BarMaximum());
        VS1->setValue(0);
    }
    Paint();
    Colour();
    GridFilling = false;
    emit SelectionChanged();
}

void LabelGridWidget::ClearRows() {
    GridFilling = true;
    // Clear leaves the bar's range, value and enabled state untouched.
    grid_.Clear();
    Paint();
    Colour();
    GridFilling = false;
    emit SelectionChanged();
}

// The clamped value is written back to the bar. For example, with a maximum of 30, ScrollTo(50)
// leaves the grid and the bar at 30.
void LabelGridWidget::ScrollTo(int value) {
    const bool moved = grid_.ScrollTo(value);
    if (VS1->value() != grid_.Value()) {
        const QSignalBlocker block(VS1);
        VS1->setValue(grid_.Value());
    }
    // A move that changed nothing triggers no repaint and emits no signal.
    if (!moved)
        return;
    GridFilling = true;
    Paint();
    Colour();
    GridFilling = false;
    emit Scrolled();
    emit SelectionChanged();
}

void LabelGridWidget::Click(int row) {
    GridFilling = true;
    const bool acted = grid_.Click(row);
    if (acted)
        Colour();
    GridFilling = false;
    if (acted)
        emit SelectionChanged();
    // RowClicked is emitted even when the table's rule does nothing; SelectionChanged is emitted
    // only when the click acted.
    emit RowClicked(row);
}

void LabelGridWidget::SelectRow(int row) {
    GridFilling = true;
    if (grid_.Select(row))
        Colour();
    GridFilling = false;
    emit SelectionChanged();
}

// Tinting leaves the selection as it is, so no SelectionChanged is emitted.
void LabelGridWidget::MarkRow(int row) {
    GridFilling = true;
    grid_.Mark(row);
    Colour();
    GridFilling = false;
}

QColor LabelGridWidget::ShownColour(int row) const {
    if (row < 0 || row >= int(tint_.size()))
        return {};
    return tint_[std::size_t(row)];
}

void LabelGridWidget::Paint() {
    // Only the captions change: the cells of every screen row take the record now in view.
    for (std::size_t n = 0; n < cells_.size(); ++n) {
        const auto& column = cells_[n];
        for (std::size_t r = 0; r < column.size(); ++r) {
            // The model takes (row, array), the reverse of this widget's own CellText(array, row).
            const QString text = grid_.CellText(int(r), int(n));
            if (auto* edit = qobject_cast<QLineEdit*>(column[r])) {
                if (edit->text() != text)
                    edit->setText(text);
                // The cursor goes back to 0 so that a text longer than its cell shows from its
                // start.
                if (edit->cursorPosition() != 0)
                    edit->setCursorPosition(0);
            } else if (auto* label = qobject_cast<QLabel*>(column[r])) {
                if (label->text() != text)
                    label->setText(text);
            }
        }
    }
}

void LabelGridWidget::Colour() {
    // The band carries the row's colour; editable cells are opaque and carry it as well, labels are
    // transparent and show the band through.
    const bool opaqueCells = grid_.Table().cells == CellKind::Edit;
    for (std::size_t r = 0; r < tint_.size(); ++r) {
        const QColor colour = grid_.RowColour(int(r));
        // Rows whose colour has not changed are skipped, so only changed rows are repainted.
        if (tint_[r] == colour)
            continue;
        tint_[r] = colour;
        SetBackground(Lb1[r], colour);
        if (opaqueCells)
            for (const auto& column : cells_)
                if (r < column.size())
                    SetBackground(column[r], colour);
    }
}

bool LabelGridWidget::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over any part of the sheet scrolls the grid (the bar takes its own).
    if (event->type() == QEvent::Wheel && Wheel(static_cast<QWheelEvent*>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonPress) {
        // A band or a cell: the band receives the clicks between the cells.
        bool okArray = false, okRow = false;
        const int array = watched->property("cellArray").toInt(&okArray);
        const int row = watched->property("screenRow").toInt(&okRow);
        // A band is recognised by identity, since bands are not stored in cells_.
        const bool band = array == 1 && row >= 0 && row < int(Lb1.size()) && Lb1[std::size_t(row)] == watched;
        if (okArray && okRow && (band || CellWidget(array, row) == watched))
            Click(row);
    }
    return QWidget::eventFilter(watched, event);
}

// The wheel does nothing with a zero delta or a disabled bar. Otherwise it consumes the event,
// even for a partial notch.
bool LabelGridWidget::Wheel(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0 || !VS1->isEnabled())
        return false;
    // A turn the other way starts afresh; a part of a notch waits for the rest.
    if ((wheelDelta_ < 0) != (delta < 0))
        wheelDelta_ = 0;
    // For example, two deltas of +60 leave 60 waiting after the first, then make one notch, and
    // the view moves up one row by ScrollTo(Value() − 1).
    wheelDelta_ += delta;
    const int notches = wheelDelta_ / 120;
    wheelDelta_ -= notches * 120;
    if (notches != 0)
        ScrollTo(Value() - notches);
    return true;
}

void LabelGridWidget::wheelEvent(QWheelEvent* event) {
    // This handles wheel events on the frame itself. They are accepted only when Wheel used them.
    event->setAccepted(Wheel(event));
}

} // namespace yz
