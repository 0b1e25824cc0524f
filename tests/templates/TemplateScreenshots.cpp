// Pictures of the template, phrase and symptom windows over the seeded data, for a look by eye; run on
// request with --gtest_also_run_disabled_tests (YZ_SHOT_DIR names the folder, /tmp by default).
#include "app/Form1.h"
#include "support/SeededStartup.h"
#include "templates/Form14.h"
#include "templates/Form4.h"
#include "templates/Form5.h"
#include "templates/Form6.h"
#include "print/QtPrinter.h"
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
    Form14* record = WindowRegistry::ShowFresh<Form14>();
    record->SetFields({QStringLiteral("咳嗽三天，伴发热"), QStringLiteral("三天前受凉后出现咳嗽，咳白痰，自服感冒药未见好转。"),
                       QString(), QString(), QString(), QStringLiteral("T 37.8℃，咽部充血，双肺呼吸音粗。"),
                       QStringLiteral("血常规未见异常"), QStringLiteral("感冒 风寒束表"),
                       QStringLiteral("疏风散寒，宣肺止咳。\r\n麻黄 6g    杏仁 10g    甘草 6g")});
    grab(record, "yz-form14.png");
    // The record printed on two pages: 治则 of 20 lines.
    QStringList treatment;
    for (int i = 1; i <= 20; ++i)
        treatment << QStringLiteral("第%1行：疏风散寒，宣肺止咳。").arg(i);
    record->SetFieldText(8, treatment.join(QStringLiteral("\r\n")));
    PrinterSeam::PrintToPdf(out + QStringLiteral("/yz-record.pdf"));
    record->PrintRecord();
    PrinterSeam::PrintToPdf(QString());
    QTest::qWait(100);
    EXPECT_TRUE(main->grab().save(out + QStringLiteral("/yz-main-phrases.png")));
}

} // namespace
} // namespace yz::testing
