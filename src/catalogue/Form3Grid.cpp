// The catalogue window's grid: header buttons, 21 screen rows of bands and cells, rules, scroll bar.
#include "catalogue/Form3Grid.h"

#include "ui/FormControls.h"
#include "ui/Ui.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace yz {
namespace {

// Row pitch, and where row 0's band and cells lie on the sheet.
constexpr int Pitch = 315;

struct ColumnDef {
    int header; // Cm2 index
    const char16_t* caption;
    int headerX, headerWidth;
    int cellArray; // Lb<n>
    int cellX, cellWidth;
    Qt::Alignment align;
    int field; // field of the catalogue row shown
};

constexpr ColumnDef Columns[] = {
    {1, u"药物名称[规格/商品名]", 0, 2895, 2, 60, 2775, Qt::AlignLeft, 0},
    {2, u"常用量", 2880, 2040, 3, 2940, 1935, Qt::AlignRight, 1},
    {6, u"单位", 4920, 540, 4, 4980, 435, Qt::AlignHCenter, 2},
    {0, u"用法用量", 5460, 2340, 5, 5520, 2235, Qt::AlignLeft, 3},
    {7, u"拼音", 7800, 1380, 6, 7860, 1275, Qt::AlignLeft, 4},
    {9, u"分类", 9180, 1500, 7, 9240, 1395, Qt::AlignLeft, 5},
    {8, u"进价", 10680, 840, 9, 10740, 735, Qt::AlignHCenter, 7},
    {3, u"售价", 11460, 900, 8, 11580, 735, Qt::AlignHCenter, 6},
    {10, u"库存量", 12360, 1020, 10, 12420, 915, Qt::AlignHCenter, 8},
    {4, u"斗位", 13380, 600, 11, 13440, 495, Qt::AlignHCenter, 9},
    {5, u"ID号", 14280, 735, 12, 14460, 375, Qt::AlignHCenter, 10},
};

const QColor RuleColour(224, 224, 224);

int BandTop(int row) {
    return row == 0 ? 240 : 225 + Pitch * row;
}
int CellTop(int row) {
    return 300 + Pitch * row;
}

QFrame* Rule(QWidget* parent, int x, int y, int width, int height) {
    auto* f = new QFrame(parent);
    f->setGeometry(Twips(x), Twips(y), std::max(1, Twips(width)), std::max(1, Twips(height)));
    SetBackground(f, RuleColour);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

} // namespace

CatalogueGrid::CatalogueGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pt1"));
    SetBackground(this, QColor(224, 224, 224));
    const int sheetHeight = BandTop(RowCount - 1) + Pitch; // 6840
    resize(Twips(14295), Twips(sheetHeight + 60));

    Pt2 = new QWidget(this);
    Pt2->setObjectName(QStringLiteral("Pt2"));
    Pt2->setGeometry(0, 0, Twips(15735), Twips(sheetHeight));
    SetBackground(Pt2, QColor(192, 255, 255));

    // Bands first (behind everything), then the rules over them, then the cells, then the headers.
    for (int r = 0; r < RowCount; ++r) {
        auto* band = new QLabel(Pt2);
        band->setObjectName(QStringLiteral("Lb1_%1").arg(r));
        band->setGeometry(TwipsRect(-60, BandTop(r), 15135, Pitch));
        QPalette p = band->palette();
        p.setColor(QPalette::WindowText, QColor(192, 192, 192));
        band->setPalette(p);
        band->installEventFilter(this);
        Lb1[std::size_t(r)] = band;
    }
    for (int r = 0; r < RowCount; ++r) {
        Ln1[std::size_t(r)] = Rule(Pt2, 0, 540 + Pitch * r, 14760, 0);
        Ln1[std::size_t(r)]->setObjectName(QStringLiteral("Ln1_%1").arg(r));
    }
    // Vertical rules: one at −15, then one 30 right of the band's and of each cell array's element 0.
    Ln2[0] = Rule(Pt2, -15, 0, 0, 8880);
    Ln2[1] = Rule(Pt2, -60 + 15135 + 30, 0, 0, 8880);
    for (const ColumnDef& c : Columns)
        Ln2[std::size_t(c.cellArray)] = Rule(Pt2, c.cellX + c.cellWidth + 30, 0, 0, 8880);

    const QFont cellFont = SongFont(9);
    for (const ColumnDef& c : Columns) {
        auto& column = Cells[std::size_t(c.cellArray - 2)];
        for (int r = 0; r < RowCount; ++r) {
            auto* cell = new QLineEdit(Pt2);
            cell->setObjectName(QStringLiteral("Lb%1_%2").arg(c.cellArray).arg(r));
            cell->setFrame(false);
            cell->setFont(cellFont);
            cell->setTextMargins(0, 0, 0, 0);
            cell->setAlignment(c.align | Qt::AlignVCenter);
            cell->setGeometry(TwipsRect(c.cellX, CellTop(r), c.cellWidth, 225));
            // The key cell lies outside the view and is the program's own: nobody types into it.
            if (c.cellArray == 12) {
                cell->setReadOnly(true);
                cell->setFocusPolicy(Qt::NoFocus);
            }
            cell->setProperty("cellArray", c.cellArray);
            cell->setProperty("screenRow", r);
            cell->installEventFilter(this);
            column[std::size_t(r)] = cell;
        }
        auto* header = new QPushButton(QString::fromUtf16(c.caption), Pt2);
        header->setObjectName(QStringLiteral("Cm2_%1").arg(c.header));
        header->setGeometry(TwipsRect(c.headerX, 0, c.headerWidth, 255));
        header->setFocusPolicy(Qt::NoFocus);
        const int index = c.header;
        connect(header, &QPushButton::clicked, this, [this, index] { emit HeaderClicked(index); });
        Cm2[std::size_t(c.header)] = header;
    }
    // The ID column lies right of the frame and is never in view; its header is hidden as well.
    Cm2[5]->hide();

