// The prescription window's prints and picture viewer through the real print services: each print
// button sends its document to the printer seam (a PDF here) with the live settings, no printer gives
// the message, and the viewer attaches, steps, deletes and opens pictures in the picture folder.
#include "prescription/sheet/Form2TestFixture.h"

#include "data/Seed.h"
#include "prescription/printing/Form19.h"
#include "text/HerbLayout.h"
#include "prescription/sheet/ItemGridWidget.h"
#include "print/QtPrinter.h"
#include "prescription/printing/SheetPrinter.h"

#include "support/LockHolder.h"
#include "support/ShareOutOfReach.h"
#include "support/TemporaryHome.h"
#include "support/TestTools.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace yz::testing {
namespace {

// The page's text without blanks and line breaks.
QString PdfText(const QString& pdf) {
    return RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

class Form2PrintTest : public Form2Fixture {
protected:
    void SetUp() override {
        Form2Fixture::SetUp();
        QString error;
        ASSERT_TRUE(data::WriteSeedFile(*data::FindDatabase(QStringLiteral("库存管理")),
                                        Shared().StockDatabasePath, &error))
            << error.toStdString();
        InstallServices(std::make_unique<SheetPrinter>());
        Form8* settings = LiveSettingsWindow();
        settings->Text4->setText(QStringLiteral("10"));
        settings->Text5->setText(QStringLiteral("20"));
        settings->Text14->setText(QStringLiteral("120"));
        settings->Text13->setText(QStringLiteral("200"));
        settings->Option1->setChecked(true);
        sheet = WindowRegistry::ShowFresh<Form2>();
        sheet->SetHeaderField(PrescriptionSheet::Name, QStringLiteral("张三"));
        sheet->SetHeaderField(PrescriptionSheet::Date, QStringLiteral("2024-03-31"));
        sheet->SetBody(QStringLiteral("麻黄9g       桂枝6g       "));
        sheet->SetUsageNote(QStringLiteral("先煎麻黄"));
        sheet->SetPrescriptionNumber(QStringLiteral("20240331090807ws7"));
        Message::ClearCalls();
    }
    void TearDown() override {
        PrinterSeam::PrintToPdf(QString());
        Form2Fixture::TearDown();
    }

    QString Pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A picture file outside the picture folder, as the user would pick it.
    QString SourcePicture(const char* name, Qt::GlobalColor colour, const char* format) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = sources.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    void Attach(const QString& path) {
        FileDialogs::QueueOpenPath(path);
        sheet->Command8->click();
    }

    // The viewer shows the red picture (a JPEG's colours are near, not exact).
    bool ShowsRed() const {
        const QColor c = sheet->Image3->pixmap().toImage().pixelColor(5, 5);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    }

    QString Counter() const { return sheet->Label7->text() + u'/' + sheet->Label11->text(); }
    static QStringList MessageTexts() {
        QStringList texts;
        for (const MessageCall& call : Message::Calls())
            texts << call.text;
        return texts;
    }

    QStringList PictureFiles() const {
        return QDir(Shared().PictureFolder).entryList({QStringLiteral("20240331090807ws7*")}, QDir::Files);
    }

    Form2* sheet = nullptr;
    QTemporaryDir sources;
};

TEST_F(Form2PrintTest, EachPrintButtonSendsItsDocumentToThePrinter) {
    sheet->SetGridCell(0, ItemGrid::Name, QStringLiteral("麻黄"));
    sheet->SetGridCell(0, ItemGrid::Quantity, QStringLiteral("9"));
    sheet->SetGridCell(0, ItemGrid::Price, QStringLiteral("0.5"));
    struct Case {
        const char* file;
        std::function<void()> press;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"sheet.pdf", [&] { sheet->ToolbarAction(3); }, {"姓名：", "张三", "麻黄9g", "桂枝6g", "先煎麻黄"}},
        {"list.pdf", [&] { sheet->Command22->click(); }, {"药品清单", "张三", "麻黄"}},
        // The card's button stays hidden; only a click from code reaches it.
        {"card.pdf", [&] { sheet->Command10->click(); }, {"输液注射卡", "张三", "先煎麻黄"}},
        // The seed layout prints the name, and the visit date only as its year, month and day parts.
        {"form.pdf", [&] { sheet->ToolbarAction(11); }, {"张三", "2024", "麻黄9g"}},
    };
    EXPECT_TRUE(sheet->Command10->isHidden());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PrinterSeam::PrintToPdf(Pdf(c.file));
        c.press();
        EXPECT_TRUE(Message::Calls().isEmpty()) << Message::Calls().value(0).text.toStdString();
        const QString text = PdfText(Pdf(c.file));
        for (const QString& expected : c.expected)
            EXPECT_TRUE(text.contains(expected))
                << expected.toStdString() << " not in " << text.toStdString();
    }
    EXPECT_FALSE(PdfText(Pdf("form.pdf")).contains(QStringLiteral("姓名："))) << "the form has the captions";
}

