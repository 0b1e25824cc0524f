// Form15: 销售明细管理, the sales list: the sales lines of a date range, narrowed by name, patient,
// doctor and category.
#pragma once

#include "reports/Statistics.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace yz {

class LabelGridWidget;

class Form15 : public QWidget {
    Q_OBJECT
public:
    explicit Form15(QWidget* parent = nullptr);

    // 查   询: the lines dated Text3 .. Text4 (both days included) whose name, patient and doctor contain
    // Text1, Text2 and Text5 ("%" and "_" act as wildcards) and whose category matches the pattern in
    // Combo1, in the order of their prescription number. Dates that are not dates, a failed read and more
    // than 30,000 lines are refused with a message and leave the grid empty.
    void Command3_Click();
    // 统计: opens the drug-sales statistics fresh.
    void OpenStatistics();
    // 导出Excel表格: the lines of the last listing into a workbook. After a listing that could not be read
    // it says why instead, before asking for a file.
    void ExportSalesListToExcel();

    // The packed lines of the last listing.
    const QStringList& Lines() const { return lines.packed; }

    LabelGridWidget* Pt1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text3 = nullptr; // first day
    QLineEdit* Text4 = nullptr; // last day
    QLineEdit* Text1 = nullptr; // drug name
    QLineEdit* Text2 = nullptr; // patient
    QLineEdit* Text5 = nullptr; // doctor
    QComboBox* Combo1 = nullptr; // category
    QLabel* Label1 = nullptr;    // 记录数：
    QPushButton* Command3 = nullptr; // 查   询
    QPushButton* Command5 = nullptr; // 统计
    QPushButton* Command4 = nullptr; // 导出Excel表格
    QString Text6;                   // the path of the last confirmed export

protected:
    void showEvent(QShowEvent* e) override;

private:
    reports::SalesLines lines; // the last listing: its lines, or why it could not be read
    bool placed = false;
};

} // namespace yz
