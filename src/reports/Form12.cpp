// Form12: 统计, the workload figure.
#include "reports/Form12.h"

#include "data/VisitDates.h"
#include "reports/Statistics.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormSeams.h"
#include "ui/ListWindow.h"
#include "ui/Seams.h"
#include "ui/Ui.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace yz {

Form12::Form12(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("统计"));
    setProperty("fixedBorder", true);
    setFixedSize(Twips(4560), Twips(2415));
    PlaceOnFirstShow(this, PlacementKind::Child, [this] { Command2->setFocus(); });
    setFont(SongFont(9));

    Frame1 = MakeFrame(this, QStringLiteral("工作量统计"), 120, 120, 4335, 1635);
    Label8 = TextLabel(Frame1, QStringLiteral("日期"), 120, 540);
    Text3 = MakeBox(Frame1, QStringLiteral("Text3"), 600, 480, 1515, 315);
    Label9 = TextLabel(Frame1, QStringLiteral("至"), 2280, 540);
    Text4 = MakeBox(Frame1, QStringLiteral("Text4"), 2640, 480, 1515, 315);
    // The date boxes are reached by clicking, not by Tab.
    Text3->setFocusPolicy(Qt::ClickFocus);
    Text4->setFocusPolicy(Qt::ClickFocus);
    Picture1 = new QWidget(Frame1);
    Picture1->setGeometry(TwipsRect(180, 1020, 3975, 375));
    SetBackground(Picture1, QColor(224, 224, 224));
    Label4 = TextLabel(Picture1, QString(), 60, 60, "color: rgb(0, 0, 255); background: transparent;");
    Label4->setObjectName(QStringLiteral("Label4"));
    Command2 = MakeButton(this, QStringLiteral("Command2"), QStringLiteral("今 日"), 2040, 1920, 1155, 375);
    Command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("统 计"), 3300, 1920, 1155, 375);
    setTabOrder(Command2, Command1);
    connect(Command1, &QPushButton::clicked, this, &Form12::ComputeWorkload);
    connect(Command2, &QPushButton::clicked, this, &Form12::WorkloadToday);

    const QDate today = Clock::Today();
    ShowDateRange(Text3, Text4, HistoryRangeStart(today), today);
}

void Form12::ComputeWorkload() {
    // The line shows the figure of the range in the boxes or none, never the figure of the previous range: a
    // range that is refused leaves "无统计数字", one that cannot be read (or summed) an empty line, since
    // nothing was counted.
    const auto showLine = [this](const QString& line) {
        Label4->setText(line);
        Label4->adjustSize();
    };
    QDate start, end;
    if (!ReadDateRange(this, Text3, Text4, start, end)) {
        showLine(reports::WorkloadLine(reports::Workload{}));
        return;
    }
    const reports::Workload w = reports::ComputeWorkload(start, end);
    showLine(reports::WorkloadLine(w));
    if (!w.ok)
        Message::Show(reports::IncompleteStatsMessage(w.tooLarge, w.error), QStringLiteral("提示"),
                      MsgButtons::Ok, MsgIcon::Warning, this);
}

void Form12::WorkloadToday() {
    ShowDateRange(Text3, Text4, Clock::Today(), Clock::Today());
    ComputeWorkload();
}

} // namespace yz