TEST_F(Form2PrintTest, WithoutAPrinterEveryPrintSaysSo) {
    PrinterSeam::PrintToPdf(QString()); // the seam then has no printer at all
    const QList<std::function<void()>> presses = {
        [&] { sheet->ToolbarAction(3); },
        [&] { sheet->Command22->click(); },
        [&] { sheet->Command10->click(); },
        [&] { sheet->ToolbarAction(11); },
    };
    for (const auto& press : presses)
        press();
    ASSERT_EQ(Message::Calls().size(), presses.size());
    for (const MessageCall& call : Message::Calls()) {
        EXPECT_EQ(call.text, QtPrinter::NoPrinterMessage());
        EXPECT_EQ(call.icon, MsgIcon::Warning);
    }
}

// Settings that cannot be read, none having been read in this run (the host's share gone): nothing is
// printed at the settings window's first margins; each print says why instead.
TEST_F(Form2PrintTest, SettingsThatCannotBeReadPrintNothing) {
    WindowRegistry::Unload<Form8>();
    const QString why =
        QStringLiteral("设置无法读取，没有打印：无法连接主机的共享文件夹 /nonexistent-yz-share/host/"
                       "vurudiz/，数据库文件“数据库.dat”无法读取。请检查网络和主机。");
    ShareGone gone;
    for (QPushButton* print : {sheet->Command19, sheet->Command22, sheet->Command10}) {
        SCOPED_TRACE(print->objectName().toStdString());
        Message::ClearCalls();
        PrinterSeam::PrintToPdf(Pdf("unread.pdf"));
        print->click();
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text, why);
        EXPECT_EQ(Message::Calls()[0].icon, MsgIcon::Warning);
        EXPECT_FALSE(QFileInfo::exists(Pdf("unread.pdf")));
    }
}

// A main file whose settings table holds no row, none read from it before in the run, gives no settings
// either: the prints say so instead of printing at no margins without the clinic's name.
TEST_F(Form2PrintTest, ASettingsTableWithoutARowPrintsNothing) {
    WindowRegistry::Unload<Form8>();
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("norow")));
    Shared().MainDatabasePath = dir.filePath(QStringLiteral("norow/数据库.dat"));
    CreateEmptyDatabase(QStringLiteral("数据库"), Shared().MainDatabasePath);
    for (QPushButton* print : {sheet->Command19, sheet->Command22, sheet->Command10}) {
        SCOPED_TRACE(print->objectName().toStdString());
        Message::ClearCalls();
        PrinterSeam::PrintToPdf(Pdf("norow.pdf"));
        print->click();
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("设置无法读取，没有打印：数据库文件“数据库.dat”中没有设置记录。"));
        EXPECT_EQ(Message::Calls()[0].icon, MsgIcon::Warning);
        EXPECT_FALSE(QFileInfo::exists(Pdf("norow.pdf")));
    }
}

