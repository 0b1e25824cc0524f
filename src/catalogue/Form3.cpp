// Form3: the drug catalogue window 药物维护 — one category of [商品] at a time in a 21-row grid.
#include "catalogue/Form3.h"

#include "ui/Addresses.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/ListWindow.h"
#include "ui/Placement.h"
#include "ui/Seams.h"
#include "ui/Ui.h"
#include "catalogue/CatalogueRowStore.h"
#include "catalogue/Form3Grid.h"
#include "data/Shared.h"
#include "prescription/sheet/Form2.h"
#include "prescription/sheet/SheetRules.h"
#include "text/Numbers.h"
#include "text/StrokeInputWidget.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace yz {
namespace {

// Each list is created hidden at a fixed size. HideDropDowns hides all three again.
QListWidget* MakeHiddenList(QWidget* parent, const QString& name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setGeometry(TwipsRect(0, 0, 2400, 1800));
    l->hide();
    return l;
}

// The five category captions: those of the prescription window's first five category buttons.
QString CategoryCaption(int index) {
    // The captions come from the prescription window when it is loaded, and otherwise from
    // EntryModeOf.
    if (const Form2* sheet = WindowRegistry::IfLoaded<Form2>())
        return sheet->CategoryCaption(index);
    return EntryModeOf(index).caption;
}

// Why a catalogue write failed, taken as the failed write left it (before the list is read again); ""
// when it did not fail.
QString WhyNotWritten(data::WriteResult result) {
    // A Refused or Stored result gives "", so only Failed leads to a message.
    return result == data::WriteResult::Failed
               ? data::WriteFailureText(data::Db::Main, QStringLiteral("无法写入数据库"))
               : QString();
}

} // namespace

// The order matters: BuildControls creates the widgets that BuildEditing and Load use, and Load
// then fills the captions and lists the first category. WA_DeleteOnClose deletes the window when
// it is closed.
Form3::Form3(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("fixedBorder", true);
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("药物维护"));
    setFont(SongFont(9));
    setFixedSize(Twips(14490), Twips(9285));
    PlaceOnFirstShow(this);
    BuildControls();
    BuildEditing();
    Load();
}

Form3::~Form3() = default;

