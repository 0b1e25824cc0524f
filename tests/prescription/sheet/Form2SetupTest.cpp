// The prescription window's set-up: pick list, grid, defaults, number, title, logo and reloading.
#include "Form2TestFixture.h"

#include "prescription/sheet/ItemGridWidget.h"
#include "prescription/sheet/PickRules.h"
#include "support/LockHolder.h"
#include "support/ShareOutOfReach.h"
#include "ui/FormControls.h"

#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace yz::testing {
namespace {

using Form2SetupTest = Form2Fixture;

TEST_F(Form2SetupTest, OpensAsANewHerbalSheetWithTheCatalogueHerbsAndTheDefaults) {
    AddCatalogue();
    SetSettings(QStringLiteral("张医师"), QStringLiteral("李药师"), QStringLiteral("中医科"),
                QStringLiteral("自费"));
    Form2* f = WindowRegistry::Get<Form2>();

    // The herbs of the catalogue, by name, with their usage twins.
    EXPECT_EQ(Rows(f->List1), (QStringList{QStringLiteral("[炒]白术 10g"), QStringLiteral("甘草 3g"),
                                           QStringLiteral("黄芪 30g")}));
    EXPECT_EQ(Rows(f->List6), (QStringList{QStringLiteral("[炒]白术 10g\\包煎"),
                                           QStringLiteral("甘草 3g\\口服"), QStringLiteral("黄芪 30g")}));

    // The new-sheet defaults; every other field empty.
    const QMap<int, QString> expected{{3, QStringLiteral("中医科")},
                                      {5, QStringLiteral("2024-03-31")},
                                      {7, QStringLiteral("张医师")},
                                      {8, QStringLiteral("李药师")},
                                      {10, QStringLiteral("李药师")},
                                      {12, QStringLiteral("20240331090807")},
                                      {13, QStringLiteral("无")},
                                      {14, QStringLiteral("自费")},
                                      {18, QStringLiteral("2024年03月31日")}};
    for (int i = 0; i < Form2::HeaderCount; ++i)
        EXPECT_EQ(f->HeaderField(i), expected.value(i)) << "field " << i;
    EXPECT_EQ(f->PrescriptionNumber(), QStringLiteral("20240331090807ws7"));

    // The grid: 71 empty rows, blank totals, scroll bar at 0, canvas where it was designed.
    ItemGrid* g = f->Grid();
    for (int row = 0; row < Form2::GridRows; ++row)
        for (int column = ItemGrid::Name; column <= ItemGrid::PurchasePrice; ++column)
            ASSERT_TRUE(f->GridCell(row, column).isEmpty()) << row << "," << column;
    EXPECT_TRUE(g->Lb1[70] != nullptr);
    EXPECT_EQ(g->RowsInUse(), 0);
    EXPECT_TRUE(f->GridTotal().isEmpty());
    EXPECT_EQ(f->VScroll1->value(), 0);
    EXPECT_EQ(g->CanvasTopTwips(), 240);
    EXPECT_EQ(g->Lb1[1]->palette().color(QPalette::Window), QColor(249, 248, 245));
    EXPECT_EQ(g->Lb3[2]->palette().color(QPalette::Base), QColor(Qt::white));

    // Mode 0, herbal layout, the rest of the designed state.
    EXPECT_EQ(f->EntryMode, 0);
    EXPECT_TRUE(f->Command1[0]->font().bold());
    EXPECT_TRUE(f->HerbalLayout());
    EXPECT_EQ(f->SheetKind(), QStringLiteral("中医"));
    EXPECT_EQ(f->DoseCount(), QStringLiteral("7"));
    EXPECT_EQ(f->R1->x(), Twips(600));
    EXPECT_EQ(f->R1->width(), Twips(5655));
    EXPECT_EQ(f->text9->width(), Twips(5295));
    EXPECT_TRUE(f->Body().isEmpty());
    EXPECT_TRUE(f->DispensedMark().isEmpty());
    EXPECT_FALSE(f->SheetLoading);
    EXPECT_FALSE(f->TotalsSuspended);
    EXPECT_FALSE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 3000);
    EXPECT_EQ(f->C1->count(), 0);