// Settings that could not be read while the sheet loaded (the main file locked, none read before in the
// run) and are read well at the print: the print carries the clinic name and the 医师, 配药 and 复核 the
// sheet waited for, and the sheet shows them; a field typed meanwhile keeps what was typed.
TEST_F(Form2PrintTest, SettingsUnreadAtTheLoadArePrintedOnceTheyAreRead) {
    WindowRegistry::UnloadAll();
    Shared().MainDatabasePath = dir.filePath(QStringLiteral("locked/数据库.dat"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("locked")));
    CreateEmptyDatabase(QStringLiteral("数据库"), Shared().MainDatabasePath);
    PutMainRow(QStringLiteral("设置"), {{QStringLiteral("单位名称"), QStringLiteral("康宁诊所")},
                                        {QStringLiteral("左边距"), QStringLiteral("10")},
                                        {QStringLiteral("上边距"), QStringLiteral("20")},
                                        {QStringLiteral("医师"), QStringLiteral("张医师")},
                                        {QStringLiteral("发药人"), QStringLiteral("李药师")},
                                        {QStringLiteral("科别"), QStringLiteral("中医科")},
                                        {QStringLiteral("费别"), QStringLiteral("自费")}});
    {
        LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive, 50);
        sheet = WindowRegistry::ShowFresh<Form2>();
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(sheet->Label2[0]->text().isEmpty());
    ASSERT_TRUE(sheet->HeaderField(7).isEmpty());
    sheet->SetHeaderField(PrescriptionSheet::Name, QStringLiteral("王五"));
    sheet->SetHeaderField(3, QStringLiteral("内科"));
    Message::ClearCalls();

    PrinterSeam::PrintToPdf(Pdf("late.pdf"));
    sheet->ToolbarAction(3);
    EXPECT_TRUE(Message::Calls().isEmpty()) << Message::Calls().value(0).text.toStdString();
    const QString text = PdfText(Pdf("late.pdf"));
    for (const char* expected : {"康宁诊所", "王五", "张医师", "李药师", "内科"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("中医科"))) << text.toStdString();
    EXPECT_EQ(sheet->Label2[0]->text(), QStringLiteral("康宁诊所"));
    QStringList fields;
    for (int i : {7, 8, 10, 3, 14})
        fields << sheet->HeaderField(i);
    EXPECT_EQ(fields, (QStringList{QStringLiteral("张医师"), QStringLiteral("李药师"), QStringLiteral("李药师"),
                                   QStringLiteral("内科"), QStringLiteral("自费")}));
}

TEST_F(Form2PrintTest, UnsavedSettingsReachThePrint) {
    // Landscape and a print font typed into the open settings window, not saved.
    LiveSettingsWindow()->Option2->setChecked(true);
    PrinterSeam::PrintToPdf(Pdf("landscape.pdf"));
    sheet->ToolbarAction(3);
    const QString info = RunTool(QStringLiteral("pdfinfo"), {Pdf("landscape.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84\\d(\\.\\d+)? x 595"))))
        << info.toStdString();

    const PrintSettings live = LivePrintSettings().settings.value();
    EXPECT_FALSE(live.portrait);
    EXPECT_EQ(live.leftMargin, 10);
    EXPECT_EQ(live.topMargin, 20);
    // The clinic title as the sheet shows it.
    EXPECT_EQ(live.clinicTitle, sheet->Label2[0]->text());

    // The name unticked in the layout window, not saved: the form print leaves it out.
    Form19::Live()->Check1[0]->setChecked(false);
    PrinterSeam::PrintToPdf(Pdf("form.pdf"));
    sheet->ToolbarAction(11);
    const QString form = PdfText(Pdf("form.pdf"));
    EXPECT_TRUE(form.contains(QStringLiteral("麻黄9g"))) << form.toStdString();
    EXPECT_FALSE(form.contains(QStringLiteral("张三"))) << form.toStdString();
}

