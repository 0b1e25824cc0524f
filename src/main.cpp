// The program's entry point: start-up, then the login window.
#include "app/Artwork.h"
#include "app/Form9.h"
#include "app/FormStartup.h"
#include "ui/Ui.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    yz::PreferX11Platform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("yanzhou"));
    yz::InstallFontSubstitutions();
    yz::InstallQtTranslations();
    QApplication::setWindowIcon(yz::ProgramIcon());
    // Hidden windows (the login window after a correct password) must not end the program on their own.
    QApplication::setQuitOnLastWindowClosed(false);
    const auto started = yz::StartProgram();
    if (!started.ok)
        return started.exitCode;
    auto* login = new yz::Form9();
    login->show();
    return app.exec();
}
