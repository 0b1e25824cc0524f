// Form17: 进货明细管理, the purchase list: the purchase lines of a category and a date range.
#pragma once

#include "stock/Purchases.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace yz {

class LabelGridWidget;

class Form17 : public QWidget {
    Q_OBJECT
public:
    explicit Form17(QWidget* parent = nullptr);

    // 查询: lists the lines of the category in Combo1 whose date lies in Text3 .. Text4 and whose name
    // contains Text1, newest serial first. Dates that are not dates, a failed read and more than 30,000
    // lines are refused with a message and leave the grid empty with nothing selected.
    void Command3_Click();
    // 删除: deletes the selected line (with its quantity taken back out of stock) and lists again from one
    // line above the previous top line. Nothing selected: nothing happens.
    void DeletePurchase();
    // 统计: opens the purchase statistics fresh.
    void OpenStatistics();
    // 添加: opens the stock-in window fresh for a new purchase of the category in Combo1.
    void OpenStockIn();
    // 导出Excel表格: every line found into a workbook. After a listing that could not be read it says why
    // instead, before asking for a file.
    void ExportPurchasesToExcel();
    // After a delivery was booked: the range from one month back to today, no name filter, listed again.
    void ShowBookedPurchases();

    // The line selected in the grid (its row id), or -1.
    qint64 SelectedRowId() const;
    const stock::PurchaseLines& Lines() const { return lines; }

    LabelGridWidget* Pt1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text3 = nullptr; // start date
    QLabel* Label3 = nullptr;
    QLineEdit* Text4 = nullptr; // end date
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr;      // name filter
    QComboBox* Combo1 = nullptr;     // category
    QPushButton* Command3 = nullptr; // 查询
    QPushButton* Command5 = nullptr; // 统计
    QPushButton* Command2 = nullptr; // 添加
    QPushButton* Command1 = nullptr; // 删除
    QPushButton* Command4 = nullptr; // 导出Excel表格
    QLabel* Label1 = nullptr;        // 记录数：
    QString Text6;                   // the path of the last confirmed export

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The grid emptied and nothing selected, the count and the scroll bar as they stand.
    void ClearList();

    stock::PurchaseLines lines;
    bool placed = false;
};

} // namespace yz
