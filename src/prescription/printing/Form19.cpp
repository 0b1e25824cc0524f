// Form19: the print-over layout window 套打设置.
#include "prescription/printing/Form19.h"

#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/Placement.h"
#include "ui/Seams.h"
#include "ui/Ui.h"
#include "data/Db.h"
#include "data/Settings.h"
#include "prescription/sheet/Form2.h"
#include "prescription/printing/OverlayPrint.h"
#include "text/Numbers.h"
#include "text/Sentence.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace yz {
namespace {

// The client area: 11130 twips wide with the frame; tall enough for the 24 rows 360 twips apart and
// the hint and buttons below the picture.
constexpr int ClientWidth = 11130 - 90;
constexpr int ClientHeight = 9180;
constexpr int RowPitch = 360;
constexpr int FirstRowTop = 360;

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, const char* colour) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(left, top, width, 255));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return l;
}

} // namespace

Form19::Form19() : QWidget(nullptr) {
    SetUpTopLevelDialog(this);
    setObjectName(QStringLiteral("Form19"));
    setWindowTitle(QStringLiteral("套打设置"));
    setFont(SongFont(9));
    setFixedSize(Twips(ClientWidth), Twips(ClientHeight));
    BuildControls();
    Load();
}

Form19::~Form19() = default;

Form19* Form19::Live() {
    // A hidden window that could not read the table is not kept as the layout for the rest of the run.
    if (Form19* w = WindowRegistry::IfLoaded<Form19>(); w && !w->isVisible() && !w->unread.isEmpty())
        WindowRegistry::Unload<Form19>();
    return WindowRegistry::Get<Form19>();
}

Form19::PrintLayout Form19::LayoutToPrint() {
    Form19* w = nullptr;
    {
        const QScopedValueRollback quiet(loadingForPrint, true);
        w = Live();
    }
    // Live loads a hidden window anew: one that could not read the table is not kept.
    if (!w->isVisible() && !w->unread.isEmpty()) {
        const QString failure = w->unread;
        WindowRegistry::Unload<Form19>();
        return {std::nullopt, failure};
    }
    if (w->unread.isEmpty())
        return {w->Layout(), QString()};
    // The open window's boxes started empty, not from the stored rows: those are read again, and the window
    // takes them in the place of every item still as the load left it.
    QString error;
    const OverlayLayout stored = LoadOverlayLayout(&error);
    if (!error.isEmpty())
        return {std::nullopt, error};
    OverlayLayout layout = w->Layout();
    for (std::size_t i = 0; i < ItemCount; ++i)
        if (layout.items[i] == OverlayItem{})
            layout.items[i] = stored.items[i];
    w->ShowLayout(layout);
    w->unread.clear();
    return {layout, QString()};
}

void Form19::BuildControls() {
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(TwipsRect(120, 60, 3600, FirstRowTop + ItemCount * RowPitch + 60));
    MakeLabel(Frame1, QStringLiteral("项目名称"), 180, 120, 1200, "blue");
    MakeLabel(Frame1, QStringLiteral("左边距"), 2040, 120, 720, "blue");
    MakeLabel(Frame1, QStringLiteral("上边距"), 2820, 120, 720, "blue");

    const auto& order = OverlayScreenOrder();
    for (int row = 0; row < ItemCount; ++row) {
        const int i = order[std::size_t(row)];
        auto* panel = new QWidget(Frame1);
        panel->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        panel->setGeometry(TwipsRect(60, FirstRowTop + row * RowPitch, 3480, 330));
        panel->setAutoFillBackground(true);
        auto* check = new QCheckBox(OverlayItemCaption(i), panel);
        check->setObjectName(QStringLiteral("Check1_%1").arg(i));
        check->setGeometry(TwipsRect(60, 30, 1860, 270));
        auto* x = new QLineEdit(panel);
        x->setObjectName(QStringLiteral("Text1_%1").arg(i));
        x->setGeometry(TwipsRect(1980, 15, 660, 300));
        auto* y = new QLineEdit(panel);
        y->setObjectName(QStringLiteral("Text2_%1").arg(i));
        y->setGeometry(TwipsRect(2760, 15, 660, 300));
        LimitTyping(x, BoxLimit);
        LimitTyping(y, BoxLimit);
        // A position lies on the paper: from 0 to what the box's three figures hold.
        const auto onPaper = [](const QString& text) { return NumberWithin(text, 0, PositionLimit); };
        RefuseUnfitNumbers(x, OverlayItemCaption(i) + QStringLiteral("的左边距"), onPaper);
        RefuseUnfitNumbers(y, OverlayItemCaption(i) + QStringLiteral("的上边距"), onPaper);
        connect(check, &QCheckBox::toggled, this, [x, y](bool on) {
            x->setEnabled(on);
            y->setEnabled(on);
        });
        Picture1[std::size_t(i)] = panel;
        Check1[std::size_t(i)] = check;
        Text1[std::size_t(i)] = x;
        Text2[std::size_t(i)] = y;
    }

    Picture2 = new QLabel(this);
    Picture2->setGeometry(TwipsRect(3840, 120, OverlayPictureWidth, OverlayPictureHeight));
    Picture2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetBackground(Picture2, Qt::white);

    Label1 = MakeLabel(this, QStringLiteral("设置好每个项目的打印坐标后即可在印刷处方上套打！"), 3840, 8820,
                       4560, "red");
    Command1 = MakeButton(this, QStringLiteral("保存"), 8520, 8760, 1140, 375);
    Command2 = MakeButton(this, QStringLiteral("打印预览"), 9780, 8760, 1185, 375);
    // Queued: a message box of the save must not run inside the button's own click.
    connect(
        Command1, &QPushButton::clicked, this, [this] { SaveLayout(); }, Qt::QueuedConnection);
    connect(Command2, &QPushButton::clicked, this, [this] { PreviewLayout(); });
}

