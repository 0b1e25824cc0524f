// The settings window 综合设置: edits the settings row and is at the same time the live settings store.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QImage;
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

    // Live settings: what the controls hold at this moment, saved or not.
    QString ClinicName() const;        // Text1, [单位名称]
    QString TitleFont() const;         // Combo4, [备用2]: font of the clinic title ("" = leave the font)
    QString TitleSize() const;         // Combo5, [备用3]: the size text as typed
    double TitlePointSize() const;     // the title size to apply, 0 = leave the size (see TitlePointSizeOf)
    double LoadTitlePointSize() const; // the size the sheet applies at its load (see LoadTitlePointSizeOf)
    QString DefaultDoctor() const;     // Text2, [医师]
    QString Dispenser() const;         // Text6, [发药人]
    QString DefaultDepartment() const; // Text3, [科别]
    QString DefaultFeeClass() const;   // Text7 (hidden), [费别]
    QString PrintFont() const;         // Combo1, [处方字体]: print font of the prescription body
    int HerbItemWidth() const;         // 12 (Option3, four herbs a row) or 15 (Option4, three)
    bool Landscape() const;            // Option2 selected; Option1 (portrait) otherwise
    // Margins in millimetres: the leading number of the box's text (0 when it holds none).
    double LeftMargin() const;          // Text4, prescription
    double TopMargin() const;           // Text5
    double RecordLeftMargin() const;    // Text11, medical record
    double RecordTopMargin() const;     // Text10
    double DecoctionLeftMargin() const; // Text14, decoction sheet
    double DecoctionTopMargin() const;  // Text13
    // The margin texts exactly as the boxes hold them.
    QString LeftMarginText() const;
    QString TopMarginText() const;
    QString RecordLeftMarginText() const;
    QString RecordTopMarginText() const;
    QString DecoctionLeftMarginText() const;
    QString DecoctionTopMarginText() const;
    bool BellOn() const; // Check2: the new-prescription bell of this workstation

    // The point size a title size text gives when the settings are saved: its value when the whole text
    // is a number above 10, else 0 (leave the size as it is): "11" 11, "10.5" 10.5, "10" 0, "" 0, "12pt" 0.
    static double TitlePointSizeOf(const QString& sizeText);
    // The title size the sheet applies when it loads: the size text's leading number when it is above
    // 10 ("24号" gives 24), else 0 (leave the size).
    static double LoadTitlePointSizeOf(const QString& sizeText);
    // The built-in emblem the logo preview starts with (48 × 48).
    static QImage BuiltInEmblem();
    // The built-in blank logo (48 × 48 plain white).
    static QImage BlankLogo();
    // The logo file of this workstation: logo.jpg in the data folder.
    static QString LogoPath();
    // The bell marker of this workstation: Lstz.ini in the data folder.
    static QString BellMarkerPath();

    // 保  存: writes the row, sets ItemWidth, restyles the clinic title, switches the bell and unloads
    // the window. When the row cannot be written the user is told and the window stays open.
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
    void ShowLogoFile();
    void Unload();
};

} // namespace yz
