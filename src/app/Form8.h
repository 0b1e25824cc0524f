// The settings window 综合设置: shows and edits the settings row; while loaded, what it holds is the
// live settings.
#pragma once

#include "data/Settings.h"

#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace yz {

class Form8 : public QWidget {
    Q_OBJECT

public:
    // Loads the window (hidden) and fills it from [设置]. Use Live() or the window registry.
    Form8();
    ~Form8() override;

    // The loaded settings window; when none is loaded it is loaded hidden from [设置].
    static Form8* Live();

    // What the controls hold at this moment, saved or not: the live settings while the window is loaded
    // and holds them (see HoldsSettings).
    data::LiveSettings Values() const;
    // False when the load found no row or could not read it: the boxes then stay empty, and what the
    // controls hold counts as no settings.
    bool HoldsSettings() const { return unreadWhy.isEmpty(); }
    bool BellOn() const; // Check2: the new-prescription bell of this workstation

    // 保  存: writes what the window shows into the row the table holds now (into one that has come back
    // since a load that found none, only the boxes the user changed since), sets ItemWidth, restyles the
    // clinic title, switches the bell and unloads the window. When there is no row to write into, or it
    // cannot be written, the user is told why, nothing is written and the window stays open.
    // Returns whether the window was unloaded.
    bool SaveSettings();
    // 取  消: unloads the window; nothing is written.
    void CancelSettings();
    // 修改密码.
    void ChangeLoginPassword();
    // 更改处方Logo.
    void ChangeLogo();
    // 删除处方Logo.
    void DeleteLogo();

    // Controls (names kept from the window's design).
    QGroupBox* Frame1 = nullptr; // 综合设置
    QGroupBox* Frame2 = nullptr; // 修改登录密码
    QGroupBox* Frame3 = nullptr; // 打印边距设置(单位：毫米)
    QGroupBox* Frame4 = nullptr; // 打印机设置 (outside the window's area)
    QLineEdit* Text1 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo5 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text7 = nullptr; // hidden
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text12 = nullptr;
    QPushButton* Command3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text14 = nullptr;
    QLineEdit* Text13 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    std::array<QComboBox*, 4> Combo2{};
    QLabel* Label7 = nullptr;        // hidden: path of the chosen logo file
    QLabel* Picture12 = nullptr;     // hidden: the built-in blank logo
    QPushButton* Command1 = nullptr; // 保  存
    QPushButton* Command2 = nullptr; // 取  消

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Load();
    // The settings into the controls.
    void ShowValues(const data::LiveSettings& values);
    // Empties the boxes that show settings (the option pairs stay as they are).
    void ClearTexts();
    void ShowLogoFile();
    void ShowLogoNotSaved(const QString& error);
    void Unload();

    data::LiveSettings loaded; // as read at the load: the columns the window does not edit
    QString unreadWhy;         // why the load has no row: it could not read it, or there is none; "" when read
    data::LiveSettings shownWithoutRow; // what the boxes showed after a load without a row
};

} // namespace yz
