// The priced item grid of the prescription window.
#include "prescription/sheet/ItemGridWidget.h"

#include "prescription/archive/GridTotals.h"
#include "ui/FormControls.h"
#include "ui/Ui.h"
#include "text/Blanks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace yz {

namespace {

// Sizes in twips.
constexpr int FrameWidth = 5055, FrameHeight = 4080;
// Height of the column buttons, and also the canvas top at scroll value 0 (see OnScroll).
constexpr int HeaderHeight = 275;
constexpr int CanvasWidth = 7335, CanvasHeight = 22000;
// The strip runs from 3720 to 4035 twips, the same bottom as the scroll bar's 4035-twip height.
constexpr int StripTop = 3720, StripWidth = 4755, StripHeight = 315;
// Row n's background starts at 315n−15, its cells at 315n+45 and its rule at 300+315n. Example:
// row 2 gives 615, 675 and 930.
constexpr int RowPitch = 315;
const QColor RuleColour(224, 224, 224);
const QColor OddRowColour(249, 248, 245);
const QColor TotalColour(0, 0, 192);

// index is the button's slot in Command3 and the value HeaderClicked reports; it does not follow
// the left-to-right order.
struct HeaderDef {
    int index;
    const char16_t* caption;
    int left, width;
};
// Slots 0..8 each appear once, so every Command3 slot is filled before slot 6 (分类) is hidden.
constexpr HeaderDef Headers[] = {
    {7, u"药物名称", 0, 1275}, {0, u"数量", 1260, 480}, {4, u"单位", 1740, 525},
    {1, u"单价", 2220, 720},   {2, u"金额", 2940, 735}, {5, u"库存", 3660, 615},
    {3, u"斗位", 4260, 480},   {6, u"分类", 5460, 840}, {8, u"进价", 6300, 840},
};

// Sizes are in twips; align is always combined with Qt::AlignVCenter when applied.
struct CellDef {
    int left, width, height;
    Qt::Alignment align;
};
// Lb2..Lb10 by column number.
constexpr CellDef Cells[] = {
    {60, 1095, 195, Qt::AlignLeft},     // Lb2 name
    {1320, 375, 225, Qt::AlignHCenter}, // Lb3 quantity
    {1800, 375, 195, Qt::AlignHCenter}, // Lb4 unit
    {2280, 615, 225, Qt::AlignRight},   // Lb5 unit price
    {3000, 615, 225, Qt::AlignRight},   // Lb6 amount
    {3720, 495, 195, Qt::AlignHCenter}, // Lb7 stock
    {5520, 675, 195, Qt::AlignHCenter}, // Lb8 category
    {4320, 375, 195, Qt::AlignHCenter}, // Lb9 drawer
    {6360, 675, 195, Qt::AlignHCenter}, // Lb10 purchase price
};
// Eight x positions, one full-height vertical rule each, kept in Line3.
constexpr int ColumnRules[] = {1260, 1740, 2250, 2940, 3660, 4260, 4740, 6300};

// The figures of the quantity, price and amount cells: the grid's face at its 9-point size in pixels
// (the cells are sized in pixels, whatever the screen's resolution), narrowed so that an amount up to
// 9999.999 and a quantity up to 9999 or 999.5 show whole.
QFont FigureFont(const QFont& gridFont) {
    // setPixelSize replaces the point size, so the figures keep 12 pixels at any resolution.
    // Stretch 72 draws them at 72% width.
    QFont f = gridFont;
    f.setPixelSize(12);
    f.setStretch(72);
    return f;
}

// A quantity, price or amount cell. While it has no focus it shows its text from the start: a text
// too long for the cell shows its leading characters and an ellipsis, never a tail that reads as
// another number. While typing it scrolls like any text box.
class FigureCell : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // The text as shown without focus.
    QString Shown() const {
        // Elides to TextRect, the same rectangle paintEvent draws in, so ShownCell reports exactly
        // what is painted.
        return fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width());
    }

protected:
    // With focus the stock painting keeps the cursor and scrolling. Without focus the box repaints
    // itself from the text's start.
    void paintEvent(QPaintEvent* event) override {
        if (hasFocus()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        // The text pen takes the Disabled colour group when the cell is disabled, matching a stock
        // disabled box.
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        p.drawText(TextRect(), int(alignment()), Shown());
    }

private:
    // One pixel of inset on each side.
    QRect TextRect() const { return rect().adjusted(1, 0, -1, 0); }
};

// The grid total: in the strip's face while it fits its 720 twips, else in the cells' narrowed figures,
// and a total longer still shows its leading figures and an ellipsis. Its text stays whole.
class TotalLabel : public QLabel {
public:
    using QLabel::QLabel;

    // The text as drawn and the face it is drawn in.
    QString Shown(QFont* face = nullptr) const {
        // Switches to the narrowed face only when the full face overflows the label width. Eliding
        // then happens in whichever face was chosen, and face hands that choice to paintEvent.
        QFont f = font();
        if (QFontMetrics(f).horizontalAdvance(text()) > width())
            f = FigureFont(font());
        if (face)
            *face = f;
        return QFontMetrics(f).elidedText(text(), Qt::ElideRight, width());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QFont face;
        const QString shown = Shown(&face);
        QPainter p(this);
        p.setFont(face);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), int(alignment()), shown);
    }
};

