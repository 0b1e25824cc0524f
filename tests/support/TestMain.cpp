// Runs the tests of one folder inside a QApplication, with every seam in test mode.
#include "ui/FormSeams.h"
#include "ui/Ui.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    yz::InstallFontSubstitutions();
    yz::SetSeamsTestMode(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
