// Form7: 门诊日志, the outpatient log window.
#include "reports/Form7.h"

#include "data/Db.h"
#include "data/VisitDates.h"
#include "prescription/sheet/Form2.h"
#include "print/QtPrinter.h"
#include "reports/OutpatientLog.h"
#include "text/Numbers.h"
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
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace yz {

namespace {

void Warn(QWidget* parent, const QString& text) {
    Message::Show(text, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, parent);
}

} // namespace

Form7::Form7(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("门诊日志"));
    setProperty("fixedBorder", true);
    setFixedSize(Twips(11760), Twips(7680));
    setFont(SongFont(9));

    Grid = new LabelGridWidget(reports::LogGridTable(), this);
    Grid->move(Twips(120), Twips(120));
    Label1 = TextLabel(this, QString(), 120, 7140, "color: rgb(0, 0, 255);");
    Label1->setObjectName(QStringLiteral("Label1"));

    Frame2 = MakeFrame(this, QString(), 1440, 6840, 3015, 675);
    TextLabel(Frame2, QStringLiteral("打印边距(mm)：左"), 120, 300);
    Text1 = MakeBox(Frame2, QStringLiteral("Text1"), 1680, 240, 435, 315);
    TextLabel(Frame2, QStringLiteral("上"), 2160, 300);
    Text5 = MakeBox(Frame2, QStringLiteral("Text5"), 2400, 240, 435, 315);
    // The settings columns hold five characters.
    LimitTyping(Text1, 5);
    LimitTyping(Text5, 5);
    Text1->setText(QStringLiteral("10"));
    Text5->setText(QStringLiteral("10"));

    Frame1 = MakeFrame(this, QString(), 4560, 6840, 3315, 675);
    TextLabel(Frame1, QStringLiteral("日期"), 120, 300);
    Text3 = MakeBox(Frame1, QStringLiteral("Text3"), 600, 240, 1095, 315);
    TextLabel(Frame1, QStringLiteral("至"), 1800, 300);
    Text4 = MakeBox(Frame1, QStringLiteral("Text4"), 2100, 240, 1095, 315);
    LimitTyping(Text3, 10);
    LimitTyping(Text4, 10);

    Command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("查  询"), 8040, 7020, 1155, 375);
    Command3 = MakeButton(this, QStringLiteral("Command3"), QStringLiteral("打  印"), 9240, 7020, 1155, 375);
    Command2 = MakeButton(this, QStringLiteral("Command2"), QStringLiteral("导出Excel"), 10440, 7020, 1215, 375);
    connect(Command1, &QPushButton::clicked, this, &Form7::QueryLog);
    connect(Command2, &QPushButton::clicked, this, &Form7::ExportLogToExcel);
    connect(Command3, &QPushButton::clicked, this, &Form7::PrintLog);

    const QDate today = Clock::Today();
    ShowDateRange(Text3, Text4, HistoryRangeStart(today), today);
    QueryLog();
    const reports::LogMargins margins = reports::LoadLogMargins();
    if (margins.ok()) {
        if (!margins.left.isEmpty())
            Text1->setText(margins.left);
        if (!margins.top.isEmpty())
            Text5->setText(margins.top);
    } else {
        unreadMargins = {Text1->text(), Text5->text()};
        // Said with the list's own failure when that is on its way too (the same lock or share, mostly).
        AddToReadFailureLater(this, QStringLiteral("日志打印边距读取失败（") + BracketedClause(margins.failure) +
                                        QStringLiteral("），边距暂按默认值显示，打印时将重新读取。"));
    }
}

void Form7::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!placed) {
        placed = true;
        CentreInMainWindow(this, PlacementKind::Child);
    }
}

