// Form18: 进货, the stock-in window.
#include "stock/Form18.h"

#include "catalogue/Form3.h"
#include "data/Shared.h"
#include "data/VisitDates.h"
#include "prescription/archive/GridTotals.h"
#include "stock/Purchases.h"
#include "text/Blanks.h"
#include "text/Decimal.h"
#include "text/Numbers.h"
#include "text/Sentence.h"
#include "text/StrokeInputWidget.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/ListWindow.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace yz {

namespace {

// The red oval around the category.
class OvalShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The rectangle is pulled in by half a pixel, so the antialiased 1-pixel pen is drawn wholly
    // inside the widget instead of being clipped at its edges.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::red, 1));
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// The constructor loop indexes this array, kBoxTops, kBoxLimits and Text1 with the same i. Their
// order must stay that of the box indices; SaveStockIn also relies on Supplier, Maker, Batch and
// Expiry being consecutive.
const char* const kCaptions[] = {"进货日期", "品名[规格]", "单    位", "数    量", "库    存", "进    价",
                                 "售    价", "供货单位", "生产厂家", "批    号", "有效期至", "金    额"};
// Each caption is placed 60 twips below the top of its box.
const int kBoxTops[] = {120, 540, 960, 1380, 1800, 2220, 2640, 3060, 3480, 3900, 4325, 4740};

// The columns' widths: what a box takes from typing.
const int kBoxLimits[] = {10, 100, 50, 10, 10, 10, 10, 50, 50, 20, 20, 200};

} // namespace

