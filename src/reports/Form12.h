// Form12: 统计, the workload figure: prescriptions saved over a date range and their amount.
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace yz {

class Form12 : public QWidget {
    Q_OBJECT
public:
    explicit Form12(QWidget* parent = nullptr);

    // 统 计: counts the prescriptions of the range and sums their totals into the result line. Dates
    // that are not dates are refused with a message, nothing is computed and the line reads "无统计数字";
    // a range that cannot be read or summed says why and leaves the line empty.
    void ComputeWorkload();
    // 今 日: both dates today, then ComputeWorkload.
    void WorkloadToday();

    QGroupBox* Frame1 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text4 = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace yz
