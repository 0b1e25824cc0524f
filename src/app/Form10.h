// Form10: the About window 关于: title, version, welcome text, the maker's contact and three web links.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace yz {

class Form10 : public QWidget {
    Q_OBJECT
public:
    explicit Form10(QWidget* parent = nullptr);

    QLabel* Image2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label8 = nullptr; // the coloured band
    QLabel* Label9 = nullptr; // welcome text
    QLabel* lblDescription = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;        // the home page address, a link
    QPushButton* Command2 = nullptr; // 操作帮助
    QPushButton* Command3 = nullptr; // 访问作者主页
    QPushButton* Command1 = nullptr; // 下载《杉溪诊疗通》

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace yz