    // The history of the last calendar month, listed through the archive (nothing yet).
    EXPECT_EQ(f->Text3->text(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(f->Text4->text(), QStringLiteral("2024-03-31"));
    EXPECT_TRUE(Services::Calls().contains(QStringLiteral("QueryHistory")));
    EXPECT_EQ(f->List2->count(), 0);

    EXPECT_EQ(f->windowTitle(), QStringLiteral("处方录入 - 砚舟中医处方"));
}

TEST_F(Form2SetupTest, EmptySettingsGiveEmptyDefaults) {
    SetSettings({}, {}, {}, {});
    Form2* f = WindowRegistry::Get<Form2>();
    for (int i : {3, 7, 8, 10, 14})
        EXPECT_TRUE(f->HeaderField(i).isEmpty()) << "field " << i;
    EXPECT_EQ(f->HeaderField(13), QStringLiteral("无"));
    EXPECT_EQ(f->List1->count(), 0); // an empty catalogue lists nothing, without a message
    EXPECT_TRUE(Message::Calls().isEmpty());
}

// Settings that could not be read once in this run (the main file locked through the login, the share
// gone before it): the sheet never takes the settings window's first texts, its title and the
// settings' fields stay empty and a new sheet says why; once the settings can be read, a new sheet
// takes them and the title.
TEST_F(Form2SetupTest, SettingsThatCannotBeReadLeaveTheNewSheetEmptyAndSayWhy) {
    const struct {
        const char* what;
        std::function<std::shared_ptr<void>()> obstacle;
        QString why;
    } cases[] = {
        {"the main file locked",
         [] {
             return std::make_shared<LockHolder>(Shared().MainDatabasePath, LockHolder::Kind::Exclusive, 50);
         },
         QStringLiteral("数据库文件“数据库.dat”正被其他程序或工作站占用，暂时无法读取，请稍后再试。")},
        {"the host's share gone", [] { return std::make_shared<ShareGone>(); },
         QStringLiteral("无法连接主机的共享文件夹 /nonexistent-yz-share/host/vurudiz/，数据库文件“数据库.dat”"
                        "无法读取。请检查网络和主机。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowRegistry::UnloadAll();
        Message::ClearCalls();
        // A main file of its own for each case: nothing of it has been read yet.
        Shared().MainDatabasePath = dir.filePath(QString::fromUtf8(c.what) + QStringLiteral("/数据库.dat"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromUtf8(c.what)));
        CreateEmptyDatabase(QStringLiteral("数据库"), Shared().MainDatabasePath);
        ASSERT_EQ(data::Insert(data::Db::Main, QStringLiteral("设置"),
                               {{QStringLiteral("单位名称"), QStringLiteral("康宁诊所")},
                                {QStringLiteral("医师"), QStringLiteral("张医师")},
                                {QStringLiteral("发药人"), QStringLiteral("李药师")},
                                {QStringLiteral("科别"), QStringLiteral("中医科")},
                                {QStringLiteral("费别"), QStringLiteral("自费")}}),
                  data::WriteResult::Stored);
        const auto fieldsAndTitle = [](const Form2* f) {
            QStringList texts;
            for (int i : {7, 8, 10, 3, 14})
                texts << f->HeaderField(i);
            return texts << f->Label2[0]->text();
        };
        std::shared_ptr<void> obstacle = c.obstacle();
        Form2* f = WindowRegistry::Get<Form2>();
        QCoreApplication::processEvents(); // the message follows the load
        EXPECT_EQ(fieldsAndTitle(f), QStringList(6, QString()));
        // One message at the load for its reads of the file (the pick list's among them), in the sheet's words.
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text,
                  QStringLiteral("设置无法读取，单位名称和医师、配药、复核、科别、费别暂未填入：") + c.why);

        Message::ClearCalls();
        f->Command20->click(); // 新建
        QCoreApplication::processEvents();
        EXPECT_EQ(fieldsAndTitle(f), QStringList(6, QString()));
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text,
                  QStringLiteral("设置无法读取，单位名称和医师、配药、复核、科别、费别暂未填入：") + c.why);

        obstacle.reset();
        Message::ClearCalls();
        f->Command20->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(fieldsAndTitle(f), (QStringList{QStringLiteral("张医师"), QStringLiteral("李药师"),
                                                  QStringLiteral("李药师"), QStringLiteral("中医科"),
                                                  QStringLiteral("自费"), QStringLiteral("康宁诊所")}));
        EXPECT_TRUE(Message::Calls().isEmpty());
    }
}

TEST_F(Form2SetupTest, ClinicTitleTakesNameFontAndOnlySizesAboveTen) {
    // No font and no size in the settings: the designed title stays.
    Form8* live = LiveSettingsWindow();
    live->Text1->setText(QStringLiteral("康宁诊所"));
    live->Combo4->setEditText(QString());
    live->Combo5->setEditText(QString());
    Form2* f = WindowRegistry::Get<Form2>();
    QLabel* title = f->Label2[0];
    EXPECT_EQ(title->text(), QStringLiteral("康宁诊所"));
    const double designed = title->font().pointSizeF();
    EXPECT_DOUBLE_EQ(designed, 21.75);
    EXPECT_EQ(title->font().family(), QStringLiteral("华文行楷"));
    EXPECT_TRUE(title->font().bold());

    f->SetClinicTitle(QStringLiteral("仁和诊所"), QStringLiteral("宋体"), 10);
    EXPECT_EQ(title->text(), QStringLiteral("仁和诊所"));
    EXPECT_EQ(title->font().family(), QStringLiteral("宋体"));
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), designed);
    // Centred over the sheet, its bottom edge at 570 twips.
    EXPECT_LE(std::abs(title->x() * 2 + title->width() - f->Picture2->width()), 1);
    EXPECT_EQ(title->y() + title->height(), Twips(570));