TEST_F(Form2PrintTest, PicturesAttachStepDeleteAndOpen) {
    const QString red = SourcePicture("red.jpg", Qt::red, "JPG");
    const QString blue = SourcePicture("blue.bmp", Qt::blue, "BMP");

    // Two pictures in the same second: both kept, the later one shown.
    Attach(red);
    EXPECT_EQ(Counter(), "1/1");
    Attach(blue);
    EXPECT_EQ(Counter(), "2/2");
    EXPECT_EQ(PictureFiles(), (QStringList{"20240331090807ws7090807.jpg", "20240331090807ws7090807_2.jpg"}));
    EXPECT_EQ(FileDialogs::Calls().last().filter, QString::fromUtf8(PictureDialogFilter));
    // The .bmp keeps its content under the .jpg name and shows.
    EXPECT_EQ(sheet->Image3->pixmap().toImage().pixel(5, 5), QColor(Qt::blue).rgb());

    struct Step {
        QPushButton* button;
        const char* counter;
    };
    for (const Step& s : {Step{sheet->Command23, "1/2"}, Step{sheet->Command23, "1/2"},
                          Step{sheet->Command24, "2/2"}, Step{sheet->Command24, "2/2"}}) {
        s.button->click();
        EXPECT_EQ(Counter(), QString::fromLatin1(s.counter));
    }

    // Deleting the shown (second) picture leaves the first one, shown as 1/1.
    sheet->Command25->click();
    EXPECT_EQ(Counter(), "1/1");
    EXPECT_EQ(PictureFiles(), QStringList{"20240331090807ws7090807.jpg"});

    QTest::mouseDClick(sheet->Image3, Qt::LeftButton);
    ASSERT_FALSE(Desktop::OpenedUrls().isEmpty());
    EXPECT_EQ(Desktop::OpenedUrls().last(),
              QUrl::fromLocalFile(QDir(Shared().PictureFolder).filePath("20240331090807ws7090807.jpg")));

    sheet->Command25->click();
    EXPECT_EQ(Counter(), "0/0");
    EXPECT_TRUE(PictureFiles().isEmpty());
    const qsizetype opened = Desktop::OpenedUrls().size();
    QTest::mouseDClick(sheet->Image3, Qt::LeftButton);
    EXPECT_EQ(Desktop::OpenedUrls().size(), opened) << "nothing to open";
    EXPECT_TRUE(Message::Calls().isEmpty());
}

TEST_F(Form2PrintTest, AttachingNeedsANameAndACopyThatWorked) {
    sheet->SetHeaderField(PrescriptionSheet::Name, QStringLiteral("  "));
    const qsizetype dialogs = FileDialogs::Calls().size();
    sheet->Command8->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QString::fromUtf8(MissingPictureNameMessage));
    EXPECT_EQ(FileDialogs::Calls().size(), dialogs) << "no dialog without a name";

    sheet->SetHeaderField(PrescriptionSheet::Name, QStringLiteral("张三"));
    Message::ClearCalls();
    Attach(QString()); // cancelled
    EXPECT_EQ(Counter(), "0/0");
    EXPECT_TRUE(Message::Calls().isEmpty());

    Attach(sources.filePath(QStringLiteral("gone.jpg")));
    ASSERT_EQ(Message::Calls().size(), 1) << "a failed copy says so";
    EXPECT_TRUE(Message::Calls()[0].text.startsWith(QStringLiteral("图片复制失败")));
    EXPECT_TRUE(PictureFiles().isEmpty());
}

TEST_F(Form2PrintTest, ArrowsWithoutPicturesOnlyZeroTheCount) {
    Attach(SourcePicture("red.jpg", Qt::red, "JPG"));
    // The pictures go behind the viewer's back: the list is empty, the viewer keeps what it shows.
    for (const QString& name : PictureFiles())
        ASSERT_TRUE(QFile::remove(QDir(Shared().PictureFolder).filePath(name)));
    sheet->Command24->click();
    EXPECT_EQ(Counter(), "1/0");
    EXPECT_TRUE(ShowsRed());
}

// On a client whose host share is gone the pictures are out of reach, not gone: the viewer keeps what it
// shows, and the arrows, 删除图片 and opening the picture say why.
TEST_F(Form2PrintTest, PicturesOnAShareOutOfReachAreNotTakenForNone) {
    Attach(SourcePicture("red.jpg", Qt::red, "JPG"));
    ASSERT_EQ(Counter(), "1/1");
    ShareGone gone;
    Shared().PictureFolder = Shared().HostShare + QStringLiteral("picture");
    Message::ClearCalls();
    for (QPushButton* button : {sheet->Command23, sheet->Command24, sheet->Command25}) {
        button->click();
        EXPECT_EQ(Counter(), "1/1");
        EXPECT_TRUE(ShowsRed());
    }
    // The shown file is out of reach with its share.
    ASSERT_TRUE(QFile::remove(sheet->ShownPicture().path));
    const qsizetype opened = Desktop::OpenedUrls().size();
    QTest::mouseDClick(sheet->Image3, Qt::LeftButton);
    EXPECT_EQ(Desktop::OpenedUrls().size(), opened);
    ASSERT_EQ(Message::Calls().size(), 4);
    for (const auto& call : Message::Calls())
        EXPECT_EQ(call.text, QStringLiteral("无法连接主机的共享文件夹 %1，图片无法读取。")
                                 .arg(QDir::toNativeSeparators(Shared().HostShare)));
}

