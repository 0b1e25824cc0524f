// Form9: the login window, the first window of a run.
#include "app/Form9.h"

#include "app/Artwork.h"
#include "app/Form1.h"
#include "ui/FormControls.h"
#include "ui/FormPlacement.h"
#include "ui/FormSeams.h"
#include "app/Shutdown.h"
#include "ui/Ui.h"
#include "data/Password.h"
#include "data/Shared.h"
#include "text/Blanks.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace yz {

// Lays out the login window in twips, converted to pixels by the placement helpers. It then
// centres the window on the screen and gives the password box the focus.
Form9::Form9(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("登录"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetBackground(this, Qt::white);
    setFixedSize(Twips(4500), Twips(2715));

    Image1 = MakeLabel(this, QString(), 0, 0, 6270, 1035);
    Image1->setPixmap(LoginBanner(Twips(6270), Twips(1035)));
    Image2 = MakeLabel(this, QString(), 180, 180, 675, 675);
    Image2->setScaledContents(true);
    Image2->setPixmap(ProgramIconPixmap(Twips(675)));

    Label2 = TextLabel(this, QStringLiteral("砚舟中医电子处方软件"), 960, 360);
    Label2->setFont(SongFont(15.75, true));
    Label2->setStyleSheet(QStringLiteral("color: black;"));
    Label2->adjustSize();
    lblVersion = TextLabel(this, QStringLiteral("请输入登录密码"), 300, 1200);
    Label1 = TextLabel(this, QStringLiteral("(原始密码：952)"), 1620, 1200);
    Label1->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));

    Text1 = MakeBox(this, 300, 1560, 3915, 315);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Typing stops at kLoginPasswordLength characters, so a longer password can never be entered
    // here.
    LimitTyping(Text1, kLoginPasswordLength);
    // Pressing Enter in the password box is caught by eventFilter, which runs Confirm.
    Text1->installEventFilter(this);

    Command1 = MakeButton(this, QStringLiteral("确  定"), 1800, 2100, 1155, 375);
    Command2 = MakeButton(this, QStringLiteral("取  消"), 3060, 2100, 1155, 375);
    for (QPushButton* b : {Command1, Command2}) {
        b->setStyleSheet(WhiteButtonStyle());
        // Auto-default is off, so no button claims Enter. Enter reaches Confirm only through the
        // event filter on the password box.
        b->setAutoDefault(false);
    }
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, &Form9::Confirm);
    // Cancelling closes the window, and closeEvent ends the process while no one has logged in.
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // The load: centred on the screen, the hint only while the factory password is stored.
    CentreInMainWindow(this, PlacementKind::Screen);
    // The factory password hint shows only when the stored hash matches the factory password.
    Label1->setVisible(IsFactoryPassword(Shared().LoginPassword));
    Text1->setFocus();
}

// An empty stored hash accepts only an entry that trims to nothing: "" or "   " passes, "952"
// fails. Otherwise VerifyLoginPassword decides.
bool Form9::PasswordAccepted(const QString& typed, const QString& storedHash) {
    if (storedHash.isEmpty())
        return TrimBlanks(typed).isEmpty();
    return VerifyLoginPassword(typed, storedHash);
}

bool Form9::IsFactoryPassword(const QString& storedHash) {
    // An empty stored hash never counts as the factory password, so the hint stays hidden.
    return !storedHash.isEmpty() && VerifyLoginPassword(QString::fromLatin1(FactoryPassword()), storedHash);
}

void Form9::Confirm() {
    // After a successful login, a second Enter or click does nothing, so the main window is not
    // loaded twice.
    if (loggedIn)
        return;
    if (!PasswordAccepted(Text1->text(), Shared().LoginPassword)) {
        Message::Show(QStringLiteral("密码错误！"), QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None,
                      this);
        return;
    }
    // Set before hiding, so closing this window later no longer ends the process.
    loggedIn = true;
    hide();
    // Reuses the main window when one already exists; otherwise creates it.
    auto* main = Form1::Instance() ? Form1::Instance() : new Form1();
    main->Load(); // shows it
}

bool Form9::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Text1 && IsEnterKey(e)) {
        Confirm();
        // The Enter key is consumed here, so the password box does not also handle it.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void Form9::closeEvent(QCloseEvent* e) {
    e->accept();
    // Leaving the login window without a correct password ends the program.
    if (!loggedIn)
        EndProcess(0);
}

} // namespace yz