    VS1 = new QScrollBar(Qt::Vertical, this);
    VS1->setObjectName(QStringLiteral("VS1"));
    VS1->setGeometry(width() - Twips(255) - Twips(60), 0, Twips(255), Twips(sheetHeight));
    VS1->setRange(0, 0);
    VS1->setSingleStep(1);
    VS1->setPageStep(1);
    VS1->setEnabled(false);
    VS1->raise();
    connect(VS1, &QScrollBar::valueChanged, this, [this](int v) { ScrollTo(v); });

    tint_.fill(QColor());
    Colour();
}

QLineEdit* CatalogueGrid::Cell(int n, int row) const {
    if (n < 2 || n > 12 || row < 0 || row >= RowCount)
        return nullptr;
    return Cells[std::size_t(n - 2)][std::size_t(row)];
}

bool CatalogueGrid::ReplaceShown(int row, const FieldRow& fields) {
    return rows_.ReplaceShown(row, fields);
}

bool CatalogueGrid::Locate(const QObject* cell, int& n, int& row) const {
    const auto* edit = qobject_cast<const QLineEdit*>(cell);
    if (!edit)
        return false;
    bool okN = false, okRow = false;
    n = edit->property("cellArray").toInt(&okN);
    row = edit->property("screenRow").toInt(&okRow);
    return okN && okRow && Cell(n, row) == edit;
}

void CatalogueGrid::SetEntries(QList<FieldRow> entries) {
    GridFilling = true;
    rows_.SetEntries(std::move(entries));
    VS1->setEnabled(true);
    {
        // The bar's own change would repaint the same entries; the listing paints them once.
        const QSignalBlocker block(VS1);
        VS1->setRange(0, rows_.Maximum());
        VS1->setValue(0);
    }
    Paint();
    Colour();
    GridFilling = false;
    emit SelectionChanged();
}

void CatalogueGrid::ScrollTo(int value) {
    if (!rows_.ScrollTo(value)) {
        if (VS1->value() != rows_.Value()) {
            const QSignalBlocker block(VS1);
            VS1->setValue(rows_.Value());
        }
        return;
    }
    GridFilling = true;
    if (VS1->value() != rows_.Value()) {
        const QSignalBlocker block(VS1);
        VS1->setValue(rows_.Value());
    }
    Paint();
    Colour();
    GridFilling = false;
    emit Scrolled();
    emit SelectionChanged();
}

void CatalogueGrid::SelectRow(int row) {
    GridFilling = true;
    if (rows_.Select(row))
        Colour();
    GridFilling = false;
    emit SelectionChanged();
}

void CatalogueGrid::MarkRow(int row) {
    GridFilling = true;
    rows_.Mark(row);
    Colour();
    GridFilling = false;
}

QColor CatalogueGrid::ShownColour(int row) const {
    if (row < 0 || row >= RowCount)
        return {};
    return tint_[std::size_t(row)];
}

void CatalogueGrid::Paint() {
    // Screen row r shows entry value + r; cell array k + 2 shows field k.
    for (int r = 0; r < RowCount; ++r) {
        const FieldRow* row = rows_.Shown(r);
        for (int k = 0; k < CellArrays; ++k) {
            QLineEdit* cell = Cells[std::size_t(k)][std::size_t(r)];
            const QString text = row && k < row->size() ? row->at(k) : QString();
            if (cell->text() != text)
                cell->setText(text);
            if (cell->cursorPosition() != 0)
                cell->setCursorPosition(0);
        }
    }
}

void CatalogueGrid::Colour() {
    for (int r = 0; r < RowCount; ++r)
        SetRowColour(r, rows_.RowColour(r));
}

void CatalogueGrid::SetRowColour(int row, const QColor& colour) {
    QColor& shown = tint_[std::size_t(row)];
    if (shown == colour)
        return;
    shown = colour;
    SetBackground(Lb1[std::size_t(row)], colour);
    for (auto& column : Cells)
        SetBackground(column[std::size_t(row)], colour);
}

bool CatalogueGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int r = 0; r < RowCount; ++r) {
            bool hit = watched == Lb1[std::size_t(r)];
            for (int k = 0; !hit && k < CellArrays; ++k)
                hit = watched == Cells[std::size_t(k)][std::size_t(r)];
            if (hit) {
                emit RowClicked(r);
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace yz