// 插入图片 on a client whose share is gone says so before the file dialog, which it does not show; a
// share gone while the file is chosen fails the copy. Either way the viewer keeps the prescription's
// picture: the pictures are out of reach, not gone.
TEST_F(Form2PrintTest, AttachingOnAShareOutOfReachKeepsWhatTheViewerShows) {
    const struct Kept {
        SharedState state = Shared();
        ~Kept() { Shared() = state; }
    } kept;
    QTemporaryDir host;
    const QString share = host.filePath(QStringLiteral("vurudiz")) + u'/';
    const QString away = host.filePath(QStringLiteral("away"));
    ASSERT_TRUE(QDir().mkpath(share));
    Shared().ClientMode = true;
    Shared().HostShare = share;
    Shared().PictureFolder = share + QStringLiteral("picture");
    Attach(SourcePicture("red.jpg", Qt::red, "JPG"));
    ASSERT_EQ(Counter(), "1/1");
    const QString blue = SourcePicture("blue.jpg", Qt::blue, "JPG");
    const QString unmade = QStringLiteral("无法连接主机的共享文件夹 %1，图片文件夹无法建立：%2")
                               .arg(QDir::toNativeSeparators(share), QDir::toNativeSeparators(Shared().PictureFolder));

    ASSERT_TRUE(QDir().rename(share, away));
    const qsizetype dialogs = FileDialogs::Calls().size();
    sheet->Command8->click();
    EXPECT_EQ(FileDialogs::Calls().size(), dialogs);
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, unmade);
    EXPECT_EQ(Counter(), "1/1");
    EXPECT_TRUE(ShowsRed());
    ASSERT_TRUE(QDir().rename(away, share));

    SheetPrinter printer;
    const PictureResult chosen = printer.AttachPicture(sheet->PrescriptionNumber(), QStringLiteral("张三"), [&] {
        EXPECT_TRUE(QDir().rename(share, away));
        return blue;
    });
    EXPECT_EQ(chosen.message, unmade);
    EXPECT_FALSE(chosen.view) << "the viewer is not emptied";
    ASSERT_TRUE(QDir().rename(away, share));
    EXPECT_EQ(PictureFiles().size(), 1);
}