// Callers give a width or height of 1, so each rule is a one-pixel line in RuleColour.
QFrame* Rule(QWidget* parent, QRect r) {
    auto* line = new QFrame(parent);
    line->setGeometry(r);
    SetBackground(line, RuleColour);
    return line;
}

} // namespace

ItemGrid::ItemGrid(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture3"));
    resize(Twips(FrameWidth), Twips(FrameHeight));
    SetBackground(this, Qt::white);
    setFont(SongFont(9));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, Twips(240), Twips(CanvasWidth), Twips(CanvasHeight));
    SetBackground(Picture1, Qt::white);
    // Vertical rules span the whole canvas height so they scroll with the rows.
    for (int i = 0; i < 8; ++i)
        Line3[std::size_t(i)] = Rule(Picture1, QRect(Twips(ColumnRules[i]), 0, 1, Twips(CanvasHeight)));
    for (int row = 0; row < Rows; ++row)
        BuildRow(row);

    for (const HeaderDef& h : Headers) {
        auto* b = new QPushButton(QString::fromUtf16(h.caption), this);
        b->setObjectName(QStringLiteral("Command3_%1").arg(h.index));
        b->setGeometry(Twips(h.left), 0, Twips(h.width), Twips(HeaderHeight));
        b->setFocusPolicy(Qt::NoFocus);
        const int index = h.index;
        connect(b, &QPushButton::clicked, this, [this, index] { emit HeaderClicked(index); });
        Command3[std::size_t(h.index)] = b;
    }
    Command3[6]->hide(); // 分类

    // Range 0..10 with single and page steps of 1 gives eleven positions; OnScroll divides by the
    // maximum.
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(Twips(4740), 0, Twips(255), Twips(4035));
    VScroll1->setRange(0, 10);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    connect(VScroll1, &QScrollBar::valueChanged, this, &ItemGrid::OnScroll);

    Picture5 = new QFrame(this);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setGeometry(0, Twips(StripTop), Twips(StripWidth), Twips(StripHeight));
    SetBackground(Picture5, QColor(192, 192, 255));
    auto label = [this](const QString& name, int left, const QString& text) {
        // Only Label16 is built as a TotalLabel, which the static_cast in ShownTotal depends on.
        QLabel* l = name == QLatin1String("Label16") ? new TotalLabel(text, Picture5) : new QLabel(text, Picture5);
        l->setObjectName(name);
        l->move(Twips(left), Twips(60));
        l->setFont(SongFont(9));
        return l;
    };
    Label17 = label(QStringLiteral("Label17"), 60, QString());
    Label17->resize(Twips(3400), Twips(195));
    Label14 = label(QStringLiteral("Label14"), 3480, QStringLiteral("合计："));
    Label14->adjustSize();
    Label16 = label(QStringLiteral("Label16"), 4020, QString());
    Label16->resize(Twips(720), Twips(195));
    // Both the running text and the total are drawn in TotalColour.
    for (QLabel* l : {Label17, Label16}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, TotalColour);
        l->setPalette(p);
    }
    // Raised last so the bar and the totals strip stay above the canvas as it moves.
    VScroll1->raise();
    Picture5->raise();
}

void ItemGrid::BuildRow(int row) {
    const std::size_t i = std::size_t(row);
    // Row 0 starts its background at 0 and its cells at 60 instead of −15 and 45.
    const int backTop = row == 0 ? 0 : RowPitch * row - 15;
    const int cellTop = row == 0 ? 60 : RowPitch * row + 45;
    const QColor colour = row % 2 ? OddRowColour : QColor(Qt::white);

    Lb1[i] = new QLabel(Picture1);
    Lb1[i]->setGeometry(0, Twips(backTop), Twips(7155), Twips(RowPitch));
    SetBackground(Lb1[i], colour);
    // Lowered so the row tint lies behind the cells and rules.
    Lb1[i]->lower();

    auto place = [&](QWidget* w, int column) {
        // A column constant minus 2 indexes Cells, whose entries run Lb2..Lb10.
        const CellDef& c = Cells[column - 2];
        w->setGeometry(Twips(c.left), Twips(cellTop), Twips(c.width), Twips(c.height));
    };
    auto label = [&](int column) {
        auto* l = new QLabel(Picture1);
        place(l, column);
        l->setAlignment(Cells[column - 2].align | Qt::AlignVCenter);
        return l;
    };
    auto box = [&](int column) {
        // Only the quantity, price and amount cells are FigureCells with the narrowed figures; the
        // rest are plain labels in the grid font.
        auto* e = new FigureCell(Picture1);
        e->setFont(FigureFont(font()));
        place(e, column);
        e->setFrame(false);
        e->setTextMargins(0, 0, 0, 0);
        e->setContentsMargins(0, 0, 0, 0);
        e->setAlignment(Cells[column - 2].align | Qt::AlignVCenter);
        SetBackground(e, colour);
        return e;
    };
    Lb2[i] = label(Name);
    Lb3[i] = box(Quantity);
    Lb4[i] = label(Unit);
    Lb5[i] = box(Price);
    Lb6[i] = box(Amount);
    Lb7[i] = label(Stock);
    Lb8[i] = label(Category);
    Lb9[i] = label(Drawer);
    Lb10[i] = label(PurchasePrice);
    // Each edited figure is checked together with the other figure of the same row, as it stands
    // at that moment.
    RefuseUnfitNumbers(Lb3[i], QStringLiteral("数量"), [this, i](const QString& quantity) {
        return GridRowFits(quantity, Lb5[i]->text());
    });
    RefuseUnfitNumbers(Lb5[i], QStringLiteral("单价"), [this, i](const QString& price) {
        return GridRowFits(Lb3[i]->text(), price);
    });
    // Both figures report the same row number, so a listener cannot tell which one changed.
    connect(Lb3[i], &QLineEdit::textChanged, this, [this, row] { emit QuantityOrPriceChanged(row); });
    connect(Lb5[i], &QLineEdit::textChanged, this, [this, row] { emit QuantityOrPriceChanged(row); });

    // Raised so the horizontal rule stays visible above the row tints.
    Ln1[i] = Rule(Picture1, QRect(0, Twips(300 + RowPitch * row), Twips(7200), 1));
    Ln1[i]->raise();
}