Form18::Form18(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("进货"));
    setProperty("fixedBorder", true);
    setFixedSize(Twips(4905), Twips(5730));
    PlaceOnFirstShow(this, PlacementKind::StockIn, [this] { Text1[Name]->setFocus(); });
    setFont(SongFont(9));

    for (int i = 0; i < BoxCount; ++i) {
        Label1[std::size_t(i)] = TextLabel(this, QString::fromUtf8(kCaptions[i]), 180, kBoxTops[i] + 60);
        // The two price boxes are narrower, which leaves room at x 3600 for 利润率 and its box beside
        // the purchase price, and for 计算售价 beside the sale price.
        const int width = (i == PurchasePrice || i == SalePrice) ? 2295 : 3555;
        QLineEdit* box = MakeBox(this, QStringLiteral("Text1_%1").arg(i), 1200, kBoxTops[i], width, 315);
        LimitTyping(box, kBoxLimits[i]);
        Text1[std::size_t(i)] = box;
        // Every box passes through eventFilter, which makes Enter act as Tab and moves the caret
        // to the end on focus.
        box->installEventFilter(this);
        RegisterStrokeInput(box, QStringLiteral("药物"));
        // Every box reports its own index to SearchCatalogue, but only Name, Quantity and
        // PurchasePrice lead to any work there.
        connect(box, &QLineEdit::textChanged, this, [this, i] { SearchCatalogue(i); });
    }
    // A number the box cannot hold is refused where it is typed, and so is a quantity or purchase price
    // whose amount could not be held.
    RefuseUnfitNumbers(Text1[Quantity], QStringLiteral("数量"), [this](const QString& quantity) {
        // The check uses the other box's current text, so a quantity that would fit on its own can
        // still be refused with the price that is there now, and the other way round.
        return GridRowFits(quantity, Text1[PurchasePrice]->text());
    });
    RefuseUnfitNumbers(Text1[PurchasePrice], QStringLiteral("进价"), [this](const QString& price) {
        return GridRowFits(Text1[Quantity]->text(), price);
    });
    RefuseUnfitNumbers(Text1[SalePrice], QStringLiteral("售价"), MoneyFigureFits);
    // The amount is read as an exact decimal before it is stored (as plain number text, rounded to 15
    // significant digits): one of 38 significant digits cannot be, and is refused here.
    RefuseUnfitNumbers(Text1[Amount], QStringLiteral("金额"),
                       [](const QString& amount) { return MoneyFigureFits(amount) && Decimal::Read(amount); });
    // The stock box is derived: SearchCatalogue sets it to the picked stock plus the typed
    // quantity. The style keeps the read-only box looking like the others.
    Text1[Stock]->setReadOnly(true);
    Text1[Stock]->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
    // The date box takes focus only by click. It is also left out of the tab chain below, so Tab
    // and Enter skip it.
    Text1[Date]->setFocusPolicy(Qt::ClickFocus);

    // This label sits at index 12, after the captions of the boxes.
    Label1[12] = TextLabel(this, QStringLiteral("利润率"), 3600, 2310);
    Text4 = MakeBox(this, QStringLiteral("Text4"), 4200, 2250, 555, 300);
    LimitTyping(Text4, 20);
    Command3 = MakeButton(this, QStringLiteral("Command3"), QStringLiteral("计算售价"), 3600, 2660, 1155, 300);

    // The pick list lies over the boxes below the name box. It stays hidden until a name search
    // finds drugs.
    List1 = MakeList(this, QStringLiteral("List1"), 1200, 900, 3555, 4200);
    SetBackground(List1, QColor(255, 255, 192));
    List1->setStyleSheet(QStringLiteral("QListWidget { color: blue; }"));
    List1->hide();
    // The list is filtered so that Enter picks the current row.
    List1->installEventFilter(this);

    Shape1 = new OvalShape(this);
    Shape1->setGeometry(TwipsRect(120, 5160, 1155, 495));
    Label4 = new QLabel(QStringLiteral("西成药"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(SongFont(9, true));
    Label4->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    Label4->setAlignment(Qt::AlignCenter);
    // Centred inside the oval whatever the caption.
    Label4->setGeometry(TwipsRect(120, 5310, 1155, 195));
    // This hidden label holds the serial from SetPurchase, which SaveStockIn sends as e.serial.
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(TwipsRect(2100, 5640, 1000, 195));
    Label2->hide();

    Command2 = MakeButton(this, QStringLiteral("Command2"), QStringLiteral("药品名称维护"), 1500, 5220, 1575, 375);
    Command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("保  存"), 3180, 5220, 1575, 375);

    // The chain starts at the name box, leaves out the date box, and runs through the pick list
    // after the save button.
    QWidget* previous = Text1[Name];
    for (QWidget* next : std::initializer_list<QWidget*>{Text1[Unit], Text1[Quantity], Text1[Stock], Text1[PurchasePrice],
                                                          Text1[SalePrice], Text1[Supplier], Text1[Maker], Text1[Batch],
                                                          Text1[Expiry], Text1[Amount], Command1, List1, Command2,
                                                          Text4, Command3}) {
        setTabOrder(previous, next);
        previous = next;
    }

    connect(Command3, &QPushButton::clicked, this, &Form18::ComputeSalePrice);
    connect(Command1, &QPushButton::clicked, this, &Form18::SaveStockIn);
    connect(Command2, &QPushButton::clicked, this, [] { WindowRegistry::ShowFresh<Form3>(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { PickDrug(); });
    connect(Text4, &QLineEdit::textChanged, this,
            [](const QString& text) { Shared().ProfitRate = LeadingNumber(text); });

    Text1[Date]->setText(VisitDateText(Clock::Today()));
    Text4->setText(GeneralNumber(Shared().ProfitRate));
}

// Both texts feed later steps: the serial goes into the saved entry, and the category both narrows
// the catalogue search and is saved with the entry. Until this is called, the category is the
// constructor's "西成药".
void Form18::SetPurchase(const QString& serial, const QString& category) {
    Label2->setText(serial);
    Label4->setText(category);
}

void Form18::HidePickList() {
    List1->hide();
}

// Every change empties List1, pickIds and pickPacked together, so row n of the list stays aligned
// with entry n of both arrays.
void Form18::SearchCatalogue(int i) {
    List1->clear();
    pickIds.clear();
    pickPacked.clear();
    // A name made only of blanks searches nothing and hides the list.
    if (i == Name && !TrimBlanks(Text1[Name]->text()).isEmpty()) {
        const stock::StockInPicks found = stock::SearchStockInCatalogue(Text1[Name]->text(), Label4->text());
        // A catalogue that cannot be read says why rather than offering no drugs, once while it goes on.
        ShowReadFailureLater(this, found.ok ? QString() : found.error, ReadTrigger::Typing);
        for (const stock::StockInPick& p : found.picks) {
            List1->addItem(p.name);
            pickIds << p.id;
            const QString sep = QStringLiteral("€");
            // There are four fields, each followed by "€": unit, sale price, purchase price and
            // stock. PickDrug reads them back at positions 0 to 3 after splitting.
            pickPacked << p.unit + sep + p.salePrice + sep + p.purchasePrice + sep + p.stock + sep;
        }
        List1->setVisible(!found.picks.isEmpty());
        if (List1->isVisible())
            List1->raise();
    } else {
        HidePickList();
    }
    // Editing the name away from the picked one drops the picked id, so the save no longer refers
    // to that catalogue entry.
    if (i == Name && Text1[Name]->text() != pickedName)
        pickedId.clear();
    if (i == Quantity)
        Text1[Stock]->setText(GeneralNumber(stockBase + LeadingNumber(Text1[Quantity]->text())));
    // The amount is quantity times purchase price at three decimals. For example, 5 and 2.5 give
    // 12.5 written with three places.
    if (i == Quantity || i == PurchasePrice)
        Text1[Amount]->setText(
            FixedNumber(LeadingNumber(Text1[Quantity]->text()) * LeadingNumber(Text1[PurchasePrice]->text()), 3));
}

void Form18::PickDrug() {
    const int row = List1->currentRow();
    if (row < 0 || row >= pickPacked.size())
        return;
    // The row's fields, id and name are read first, because the setText below searches again and
    // refills List1, pickIds and pickPacked.
    const QStringList fields = pickPacked[row].split(QStringLiteral("€"));
    const QString id = pickIds[row];
    const QString name = List1->item(row)->text();
    // pickedName is set before the name is written, so the search that the write triggers does not
    // clear the id; pickedId is then set anyway.
    pickedName = name;
    Text1[Name]->setText(name); // searches again with the whole name
    pickedId = id;
    Text1[Unit]->setText(fields.value(0));
    Text1[PurchasePrice]->setText(fields.value(2));
    Text1[SalePrice]->setText(fields.value(1));
    // This becomes the base that SearchCatalogue adds the typed quantity to.
    stockBase = LeadingNumber(fields.value(3));
    Text1[Stock]->setText(GeneralNumber(stockBase));
    const stock::SupplierData supplier = stock::LookupSupplier(name);
    // Any failure remembered from an earlier pick is dropped, so it cannot act on this drug.
    unreadSupplier.reset();
    if (supplier.status == stock::SupplierData::Status::Found) {
        Text1[Supplier]->setText(supplier.supplier);
        Text1[Maker]->setText(supplier.maker);
        Text1[Batch]->setText(supplier.batch);
        Text1[Expiry]->setText(supplier.expiry);
    } else if (supplier.status == stock::SupplierData::Status::Failed) {
        // Said, and never saved over the remembered data as the boxes' texts: the save reads it again.
        unreadSupplier = UnreadSupplier{
            name, {Text1[Supplier]->text(), Text1[Maker]->text(), Text1[Batch]->text(), Text1[Expiry]->text()}};
        ShowReadFailureLater(this, QStringLiteral("上次进货的供货资料未能读取：") + supplier.error);
    }
    // The search triggered by setText showed the list again, so it is hidden here.
    HidePickList();
    Text1[Quantity]->setFocus();
    Text1[Quantity]->end(false);
}

void Form18::ComputeSalePrice() {
    // The sale price is worked out from the purchase price box and the 利润率 box.
    Text1[SalePrice]->setText(stock::ComputedSalePrice(Text1[PurchasePrice]->text(), Text4->text()));
    Text1[SalePrice]->setFocus();
    Text1[SalePrice]->end(false);
}

void Form18::SaveStockIn() {
    // Supplier data that could not be read at the pick: the boxes the user left as they were take the
    // remembered values now, or nothing is booked.
    if (unreadSupplier && Text1[Name]->text() == unreadSupplier->name) {
        const stock::SupplierData supplier = stock::LookupSupplier(unreadSupplier->name);
        if (supplier.status == stock::SupplierData::Status::Failed) {
            Message::Show(QStringLiteral("入库未完成：上次进货的供货资料未能读取（%1），什么也没有改变。")
                              .arg(BracketedClause(supplier.error)),
                          QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
            // Nothing has been saved yet when this returns, so the refusal leaves the database
            // unchanged.
            return;
        }
        if (supplier.status == stock::SupplierData::Status::Found) {
            const QString* remembered[] = {&supplier.supplier, &supplier.maker, &supplier.batch, &supplier.expiry};
            for (std::size_t k = 0; k < 4; ++k)
                if (QLineEdit* box = Text1[Supplier + k]; box->text() == unreadSupplier->boxes[k])
                    box->setText(*remembered[k]);
        }
        unreadSupplier.reset();
    }
    stock::StockInEntry e;
    e.date = Text1[Date]->text();
    e.name = Text1[Name]->text();
    e.unit = Text1[Unit]->text();
    e.quantity = Text1[Quantity]->text();
    e.purchasePrice = Text1[PurchasePrice]->text();
    e.salePrice = Text1[SalePrice]->text();
    e.supplier = Text1[Supplier]->text();
    e.maker = Text1[Maker]->text();
    e.batch = Text1[Batch]->text();
    e.expiry = Text1[Expiry]->text();
    e.amount = Text1[Amount]->text();
    e.category = Label4->text();
    e.serial = Label2->text();
    e.pickedId = pickedId;
    const stock::StockInResult r = stock::SaveStockIn(e);
    switch (r.status) {
    case stock::StockInResult::Status::NotInCatalogue:
        Message::Show(r.message, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
        // After the message, the catalogue maintenance window is opened fresh so that the drug can
        // be added.
        WindowRegistry::ShowFresh<Form3>();
        return;
    case stock::StockInResult::Status::Refused:
    case stock::StockInResult::Status::Failed:
        Message::Show(r.message, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
        return;
    case stock::StockInResult::Status::Saved:
        break;
    }
    // The signal is sent while the window still exists. Its listener, connected with this window
    // as context, therefore runs before the unload.
    emit StockBooked();
    // The window goes once this click's handling has ended, never under its own feet.
    QPointer<Form18> self(this);
    // When the timer fires, the window is unloaded only if it still exists and is still the
    // registry's loaded Form18, so a newer stock-in window is left alone.
    QTimer::singleShot(0, [self] {
        if (self && WindowRegistry::IfLoaded<Form18>() == self)
            WindowRegistry::Unload<Form18>();
    });
}

bool Form18::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // In the list, Enter picks the current row; every other key keeps the list's normal
        // handling.
        if (watched == List1) {
            if (IsEnterKey(e)) {
                PickDrug();
                return true;
            }
            return false;
        }
        // Down or Right in the name box moves into the visible pick list at its first row.
        if (watched == Text1[Name] && List1->isVisible() &&
            (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)) {
            List1->setFocus();
            List1->setCurrentRow(0);
            return true;
        }
        // Enter in any other watched widget moves the focus on, in the tab order set in the
        // constructor.
        if (IsEnterKey(e)) {
            focusNextChild(); // Enter acts as Tab
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        // The caret goes to the end of the text (after the line edit's own select-all on Tab).
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->end(false); });
    }
    return QWidget::eventFilter(watched, e);
}

// A click on the window itself closes the pick list.
void Form18::mousePressEvent(QMouseEvent* e) {
    HidePickList();
    QWidget::mousePressEvent(e);
}

} // namespace yz