// Label1 takes slots 8, 0 and 1. The stock threshold box starts at 500.
void Form3::BuildControls() {
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    Frame2->setGeometry(TwipsRect(120, 0, 14295, 675));
    Label1[8] = TextLabel(Frame2, QStringLiteral("输入拼音或中文查询"), 120, 300);
    Text2 = MakeBox(Frame2, QStringLiteral("Text2"), 1860, 240, 2355, 315);
    Label1[0] = TextLabel(Frame2, QStringLiteral("药品售价利润率"), 8580, 300);
    Text4 = MakeBox(Frame2, QStringLiteral("Text4"), 10020, 240, 675, 300);
    Label1[1] = TextLabel(Frame2, QStringLiteral("库存量少于"), 10920, 300);
    Text3 = MakeBox(Frame2, QStringLiteral("Text3"), 11940, 240, 675, 300);
    Text3->setText(QStringLiteral("500"));
    Command2 =
        MakeButton(Frame2, QStringLiteral("Command2"), QStringLiteral("库存报警查询"), 12720, 180, 1455, 375);

    // The five category buttons have no caption until Load. Each click passes its own index i,
    // captured by value.
    for (int i = 0; i < 5; ++i) {
        QPushButton* b =
            MakeButton(this, QStringLiteral("Command1_%1").arg(i), QString(), 120 + 1200 * i, 750, 1200, 360);
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(128,255,255); }"));
        Command1[std::size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { SelectCategory(i); });
    }

    Pt1 = new CatalogueGrid(this);
    Pt1->move(Twips(120), Twips(1200));

    Picture3 = new QFrame(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setFrameShape(QFrame::StyledPanel);
    Picture3->setGeometry(TwipsRect(120, 8160, 14295, 435));

    Label7 = TextLabel(this, QStringLiteral("可直接在表格中修改或添加药物！"), 120, 8850);
    QPalette red = Label7->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label7->setPalette(red);

    Command5 =
        MakeButton(this, QStringLiteral("Command5"), QStringLiteral("药物维护帮助"), 5460, 8760, 1515, 375);
    Command3 = MakeButton(this, QStringLiteral("Command3"), QStringLiteral("添  加"), 7380, 8760, 1035, 375);
    Command10 =
        MakeButton(this, QStringLiteral("Command10"), QStringLiteral("保  存"), 8460, 8760, 1035, 375);
    Command4 = MakeButton(this, QStringLiteral("Command4"), QStringLiteral("删  除"), 9540, 8760, 1035, 375);
    Command4->setEnabled(false);
    Command7 =
        MakeButton(this, QStringLiteral("Command7"), QStringLiteral("导出到Excel"), 10920, 8760, 1455, 375);
    Command6 = MakeButton(this, QStringLiteral("Command6"), QStringLiteral("导  入"), 12420, 8760, 915, 375);
    Command8 = MakeButton(this, QStringLiteral("Command8"), QStringLiteral("清  空"), 13380, 8760, 1035, 375);

    // The hidden Label3 holds the current category. CurrentCategory reads its text, so the
    // selected button's caption is the [分类] value that is listed and cleared.
    Label3 = new QLabel(QStringLiteral("中药"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();
    List1 = MakeHiddenList(this, QStringLiteral("List1"));
    List3 = MakeHiddenList(this, QStringLiteral("List3"));
    List4 = MakeHiddenList(this, QStringLiteral("List4"));

    connect(Pt1, &CatalogueGrid::HeaderClicked, this, &Form3::SortCatalogueByColumn);
    connect(Pt1, &CatalogueGrid::SelectionChanged, this, &Form3::UpdateDeleteButton);
    connect(Pt1, &CatalogueGrid::Scrolled, this, &Form3::HideDropDowns);
    Text2->installEventFilter(this);
    // Every keystroke in the search box lists the category again, with ReadTrigger::Typing.
    connect(Text2, &QLineEdit::textChanged, this, [this] { ReloadCatalogue(ReadTrigger::Typing); });
    RefuseUnfitNumbers(Text4, QStringLiteral("药品售价利润率"), MoneyFigureFits);
    // Each change to the profit rate box goes straight into Shared().ProfitRate, its leading
    // number or 0.
    connect(Text4, &QLineEdit::textChanged, this,
            [](const QString& text) { Shared().ProfitRate = catalogue::ProfitRateOf(text); });
    connect(Command2, &QPushButton::clicked, this, &Form3::StockAlarmQuery);
    connect(Command3, &QPushButton::clicked, this, &Form3::AddDrugRow);
    // 保  存 writes nothing itself; it only lists the category again.
    connect(Command10, &QPushButton::clicked, this, [this] { ReloadCatalogue(); });
    connect(Command4, &QPushButton::clicked, this, &Form3::DeleteDrug);
    connect(Command8, &QPushButton::clicked, this, &Form3::ClearCategory);
    connect(Command5, &QPushButton::clicked, this, &Form3::OpenCatalogueHelp);
    connect(Command7, &QPushButton::clicked, this, &Form3::ExportCatalogueToExcel);
    connect(Command6, &QPushButton::clicked, this, &Form3::ImportDrugs);
    RegisterStrokeInput(Text2, QStringLiteral("药物"));
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
    // A click into the search box closes the usage drop-down.
    if (watched == Text2 && event->type() == QEvent::MouseButtonPress)
        List1->hide();
    return QWidget::eventFilter(watched, event);
}

// Setting Text4 fires its textChanged, which writes the same rate back to Shared. Category 0 is
// selected in bold, and its caption becomes the current category before the first listing.
void Form3::Load() {
    Text4->setText(catalogue::ProfitRateText(Shared().ProfitRate));
    for (int i = 0; i < 5; ++i) {
        const QString caption = CategoryCaption(i);
        Command1[std::size_t(i)]->setText(caption);
        List4->addItem(caption);
    }
    categoryIndex = 0;
    QFont bold = Command1[0]->font();
    bold.setBold(true);
    Command1[0]->setFont(bold);
    Label3->setText(Command1[0]->text());
    ReloadCatalogue();
}

QString Form3::CurrentCategory() const {
    return Label3->text();
}

void Form3::HideDropDowns() {
    List1->hide();
    List3->hide();
    List4->hide();
}

// On a read failure the rows are dropped, so the grid shows neither records nor blank rows. The
// delete button is updated because the new rows may leave nothing selected.
void Form3::ShowListing(QList<FieldRow> entries, const QString& failure, ReadTrigger trigger) {
    if (!failure.isEmpty())
        entries.clear();
    Pt1->SetEntries(std::move(entries));
    UpdateDeleteButton();
    ShowReadFailureLater(this, failure, trigger);
}

void Form3::UpdateDeleteButton() {
    Command4->setEnabled(Pt1->Selected() >= 0);
}

void Form3::ReloadCatalogue(ReadTrigger trigger) {
    HideDropDowns();
    QString failure;
    QList<FieldRow> entries = catalogue::ReloadEntries(CurrentCategory(), Text2->text(), &failure);
    ShowListing(std::move(entries), failure, trigger);
}

// An index outside the five buttons is ignored. Only the chosen button is bold, and its caption
// becomes the category listed.
void Form3::SelectCategory(int index) {
    if (index < 0 || index >= int(Command1.size()))
        return;
    categoryIndex = index;
    for (QPushButton* b : Command1) {
        QFont f = b->font();
        f.setBold(b == Command1[std::size_t(index)]);
        b->setFont(f);
    }
    Label3->setText(Command1[std::size_t(index)]->text());
    ReloadCatalogue();
}

// The search text plays no part here, and the failure is shown with the default trigger.
void Form3::StockAlarmQuery() {
    QString failure;
    QList<FieldRow> entries = catalogue::LowStockEntries(CurrentCategory(), Text3->text(), &failure);
    ShowListing(std::move(entries), failure);
}

// When no blank entry is left after the last drug, 21 blank rows are appended and the target is
// sought again. The grid then scrolls there, marks the screen row and enters the cell in column 2
// of that row.
void Form3::AddDrugRow() {
    std::optional<catalogue::AddRowTarget> target = catalogue::AddDrugRowTarget(Pt1->Rows().Entries());
    if (!target) {
        // Every blank row below the drugs has been typed into: the listing grows by a screen of them.
        const QList<FieldRow> entries =
            Pt1->Rows().Entries() + catalogue::BlankRows(catalogue::kScreenRows, QString());
        Pt1->SetEntries(entries);
        target = catalogue::AddDrugRowTarget(entries);
        if (!target)
            return;
    }
    Pt1->ScrollTo(target->value);
    Pt1->MarkRow(target->screenRow);
    UpdateDeleteButton();
    EnterCell(Pt1->Cell(2, target->screenRow));
}

// The scroll value is taken before the delete, and the listing is read again after it whether or
// not the delete succeeded. The grid then goes one row up. Only a Failed result is reported;
// Refused passes silently.
void Form3::DeleteDrug() {
    const int row = Pt1->Selected();
    if (row < 0)
        return;
    const QString id = Pt1->Rows().Field(row, catalogue::IdField);
    const int before = Pt1->Value();
    const data::WriteResult result = catalogue::DeleteDrug(id);
    const QString why = WhyNotWritten(result);
    ReloadCatalogue();
    Pt1->ScrollTo(catalogue::ValueAfterDelete(before));
    if (result == data::WriteResult::Failed)
        Message::Show(QStringLiteral("删除失败：%1，药品未删除。").arg(why), QStringLiteral("提示"), MsgButtons::Ok,
                      MsgIcon::Warning, this);
}

// Nothing is deleted unless the user answers Yes to the warning to export first.
void Form3::ClearCategory() {
    const MsgAnswer answer =
        Message::Show(QStringLiteral("在进行清空操作前，务必先将药品导出备份，否则不能恢复！"),
                      QStringLiteral("提示"), MsgButtons::YesNo, MsgIcon::Warning, this);
    if (answer != MsgAnswer::Yes)
        return;
    const data::WriteResult result = catalogue::ClearCategory(CurrentCategory());
    const QString why = WhyNotWritten(result);
    ReloadCatalogue();
    if (result == data::WriteResult::Failed)
        Message::Show(QStringLiteral("清空失败：%1，药品未删除。").arg(why), QStringLiteral("提示"), MsgButtons::Ok,
                      MsgIcon::Warning, this);
}

void Form3::OpenCatalogueHelp() {
    OpenAddress(HelpPageAddress());
}

// Name order goes through ReloadCatalogue, so it gets 21 rows of null fields rather than
// SortedEntries' 23 rows of " ".
void Form3::SortCatalogueByColumn(int index) {
    const std::optional<catalogue::Order> order = catalogue::HeaderOrder(index);
    if (!order)
        return;
    if (*order == catalogue::Order::Name) {
        ReloadCatalogue();
        return;
    }
    HideDropDowns();
    QString failure;
    QList<FieldRow> entries = catalogue::SortedEntries(CurrentCategory(), Text2->text(), *order, &failure);
    ShowListing(std::move(entries), failure);
}

// Selects grid row `row` and brings the delete button into line with the new selection.
void Form3::xz(int row) {
    Pt1->SelectRow(row);
    UpdateDeleteButton();
}

} // namespace yz