void Form19::Load() {
    if (parentWidget())
        CentreInMainWindow(this, PlacementKind::TopLevel);
    // A table that cannot be read leaves every item unticked with empty boxes, as a missing one does;
    // the user is told, since a print would then put the body alone at the page's corner.
    QString error;
    ShowLayout(LoadOverlayLayout(&error));
    unread = error;
    if (!error.isEmpty() && !loadingForPrint)
        Message::Show(
            QStringLiteral("套打设置读取失败（%1），各项目暂按未勾选处理。").arg(BracketedClause(error)),
            QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
    for (QWidget* panel : Picture1) {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, palette().color(QPalette::Button));
        panel->setPalette(p);
    }
    ShowPicture(BlankFormImage());
}

OverlayLayout Form19::Layout() const {
    OverlayLayout layout;
    for (std::size_t i = 0; i < ItemCount; ++i)
        layout.items[i] = {Check1[i]->isChecked(), Text1[i]->text(), Text2[i]->text()};
    return layout;
}

void Form19::ShowLayout(const OverlayLayout& layout) {
    for (std::size_t i = 0; i < ItemCount; ++i) {
        const OverlayItem& item = layout.items[i];
        Check1[i]->setChecked(item.ticked);
        Text1[i]->setText(item.x);
        Text2[i]->setText(item.y);
        Text1[i]->setEnabled(item.ticked);
        Text2[i]->setEnabled(item.ticked);
    }
}

void Form19::SaveLayout() {
    QString error;
    if (unread.isEmpty()) {
        error = SaveOverlayLayout(Layout());
    } else {
        // The boxes started empty, not from the stored rows: those stay. Why the table cannot be read now,
        // in a write's words since a save is what failed, or else that the window has to be opened again
        // to start from the stored rows.
        LoadOverlayLayout(&error);
        if (!error.isEmpty())
            error = data::WriteFailureText(data::Db::Stock, error);
        else
            error = QStringLiteral("打开窗口时未能读取原来的设置，请重新打开套打设置");
    }
    if (!error.isEmpty())
        Message::Show(
            QStringLiteral("套打设置没有保存（%1），原来的设置保持不变。").arg(BracketedClause(error)),
            QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, this);
}

void Form19::PreviewLayout() {
    OverlayPreviewInput input;
    // The check marks follow the prescription on screen; without a sheet there is none to follow.
    if (Form2* sheet = WindowRegistry::IfLoaded<Form2>()) {
        input.sex = sheet->HeaderField(1);
        input.usage = sheet->Usage();
    }
    // Settings that cannot be read leave the preview in its usual face: it shows the layout, nothing more.
    if (const data::SettingsRead read = data::CurrentSettings(); read.settings)
        input.printFont = read.settings->printFont;
    ShowPicture(OverlayPreviewImage(Layout(), input));
}

void Form19::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isMinimized()) {
        wasActive = isActiveWindow();
    } else if (event->type() == QEvent::WindowStateChange && isMinimized() && (wasActive || isActiveWindow())) {
        // Its own minimise, not the main window's: undone once the window manager has finished.
        QTimer::singleShot(0, this, [this] {
            if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr; owner && owner->isMinimized())
                owner->showNormal();
            showNormal();
            raise();
            activateWindow();
        });
    }
}

void Form19::ShowPicture(const QImage& image) {
    picture = image;
    Picture2->setPixmap(QPixmap::fromImage(image));
}

} // namespace yz