// Moved onto a picture file that cannot be read, the viewer shows no picture, its counter stands at that
// file and the message names it; opening and 删除图片 take that file and leave the good picture.
TEST_F(Form2PrintTest, AnUnreadablePictureIsTheOneCountedOpenedAndDeleted) {
    const QString red = SourcePicture("red.jpg", Qt::red, "JPG");
    const QString notPicture = sources.filePath(QStringLiteral("notes.jpg"));
    const QDir folder(Shared().PictureFolder);
    const auto writeJunk = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    };
    writeJunk(notPicture);
    struct Case {
        const char* what;
        int reds;           // red pictures attached first, the last one shown
        const char* broken; // then a file that is no picture put into the folder, "" for none
        std::function<void()> move;
        const char* counter;
        const char* unreadable;
    };
    const QList<Case> cases = {
        {">>", 1, "20240331090807ws7235959.jpg", [&] { sheet->Command24->click(); }, "2/2",
         "20240331090807ws7235959.jpg"},
        {"<<", 1, "20240331090807ws7000000.jpg", [&] { sheet->Command23->click(); }, "1/2",
         "20240331090807ws7000000.jpg"},
        {"插入图片", 1, "", [&] { Attach(notPicture); }, "2/2", "20240331090807ws7090807_2.jpg"},
        // The red picture shown is deleted; the first one left cannot be read.
        {"删除图片", 2, "20240331090807ws7000000.jpg", [&] { sheet->Command25->click(); }, "1/2",
         "20240331090807ws7000000.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < c.reds; ++i)
            Attach(red);
        if (*c.broken)
            writeJunk(folder.filePath(QString::fromLatin1(c.broken)));
        ASSERT_TRUE(ShowsRed());
        Message::ClearCalls();
        c.move();
        const QString unreadable = QString::fromLatin1(c.unreadable);
        EXPECT_EQ(Counter(), QString::fromLatin1(c.counter));
        EXPECT_TRUE(sheet->Image3->pixmap().isNull()) << "no other picture beside the counter";
        EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("图片无法读取：") + unreadable});
        QTest::mouseDClick(sheet->Image3, Qt::LeftButton);
        ASSERT_FALSE(Desktop::OpenedUrls().isEmpty());
        EXPECT_EQ(Desktop::OpenedUrls().last().toLocalFile(), folder.filePath(unreadable));
        Message::ClearCalls();
        sheet->Command25->click();
        EXPECT_EQ(PictureFiles(), QStringList{"20240331090807ws7090807.jpg"}) << "the good one stays";
        EXPECT_EQ(Counter(), "1/1");
        EXPECT_TRUE(ShowsRed());
        EXPECT_TRUE(Message::Calls().isEmpty());

        for (const QString& name : PictureFiles())
            ASSERT_TRUE(QFile::remove(folder.filePath(name)));
        sheet->ShowFirstPicture();
    }
}

TEST_F(Form2PrintTest, ANewSheetShowsNoPictureOfAnotherPrescription) {
    Attach(SourcePicture("red.jpg", Qt::red, "JPG"));
    const QString number = sheet->PrescriptionNumber();
    const struct {
        int action;
        const char* what;
    } actions[] = {{0, "新建"}, {1, "续开"}, {9, "复制处方"}};
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        sheet->SetPrescriptionNumber(number);
        sheet->ShowFirstPicture();
        ASSERT_EQ(Counter(), "1/1");
        Clock::SetNow(Clock::Now().addSecs(60));
        sheet->ToolbarAction(a.action);
        EXPECT_NE(sheet->PrescriptionNumber(), number);
        EXPECT_EQ(Counter(), "0/0");
        EXPECT_TRUE(sheet->Image3->pixmap().isNull());
        // 删除 has nothing to delete: the other prescription's picture stays.
        sheet->Command25->click();
        EXPECT_EQ(PictureFiles().size(), 1);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !sheet->SheetLoading; }, 5000)); // 复制处方's pause
    }
    EXPECT_TRUE(Message::Calls().isEmpty());
}

TEST_F(Form2PrintTest, OpeningAPictureThatNoProgramTakesSaysSo) {
    Attach(SourcePicture("red.jpg", Qt::red, "JPG"));
    Desktop::SetOpenSucceeds(false);
    QTest::mouseDClick(sheet->Image3, Qt::LeftButton);
    Desktop::SetOpenSucceeds(true);
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.startsWith(QStringLiteral("图片无法打开")));
    EXPECT_TRUE(Message::Calls()[0].text.endsWith(PictureFiles().value(0)));
}

TEST_F(Form2PrintTest, ThePictureDialogOpensInThePicturesOrHomeFolderNeverTheProgramFolder) {
    yz::testing::TemporaryHome home;
    QStringList starts;
    Attach(QString());
    starts << FileDialogs::Calls().last().dir;
    home.Make(QStringLiteral("Pictures"));
    Attach(QString());
    starts << FileDialogs::Calls().last().dir;
    EXPECT_EQ(starts, (QStringList{home.path(), home.path() + QStringLiteral("/Pictures")}));
}