    f->SetClinicTitle(QStringLiteral("仁和诊所"), QString(), 16);
    EXPECT_EQ(title->font().family(), QStringLiteral("宋体")); // an empty name keeps the font
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 16);
    EXPECT_EQ(title->y() + title->height(), Twips(570));
}

// At the sheet's load the stored title size counts by its leading number.
TEST_F(Form2SetupTest, ATitleSizeWithTrailingTextAppliesAtLoad) {
    Form8* live = LiveSettingsWindow();
    live->Combo5->setEditText(QStringLiteral("24号"));
    Form2* f = WindowRegistry::Get<Form2>();
    EXPECT_DOUBLE_EQ(f->Label2[0]->font().pointSizeF(), 24);
}

TEST_F(Form2SetupTest, LogoFileIsWrittenWhenMissingAndLeftAloneWhenPresent) {
    const QString logo = QDir(dir.path()).filePath(QStringLiteral("logo.jpg"));
    ASSERT_FALSE(QFile::exists(logo));
    Form2* f = WindowRegistry::Get<Form2>();
    QImage written(logo);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(48, 48));
    EXPECT_FALSE(f->Image2->pixmap().isNull());
    WindowRegistry::Unload<Form2>();

    // A present file is never replaced, even when it is no picture; the designed logo stays shown.
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    f = WindowRegistry::Get<Form2>();
    QFile again(logo);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("not a picture"));
    EXPECT_FALSE(f->Image2->pixmap().isNull());

    // A new logo shows after ReloadLogo.
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(logo, "JPG"));
    f->ReloadLogo();
    EXPECT_EQ(f->Image2->pixmap().size(), QSize(20, 10));
}

// A logo that cannot be written at load is skipped without a word; the built-in one shows.
TEST_F(Form2SetupTest, LogoThatCannotBeWrittenFailsSilently) {
    const QString saved = Shared().DataFolder;
    Shared().DataFolder = QDir(dir.path()).filePath(QStringLiteral("no-such-folder/below"));
    Message::ClearCalls();
    Form2* f = WindowRegistry::Get<Form2>();
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_FALSE(QFile::exists(data::LogoPath()));
    EXPECT_FALSE(f->Image2->pixmap().isNull());
    WindowRegistry::Unload<Form2>();
    Shared().DataFolder = saved;
}

TEST_F(Form2SetupTest, ClosingAndReopeningGivesAFreshSheet) {
    AddCatalogue();
    Form2* f = WindowRegistry::Get<Form2>();
    f->Timer1->start();
    f->C1->addItem(QStringLiteral("用法：水煎服"));
    f->SetHeaderField(0, QStringLiteral("王五"));
    f->SetBody(QStringLiteral("黄芪30g"));
    f->SelectEntryMode(3);
    f->SetGridCell(0, ItemGrid::Name, QStringLiteral("黄芪"));
    const QString number = f->PrescriptionNumber();

    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowRegistry::IfLoaded<Form2>(), nullptr);

    Clock::SetNow(QDateTime(QDate(2024, 3, 31), QTime(9, 30, 0)));
    f = WindowRegistry::Get<Form2>();
    EXPECT_TRUE(f->HeaderField(0).isEmpty());
    EXPECT_TRUE(f->Body().isEmpty());
    EXPECT_TRUE(f->GridCell(0, ItemGrid::Name).isEmpty());
    EXPECT_EQ(f->EntryMode, 0);
    EXPECT_TRUE(f->HerbalLayout());
    EXPECT_EQ(f->List1->count(), 3);
    EXPECT_NE(f->PrescriptionNumber(), number);
    EXPECT_EQ(f->PrescriptionNumber(), QStringLiteral("20240331093000ws7"));
    EXPECT_FALSE(f->Timer1->isActive());
    EXPECT_EQ(f->C1->count(), 0);
}

