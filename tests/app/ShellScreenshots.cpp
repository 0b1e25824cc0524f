// Pictures of the shell's windows for a look by eye; run on request with --gtest_also_run_disabled_tests.
#include "ShellFixture.h"

#include "app/Form10.h"
#include "app/Form20.h"
#include "app/Form9.h"
#include "data/Password.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTest>

namespace yz::testing {
namespace {

// The empty subclass gives the disabled picture test its own suite name while keeping the shell
// fixture's set-up and tear-down.
class ShellPictures : public ShellFixture {};

TEST_F(ShellPictures, DISABLED_GrabWindows) {
    // Pictures go to the folder named by YZ_SHOT_DIR, or to /tmp when that variable is not set.
    const QString out = qEnvironmentVariable("YZ_SHOT_DIR", QStringLiteral("/tmp"));
    // Storing the hash of 952 makes the login window show its hint label, as the
    // HintOnlyWithTheFactoryPassword test checks, so the picture includes it.
    Shared().LoginPassword = HashLoginPassword(QStringLiteral("952"));
    Form9 login;
    login.show();
    // The short waits let each window lay out and paint before grab() copies it.
    QTest::qWait(50);
    EXPECT_TRUE(login.grab().save(out + QStringLiteral("/yz-login.png")));

    // The main window is not deleted here; the fixture's TearDown deletes Form1::Instance().
    auto* main = new Form1();
    main->resize(1280, 800);
    main->Load();
    QTest::qWait(100);
    EXPECT_TRUE(main->grab().save(out + QStringLiteral("/yz-main.png")));

    Form10* about = WindowRegistry::ShowFresh<Form10>();
    QTest::qWait(50);
    EXPECT_TRUE(about->grab().save(out + QStringLiteral("/yz-about.png")));
    EXPECT_TRUE(main->grab().save(out + QStringLiteral("/yz-main-about.png")));

    Form20* host = WindowRegistry::ShowFresh<Form20>();
    QTest::qWait(50);
    // The host window is grabbed through its parent widget so that the picture includes the frame
    // around it.
    EXPECT_TRUE(host->parentWidget()->grab().save(out + QStringLiteral("/yz-host.png")));
}

} // namespace
} // namespace yz::testing
