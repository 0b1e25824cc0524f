// Form15: 销售明细管理, the sales list.
#include "reports/Form15.h"

#include "reports/Form13.h"
#include "reports/SalesList.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormRegistry.h"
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

namespace yz {

// Builds the fixed-size window in twips: the 24-row sales grid, the filter frame with its dates,
// name, patient, doctor and category, the count label and three buttons. It ends by listing
// today's lines, so the grid is filled before the window first shows.
Form15::Form15(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("销售明细管理"));
    setProperty("fixedBorder", true);
    setFixedSize(Twips(11520), Twips(9360));
    setFont(SongFont(9));

    Pt1 = new LabelGridWidget(reports::SalesGridTable(), this);
    Pt1->move(Twips(120), Twips(120));

    Frame1 = MakeFrame(this, QString(), 120, 7980, 11295, 705);
    TextLabel(Frame1, QStringLiteral("日期"), 120, 300);
    Text3 = MakeBox(Frame1, QStringLiteral("Text3"), 600, 240, 1095, 315);
    TextLabel(Frame1, QStringLiteral("至"), 1800, 300);
    Text4 = MakeBox(Frame1, QStringLiteral("Text4"), 2100, 240, 1095, 315);
    TextLabel(Frame1, QStringLiteral("药物名称"), 3300, 300);
    Text1 = MakeBox(Frame1, QStringLiteral("Text1"), 4080, 240, 1575, 315);
    TextLabel(Frame1, QStringLiteral("患者姓名"), 5760, 300);
    Text2 = MakeBox(Frame1, QStringLiteral("Text2"), 6540, 240, 1035, 315);
    TextLabel(Frame1, QStringLiteral("医师"), 7680, 300);
    Text5 = MakeBox(Frame1, QStringLiteral("Text5"), 8160, 240, 1155, 315);
    TextLabel(Frame1, QStringLiteral("类别"), 9420, 300);
    Combo1 = MakeCombo(Frame1, 9900, 240, 1215);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // None of these items holds "%" or "_", so the category test in QuerySalesLines compares with
    // equality rather than LIKE.
    Combo1->addItems({QStringLiteral("中药"), QStringLiteral("中药颗粒"), QStringLiteral("西成药")});
    Combo1->setCurrentIndex(0);

    Label1 = TextLabel(this, QString(), 180, 8760, "color: rgb(0, 0, 255); background: transparent;");
    Label1->setObjectName(QStringLiteral("Label1"));
    Command3 = MakeButton(this, QStringLiteral("Command3"), QStringLiteral("查   询"), 7140, 8820, 1335, 375);
    Command5 = MakeButton(this, QStringLiteral("Command5"), QStringLiteral("统计"), 8520, 8820, 1395, 375);
    Command4 = MakeButton(this, QStringLiteral("Command4"), QStringLiteral("导出Excel表格"), 9960, 8820, 1455, 375);
    connect(Command3, &QPushButton::clicked, this, &Form15::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &Form15::OpenStatistics);
    connect(Command4, &QPushButton::clicked, this, &Form15::ExportSalesListToExcel);

    // The list opens on today's herb lines.
    ShowDateRange(Text3, Text4, Clock::Today(), Clock::Today());
    Command3_Click();
}

// The placed flag centres the window on its first show only; later shows leave it where it was.
void Form15::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!placed) {
        placed = true;
        CentreInMainWindow(this, PlacementKind::Child);
    }
}

void Form15::Command3_Click() {
    // Reset first, so a refused date range leaves the export no lines from an earlier listing.
    lines = {};
    QDate start, end;
    if (!ReadDateRange(this, Text3, Text4, start, end)) {
        Pt1->ClearRows();
        return;
    }
    // The wait cursor covers only the read, and is restored before ShowListing puts up the result
    // or its message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The name, patient and doctor texts are matched as substrings, so an empty box matches every
    // line.
    reports::SalesLines found = reports::QuerySalesLines(
        {start, end, Text1->text(), Text2->text(), Text5->text(), Combo1->currentText()});
    QApplication::restoreOverrideCursor();
    // The packed lines are unpacked into records for the grid, while lines keeps them packed for
    // the export.
    ShowListing(this, Pt1, Label1, found.status, found.error, RecordsFromPacked(found.packed),
                QStringLiteral("销售记录"));
    // Kept also when nothing is listed: a list that could not be read holds no lines but why, for the
    // export.
    lines = std::move(found);
}

void Form15::OpenStatistics() {
    WindowRegistry::ShowFresh<Form13>();
}

void Form15::ExportSalesListToExcel() {
    // Only a Failed read is refused here; any other status goes on to the export with whatever
    // lines.packed holds.
    if (lines.status == data::CappedRows::Status::Failed) {
        RefuseExport(this, QStringLiteral("销售记录无法读取，未能导出Excel表格：") + lines.error);
        return;
    }
    // Text6 carries the last chosen path into the dialog. The lambda reads lines when the sheet is
    // built, so it exports the listing that stands at that moment.
    ExportWorkbook(this, Text6, [this] {
        SheetToWrite content;
        content.sheet = reports::SalesWorkbook(lines.packed);
        return content;
    });
}

} // namespace yz