// Two stored herbal usages, in stored order.
QStringList StoreTwoUsages() {
    const QStringList usages{QStringLiteral("用法：水煎服"), QStringLiteral("用法：加水100ml分3次煎服。")};
    for (const QString& usage : usages)
        EXPECT_EQ(data::Insert(data::Db::Main, QStringLiteral("诊断"),
                               {{QStringLiteral("序号"), usage},
                                {QStringLiteral("拼音"), QStringLiteral("中药用法")},
                                {QStringLiteral("名称"), usage + QStringLiteral("-yf")}}),
                  data::WriteResult::Stored);
    return usages;
}

// The herbal usage list is the sheet's own: every sheet that opens lists the stored usages, also one
// opened again after its close box. Usages that cannot be read are said and leave the list as it is;
// opening the list or 新建 reads them again.
TEST_F(Form2SetupTest, EverySheetListsTheUsagesAndReadsThemAgainAfterAFailedRead) {
    const QStringList usages = StoreTwoUsages();
    const auto listed = [](const Form2* f) {
        QStringList items;
        for (int i = 0; i < f->C1->count(); ++i)
            items << f->C1->itemText(i);
        return items;
    };
    const auto rename = [](const char* from, const char* to) {
        ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("ALTER TABLE [%1] RENAME TO [%2]")
                                                 .arg(QString::fromUtf8(from), QString::fromUtf8(to))),
                  data::WriteResult::Stored);
    };
    const QString unread =
        QStringLiteral("中药用法列表无法读取：数据库文件“数据库.dat”无法读取，文件可能已损坏。");

    Form2* f = WindowRegistry::Get<Form2>();
    EXPECT_EQ(listed(f), usages);
    EXPECT_EQ(f->Usage(), usages[0]);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = WindowRegistry::Get<Form2>();
    EXPECT_EQ(listed(f), usages);

    // Read again when the list is opened; while it cannot be read, it stays closed and says why.
    WindowRegistry::Unload<Form2>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rename("诊断", "诊断旧");
    Message::ClearCalls();
    ::testing::internal::CaptureStderr();
    f = WindowRegistry::Get<Form2>();
    WindowRegistry::Show(f);
    QCoreApplication::processEvents();
    EXPECT_TRUE(listed(f).isEmpty());
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, unread);
    Message::ClearCalls();
    f->C1->showPopup();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->C1->view()->isVisible());
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, unread);
    ::testing::internal::GetCapturedStderr();
    rename("诊断旧", "诊断");
    Message::ClearCalls();
    f->SetUsage(QStringLiteral("饭后温服"));
    f->C1->showPopup();
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(f), usages);
    EXPECT_EQ(f->Usage(), QStringLiteral("饭后温服"));
    EXPECT_TRUE(Message::Calls().isEmpty());
    f->C1->hidePopup();

    // A refill that cannot read them (the phrase window's, after a change) keeps the list, says nothing
    // and leaves the next 新建 to read them; 新建 starts the sheet with the first usage.
    rename("诊断", "诊断旧");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(f->RefillUsageChoices(Form2::UsageText::Kept, false));
    ::testing::internal::GetCapturedStderr();
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(f), usages);
    EXPECT_TRUE(Message::Calls().isEmpty());
    rename("诊断旧", "诊断");
    ASSERT_EQ(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [诊断] WHERE [序号] = ?"), {usages[0]}),
              data::WriteResult::Stored);
    f->Command20->click(); // 新建
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(f), QStringList{usages[1]});
    EXPECT_EQ(f->Usage(), usages[1]);
    EXPECT_TRUE(Message::Calls().isEmpty());
}

