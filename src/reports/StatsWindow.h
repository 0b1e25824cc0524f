// The twin statistics windows, 进货统计 (Form16) and 药物销售统计 (Form13): per-drug totals of one
// category over at most 32 days, shown in a label grid and exported to a workbook.
#pragma once

#include "reports/Statistics.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace yz {

class LabelGridWidget;

class StatsWindow : public QWidget {
    Q_OBJECT
public:
    StatsWindow(reports::StatsKind kind, QWidget* parent);

    // 统   计: the totals of the category in Combo1 from Text3 to Text4. Dates that are not dates and
    // ranges of more than 32 days are refused with a message and change nothing; a failed read says why
    // and leaves no result. 统计 and the export are disabled while it runs.
    void Compute();
    // 导出Excel表格: the rows of the last computation, the total row included, into a workbook; nothing
    // computed yet: no workbook and no message. After a computation that did not complete it says why
    // instead, before asking for a file.
    void ExportToExcel();

    reports::StatsKind Kind() const { return kind; }
    // The rows of the last computation, the total row last; empty before the first.
    const QList<reports::StatsRow>& Rows() const { return last.rows; }
    bool Running() const { return running; }

    LabelGridWidget* Pt1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text3 = nullptr; // start date
    QLabel* Label3 = nullptr;
    QLineEdit* Text4 = nullptr; // end date
    QLabel* Label1 = nullptr;   // category caption
    QComboBox* Combo1 = nullptr;
    QWidget* Picture1 = nullptr; // frame of the busy bar
    QLabel* Label4 = nullptr;    // the busy bar
    QTimer* Timer1 = nullptr;
    QPushButton* Command1 = nullptr; // 统   计
    QPushButton* Command2 = nullptr; // 导出Excel表格
    QString Text1;                   // the path of the last confirmed export

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The busy bar shown and growing, the buttons disabled, the pointer busy; or all of it undone.
    void SetBusy(bool busy);

    reports::StatsKind kind;
    // The last computation: its rows, or why it did not complete (and no rows).
    reports::StatsResult last;
    bool running = false;
    bool placed = false;
};

} // namespace yz
