// The twin statistics windows, 进货统计 and 药物销售统计.
#include "reports/StatsWindow.h"

#include "data/VisitDates.h"
#include "reports/StatsTables.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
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
#include <QTimer>

namespace yz {

namespace {

// Both widths are in twips. The bar starts kBarStart wide and, once growing would take it past the
// kBarFrame width of its frame, falls back to kBarStart.
constexpr int kBarStart = 30;
constexpr int kBarFrame = 3075;

} // namespace

StatsWindow::StatsWindow(reports::StatsKind k, QWidget* parent) : QWidget(parent), kind(k) {
    const bool sales = kind == reports::StatsKind::Sales;
    setObjectName(sales ? QStringLiteral("Form13") : QStringLiteral("Form16"));
    setWindowTitle(sales ? QStringLiteral("药物销售统计") : QStringLiteral("进货统计"));
    setProperty("fixedBorder", true);
    setFixedSize(sales ? Twips(7080) : Twips(5910), sales ? Twips(6885) : Twips(6900));
    setFont(SongFont(9));

    Pt1 = new LabelGridWidget(reports::StatsGridTable(kind), this);
    Pt1->move(Twips(120), Twips(120));

    // These are the same widths StatsGridTable gives the grid table, so the frame lines up under
    // the grid.
    const int frameWidth = sales ? 6855 : 5715;
    Frame1 = MakeFrame(this, QString(), 120, 5460, frameWidth, 675);
    Label2 = TextLabel(Frame1, QStringLiteral("日期范围"), 120, 300);
    Text3 = MakeBox(Frame1, QStringLiteral("Text3"), 960, 240, 1275, 315);
    Label3 = TextLabel(Frame1, QStringLiteral("至"), 2340, 300);
    Text4 = MakeBox(Frame1, QStringLiteral("Text4"), 2640, 240, 1275, 315);
    Label1 = TextLabel(Frame1, sales ? QStringLiteral("药品类别") : QStringLiteral("类别"), sales ? 4620 : 4020, 300);
    Combo1 = sales ? MakeCombo(Frame1, 5460, 240, 1275) : MakeCombo(Frame1, 4500, 240, 1095);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("中药"), QStringLiteral("中药颗粒"), QStringLiteral("西成药")});
    // Only sales has a fourth category. The combo's text goes to ComputeStats as it stands:
    // purchases match it exactly, sales use it as a LIKE pattern.
    if (sales)
        Combo1->addItem(QStringLiteral("收费项目"));
    Combo1->setCurrentIndex(0);

    Picture1 = new QWidget(this);
    Picture1->setGeometry(TwipsRect(120, 6300, kBarFrame, 375));
    SetBackground(Picture1, QColor(224, 224, 224));
    Label4 = new QLabel(Picture1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(TwipsRect(0, 0, kBarStart, 315));
    Label4->setAutoFillBackground(true);
    SetBackground(Label4, QColor(0, 0, 192));
    Label4->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    // Each 100 ms tick widens the bar by 100 twips. Starting at 30, the thirtieth tick reaches
    // 3030, and the next one would pass 3075, so the bar restarts at 30.
    connect(Timer1, &QTimer::timeout, this, [this] {
        const int width = Label4->width() + Twips(100);
        Label4->resize(width > Twips(kBarFrame) ? Twips(kBarStart) : width, Label4->height());
    });

    Command1 = sales ? MakeButton(this, QStringLiteral("Command1"), QStringLiteral("统   计"), 3900, 6300, 1395, 375)
                     : MakeButton(this, QStringLiteral("Command1"), QStringLiteral("统   计"), 3300, 6300, 1035, 375);
    Command2 = sales
                   ? MakeButton(this, QStringLiteral("Command2"), QStringLiteral("导出Excel表格"), 5400, 6300, 1575, 375)
                   : MakeButton(this, QStringLiteral("Command2"), QStringLiteral("导出Excel表格"), 4380, 6300, 1455, 375);
    connect(Command1, &QPushButton::clicked, this, &StatsWindow::Compute);
    connect(Command2, &QPushButton::clicked, this, &StatsWindow::ExportToExcel);

    // Nothing is computed on opening: the range runs from one month back to today.
    const QDate today = Clock::Today();
    ShowDateRange(Text3, Text4, HistoryRangeStart(today), today);
}

void StatsWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The window is centred only on its first show, so a place the user moved it to is kept when
    // it is shown again.
    if (!placed) {
        placed = true;
        CentreInMainWindow(this, PlacementKind::Child);
    }
}

// Compute calls this with true and then false, so each wait cursor pushed here is restored once.
// The running flag it sets makes Compute and ExportToExcel return at once in between.
void StatsWindow::SetBusy(bool busy) {
    running = busy;
    Command1->setEnabled(!busy);
    Command2->setEnabled(!busy);
    // The bar goes back to its starting width both ways, so every run begins from the left.
    Label4->resize(Twips(kBarStart), Label4->height());
    if (busy) {
        Label4->show();
        Timer1->start();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The computation does not hand control back: the bar is painted once before it starts.
        if (Picture1->isVisible())
            Picture1->repaint();
    } else {
        QApplication::restoreOverrideCursor();
        Timer1->stop();
        Label4->hide();
    }
}

void StatsWindow::Compute() {
    // While a computation is in progress, a second click does nothing.
    if (running)
        return;
    QDate start, end;
    if (!ReadDateRange(this, Text3, Text4, start, end))
        return;
    // StatsRangeAllowed takes the dates in either order. A range wider than 32 whole days stops
    // here, before the grid or the last result is touched.
    if (!reports::StatsRangeAllowed(start, end)) {
        Message::Show(QStringLiteral("统计日期范围不能超过1个月！"), QStringLiteral("提示"), MsgButtons::Ok,
                      MsgIcon::None, this);
        return;
    }
    SetBusy(true);
    // The grid is emptied before the computation, so a run that fails leaves it empty rather than
    // showing the previous result.
    Pt1->ClearRows();
    // The last result is replaced whether or not it succeeded, so a later export sees the failure
    // and its error.
    last = reports::ComputeStats(kind, Combo1->currentText(), start, end);
    if (last.ok)
        Pt1->SetEntries(reports::StatsGridRecords(last.rows));
    else
        last.rows.clear(); // the rows summed before it stopped are no result
    // The busy state is undone before any message, so the dialog appears with the normal cursor
    // and the buttons enabled.
    SetBusy(false);
    if (!last.ok)
        Message::Show(reports::IncompleteStatsMessage(last.tooLarge, last.error), QStringLiteral("提示"),
                      MsgButtons::Ok, MsgIcon::Warning, this);
}

void StatsWindow::ExportToExcel() {
    if (running)
        return;
    // Before the first computation, last is a default result with ok set and no rows. It passes
    // this check, and the lambda below then reports nothing to write.
    if (!last.ok) {
        RefuseExport(this, QStringLiteral("统计未完成，未能导出Excel表格：") + last.error);
        return;
    }
    ExportWorkbook(this, Text1, [this] {
        SheetToWrite content;
        // When there are no rows there is no sheet; only a computation with rows builds the
        // workbook.
        content.nothing = last.rows.isEmpty();
        if (!content.nothing)
            content.sheet = reports::StatsWorkbook(kind, last.rows);
        return content;
    });
}

} // namespace yz