// The usage line a print or a save took from the sheet.
QStringList& UsagesSent() {
    static QStringList sent;
    return sent;
}
class UsageRecordingPrint : public PrintServices {
public:
    Outcome PrintPrescription(const PrescriptionSheet& sheet) override {
        UsagesSent() << sheet.usage;
        return {};
    }
};
class UsageRecordingArchive : public ArchiveServices {
public:
    SheetResult SavePrescription(const PrescriptionSheet& sheet) override {
        UsagesSent() << sheet.usage;
        return {};
    }
};

// A first sheet whose usage list could not be read (the main file locked at its load) takes the first
// usage as a new sheet does, once the list is read again: when the list is opened, at a print, at a save.
// A line typed meanwhile keeps what was typed, also when it was typed empty.
TEST_F(Form2SetupTest, AFirstSheetWithoutItsUsageListTakesTheFirstUsageOnceTheListIsRead) {
    const QStringList usages = StoreTwoUsages();
    InstallServices(std::make_unique<UsageRecordingPrint>());
    InstallServices(std::make_unique<UsageRecordingArchive>());
    const struct {
        const char* what;
        std::function<void(Form2*)> readAgain;
        bool sent; // the line goes to a print or a save
    } triggers[] = {
        {"the list opened",
         [](Form2* f) {
             f->C1->showPopup();
             f->C1->hidePopup();
         },
         false},
        {"打印", [](Form2* f) { f->ToolbarAction(3); }, true},
        {"保存", [](Form2* f) { f->ToolbarAction(2); }, true},
    };
    const struct {
        const char* what;
        QString keys; // typed into the line, then Backspace as often as `erased` says
        int erased;
        QString line; // the line afterwards
    } lines[] = {
        {"untouched", {}, 0, usages[0]},
        {"typed", QStringLiteral("xy"), 0, QStringLiteral("xy")},
        {"typed empty", QStringLiteral("x"), 1, QString()},
    };
    for (const auto& t : triggers) {
        for (const auto& l : lines) {
            SCOPED_TRACE(std::string(t.what) + ", " + l.what);
            WindowRegistry::UnloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Form2* f = nullptr;
            {
                LockHolder lock(Shared().MainDatabasePath, LockHolder::Kind::Exclusive, 10);
                ::testing::internal::CaptureStderr();
                f = WindowRegistry::ShowFresh<Form2>();
                QCoreApplication::processEvents();
                ::testing::internal::GetCapturedStderr();
            }
            ASSERT_TRUE(f->Usage().isEmpty());
            ASSERT_EQ(f->C1->count(), 0);
            if (!l.keys.isEmpty())
                QTest::keyClicks(f->C1->lineEdit(), l.keys);
            for (int i = 0; i < l.erased; ++i)
                QTest::keyClick(f->C1->lineEdit(), Qt::Key_Backspace);
            f->SetHeaderField(0, QStringLiteral("王五"));
            UsagesSent().clear();
            Message::ClearCalls();

            t.readAgain(f);
            QCoreApplication::processEvents();
            EXPECT_EQ(f->Usage(), l.line);
            if (t.sent) {
                EXPECT_EQ(UsagesSent(), QStringList{l.line});
            }
            EXPECT_TRUE(Message::Calls().isEmpty()) << Message::Calls().value(0).text.toStdString();
        }
    }
}

TEST_F(Form2SetupTest, MaximumLengthLimitsTypingButNotAssignedValues) {
    Form2* f = WindowRegistry::Get<Form2>();
    f->SetHeaderField(0, QStringLiteral("欧阳司马长孙公"));
    EXPECT_EQ(f->HeaderField(0), QStringLiteral("欧阳司马长孙公")); // 7 characters, limit 6

    QLineEdit* name = f->Text5[0];
    name->clear();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("abcdefgh"));
    EXPECT_EQ(name->text(), QStringLiteral("abcdef"));
    // A field already over its limit can still be shortened.
    f->SetHeaderField(0, QStringLiteral("abcdefgh"));
    name->end(false);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QStringLiteral("abcdefg"));
    QTest::keyClicks(name, QStringLiteral("x"));
    EXPECT_EQ(name->text(), QStringLiteral("abcdefg"));
}

