// Form17: 进货明细管理, the purchase list.
#include "stock/Form17.h"

#include "data/Keys.h"
#include "data/VisitDates.h"
#include "reports/Form16.h"
#include "stock/Form18.h"
#include "stock/PurchaseList.h"
#include "text/Sentence.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/LabelGridWidget.h"
#include "ui/ListWindow.h"
#include "ui/Seams.h"
#include "ui/Ui.h"
#include "workbook/WorkbookExportWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace yz {

// The constructor ends by listing today's purchases. Every control that Command3_Click reads or
// fills must therefore be created before that call.
Form17::Form17(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("进货明细管理"));
    setProperty("fixedBorder", true);
    setFixedSize(Twips(14730), Twips(9345));
    setFont(SongFont(9));

    Pt1 = new LabelGridWidget(stock::PurchaseGridTable(), this);
    Pt1->move(Twips(120), Twips(120));

    Frame1 = MakeFrame(this, QString(), 1260, 8400, 7215, 705);
    Label2 = TextLabel(Frame1, QStringLiteral("日期"), 120, 300);
    Text3 = MakeBox(Frame1, QStringLiteral("Text3"), 600, 240, 1095, 315);
    Label3 = TextLabel(Frame1, QStringLiteral("至"), 1800, 300);
    Text4 = MakeBox(Frame1, QStringLiteral("Text4"), 2100, 240, 1095, 315);
    Label4 = TextLabel(Frame1, QStringLiteral("药物名称"), 3300, 300);
    Text1 = MakeBox(Frame1, QStringLiteral("Text1"), 4080, 240, 1755, 315);
    Combo1 = MakeCombo(Frame1, 5940, 270, 1095, 300);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("中药"), QStringLiteral("中药颗粒"), QStringLiteral("西成药")});
    Combo1->setCurrentIndex(0);

    Command3 = MakeButton(this, QStringLiteral("Command3"), QStringLiteral("查询"), 8700, 8580, 975, 375);
    Command5 = MakeButton(this, QStringLiteral("Command5"), QStringLiteral("统计"), 9720, 8580, 1035, 375);
    Command2 = MakeButton(this, QStringLiteral("Command2"), QStringLiteral("添加"), 10980, 8580, 1275, 375);
    Command2->setFont(SongFont(9, true));
    Command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("删除"), 12300, 8580, 855, 375);
    Command4 =
        MakeButton(this, QStringLiteral("Command4"), QStringLiteral("导出Excel表格"), 13200, 8580, 1455, 375);
    // Command3_Click fills this label with the record count through ShowListing.
    Label1 = TextLabel(this, QStringLiteral("记录数："), 180, 8700, "color: rgb(0, 0, 255); background: transparent;");
    Label1->setObjectName(QStringLiteral("Label1"));

    connect(Command3, &QPushButton::clicked, this, &Form17::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &Form17::OpenStatistics);
    connect(Command2, &QPushButton::clicked, this, &Form17::OpenStockIn);
    connect(Command1, &QPushButton::clicked, this, &Form17::DeletePurchase);
    connect(Command4, &QPushButton::clicked, this, &Form17::ExportPurchasesToExcel);

    // The list opens on today's purchases.
    ShowDateRange(Text3, Text4, Clock::Today(), Clock::Today());
    // The listing runs here, before the window is first shown, so the grid is already filled when
    // the window opens.
    Command3_Click();
}

void Form17::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!placed) {
        placed = true;
        CentreInMainWindow(this, PlacementKind::Child);
    }
}

// Resetting lines to its default leaves no row ids to select.
void Form17::ClearList() {
    lines = {};
    Pt1->ClearRows();
}

void Form17::Command3_Click() {
    QDate start, end;
    // When the dates cannot be read, the grid and the kept lines are both emptied, so no earlier
    // line can still be selected, deleted or exported.
    if (!ReadDateRange(this, Text3, Text4, start, end)) {
        ClearList();
        return;
    }
    // The wait cursor is restored right after the query, before ShowListing, which may show a
    // message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    stock::PurchaseLines found = stock::QueryPurchases({start, end, Text1->text(), Combo1->currentText()});
    QApplication::restoreOverrideCursor();
    // The grid is filled from the same found.packed whose row ids are kept below, so record index
    // i in the grid is row id i in lines.rowIds.
    ShowListing(this, Pt1, Label1, found.status, found.error, RecordsFromPacked(found.packed),
                QStringLiteral("进货记录"));
    // Kept also when nothing is listed: a list that could not be read holds no lines but why, for the
    // export.
    lines = std::move(found);
}

void Form17::OpenStatistics() {
    WindowRegistry::ShowFresh<Form16>();
}

// This relies on grid record i matching lines.rowIds[i]. No selection, or an index beyond the kept
// ids (as after ClearList), gives -1.
qint64 Form17::SelectedRowId() const {
    const int record = Pt1->SelectedRecord();
    if (record < 0 || record >= lines.rowIds.size())
        return -1;
    return lines.rowIds[record];
}

void Form17::DeletePurchase() {
    // With nothing selected, no delete is attempted and no message is shown.
    const qint64 rowId = SelectedRowId();
    if (rowId < 0)
        return;
    const QString error = stock::DeletePurchase(rowId);
    if (!error.isEmpty()) {
        // Nothing was changed: the list stays as it is.
        Message::Show(QStringLiteral("进货记录未删除：%1。").arg(WithoutFullStop(error)), QStringLiteral("提示"),
                      MsgButtons::Ok, MsgIcon::Warning, this);
        return;
    }
    // The top visible row is read before listing again. The list is then scrolled to the row above
    // it, but never below 0: a top of 5 gives 4, and a top of 0 stays 0.
    const int top = Pt1->Value();
    Command3_Click();
    Pt1->ScrollTo(std::max(top - 1, 0));
}

void Form17::OpenStockIn() {
    // The serial is a key made from the current time. The category is the one chosen in Combo1,
    // and Form18 shows it in its Label4.
    Form18* stockIn = WindowRegistry::ShowFresh<Form18>();
    stockIn->SetPurchase(TimestampKey(Clock::Now()), Combo1->currentText());
    // The purchase list shows the booked delivery, opened again when it was closed meanwhile.
    connect(stockIn, &Form18::StockBooked, stockIn, [] {
        Form17* list = WindowRegistry::IfLoaded<Form17>();
        if (!list) {
            list = WindowRegistry::Get<Form17>();
            WindowRegistry::Show(list);
        }
        list->ShowBookedPurchases();
    });
}

// The category is left as it is. The name filter is cleared so it cannot hide the newly booked
// line.
void Form17::ShowBookedPurchases() {
    const QDate today = Clock::Today();
    ShowDateRange(Text3, Text4, HistoryRangeStart(today), today);
    Text1->clear();
    Command3_Click();
}

void Form17::ExportPurchasesToExcel() {
    // Only a Failed listing is refused. Any other status exports lines.packed as it stands, which
    // is empty after ClearList.
    if (lines.status == data::CappedRows::Status::Failed) {
        RefuseExport(this, QStringLiteral("进货记录无法读取，未能导出Excel表格：") + lines.error);
        return;
    }
    // Text6 is passed along as the export's path.
    ExportWorkbook(this, Text6, [this] {
        SheetToWrite content;
        content.sheet = stock::PurchaseWorkbook(lines.packed);
        return content;
    });
}

} // namespace yz
