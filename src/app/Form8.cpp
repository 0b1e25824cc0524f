// The settings window 综合设置: edits the settings row and is at the same time the live settings store.
#include "app/Form8.h"

#include "ui/DialogFolder.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/Ui.h"
#include "data/Db.h"
#include "data/DiskSpace.h"
#include "data/Password.h"
#include "data/Settings.h"
#include "data/Shared.h"
#include "data/WholeFile.h"
#include "prescription/sheet/Form2.h"
#include "text/Blanks.h"
#include "text/Jpeg.h"
#include "text/Numbers.h"
#include "text/Sentence.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <utility>

namespace yz {
namespace {

using data::Db;
using data::WriteResult;

void ShowPicture(QLabel* label, const QImage& image) {
    label->setPixmap(QPixmap::fromImage(image));
}

// What the loaded window holds, saved or not. A window that shows its first texts in place of a row
// it could not read holds no settings.
std::optional<data::LiveSettings> LiveValues() {
    if (const Form8* loaded = WindowRegistry::IfLoaded<Form8>(); loaded && loaded->HoldsSettings())
        return loaded->Values();
    return std::nullopt;
}

} // namespace

Form8::Form8() : QWidget(nullptr) {
    SetUpTopLevelDialog(this);
    setWindowTitle(QStringLiteral("综合设置"));
    setFont(SongFont(9));
    // 9795 × 5235 twips with the frame: the client area without border and caption.
    setFixedSize(Twips(9795 - 90), Twips(5235 - 405));
    BuildControls();
    Load();
    data::SetLiveSettingsSource(&LiveValues);
}

Form8::~Form8() = default;

Form8* Form8::Live() {
    return WindowRegistry::Get<Form8>();
}

void Form8::BuildControls() {
    // 综合设置
    Frame1 = MakeFrame(this, QStringLiteral("综合设置"), 120, 120, 4515, 4275);
    MakeLabel(Frame1, QStringLiteral("单位名称"), 120, 390, 1170);
    Text1 = MakeBox(Frame1, 1320, 345, 3015);
    MakeLabel(Frame1, QStringLiteral("单位名称字体"), 120, 810, 1170);
    Combo4 = MakeCombo(Frame1, 1320, 765, 1575);
    MakeLabel(Frame1, QStringLiteral("字体大小"), 2955, 810, 780);
    Combo5 = MakeCombo(Frame1, 3735, 765, 600);
    for (int size = 12; size <= 32; size += 2)
        Combo5->addItem(QString::number(size));
    MakeLabel(Frame1, QStringLiteral("医    师"), 120, 1230, 1170);
    Text2 = MakeBox(Frame1, 1320, 1185, 3015);
    MakeLabel(Frame1, QStringLiteral("发    药"), 120, 1650, 1170);
    Text6 = MakeBox(Frame1, 1320, 1605, 3015);
    MakeLabel(Frame1, QStringLiteral("默认科别"), 120, 2070, 1170);
    Text3 = MakeBox(Frame1, 1320, 2025, 3015);
    QLabel* feeLabel = MakeLabel(Frame1, QStringLiteral("默认费别"), 120, 2070, 1170);
    feeLabel->hide();
    Text7 = MakeBox(Frame1, 1320, 2025, 3015);
    Text7->hide();
    MakeLabel(Frame1, QStringLiteral("中药处方排列"), 120, 2490, 1170);
    // Each option pair is its own exclusive group: its own container.
    auto* herbGroup = new QWidget(Frame1);
    herbGroup->setGeometry(TwipsRect(1320, 2445, 3015, 315));
    Option3 = new QRadioButton(QStringLiteral("每行四味"), herbGroup);
    Option3->setGeometry(TwipsRect(0, 0, 1395, 315));
    Option4 = new QRadioButton(QStringLiteral("每行三味"), herbGroup);
    Option4->setGeometry(TwipsRect(1515, 0, 1395, 315));
    Image2 = MakeLabel(Frame1, QString(), 360, 2910, 735, 735);
    Image2->setScaledContents(true);
    Image2->setFrameShape(QFrame::NoFrame);
    Command4 = MakeButton(Frame1, QStringLiteral("更改处方Logo"), 1320, 2880, 1815, 360);
    Command5 = MakeButton(Frame1, QStringLiteral("删除处方Logo"), 1320, 3315, 1815, 360);
    Check2 = new QCheckBox(QStringLiteral("开启新处方铃声通知"), Frame1);
    Check2->setGeometry(TwipsRect(120, 3825, 3015, 315));

    // 修改登录密码
    Frame2 = MakeFrame(this, QStringLiteral("修改登录密码"), 4740, 120, 4935, 1515);
    MakeLabel(Frame2, QStringLiteral("原密码"), 240, 435, 720);
    Text8 = MakeBox(Frame2, 1080, 390, 2295);
    MakeLabel(Frame2, QStringLiteral("新密码"), 240, 915, 720);
    Text12 = MakeBox(Frame2, 1080, 870, 2295);
    for (QLineEdit* t : {Text8, Text12}) {
        t->setEchoMode(QLineEdit::Password);
        LimitTyping(t, kLoginPasswordLength);
    }
    Command3 = MakeButton(Frame2, QStringLiteral("修改密码"), 3495, 390, 1215, 795);

    // 打印边距设置(单位：毫米)
    Frame3 = MakeFrame(this, QStringLiteral("打印边距设置(单位：毫米)"), 4740, 1740, 4935, 2655);
    MakeLabel(Frame3, QStringLiteral("处方打印字体"), 240, 405, 1170);
    Combo1 = MakeCombo(Frame3, 1440, 360, 3255);
    struct MarginRow {
        const char* left;
        const char* top;
        QLineEdit** leftBox;
        QLineEdit** topBox;
    };
    const MarginRow rows[] = {{"处方左边距", "处方上边距", &Text4, &Text5},
                              {"病历左边距", "病历上边距", &Text11, &Text10},
                              {"煎药单左边距", "煎药单上边距", &Text14, &Text13}};
    int top = 840;
    for (const MarginRow& r : rows) {
        MakeLabel(Frame3, QString::fromUtf8(r.left), 240, top + 45, 1170);
        *r.leftBox = MakeBox(Frame3, 1440, top, 855);
        MakeLabel(Frame3, QString::fromUtf8(r.top), 2520, top + 45, 1170);
        *r.topBox = MakeBox(Frame3, 3720, top, 975);
        top += 420;
    }
    MakeLabel(Frame3, QStringLiteral("打印方向："), 240, 2145, 1170);
    auto* orientationGroup = new QWidget(Frame3);
    orientationGroup->setGeometry(TwipsRect(1440, 2100, 3255, 315));
    Option1 = new QRadioButton(QStringLiteral("纵向"), orientationGroup);
    Option1->setGeometry(TwipsRect(0, 0, 1080, 315));
    Option2 = new QRadioButton(QStringLiteral("横向"), orientationGroup);
    Option2->setGeometry(TwipsRect(1200, 0, 1080, 315));

    // 打印机设置: outside the window's area, the printer names are kept but not edited.
    Frame4 = MakeFrame(this, QStringLiteral("打印机设置"), 120, 5400, 4515, 1935);
    const char* printerLabels[] = {"默认打印机", "处方打印机", "病历打印机", "取药单打印机"};
    for (int i = 0; i < 4; ++i) {
        QLabel* l = MakeLabel(Frame4, QString::fromUtf8(printerLabels[i]), 120, 345 + i * 390, 1290);
        Combo2[i] = MakeCombo(Frame4, 1440, 300 + i * 390, 2895);
        if (i == 0) {
            l->hide();
            Combo2[i]->hide();
        } else {
            Combo2[i]->setEnabled(false);
        }
    }

    Label7 = new QLabel(this);
    Label7->hide();
    Picture12 = new QLabel(this);
    Picture12->hide();
    ShowPicture(Picture12, data::BlankLogo());

    Command1 = MakeButton(this, QStringLiteral("保  存"), 7080, 4425, 1215, 375);
    Command2 = MakeButton(this, QStringLiteral("取  消"), 8460, 4425, 1215, 375);

    // Initial contents: the load replaces them with the row's values, or empties them without a row.
    for (QLineEdit* t : {Text1, Text2, Text6, Text3, Text7})
        t->setText(QStringLiteral("Text1"));
    Combo4->setEditText(QStringLiteral("宋体"));
    Combo5->setEditText(QStringLiteral("20"));
    Combo1->setEditText(QStringLiteral("宋体"));
    for (QLineEdit* t : {Text4, Text11, Text14})
        t->setText(QStringLiteral("120"));
    for (QLineEdit* t : {Text5, Text10, Text13})
        t->setText(QStringLiteral("200"));
    Option3->setChecked(true);
    Option1->setChecked(true);
    ShowPicture(Image2, data::BuiltInEmblem());

    // Typing stops at the width of the column each box is saved to.
    const std::pair<QLineEdit*, int> boxes[] = {{Text1, 50},  {Text2, 50},  {Text6, 50}, {Text7, 10},
                                                {Text3, 50},  {Text4, 10},  {Text5, 10}, {Text11, 10},
                                                {Text10, 10}, {Text14, 10}, {Text13, 10}};
    for (const auto& [box, width] : boxes)
        LimitTyping(box, width);
    const std::pair<QComboBox*, int> combos[] = {{Combo1, 20},    {Combo4, 50},    {Combo5, 50},
                                                 {Combo2[0], 50}, {Combo2[1], 50}, {Combo2[2], 50},
                                                 {Combo2[3], 50}};
    for (const auto& [combo, width] : combos)
        if (combo->lineEdit())
            LimitTyping(combo->lineEdit(), width);
    // Handlers run from the event loop, so that one that unloads the window never deletes it
    // while the clicked button is still delivering its event.
    connect(
        Command1, &QPushButton::clicked, this, [this] { SaveSettings(); }, Qt::QueuedConnection);
    connect(
        Command2, &QPushButton::clicked, this, [this] { CancelSettings(); }, Qt::QueuedConnection);
    connect(
        Command3, &QPushButton::clicked, this, [this] { ChangeLoginPassword(); }, Qt::QueuedConnection);
    connect(
        Command4, &QPushButton::clicked, this, [this] { ChangeLogo(); }, Qt::QueuedConnection);
    connect(
        Command5, &QPushButton::clicked, this, [this] { DeleteLogo(); }, Qt::QueuedConnection);
}

void Form8::Load() {
    if (parentWidget())
        CentreInMainWindow(this, PlacementKind::TopLevel);

    const QStringList families = QFontDatabase::families();
    Combo1->addItems(families);
    Combo4->addItems(families);
    // Adding items to an editable combo that was empty makes the first one current: put the texts back.
    Combo1->setEditText(QStringLiteral("宋体"));
    Combo4->setEditText(QStringLiteral("宋体"));

    const QString currentDefault = QPrinterInfo::defaultPrinterName();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (QComboBox* c : Combo2) {
        const QString text = TrimBlanks(c->currentText()).isEmpty() ? currentDefault : c->currentText();
        c->addItems(printers);
        c->setEditText(text);
    }

    data::ReadWatch watch;
    const data::SettingsRead read = data::ReadLiveSettings();
    loaded = read.settings.value_or(data::LiveSettings{});
    if (!read.settings) {
        // Without a row read the window holds no settings: its boxes show nothing rather than its first
        // texts, which would pass for the settings, and a save stores nothing.
        unreadWhy = read.failure;
        ClearTexts();
        shownWithoutRow = Values();
    }
    if (!watch.failure().isEmpty()) {
        // A row that cannot be read (locked, the share out of reach) is said, and the window goes.
        const QString why = watch.failure();
        QTimer::singleShot(0, this, [this, why] {
            Message::Show(QStringLiteral("综合设置无法打开：") + why, QStringLiteral("提示"), MsgButtons::Ok,
                          MsgIcon::Warning, this);
            Unload();
        });
    } else if (!read.settings) {
        // No row (or no file) to show: said, and the window stays for the logo.
        const QString why = WithoutFullStop(read.failure) + QStringLiteral("，设置无法保存。");
        QTimer::singleShot(0, this, [this, why] {
            Message::Show(why, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
        });
    } else {
        // An empty printer name shows the default printer; the default printer's own box shows it as stored.
        const QString& defaultPrinter = Shared().DefaultPrinterName;
        for (QString* printer : {&loaded.prescriptionPrinter, &loaded.recordPrinter, &loaded.listPrinter})
            if (printer->isEmpty())
                *printer = defaultPrinter;
        ShowValues(loaded);
    }

    Check2->setChecked(QFileInfo::exists(data::BellMarkerPath()));
}

// ---- live settings ----

void Form8::ClearTexts() {
    for (QLineEdit* t : {Text1, Text2, Text6, Text7, Text3, Text4, Text5, Text11, Text10, Text14, Text13})
        t->clear();
    for (QComboBox* c : {Combo1, Combo4, Combo5})
        c->setEditText(QString());
}

void Form8::ShowValues(const data::LiveSettings& v) {
    Text1->setText(v.clinicName);
    Text2->setText(v.doctor);
    Text6->setText(v.dispenser);
    Text7->setText(v.feeClass);
    Text3->setText(v.department);
    Combo1->setEditText(v.printFont);
    (v.HerbItemWidth() == 15 ? Option4 : Option3)->setChecked(true);
    Combo4->setEditText(v.titleFont);
    Combo5->setEditText(v.titleSize);
    Text4->setText(v.leftMargin);
    Text5->setText(v.topMargin);
    Text11->setText(v.recordLeftMargin);
    Text10->setText(v.recordTopMargin);
    Text14->setText(v.decoctionLeftMargin);
    Text13->setText(v.decoctionTopMargin);
    (v.Landscape() ? Option2 : Option1)->setChecked(true);
    Combo2[1]->setEditText(v.prescriptionPrinter);
    Combo2[0]->setEditText(v.defaultPrinter);
    Combo2[2]->setEditText(v.recordPrinter);
    Combo2[3]->setEditText(v.listPrinter);
}

data::LiveSettings Form8::Values() const {
    data::LiveSettings v = loaded;
    v.clinicName = Text1->text();
    v.doctor = Text2->text();
    v.dispenser = Text6->text();
    v.feeClass = Text7->text();
    v.department = Text3->text();
    v.printFont = Combo1->currentText();
    v.itemWidth = Option3->isChecked() ? QStringLiteral("12") : QStringLiteral("15");
    v.titleFont = Combo4->currentText();
    v.titleSize = Combo5->currentText();
    v.leftMargin = Text4->text();
    v.topMargin = Text5->text();
    v.recordLeftMargin = Text11->text();
    v.recordTopMargin = Text10->text();
    v.decoctionLeftMargin = Text14->text();
    v.decoctionTopMargin = Text13->text();
    v.orientation = Option1->isChecked() ? QString(QStringLiteral("")) : QStringLiteral("1");
    v.prescriptionPrinter = Combo2[1]->currentText();
    v.defaultPrinter = Combo2[0]->currentText();
    v.recordPrinter = Combo2[2]->currentText();
    v.listPrinter = Combo2[3]->currentText();
    return v;
}

bool Form8::BellOn() const {
    return Check2->isChecked();
}

// ---- actions ----

bool Form8::SaveSettings() {
    // The write looks at the table as it is now, not as the load found it: a row that has come back since
    // takes what the user changed in the window, and one that has gone since is named.
    data::LiveSettings values = Values();
    QString cause;
    if (!HoldsSettings()) {
        // The window never showed the row that has come back since: only the boxes the user changed go
        // over it, and the rest stays as stored.
        const data::SettingsRead now = data::ReadLiveSettings();
        if (!now.settings) {
            const QString noRow = WithoutFullStop(now.failure);
            cause = data::WriteFailureText(Db::Main, noRow);
        } else {
            values = data::WithChanges(*now.settings, shownWithoutRow, values);
        }
    }
    if (!cause.isEmpty() || data::WriteLiveSettings(values, &cause) != WriteResult::Stored) {
        Message::Show(cause.isEmpty() ? QStringLiteral("设置未能保存，请检查数据库后重试！")
                                      : QStringLiteral("设置未能保存：") + cause + QStringLiteral("！"),
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
        return false;
    }
    Shared().ItemWidth = values.HerbItemWidth();

    Form2* sheet = WindowRegistry::IfLoaded<Form2>();
    if (sheet)
        sheet->SetClinicTitle(values.clinicName, values.titleFont, values.TitlePointSize());

    // The bell follows the box in this run; the marker keeps it for the next start, and a marker that
    // cannot be made or removed is said, since the next start would then differ from this run.
    const QString marker = data::BellMarkerPath();
    const QString shownMarker = QDir::toNativeSeparators(marker);
    QFile::remove(marker);
    const bool bell = Check2->isChecked();
    QString markerProblem;
    if (bell) {
        QFile file(marker);
        if (file.open(QIODevice::WriteOnly))
            file.close();
        if (!QFileInfo::exists(marker))
            markerProblem = QStringLiteral("新处方提醒的标记无法保存：") +
                            data::FileWriteFailureText(marker, file.errorString(),
                                                       QStringLiteral("文件“%1”无法建立").arg(shownMarker)) +
                            QStringLiteral("，下次启动时提醒不会打开。");
    } else if (QFileInfo::exists(marker)) {
        markerProblem = QStringLiteral("新处方提醒的标记文件“%1”无法删除，下次启动时提醒仍会打开。").arg(shownMarker);
    }
    if (sheet)
        sheet->SetBellRunning(bell);
    if (!markerProblem.isEmpty())
        Message::Show(markerProblem, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);

    Unload();
    return true;
}

void Form8::CancelSettings() {
    Unload();
}

void Form8::ChangeLoginPassword() {
    const QString newPassword = TrimBlanks(Text12->text());
    if (newPassword.isEmpty()) {
        Message::Show(QStringLiteral("请输入新密码！"), QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None,
                      this);
        return;
    }
    const bool wasVisible = isVisible();
    hide();

    // The stored hash is read fresh, so a second change in the same run checks the new password.
    const data::SettingsRow row = data::ReadSettingsRow();
    if (!row.rows.ok) {
        Message::Show(QStringLiteral("新密码未能保存：") + WithoutFullStop(row.rows.reason) +
                          QStringLiteral("，原密码仍然有效！"),
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
        if (wasVisible)
            show();
        return;
    }
    if (!row.ok) {
        // No row: no password to compare with, and none to write into.
        Message::Show(QStringLiteral("新密码未能保存：") + WithoutFullStop(data::MissingSettingsRowText()) +
                          QStringLiteral("，原密码仍然有效！"),
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
        if (wasVisible)
            show();
        return;
    }
    const QString stored = row.password();
    if (stored.isEmpty() || !VerifyLoginPassword(Text8->text(), stored)) {
        Message::Show(QStringLiteral("原密码不正确，无法修改密码！"), QStringLiteral("提示"), MsgButtons::Ok,
                      MsgIcon::None, this);
        if (wasVisible)
            show();
        return;
    }

    const QString hash = HashLoginPassword(newPassword);
    int affected = 0;
    const WriteResult result =
        hash.isEmpty() ? WriteResult::Failed
                       : data::Update(Db::Main, QStringLiteral("设置"), {{QStringLiteral("密码"), hash}},
                                      QStringLiteral("rowid = ?"), {row.rowid}, &affected);
    if (result != WriteResult::Stored || affected < 1) {
        const QString cause = result == WriteResult::Failed ? data::WriteFailureCause(Db::Main) : QString();
        Message::Show(QStringLiteral("新密码未能保存") + (cause.isEmpty() ? QString() : QStringLiteral("：") + cause) +
                          QStringLiteral("，原密码仍然有效！"),
                      QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
        if (wasVisible)
            show();
        return;
    }
    Message::Show(QStringLiteral("修改密码成功，请牢记新密码！"), QStringLiteral("提示"), MsgButtons::Ok,
                  MsgIcon::None, this);
    Unload();
}

void Form8::ChangeLogo() {
    const QString chosen = FileDialogs::GetOpenFileName(this, QStringLiteral("打开"),
                                                        OpenDialogFolder(DialogStart::ProgramFolder),
                                                        QStringLiteral("Microsoft Excel 图片文件(*.jpg)"));
    if (chosen.isEmpty())
        return;
    const QString path = TrimBlanks(chosen);
    Label7->setText(path);
    const QString lower = path.toLower();
    if (!lower.endsWith(QStringLiteral(".jpg")) && !lower.endsWith(QStringLiteral(".jpeg"))) {
        Message::Show(QStringLiteral("请选择JPG格式图片！"), QStringLiteral("提示"), MsgButtons::Ok,
                      MsgIcon::None, this);
        return;
    }
    // Only a picture that loads replaces the logo, so a broken file never takes the sheet's place.
    const QImage image = QImageReader(path).read();
    if (image.isNull()) {
        Message::Show(QStringLiteral("无法读取所选图片，处方Logo未更改！"), QStringLiteral("提示"),
                      MsgButtons::Ok, MsgIcon::None, this);
        return;
    }
    // The copy is written beside the logo and renamed over it in one step: a failure at any point
    // leaves the old logo as it was, and there is never a moment without one.
    const QString logo = data::LogoPath();
    QFile source(path);
    QString error;
    bool copied = source.open(QIODevice::ReadOnly);
    if (copied) {
        const QByteArray bytes = source.readAll();
        copied = source.error() == QFileDevice::NoError && data::WriteFileWhole(logo, bytes, &error);
    }
    if (!copied) {
        ShowLogoNotSaved(error);
        return;
    }
    ShowLogoFile();
}

void Form8::DeleteLogo() {
    QString written;
    if (!SavePictureAsJpeg(data::BlankLogo(), data::LogoPath(), 100, nullptr, &written)) {
        ShowLogoNotSaved(written);
        return;
    }
    ShowLogoFile();
}

// A logo that could not be written, `error` being the file writer's words: a full disk is named, any
// other cause gets the file's path.
void Form8::ShowLogoNotSaved(const QString& error) {
    const QString logo = data::LogoPath();
    Message::Show(data::DiskFull(logo, error)
                      ? QStringLiteral("处方Logo无法保存：") + data::DiskFullText(logo) + QStringLiteral("！")
                      : QStringLiteral("处方Logo无法保存到") + QDir::toNativeSeparators(logo) + QStringLiteral("！"),
                  QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None, this);
}

// logo.jpg into the sheet's logo and the preview.
void Form8::ShowLogoFile() {
    if (Form2* sheet = WindowRegistry::IfLoaded<Form2>())
        sheet->ReloadLogo();
    const QImage image(data::LogoPath());
    if (!image.isNull())
        ShowPicture(Image2, image);
}

void Form8::Unload() {
    if (WindowRegistry::IfLoaded<Form8>() == this)
        WindowRegistry::Unload<Form8>(); // deletes this window
    else
        close();
}

void Form8::closeEvent(QCloseEvent* event) {
    event->accept();
}

} // namespace yz