// For a look by eye, run on request with --gtest_also_run_disabled_tests: the screen sheet beside its
// printed page, both at the screen's size (the paper is 1.2 times the screen, so the page is rendered
// at 80 dots per inch per screen pixel ratio), written to YZ_SHOT_DIR (/tmp by default) as
// prescription-screen-and-print.png.
TEST_F(Form2PrintTest, DISABLED_SheetBesideItsPrint) {
    const QString out = qEnvironmentVariable("YZ_SHOT_DIR", QStringLiteral("/tmp"));
    LiveSettingsWindow()->Text5->setText(QStringLiteral("10")); // the sheet's corner at the page's corner
    sheet->SetClinicTitle(QStringLiteral("砚舟中医诊所"), QString(), 20);
    const char* const header[] = {"王小明",   "男",     "45岁",   "中医科", "城关镇东街12号", "2024-03-31",
                                  "脾胃虚弱", "张医师", "李药师", "25.20",  "赵药师"};
    for (int i = 0; i < 11; ++i)
        sheet->SetHeaderField(i, QString::fromUtf8(header[i]));
    sheet->SetHeaderField(PrescriptionSheet::Total, QStringLiteral("25.20"));
    sheet->SetBody(LayOutHerbs(QStringLiteral("黄芪30g 党参15g 白术10g 茯苓15g 当归10g 川芎6g 熟地黄15g "
                                              "白芍10g 炙甘草6g 陈皮6g 半夏9g 生姜3g 大枣5g"),
                               12)
                       .text);
    sheet->SetUsageNote(QStringLiteral("饭后温服，忌生冷油腻"));
    sheet->C1->setEditText(QStringLiteral("用法：加水100ml分3次煎服。"));
    if (QWidget* focused = sheet->focusWidget())
        focused->clearFocus(); // no caret in the picture
    QTest::qWait(100);
    const QPixmap screen = sheet->Picture2->grab();

    PrinterSeam::PrintToPdf(Pdf("sheet.pdf"));
    sheet->ToolbarAction(3);
    ASSERT_TRUE(Message::Calls().isEmpty());
    const qreal ratio = screen.devicePixelRatio();
    const QSize size = screen.size();
    const QString stem = dir.filePath(QStringLiteral("printed"));
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(qRound(80 * ratio)), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), QStringLiteral("-W"), QString::number(size.width()),
             QStringLiteral("-H"), QString::number(size.height()), Pdf("sheet.pdf"), stem});
    const QImage printed(stem + QStringLiteral(".png"));
    ASSERT_FALSE(printed.isNull());

    const int gap = qRound(24 * ratio);
    QImage both(size.width() * 2 + gap * 3, size.height() + gap * 2, QImage::Format_RGB32);
    both.fill(QColor(0xd0, 0xd0, 0xd0));
    QPainter p(&both);
    QImage grabbed = screen.toImage();
    grabbed.setDevicePixelRatio(1); // drawn pixel for pixel beside the page
    p.drawImage(gap, gap, grabbed);
    p.drawImage(size.width() + gap * 2, gap, printed);
    p.end();
    EXPECT_TRUE(both.save(out + QStringLiteral("/prescription-screen-and-print.png")));
}

// Re-opening fills the sheet with a saved prescription, then shows that prescription's first picture.
class ReopeningArchive : public ArchiveServices {
public:
    SheetResult ReopenPrescription(const QString& key) override {
        PrescriptionSheet s;
        s.number = key;
        s.header[PrescriptionSheet::Name] = QStringLiteral("李四");
        return {true, QString(), s};
    }
};

TEST_F(Form2PrintTest, ReopeningShowsTheFirstPicture) {
    Attach(SourcePicture("red.jpg", Qt::red, "JPG"));
    Attach(SourcePicture("blue.jpg", Qt::blue, "JPG"));
    ASSERT_EQ(Counter(), "2/2");
    sheet->SetPrescriptionNumber(QStringLiteral("20240331100000ws7"));

    InstallServices(std::make_unique<ReopeningArchive>());
    auto* row = new QListWidgetItem(QStringLiteral("张三"), sheet->List2);
    row->setData(Qt::UserRole, QStringLiteral("20240331090807ws7"));
    emit sheet->List2->itemClicked(row);
    EXPECT_EQ(Counter(), "1/2");
    EXPECT_TRUE(ShowsRed()) << "the first one";
}

} // namespace
} // namespace yz::testing
