// Form7: 门诊日志, the outpatient log: the visits of a date range, their workbook and their printed register.
#pragma once

#include <QWidget>
#include <optional>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace yz {

class LabelGridWidget;

class Form7 : public QWidget {
    Q_OBJECT
public:
    explicit Form7(QWidget* parent = nullptr);

    // 查  询: lists the visits of the range (at most 30,000) with their count.
    void QueryLog();
    // 导出Excel: the visits of the range as a register workbook. They are read before the save dialog: a
    // range that is no date, or visits that cannot be read, are said and no file is asked for.
    void ExportLogToExcel();
    // 打  印: the visits of the range as a ruled landscape register on the default printer, at the margins in
    // the boxes. After a load that could not read the stored margins, a box left as it was takes its stored
    // margin, read again and shown in the box; when that read fails, it says why and prints nothing.
    void PrintLog();

    LabelGridWidget* Grid = nullptr;
    QLabel* Label1 = nullptr; // 记录数
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text1 = nullptr; // left margin, mm
    QLineEdit* Text5 = nullptr; // top margin, mm
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text3 = nullptr; // first day
    QLineEdit* Text4 = nullptr; // last day
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QString Text6; // the file chosen at the last export

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The margins the register prints at: after a load that could not read the stored margins, a box the
    // user left as it was takes its stored margin, read again now. False, and said, when that read fails.
    bool ReadMarginsAgain();

    bool placed = false;
    bool marginsSaved = false;
    // The margin boxes' texts at the load when the stored margins could not be read.
    std::optional<std::pair<QString, QString>> unreadMargins;
};

} // namespace yz