// A paste cut to the field's room never splits a character of two UTF-16 units.
TEST_F(Form2SetupTest, APasteCutToTheLimitKeepsCharactersWhole) {
    Form2* f = WindowRegistry::Get<Form2>();
    QLineEdit* name = f->Text5[0]; // limit 6
    name->setFocus();
    struct Case {
        QString before, pasted, after;
    };
    const Case cases[] = {
        {"12345", QStringLiteral("😀"), "12345"},
        {"12345", QStringLiteral("𠀀"), "12345"},
        {"1234", QStringLiteral("𠀀x"), QStringLiteral("1234𠀀")},
        {"1234", QStringLiteral("a😀"), QStringLiteral("1234a")},
    };
    for (const Case& c : cases) {
        name->setText(c.before);
        name->end(false);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keySequence(name, QKeySequence::Paste);
        EXPECT_EQ(name->text(), c.after) << (c.before + " + " + c.pasted).toStdString();
    }
}

// The note shows or hides by the same blank test whether the program sets it or the user types it.
TEST_F(Form2SetupTest, TheUsageNoteHasOneBlankTest) {
    Form2* f = WindowRegistry::Get<Form2>();
    const QString notes[] = {"  \r\n  ", "\t", QStringLiteral("\u3000"), QStringLiteral("饭后服"), ""};
    for (const QString& note : notes) {
        f->SetUsageNote(note);
        EXPECT_EQ(f->text9->isHidden(), UsageNoteIsBlank(note)) << note.toStdString();
        f->text9->setPlainText(QString());
        f->text9->setPlainText(Form2::ToWidget(note)); // as typed
        EXPECT_EQ(f->text9->isHidden(), UsageNoteIsBlank(note)) << note.toStdString();
    }
}

TEST_F(Form2SetupTest, HeaderFieldsAreLaidOutInsideTheirContainers) {
    Form2* f = WindowRegistry::Get<Form2>();
    for (int i = 0; i < Form2::HeaderCount; ++i) {
        const QWidget* box = f->Picture7[std::size_t(i)];
        const QLabel* caption = f->Label1[std::size_t(i)];
        const QLineEdit* field = f->Text5[std::size_t(i)];
        EXPECT_EQ(caption->pos(), QPoint(Twips(60), Twips(60)));
        EXPECT_NEAR(field->x(), caption->width() + Twips(75), 1) << i;
        EXPECT_NEAR(field->x() + field->width(), box->width() - Twips(60), 1) << i;
        const bool shown = !(i == 11 || i == 12 || i == 13 || i == 14 || i == 17 || i == 18);
        EXPECT_EQ(!box->isHidden(), shown) << i;
    }
    EXPECT_EQ(f->Picture7[0]->geometry(), TwipsRect(120, 1200, 1755, 315));
    EXPECT_EQ(f->Label1[4]->text(), QStringLiteral("住址|电话："));
}

TEST_F(Form2SetupTest, ListsShowWholeRowsAndEndAboveTheControlsUnderThem) {
    AddCatalogue();
    Form2* f = WindowRegistry::Get<Form2>();
    f->show();
    for (QListWidget* list : {f->List1, f->List2, f->List3, f->List4, f->List5, f->List8}) {
        ASSERT_GT(ListRowHeight(list), 0);
        EXPECT_EQ((list->height() - 2 * list->frameWidth()) % ListRowHeight(list), 0)
            << list->objectName().toStdString();
    }
    // The herb list's rows are 16 pixels; it ends above the name box and its caption.
    EXPECT_EQ(ListRowHeight(f->List1), 16);
    EXPECT_LE(f->List1->geometry().bottom(), f->Text2->y());
    EXPECT_LT(f->List1->geometry().bottom(), f->Label8[2]->y());
}

TEST_F(Form2SetupTest, BackgroundClickHidesTheHistoryPopUp) {
    Form2* f = WindowRegistry::Get<Form2>();
    f->show();
    f->Picture6->show();
    QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(Twips(3700), Twips(820)));
    EXPECT_FALSE(f->Picture6->isVisible());
}

TEST_F(Form2SetupTest, HiddenButtonsAndGridButtonsReachTheServices) {
    Form2* f = WindowRegistry::Get<Form2>();
    Services::ClearCalls();
    f->Command21->click();
    f->Command7->click();
    f->Command4->click();
    f->Command22->click();
    EXPECT_EQ(Services::Calls(),
              (QStringList{QStringLiteral("SavePrescription"), QStringLiteral("QueryHistory"),
                           QStringLiteral("AutoPrice"), QStringLiteral("PrintItemList")}));
    f->Timer1->setInterval(1);
    f->Timer1->start();
    EXPECT_TRUE(QTest::qWaitFor([] { return Services::Calls().contains(QStringLiteral("BellTick")); }, 5000));
    f->Timer1->stop();
}

} // namespace
} // namespace yz::testing