void Form7::closeEvent(QCloseEvent* e) {
    // The margins outlive the window; they are stored as typed. A failed write is said, the window still
    // closes. When the stored margins could not be read at the load, a box's first text never takes the
    // stored margin's place: a box the user left as it was keeps the stored margin, read again now. When
    // that read fails as well, nothing is written and the reason is said (the write reads the row once
    // more, and a lock released in between would let it put the first text in the stored margin's place).
    if (!marginsSaved) {
        marginsSaved = true;
        QString left = Text1->text();
        QString top = Text5->text();
        bool write = true;
        QString error;
        if (unreadMargins) {
            const bool leftTyped = left != unreadMargins->first;
            const bool topTyped = top != unreadMargins->second;
            write = leftTyped || topTyped;
            if (write) {
                const reports::LogMargins stored = reports::LoadLogMargins();
                if (stored.ok()) {
                    left = leftTyped ? left : stored.left;
                    top = topTyped ? top : stored.top;
                } else {
                    // Said in a write's words, since a save is what failed.
                    write = false;
                    error = data::WriteFailureText(data::Db::Main, WithoutFullStop(stored.failure));
                }
            }
        }
        if (write)
            error = reports::SaveLogMargins(left, top);
        if (!error.isEmpty())
            Warn(this,
                 QStringLiteral("日志打印边距未能保存：") + WithoutFullStop(error) + QStringLiteral("。"));
    }
    e->accept();
}

bool Form7::ReadMarginsAgain() {
    if (!unreadMargins)
        return true;
    const bool leftTyped = Text1->text() != unreadMargins->first;
    const bool topTyped = Text5->text() != unreadMargins->second;
    if (leftTyped && topTyped)
        return true;
    const reports::LogMargins stored = reports::LoadLogMargins();
    if (!stored.ok()) {
        Warn(this, QStringLiteral("日志打印边距无法读取，门诊日志未能打印：") + stored.failure);
        return false;
    }
    // As the load fills them: a margin without a value leaves its box as it is.
    if (!leftTyped && !stored.left.isEmpty())
        Text1->setText(stored.left);
    if (!topTyped && !stored.top.isEmpty())
        Text5->setText(stored.top);
    unreadMargins.reset();
    return true;
}

void Form7::QueryLog() {
    Grid->ClearRows();
    QDate start, end;
    if (!ReadDateRange(this, Text3, Text4, start, end))
        return;
    reports::LogVisits found = reports::QueryLogVisits(start, end);
    ShowListing(this, Grid, Label1, found.status, found.error, std::move(found.visits), QStringLiteral("门诊日志"));
}

void Form7::ExportLogToExcel() {
    QDate start, end;
    if (!ReadDateRange(this, Text3, Text4, start, end))
        return;
    // The visits are read before the dialog: a register that could not be read is said, and no file is
    // asked for.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const reports::LogVisits found = reports::QueryLogVisits(start, end, 0);
    QApplication::restoreOverrideCursor();
    if (found.status != data::CappedRows::Status::Listed) {
        RefuseExport(this, QStringLiteral("门诊日志无法读取，未能导出Excel表格：") + found.error);
        return;
    }
    ExportWorkbook(this, Text6, [this, &found]() {
        SheetToWrite out;
        Label1->setText(QStringLiteral("记录数：") + QString::number(found.visits.size()));
        Label1->adjustSize();
        if (found.visits.isEmpty()) {
            out.nothing = true;
            return out;
        }
        out.sheet = reports::LogWorkbook(found.visits);
        return out;
    });
}

void Form7::PrintLog() {
    QDate start, end;
    if (!ReadDateRange(this, Text3, Text4, start, end))
        return;
    const reports::LogVisits found = reports::QueryLogVisits(start, end, 0);
    if (found.status != data::CappedRows::Status::Listed) {
        Warn(this, QStringLiteral("数据库无法读取，门诊日志未能打印：") + found.error);
        return;
    }
    if (found.visits.isEmpty())
        return;
    if (!ReadMarginsAgain())
        return;
    // The footer names the sheet's doctor, once the sheet has taken the settings it may still wait for; a
    // doctor still waiting for settings that cannot be read is not printed as none.
    QString doctor;
    if (Form2* sheet = WindowRegistry::IfLoaded<Form2>()) {
        const QString waiting = sheet->CatchUpSettings();
        doctor = sheet->HeaderField(7);
        if (doctor.isEmpty() && !waiting.isEmpty()) {
            Warn(this, QStringLiteral("设置无法读取，门诊日志没有打印：") + waiting);
            return;
        }
    }
    std::unique_ptr<PrintSurface> printer = PrinterSeam::Open();
    const QString error = reports::PrintLogRegister(*printer, found.visits, doctor, LeadingNumber(Text1->text()),
                                                    LeadingNumber(Text5->text()));
    if (!error.isEmpty())
        Warn(this, error);
}

} // namespace yz
