// A picture of the prescription window for a look by eye; run on request with
// --gtest_also_run_disabled_tests (YZ_SHOT_DIR names the folder, /tmp by default).
#include "Form2TestFixture.h"

#include "text/HerbLayout.h"
#include "prescription/sheet/ItemGridWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace yz::testing {
namespace {

using Form2Pictures = Form2Fixture;

TEST_F(Form2Pictures, DISABLED_GrabSheet) {
    // The output folder comes from YZ_SHOT_DIR, or /tmp when it is unset; each picture's file name
    // is appended after a slash.
    const QString out = qEnvironmentVariable("YZ_SHOT_DIR", QStringLiteral("/tmp"));
    AddCatalogue();
    Form8* live = LiveSettingsWindow();
    live->Text1->setText(QStringLiteral("砚舟中医诊所"));
    live->Combo4->setEditText(QStringLiteral("华文行楷"));
    live->Combo5->setEditText(QStringLiteral("20"));
    SetSettings(QStringLiteral("张医师"), QStringLiteral("李药师"), QStringLiteral("中医科"),
                QStringLiteral("自费"));
    Form2* f = WindowRegistry::Get<Form2>();
    f->show();

    // A sample sheet: a laid-out herbal body, a patient and a priced grid.
    const QString body = QStringLiteral("黄芪30g 党参15g 白术10g 茯苓15g 当归10g 川芎6g 熟地黄15g 白芍10g "
                                        "炙甘草6g 陈皮6g 半夏9g 生姜3g 大枣5g");
    // The laid-out text becomes the sheet body and its summary goes to Label17, so the picture
    // shows both.
    const HerbLayoutResult laid = LayOutHerbs(body, 12);
    f->SetBody(laid.text);
    f->Label17->setText(laid.summary);
    // Only header fields 0, 1, 2, 4 and 6 get values; the others stay as the fixture left them.
    f->SetHeaderField(0, QStringLiteral("王小明"));
    f->SetHeaderField(1, QStringLiteral("男"));
    f->SetHeaderField(2, QStringLiteral("45岁"));
    f->SetHeaderField(4, QStringLiteral("城关镇东街12号"));
    f->SetHeaderField(6, QStringLiteral("脾胃虚弱"));
    f->C1->setEditText(QStringLiteral("用法：加水100ml分3次煎服。"));
    const QStringList names{QStringLiteral("黄芪"), QStringLiteral("党参"), QStringLiteral("白术")};
    // Each of the three names becomes one grid row with the same unit, quantity 210 and price
    // 0.12.
    for (int i = 0; i < names.size(); ++i) {
        f->SetGridCell(i, ItemGrid::Name, names[i]);
        f->SetGridCell(i, ItemGrid::Unit, QStringLiteral("g"));
        f->SetGridCell(i, ItemGrid::Quantity, QStringLiteral("210"));
        f->SetGridCell(i, ItemGrid::Price, QStringLiteral("0.12"));
    }
    // Waiting lets queued layout and paint events run, so the grab shows the settled window.
    QTest::qWait(100);
    const QPixmap shot = f->grab();
    // The size check fails if the window's layout changes size, but the save below is still tried.
    EXPECT_EQ(shot.size(), QSize(1001, 634));
    EXPECT_TRUE(shot.save(out + QStringLiteral("/yz-form2.png")));
}

// The priced grid with amounts of three to six figures and four-figure quantities.
TEST_F(Form2Pictures, DISABLED_GrabPricedGrid) {
    const QString out = qEnvironmentVariable("YZ_SHOT_DIR", QStringLiteral("/tmp"));
    Form2* f = WindowRegistry::Get<Form2>();
    f->show();
    // Row texts are UTF-8 C strings, turned into QString with fromUtf8 when each cell is set.
    struct Row {
        const char* name;
        const char* quantity;
        const char* unit;
        const char* price;
    };
    // The quantities and prices are kept as text, so trailing zeros such as 12.500 reach the grid
    // as written.
    const Row rows[] = {{"六味地黄丸", "24", "盒", "12.500"},
                        {"黄芪", "2500", "g", "0.5"},
                        {"枸杞子", "9999", "g", "0.999"},
                        {"西洋参", "2500", "g", "50"},
                        {"诊查费", "1", "次", "10"}};
    // r numbers the rows while the range loop walks the table, so entry i fills grid row i.
    int r = 0;
    for (const Row& row : rows) {
        f->SetGridCell(r, ItemGrid::Name, QString::fromUtf8(row.name));
        f->SetGridCell(r, ItemGrid::Unit, QString::fromUtf8(row.unit));
        f->SetGridCell(r, ItemGrid::Quantity, QString::fromUtf8(row.quantity));
        f->SetGridCell(r, ItemGrid::Price, QString::fromUtf8(row.price));
        ++r;
    }
    QTest::qWait(100);
    // Only the grid widget is grabbed, not the whole window.
    const QPixmap shot = f->Grid()->grab();
    // The picture is doubled with FastTransformation, so each pixel becomes a 2×2 block with no
    // smoothing and small details stay sharp.
    EXPECT_TRUE(shot.scaled(shot.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(out + QStringLiteral("/yz-item-grid.png")));
}

// A western body that wraps, a usage note under it, main symptoms and the symptom list open: the
// spacing of wrapped and successive lines.
TEST_F(Form2Pictures, DISABLED_GrabWrappedBody) {
    const QString out = qEnvironmentVariable("YZ_SHOT_DIR", QStringLiteral("/tmp"));
    Form2* f = WindowRegistry::Get<Form2>();
    f->show();
    // The "\r\n" splits the body into two items, so the picture shows a wrapped line followed by a
    // new line.
    f->SetBody(QStringLiteral("阿莫西林胶囊 0.25g×24粒 用法：口服，一次2粒，一日3次，饭后服用，连服七日，"
                              "如有过敏立即停药并就诊。\r\n复方甘草片 100片 用法：口服，一次3片，一日3次。"));
    f->SetUsageNote(
        QStringLiteral("多饮温水，忌食辛辣油腻之品，注意休息，三日后复诊，如症状加重请随时就诊。"));
    f->SetMainSymptoms(QStringLiteral("咳嗽三日，咽痛，痰黄而稠，发热恶寒，头痛身重，鼻塞流涕，口渴喜饮，"
                                      "大便干结，小便短赤。"));
    // The symptom names are char16_t literals, turned into QString with fromUtf16.
    for (const char16_t* s : {u"咳嗽", u"咽痛", u"发热", u"头痛", u"鼻塞", u"口渴"})
        f->List8->addItem(QString::fromUtf16(s));
    // The list is shown by hand so it appears in the picture.
    f->List8->show();
    QTest::qWait(100);
    EXPECT_TRUE(f->grab().save(out + QStringLiteral("/yz-form2-wrapped.png")));
}

} // namespace
} // namespace yz::testing