// A row outside 0..Rows−1 or an unknown column gives an empty string; SetCell ignores the same
// cases.
QString ItemGrid::Cell(int row, int column) const {
    if (row < 0 || row >= Rows)
        return {};
    const std::size_t i = std::size_t(row);
    switch (column) {
    case Name:
        return Lb2[i]->text();
    case Quantity:
        return Lb3[i]->text();
    case Unit:
        return Lb4[i]->text();
    case Price:
        return Lb5[i]->text();
    case Amount:
        return Lb6[i]->text();
    case Stock:
        return Lb7[i]->text();
    case Category:
        return Lb8[i]->text();
    case Drawer:
        return Lb9[i]->text();
    case PurchasePrice:
        return Lb10[i]->text();
    default:
        return {};
    }
}

void ItemGrid::SetCell(int row, int column, const QString& text) {
    if (row < 0 || row >= Rows)
        return;
    const std::size_t i = std::size_t(row);
    switch (column) {
    case Name:
        Lb2[i]->setText(text);
        break;
    case Quantity:
        Lb3[i]->setText(text);
        break;
    case Unit:
        Lb4[i]->setText(text);
        break;
    case Price:
        Lb5[i]->setText(text);
        break;
    case Amount:
        Lb6[i]->setText(text);
        break;
    case Stock:
        Lb7[i]->setText(text);
        break;
    case Category:
        Lb8[i]->setText(text);
        break;
    case Drawer:
        Lb9[i]->setText(text);
        break;
    case PurchasePrice:
        Lb10[i]->setText(text);
        break;
    default:
        break;
    }
}

QString ItemGrid::ShownTotal() const {
    // The cast holds because the constructor creates Label16 as a TotalLabel.
    return static_cast<const TotalLabel*>(Label16)->Shown();
}

QString ItemGrid::ShownCell(int row, int column) const {
    if (row < 0 || row >= Rows)
        return {};
    const std::size_t i = std::size_t(row);
    // Any other column leaves box null. dynamic_cast then yields null, and the full text comes
    // from Cell.
    QLineEdit* box = column == Quantity ? Lb3[i] : column == Price ? Lb5[i] : column == Amount ? Lb6[i] : nullptr;
    if (auto* cell = dynamic_cast<FigureCell*>(box))
        return cell->Shown();
    return Cell(row, column);
}

void ItemGrid::ClearCells() {
    // Walks every column constant from Name through PurchasePrice.
    for (int row = 0; row < Rows; ++row)
        for (int column = Name; column <= PurchasePrice; ++column)
            SetCell(row, column, QString());
}

int ItemGrid::RowsInUse() const {
    int n = 0;
    // Counts from row 0 and stops at the first name that is empty after trimming, so rows past a
    // gap are not counted.
    while (n < Rows && !TrimBlanks(Lb2[std::size_t(n)]->text()).isEmpty())
        ++n;
    return n;
}

void ItemGrid::SetCanvasTopTwips(double top) {
    canvasTop = top;
    // Rounds half away from zero: 12.5 becomes 13 and −12.5 becomes −13. canvasTop keeps the
    // unrounded value.
    Picture1->move(0, Twips(int(top < 0 ? top - 0.5 : top + 0.5)));
}

void ItemGrid::OnScroll(int value) {
    // The canvas's lower end meets the totals strip at the bar's maximum.
    const float h = HeaderHeight;
    // travel = 22000 − 4080 + 275 + 315 = 18510 twips, about 1851 per step. Value 0 puts the top
    // at 275. Value 10 puts it at −18235, where the canvas bottom reaches 3765, that is
    // FrameHeight − StripHeight.
    const float travel = float(CanvasHeight) - float(FrameHeight) + h + float(StripHeight);
    SetCanvasTopTwips(double(h - travel * float(value) / float(VScroll1->maximum())));
}

} // namespace yz
