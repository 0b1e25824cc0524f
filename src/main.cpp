// The program's entry point.
#include "app/Ui.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("yanzhou"));
    yz::InstallFontSubstitutions();
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("砚舟"));
    frame.showMaximized();
    return app.exec();
}
