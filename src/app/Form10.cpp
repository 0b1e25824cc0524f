// Form10: the About window 关于.
#include "app/Form10.h"

#include "ui/Addresses.h"
#include "app/Artwork.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/Ui.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace yz {

namespace {

const char* const WelcomeText = "感谢您使用《砚舟中医电子处方软件》！\n"
                                "\n"
                                "本软件适用于个体诊所、村卫生室和药店开具中医处方。\n"
                                "\n"
                                "以开具西药处方为主的用户，推荐从作者主页下载\n"
                                "\n"
                                "《杉溪诊疗通》使用。\n"
                                "\n"
                                "欢迎您对本软件提出宝贵意见和建议。\n";

const char* const LightCyan = "color: rgb(128, 255, 255);";

} // namespace

// Builds every control at fixed twip positions, wires the three buttons and then does the load,
// which fills the address label and colours the band; nothing here reads data, so the window is
// complete when construction returns.
Form10::Form10(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("关于"));
    setProperty("fixedBorder", true);
    SetBackground(this, Qt::white);
    setFixedSize(Twips(8520), Twips(6585));
    PlaceOnFirstShow(this);

    // The icon pixmap is rendered at the label's own size of 675 twips, so setScaledContents has
    // little stretching to do.
    Image2 = MakeLabel(this, QString(), 180, 240, 675, 675);
    Image2->setScaledContents(true);
    Image2->setPixmap(ProgramIconPixmap(Twips(675)));
    Label2 = TextLabel(this, QStringLiteral("砚舟中医电子处方软件"), 1020, 300, "color: black;");
    Label2->setFont(SongFont(18, true));
    Label2->adjustSize();
    Label4 = TextLabel(this, QStringLiteral("版本：V12.1"), 3720, 840, "color: black;");

    // The band sits behind the welcome text and contact lines; autoFillBackground makes it paint
    // the Window colour set at the end of the constructor, and its 8595 width runs past the 8520
    // window edge.
    Label8 = MakeLabel(this, QString(), 0, 1200, 8595, 4455);
    Label8->setAutoFillBackground(true);

    Label9 = MakeLabel(this, QString::fromUtf8(WelcomeText), 180, 1440, 6375, 2535);
    // A translucent background lets the band's colour show through behind the white text.
    Label9->setAttribute(Qt::WA_TranslucentBackground);
    Label9->setStyleSheet(QStringLiteral("color: white;"));
    Label9->setFont(SongFont(10.5));
    Label9->setWordWrap(true);
    Label9->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblDescription = TextLabel(this, QStringLiteral("作者：砚舟开发组"), 180, 4140, LightCyan);
    Label1 = TextLabel(this, QStringLiteral("电子邮箱：见作者主页"), 180, 4560, LightCyan);
    Label3 = TextLabel(this, QStringLiteral("微信/QQ：见作者主页"), 180, 4920, LightCyan);
    Image3 = MakeLabel(this, QString(), 6300, 2280, 1875, 1815);
    Image3->setScaledContents(true);
    Image3->setPixmap(ProgramIconPixmap(Twips(1875)));
    Label6 = TextLabel(this, QStringLiteral("扫一扫，联系作者"), 6420, 4200, LightCyan);
    Label5 = TextLabel(this, QStringLiteral("作者主页："), 180, 5280, LightCyan);
    Label5->setFont(SongFont(10.5));
    Label5->adjustSize();
    Label7 = TextLabel(this, QString(), 1260, 5280, LightCyan);
    Label7->setFont(SongFont(10.5));
    Label7->setCursor(Qt::PointingHandCursor);
    // QLabel gives no click signal, so this form filters the label's events and treats a
    // left-button release as a link click.
    Label7->installEventFilter(this);

    Command2 = MakeButton(this, QStringLiteral("操作帮助"), 2280, 5940, 1395, 375);
    Command3 = MakeButton(this, QStringLiteral("访问作者主页"), 3720, 5940, 1575, 375);
    Command1 = MakeButton(this, QStringLiteral("下载《杉溪诊疗通》"), 5340, 5940, 3075, 375);
    for (QPushButton* b : {Command2, Command3, Command1})
        b->setStyleSheet(WhiteButtonStyle());
    // The lambdas capture nothing, so each address is fetched when the button is clicked, not when
    // the window is built.
    connect(Command1, &QPushButton::clicked, this, [] { OpenAddress(DownloadPageAddress()); });
    connect(Command2, &QPushButton::clicked, this, [] { OpenAddress(HelpPageAddress()); });
    connect(Command3, &QPushButton::clicked, this, [] { OpenAddress(HomePageAddress()); });

    // The load: the home page address and the band's colour.
    Label7->setText(HomePageAddress());
    // Resizing after the text is set makes the clickable area match the address's width.
    Label7->adjustSize();
    QPalette band = Label8->palette();
    band.setColor(QPalette::Window, QColor(75, 121, 198));
    Label8->setPalette(band);
    // Lowering puts the band beneath every sibling, including those created before it, so none of
    // the labels over it is hidden.
    Label8->lower();
}

// Only a left-button release on Label7 is consumed by returning true; every other event, and every
// other watched object, passes to the base class.
bool Form10::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label7 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        OpenAddress(HomePageAddress());
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace yz
