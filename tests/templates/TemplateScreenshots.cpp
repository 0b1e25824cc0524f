// Pictures of the template, phrase and symptom windows over the seeded data, for a look by eye; run on
// request with --gtest_also_run_disabled_tests (YZ_SHOT_DIR names the folder, /tmp by default).
#include "app/Form1.h"
#include "support/SeededStartup.h"
#include "templates/Form4.h"
#include "templates/Form5.h"
#include "templates/Form6.h"
#include "ui/Seams.h"

#include <QListWidget>
#include <QPixmap>
#include <QTest>

namespace yz::testing {
namespace {

class TemplatePictures : public SeededStartupTest {
protected:
    void TearDown() override {
        delete Form1::Instance();
        SeededStartupTest::TearDown();
    }
};

TEST_F(TemplatePictures, DISABLED_GrabWindows) {
    SetSeamsTestMode(true);
    const QString out = qEnvironmentVariable("YZ_SHOT_DIR", QStringLiteral("/tmp"));
    auto* main = new Form1();
    main->resize(1280, 800);
    main->Load();

    const auto grab = [&](QWidget* w, const char* name) {
        QTest::qWait(100);
        // The window with its sub-window frame and caption.
        EXPECT_TRUE(w->parentWidget()->grab().save(out + u'/' + QString::fromLatin1(name)));
    };
    Form4* templates = WindowRegistry::ShowFresh<Form4>();
    templates->List1->setCurrentRow(0);
    grab(templates, "yz-form4.png");
    grab(Form5::Open(QStringLiteral("诊断名称维护"), QStringLiteral("诊断名称")), "yz-form5.png");
    grab(WindowRegistry::ShowFresh<Form6>(), "yz-form6.png");
    QTest::qWait(100);
    EXPECT_TRUE(main->grab().save(out + QStringLiteral("/yz-main-phrases.png")));
}

} // namespace
} // namespace yz::testing
