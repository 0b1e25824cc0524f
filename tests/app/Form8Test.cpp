// The settings window: loading the settings row into its controls, saving, the bell, the logo and the
// password change, and the live settings read through it.
#include "app/Form8.h"

#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "data/Db.h"
#include "data/Password.h"
#include "data/Shared.h"
#include "prescription/sheet/Form2.h"
#include "support/QStringPrint.h"
#include "support/ShareOutOfReach.h"
#include "support/SmallDisk.h"
#include "support/TemporaryHome.h"
#include "support/TypingLimit.h"
#include "text/Jpeg.h"

#include <functional>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

using namespace yz;

namespace {

const char* const kColumns[] = {"密码",       "单位名称", "医师",     "科别",       "发药人",    "备用1",
                                "备用2",      "备用3",    "左边距",   "上边距",     "自动打印",  "默认打印机",
                                "处方打印机", "左边距1",  "上边距1",  "左边距2",    "上边距2",   "打印机2",
                                "打印机3",    "费别",     "处方字体", "日志上边距", "日志左边距"};

using Row = std::map<QString, QString>;

// The live settings, which the test expects to be there.
data::LiveSettings Live() {
    const data::SettingsRead read = data::CurrentSettings();
    EXPECT_TRUE(read.settings) << read.failure.toStdString();
    return read.settings.value_or(data::LiveSettings{});
}

Row SampleRow() {
    return {{"密码", HashLoginPassword("952")},
            {"单位名称", "青石镇中医诊所处方笺"},
            {"医师", "林大夫"},
            {"科别", "中医科"},
            {"发药人", "王药师"},
            {"备用1", ""},
            {"备用2", "华文行楷"},
            {"备用3", "22"},
            {"左边距", "10"},
            {"上边距", "20"},
            {"自动打印", "0"},
            {"默认打印机", ""},
            {"处方打印机", ""},
            {"左边距1", "11"},
            {"上边距1", "12"},
            {"左边距2", "13"},
            {"上边距2", "14"},
            {"打印机2", "病历机"},
            {"打印机3", ""},
            {"费别", "自费"},
            {"处方字体", "宋体"},
            {"处方字号", "12"},
            {"日志上边距", "5"},
            {"日志左边距", "6"}};
}

class Form8Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Shared().DataFolder = dir.path();
        Shared().MainDatabasePath = dir.filePath("数据库.dat");
        Shared().DefaultPrinterName = "默认机";
        Shared().ItemWidth = 12;
        data::CloseAll();
        Message::ClearCalls();
    }
    void TearDown() override {
        WindowRegistry::Unload<Form8>();
        WindowRegistry::Unload<Form2>();
        data::CloseAll();
        QSqlDatabase::removeDatabase("fixture");
    }

    // A [设置] table holding one row (or none), written directly.
    void WriteSettings(const Row& row, bool withRow = true, const QString& extraSql = {}) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
            db.setDatabaseName(Shared().MainDatabasePath);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            q.exec("DROP TABLE IF EXISTS [设置]");
            QStringList cols;
            for (const char* c : kColumns)
                cols << QString("[%1] TEXT").arg(QString::fromUtf8(c));
            cols << "[处方字号] TEXT";
            ASSERT_TRUE(q.exec("CREATE TABLE [设置] (" + cols.join(", ") + ")"))
                << q.lastError().text().toStdString();
            if (withRow) {
                QStringList names, marks;
                for (const auto& [k, v] : row) {
                    names << "[" + k + "]";
                    marks << "?";
                }
                q.prepare("INSERT INTO [设置] (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")");
                for (const auto& [k, v] : row)
                    q.addBindValue(v);
                ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            }
            if (!extraSql.isEmpty()) {
                ASSERT_TRUE(q.exec(extraSql)) << q.lastError().text().toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("fixture");
        data::CloseAll();
    }

    QString Stored(const QString& column) {
        return data::Select(data::Db::Main, "SELECT * FROM [设置]").text(0, column);
    }

    static Form8* Fresh() {
        WindowRegistry::Unload<Form8>();
        return Form8::Live();
    }

    static bool Said(const QString& text) {
        for (const MessageCall& c : Message::Calls())
            if (c.text == text && c.title == "提示")
                return true;
        return false;
    }

    QTemporaryDir dir;
};

TEST_F(Form8Test, LoadFillsEveryControlFromTheRow) {
    WriteSettings(SampleRow());
    ASSERT_TRUE(QFile(dir.filePath("Lstz.ini")).open(QIODevice::WriteOnly));
    Form8* f = Fresh();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "综合设置");
    EXPECT_EQ(f->Values().clinicName, "青石镇中医诊所处方笺");
    EXPECT_EQ(f->Values().doctor, "林大夫");
    EXPECT_EQ(f->Values().dispenser, "王药师");
    EXPECT_EQ(f->Values().department, "中医科");
    EXPECT_EQ(f->Values().feeClass, "自费");
    EXPECT_FALSE(f->Text7->isVisibleTo(f));
    EXPECT_EQ(f->Values().printFont, "宋体");
    EXPECT_EQ(f->Values().titleFont, "华文行楷");
    EXPECT_EQ(f->Values().titleSize, "22");
    EXPECT_EQ(f->Values().TitlePointSize(), 22);
    EXPECT_EQ(f->Values().leftMargin, "10");
    EXPECT_EQ(f->Values().TopMargin(), 20);
    EXPECT_EQ(f->Values().RecordLeftMargin(), 11);
    EXPECT_EQ(f->Values().RecordTopMargin(), 12);
    EXPECT_EQ(f->Values().DecoctionLeftMargin(), 13);
    EXPECT_EQ(f->Values().DecoctionTopMargin(), 14);
    EXPECT_TRUE(f->Option3->isChecked());
    EXPECT_EQ(f->Values().HerbItemWidth(), 12);
    EXPECT_TRUE(f->Option1->isChecked());
    EXPECT_FALSE(f->Values().Landscape());
    EXPECT_TRUE(f->BellOn());
    // Empty printer names read as the default printer, except the hidden default-printer combo.
    EXPECT_EQ(f->Combo2[0]->currentText(), "");
    EXPECT_EQ(f->Combo2[1]->currentText(), "默认机");
    EXPECT_EQ(f->Combo2[2]->currentText(), "病历机");
    EXPECT_EQ(f->Combo2[3]->currentText(), "默认机");
    EXPECT_FALSE(f->Combo2[0]->isVisibleTo(f));
    EXPECT_FALSE(f->Combo2[1]->isEnabled());
    // The font lists hold the fonts the system offers.
    EXPECT_GT(f->Combo1->count(), 0);
    EXPECT_EQ(f->Combo1->count(), f->Combo4->count());
    EXPECT_EQ(f->Combo5->itemText(0), "12");
    EXPECT_EQ(f->Combo5->itemText(f->Combo5->count() - 1), "32");
    // The preview starts with the built-in emblem, not with logo.jpg.
    const QImage emblem = f->Image2->pixmap().toImage();
    ASSERT_EQ(emblem.size(), QSize(48, 48));
    EXPECT_LT(qRed(emblem.pixel(20, 24)), 128); // green, not the blank logo
    // Passwords are typed masked.
    EXPECT_EQ(f->Text8->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->Text12->echoMode(), QLineEdit::Password);
}

TEST_F(Form8Test, OptionPairsFollowTheExactStoredText) {
    const std::pair<QString, int> widths[] = {{"15", 15}, {"12", 12}, {"13", 12}, {" 15", 12}, {"", 12}};
    for (const auto& [stored, width] : widths) {
        Row row = SampleRow();
        row["处方字号"] = stored;
        WriteSettings(row);
        Form8* f = Fresh();
        EXPECT_EQ(f->Values().HerbItemWidth(), width) << stored.toStdString();
        EXPECT_NE(f->Option3->isChecked(), f->Option4->isChecked());
    }
    const std::pair<QString, bool> orientations[] = {{"", false}, {"1", true}, {"0", true}, {" ", true}};
    for (const auto& [stored, landscape] : orientations) {
        Row row = SampleRow();
        row["备用1"] = stored;
        WriteSettings(row);
        Form8* f = Fresh();
        EXPECT_EQ(f->Values().Landscape(), landscape) << "[" << stored.toStdString() << "]";
        EXPECT_EQ(f->Option2->isChecked(), landscape);
    }
}

// A settings table that holds no row (a client whose host row is gone): the window says so and shows no
// texts of its own as settings; while it is open a new sheet takes none of them, and neither its save nor
// a password change writes anything.
TEST_F(Form8Test, WithoutARowTheWindowHoldsNoSettingsAndSaysSo) {
    WriteSettings({}, false);
    Form8* f = Fresh();
    QCoreApplication::processEvents(); // the message follows the load
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, "数据库文件“数据库.dat”中没有设置记录，设置无法保存。");
    ASSERT_EQ(WindowRegistry::IfLoaded<Form8>(), f);
    for (const QLineEdit* box : {f->Text1, f->Text2, f->Text6, f->Text3, f->Text4, f->Text5, f->Text11, f->Text10,
                                 f->Text14, f->Text13})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    for (const QComboBox* combo : {f->Combo1, f->Combo4, f->Combo5})
        EXPECT_EQ(combo->currentText(), "");
    EXPECT_FALSE(f->HoldsSettings());

    Form2* sheet = WindowRegistry::Get<Form2>();
    for (int i : {7, 8, 10, 3, 14})
        EXPECT_EQ(sheet->HeaderField(i), "") << "field " << i;
    EXPECT_EQ(sheet->ClinicTitle().text, "");

    Message::ClearCalls();
    f->Text1->setText("新镇卫生室");
    EXPECT_FALSE(f->SaveSettings());
    EXPECT_TRUE(Said("设置未能保存：数据库文件“数据库.dat”中没有设置记录！"));
    f->Text8->setText("952");
    f->Text12->setText("neu");
    f->ChangeLoginPassword();
    EXPECT_TRUE(Said("新密码未能保存：数据库文件“数据库.dat”中没有设置记录，原密码仍然有效！"));
    EXPECT_TRUE(data::Select(data::Db::Main, "SELECT rowid FROM [设置]").isEmpty());
}

TEST_F(Form8Test, SaveThenLoadGivesTheSameValues) {
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    f->Text1->setText("新镇卫生室");
    f->Text2->setText("赵医师");
    f->Text6->setText("钱药师");
    f->Text3->setText("内科");
    f->Text7->setText("医保");
    f->Combo1->setEditText("AR PL UMing CN");
    f->Combo4->setEditText("");
    f->Combo5->setEditText("12pt");
    f->Text4->setText(" 8 ");
    f->Text5->setText("abc");
    f->Text11->setText("1");
    f->Text10->setText("2");
    f->Text14->setText("3");
    f->Text13->setText("4");
    f->Option4->setChecked(true);
    f->Option2->setChecked(true);
    ASSERT_TRUE(f->SaveSettings());
    EXPECT_EQ(WindowRegistry::IfLoaded<Form8>(), nullptr);
    EXPECT_EQ(Shared().ItemWidth, 15);
    EXPECT_TRUE(Message::Calls().isEmpty());

    EXPECT_EQ(Stored("处方字号"), "15");
    EXPECT_EQ(Stored("备用1"), "1");
    EXPECT_EQ(Stored("处方打印机"), "默认机"); // the default printer's name is stored from then on
    EXPECT_EQ(Stored("默认打印机"), "");
    EXPECT_EQ(Stored("日志上边距"), "5"); // columns the window does not edit stay
    EXPECT_EQ(Stored("自动打印"), "0");
    EXPECT_TRUE(VerifyLoginPassword("952", Stored("密码")));

    Form8* g = Form8::Live();
    EXPECT_EQ(g->Values().clinicName, "新镇卫生室");
    EXPECT_EQ(g->Values().doctor, "赵医师");
    EXPECT_EQ(g->Values().dispenser, "钱药师");
    EXPECT_EQ(g->Values().department, "内科");
    EXPECT_EQ(g->Values().feeClass, "医保");
    EXPECT_EQ(g->Values().printFont, "AR PL UMing CN");
    EXPECT_EQ(g->Values().titleFont, "");
    EXPECT_EQ(g->Values().titleSize, "12pt");
    EXPECT_EQ(g->Values().leftMargin, " 8 "); // stored exactly as typed
    EXPECT_EQ(g->Values().LeftMargin(), 8);
    EXPECT_EQ(g->Values().topMargin, "abc");
    EXPECT_EQ(g->Values().TopMargin(), 0);
    EXPECT_EQ(g->Values().recordLeftMargin, "1");
    EXPECT_EQ(g->Values().recordTopMargin, "2");
    EXPECT_EQ(g->Values().decoctionLeftMargin, "3");
    EXPECT_EQ(g->Values().decoctionTopMargin, "4");
    EXPECT_EQ(g->Values().HerbItemWidth(), 15);
    EXPECT_TRUE(g->Values().Landscape());

    g->Option3->setChecked(true);
    g->Option1->setChecked(true);
    ASSERT_TRUE(g->SaveSettings());
    EXPECT_EQ(Shared().ItemWidth, 12);
    EXPECT_EQ(Stored("处方字号"), "12");
    EXPECT_EQ(data::Select(data::Db::Main, "SELECT typeof([备用1]) AS t FROM [设置]").text(0, "t"), "text");
    EXPECT_EQ(Stored("备用1"), "");
}

// The settings and the logo on a disk that is full: each says so and names the file. A logo larger than
// the room left fails part of the way, and says so as well.
TEST_F(Form8Test, ASaveOnAFullDiskSaysSo) {
    yz::testing::SmallDisk disk;
    if (!disk.available())
        GTEST_SKIP() << "no disk of the test's own: " << disk.why().toStdString();
    Shared().MainDatabasePath = disk.File("数据库.dat");
    Shared().DataFolder = disk.path();
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    const QString logo = disk.File("logo.jpg");
    ASSERT_TRUE(SavePictureAsJpeg(data::BlankLogo(), logo, 100));
    const qint64 logoSize = QFileInfo(logo).size();
    // Noise does not compress: a picture of some 700 KB, on the test's other disk.
    QImage noise(500, 500, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, uint(x * 7919 + y * 104729) * 2654435761u);
    const QString large = dir.filePath("large.jpg");
    ASSERT_TRUE(SavePictureAsJpeg(noise, large, 100));
    ASSERT_GT(QFileInfo(large).size(), 400 * 1024);

    disk.Fill(200);
    FileDialogs::QueueOpenPath(large);
    f->ChangeLogo();
    EXPECT_TRUE(Said(QString("处方Logo无法保存：磁盘空间不足，文件“%1”无法写入！").arg(logo)));
    EXPECT_EQ(QFileInfo(logo).size(), logoSize);
    EXPECT_EQ(QDir(disk.path()).entryList({"*logo*"}, QDir::Files | QDir::Hidden), QStringList{"logo.jpg"});

    Message::ClearCalls();
    disk.Fill();
    f->DeleteLogo();
    EXPECT_TRUE(Said(QString("处方Logo无法保存：磁盘空间不足，文件“%1”无法写入！").arg(logo)));
    EXPECT_EQ(QFileInfo(logo).size(), logoSize);

    Message::ClearCalls();
    f->Text1->setText("改过的名称");
    EXPECT_FALSE(f->SaveSettings());
    EXPECT_TRUE(Said("设置未能保存：磁盘空间不足，数据库文件“数据库.dat”无法写入！"));
    EXPECT_EQ(Stored("单位名称"), "青石镇中医诊所处方笺");
    WindowRegistry::Unload<Form8>();
    data::CloseAll();
}

TEST_F(Form8Test, AFailedSaveSaysSoAndKeepsTheWindowAndItsInput) {
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    f->Text1->setText("改过的名称");
    f->Option4->setChecked(true);
    f->Check2->setChecked(true);
    // The file goes away under the open window.
    data::CloseAll();
    ASSERT_TRUE(QFile::remove(Shared().MainDatabasePath));
    EXPECT_FALSE(f->SaveSettings());
    EXPECT_TRUE(Said("设置未能保存：找不到数据库文件“数据库.dat”！"));
    ASSERT_EQ(WindowRegistry::IfLoaded<Form8>(), f);
    EXPECT_EQ(f->Values().clinicName, "改过的名称");
    EXPECT_EQ(Shared().ItemWidth, 12);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Lstz.ini")));
}

// 保存 looks at the table as it is when pressed, not as the load found it: a row deleted while the window
// is open is named, as 修改密码 names it, and a row that has come back since a load that found none takes
// what the window shows.
TEST_F(Form8Test, TheSaveLooksAtTheTableAgain) {
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    f->Text1->setText("改过的名称");
    ASSERT_EQ(data::Exec(data::Db::Main, "DELETE FROM [设置]"), data::WriteResult::Stored);
    EXPECT_FALSE(f->SaveSettings());
    EXPECT_TRUE(Said("设置未能保存：数据库文件“数据库.dat”中没有设置记录！"));
    EXPECT_EQ(WindowRegistry::IfLoaded<Form8>(), f);

    WriteSettings({}, false);
    Form8* g = Fresh();
    QCoreApplication::processEvents(); // the load's message
    g->Text1->setText("新镇卫生室");
    g->Text2->setText("赵医师");
    WriteSettings(SampleRow());
    Message::ClearCalls();
    EXPECT_TRUE(g->SaveSettings());
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(WindowRegistry::IfLoaded<Form8>(), nullptr);
    EXPECT_EQ(Stored("单位名称"), "新镇卫生室");
    EXPECT_EQ(Stored("医师"), "赵医师");
    // The boxes left as the load showed them (empty) never empty the row the window did not show.
    EXPECT_EQ(Stored("发药人"), "王药师");
    EXPECT_EQ(Stored("科别"), "中医科");
    EXPECT_EQ(Stored("左边距"), "10");
    EXPECT_EQ(Stored("备用2"), "华文行楷");
    EXPECT_EQ(Stored("日志上边距"), "5"); // columns the window does not edit stay
    EXPECT_TRUE(VerifyLoginPassword("952", Stored("密码")));
}

// A settings row that cannot be read (the host's share gone) is said: the window that opens then closes
// again, so that a save never puts its first texts in the row's place; a password change says why it
// failed instead of calling the old password wrong.
TEST_F(Form8Test, SettingsThatCannotBeReadAreNeverOverwritten) {
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    f->Text8->setText("952");
    f->Text12->setText("neu");
    {
        yz::testing::ShareGone gone;
        f->ChangeLoginPassword();
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text,
                  "新密码未能保存：无法连接主机的共享文件夹 /nonexistent-yz-share/host/vurudiz/，数据库文件“数据库.dat”"
                  "无法读取。请检查网络和主机，原密码仍然有效！");

        Message::ClearCalls();
        Form8* g = Fresh();
        // Until it closes, the window shows none of its first texts, and they are nobody's settings.
        for (const QLineEdit* box : {g->Text1, g->Text2, g->Text4, g->Text5})
            EXPECT_EQ(box->text(), "");
        EXPECT_FALSE(data::CurrentSettings().settings);
        QCoreApplication::processEvents(); // the message follows the load
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text,
                  "综合设置无法打开：无法连接主机的共享文件夹 /nonexistent-yz-share/host/vurudiz/，数据库文件“数据库.dat”"
                  "无法读取。请检查网络和主机。");
        EXPECT_EQ(WindowRegistry::IfLoaded<Form8>(), nullptr);
    }
    EXPECT_EQ(Stored("单位名称"), "青石镇中医诊所处方笺");
    EXPECT_TRUE(VerifyLoginPassword("952", Stored("密码")));
}

TEST_F(Form8Test, CancelDropsTheEdits) {
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    f->Text2->setText("临时");
    EXPECT_EQ(Live().doctor, "临时");                  // an edit counts at once, saved or not
    f->Command2->click();                              // 取  消
    QCoreApplication::processEvents();
    EXPECT_EQ(WindowRegistry::IfLoaded<Form8>(), nullptr);
    EXPECT_EQ(Live().doctor, "林大夫");
    EXPECT_EQ(Stored("医师"), "林大夫");

    // Closing the window by its frame unloads it as well.
    Form8::Live()->Text2->setText("临时");
    Form8::Live()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowRegistry::IfLoaded<Form8>(), nullptr);
    EXPECT_EQ(Live().doctor, "林大夫");
}

TEST_F(Form8Test, WhileClosedTheLiveSettingsAreTheStoredRowReadFresh) {
    WriteSettings(SampleRow());
    WindowRegistry::Unload<Form8>();
    const data::LiveSettings first = Live();
    EXPECT_EQ(first.clinicName, "青石镇中医诊所处方笺");
    EXPECT_EQ(data::ReadLiveSettings().settings, first);
    EXPECT_EQ(WindowRegistry::IfLoaded<Form8>(), nullptr); // reading loads no window

    // A change of the row by anyone shows at the next read.
    ASSERT_EQ(data::Exec(data::Db::Main, "UPDATE [设置] SET [医师] = ?", {QStringLiteral("周医师")}),
              data::WriteResult::Stored);
    EXPECT_EQ(Live().doctor, "周医师");

    // The loaded window shows the same value and holds the columns it does not edit as read.
    Form8* f = Form8::Live();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->Values().logTopMargin, first.logTopMargin);
    EXPECT_EQ(f->Values().password, first.password);

    // A row that is gone leaves the last one read standing, never the unread texts; with none read
    // from this database, there are no settings, and the read says why.
    WindowRegistry::Unload<Form8>();
    const data::LiveSettings last = Live();
    ASSERT_EQ(data::Exec(data::Db::Main, "DELETE FROM [设置]"), data::WriteResult::Stored);
    EXPECT_EQ(Live(), last);
    EXPECT_EQ(data::WriteLiveSettings(first), data::WriteResult::Failed); // no row to write into
    data::CloseAll();
    ASSERT_TRUE(QFile::copy(Shared().MainDatabasePath, dir.filePath("另一个.dat")));
    Shared().MainDatabasePath = dir.filePath("另一个.dat");
    EXPECT_FALSE(data::CurrentSettings().settings);
    EXPECT_EQ(data::CurrentSettings().failure, "数据库文件“另一个.dat”中没有设置记录。");
    EXPECT_FALSE(data::ReadLiveSettings().settings);
    EXPECT_EQ(data::ReadLiveSettings().failure, "数据库文件“另一个.dat”中没有设置记录。");
    data::CloseAll();
    ASSERT_TRUE(QFile::remove(Shared().MainDatabasePath));
    EXPECT_EQ(data::ReadLiveSettings().failure, "找不到数据库文件“另一个.dat”。");
}

TEST_F(Form8Test, TheBellMarkerAndTimerFollowTheCheckBox) {
    WriteSettings(SampleRow());
    const QString marker = dir.filePath("Lstz.ini");
    {
        QFile f(marker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    Form2* sheet = WindowRegistry::Get<Form2>();
    ASSERT_NE(sheet->Timer1, nullptr);
    sheet->Timer1->stop();

    Form8* f = Fresh();
    ASSERT_TRUE(f->BellOn());
    ASSERT_TRUE(f->SaveSettings());
    ASSERT_TRUE(QFileInfo::exists(marker));
    EXPECT_EQ(QFileInfo(marker).size(), 0); // made anew, empty
    EXPECT_TRUE(sheet->Timer1->isActive());

    f = Fresh();
    f->Check2->setChecked(false);
    ASSERT_TRUE(f->SaveSettings());
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_FALSE(sheet->Timer1->isActive());
    EXPECT_FALSE(Form8::Live()->BellOn());
    EXPECT_TRUE(Message::Calls().isEmpty());

    // A marker that cannot be made or removed: the bell follows the box in this run, and the user is told
    // that the next start will differ. Removing fails on a folder of its name with a file in it; making
    // fails in a data folder that is a file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Lstz.ini/kept"));
    f = Fresh();
    f->Check2->setChecked(false);
    ASSERT_TRUE(f->SaveSettings());
    EXPECT_FALSE(sheet->Timer1->isActive());
    EXPECT_TRUE(Said(QString("新处方提醒的标记文件“%1”无法删除，下次启动时提醒仍会打开。").arg(marker)));

    Message::ClearCalls();
    const QString notAFolder = dir.filePath("Lstz.ini/kept/file");
    ASSERT_TRUE(QFile(notAFolder).open(QIODevice::WriteOnly));
    Shared().DataFolder = notAFolder;
    f = Fresh();
    f->Check2->setChecked(true);
    ASSERT_TRUE(f->SaveSettings());
    EXPECT_TRUE(sheet->Timer1->isActive());
    EXPECT_TRUE(Said(QString("新处方提醒的标记无法保存：文件“%1/Lstz.ini”无法建立，下次启动时提醒不会打开。")
                         .arg(notAFolder)));
}

TEST_F(Form8Test, TheTitleSizeAppliesOnlyAboveTen) {
    const std::pair<QString, double> cases[] = {{"10", 0},  {"", 0},     {"10.5", 10.5}, {"11", 11},
                                                {"22", 22}, {"12pt", 0}, {"9", 0},       {"abc", 0},
                                                {"12\n", 0}, {"\t12", 0}};
    for (const auto& [text, size] : cases)
        EXPECT_EQ(data::LiveSettings::TitlePointSizeOf(text), size) << text.toStdString();
}

TEST_F(Form8Test, SavingRestylesTheSheetTitle) {
    WriteSettings(SampleRow());
    Form2* sheet = WindowRegistry::Get<Form2>();
    QLabel* title = sheet->Label2[0];
    if (!title)
        GTEST_SKIP() << "the sheet has no title label yet";
    title->setFont(QFont("AR PL UMing CN", 15));
    Form8* f = Fresh();
    f->Text1->setText("河畔诊所");
    f->Combo4->setEditText("");
    f->Combo5->setEditText("10");
    ASSERT_TRUE(f->SaveSettings());
    EXPECT_EQ(title->text(), "河畔诊所");
    EXPECT_EQ(title->font().family(), "AR PL UMing CN"); // an empty font leaves it
    EXPECT_EQ(title->font().pointSize(), 15);            // 10 is no size above 10

    f = Fresh();
    f->Combo4->setEditText("AR PL UKai CN");
    f->Combo5->setEditText("24");
    ASSERT_TRUE(f->SaveSettings());
    EXPECT_EQ(title->font().family(), "AR PL UKai CN");
    EXPECT_EQ(title->font().pointSize(), 24);
}

TEST_F(Form8Test, LogoButtonsWriteLogoJpg) {
    WriteSettings(SampleRow());
    WindowRegistry::Get<Form2>();
    Form8* f = Fresh();
    const QString logo = dir.filePath("logo.jpg");
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString chosen = dir.filePath("clinic.JPEG");
    ASSERT_TRUE(SavePictureAsJpeg(red, chosen, 100));

    // The sheet's load writes its emblem when there is no logo yet.
    auto contents = [&] {
        QFile file(logo);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = contents();

    FileDialogs::QueueOpenPath(""); // cancelled: nothing happens
    f->ChangeLogo();
    EXPECT_EQ(contents(), before);
    EXPECT_TRUE(Message::Calls().isEmpty());

    FileDialogs::QueueOpenPath(dir.filePath("clinic.png"));
    f->ChangeLogo();
    EXPECT_TRUE(Said("请选择JPG格式图片！"));
    EXPECT_EQ(contents(), before);

    FileDialogs::QueueOpenPath(chosen + "  ");
    f->ChangeLogo();
    EXPECT_EQ(f->Label7->text(), chosen);
    QImage written(logo);
    ASSERT_EQ(written.size(), QSize(60, 40));
    EXPECT_GT(qRed(written.pixel(30, 20)), 200);
    EXPECT_EQ(f->Image2->pixmap().toImage().size(), QSize(60, 40));
    QLabel* sheetLogo = WindowRegistry::IfLoaded<Form2>()->Image2;
    ASSERT_NE(sheetLogo, nullptr);
    EXPECT_EQ(sheetLogo->pixmap().toImage().size(), QSize(60, 40));
    const FileDialogs::Call& call = FileDialogs::Calls().constLast();
    EXPECT_EQ(call.caption, "打开");
    EXPECT_EQ(call.filter, "Microsoft Excel 图片文件(*.jpg)");

    f->DeleteLogo();
    written = QImage(logo);
    ASSERT_EQ(written.size(), QSize(48, 48));
    EXPECT_EQ(written.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(f->Image2->pixmap().toImage().size(), QSize(48, 48));
    EXPECT_EQ(sheetLogo->pixmap().toImage().pixel(10, 10), qRgb(255, 255, 255));
}

// The logo is looked for in the user's documents folder (or home) when the program is installed among
// the system's programs, and in the program's own folder only where that folder is the user's.
TEST_F(Form8Test, TheLogoDialogOpensInTheUsersFolderWhenTheProgramIsInstalled) {
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    yz::testing::TemporaryHome home;
    const auto start = [&](const QString& programFolder) {
        Program::SetFolder(programFolder);
        FileDialogs::QueueOpenPath("");
        f->ChangeLogo();
        Program::SetFolder(QString());
        return FileDialogs::Calls().constLast().dir;
    };
    EXPECT_EQ(start("/usr/bin"), home.path());
    const QString documents = home.Make("Documents");
    EXPECT_EQ(start("/usr/bin"), documents);
    EXPECT_EQ(start(dir.path()), dir.path());
}

// A logo that cannot be written for another reason (the data folder is a file) names the file it could
// not write, for a new picture and for the blank one alike.
TEST_F(Form8Test, ALogoThatCannotBeWrittenNamesTheFile) {
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString chosen = dir.filePath("clinic.jpg");
    ASSERT_TRUE(SavePictureAsJpeg(red, chosen, 100));
    Shared().DataFolder = chosen;
    const std::function<void()> writes[] = {[&] {
                                                FileDialogs::QueueOpenPath(chosen);
                                                f->ChangeLogo();
                                            },
                                            [&] { f->DeleteLogo(); }};
    for (const auto& write : writes) {
        Message::ClearCalls();
        write();
        ASSERT_EQ(Message::Calls().size(), 1);
        EXPECT_EQ(Message::Calls()[0].text, QString("处方Logo无法保存到%1/logo.jpg！").arg(chosen));
    }
}

TEST_F(Form8Test, AFileThatIsNoPictureLeavesTheLogo) {
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    const QString logo = dir.filePath("logo.jpg");
    ASSERT_TRUE(SavePictureAsJpeg(data::BlankLogo(), logo, 100));
    const qint64 size = QFileInfo(logo).size();
    const QString broken = dir.filePath("broken.jpg");
    {
        QFile b(broken);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write("not a picture");
    }
    FileDialogs::QueueOpenPath(broken);
    f->ChangeLogo();
    EXPECT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(QFileInfo(logo).size(), size);
    EXPECT_FALSE(QImage(logo).isNull());
}

#ifdef __linux__
// The new logo replaces the old in one step: at no moment is there no logo (a failure between a
// delete and a rename would lose it). The folder is watched for a deletion of logo.jpg.
TEST_F(Form8Test, ChangingTheLogoNeverDeletesTheOldOneFirst) {
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    const QString logo = dir.filePath("logo.jpg");
    ASSERT_TRUE(SavePictureAsJpeg(data::BlankLogo(), logo, 100));
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString chosen = dir.filePath("clinic.jpg");
    ASSERT_TRUE(SavePictureAsJpeg(red, chosen, 100));

    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_DELETE), 0);
    FileDialogs::QueueOpenPath(chosen);
    f->ChangeLogo();
    alignas(inotify_event) char buffer[4096];
    QStringList deleted;
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (e->len)
                deleted << QFile::decodeName(e->name);
            p += sizeof(inotify_event) + e->len;
        }
    }
    close(watch);
    EXPECT_FALSE(deleted.contains("logo.jpg"));
    EXPECT_EQ(QImage(logo).size(), QSize(60, 40));
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList({"logo.jpg*"}, QDir::Files), QStringList{"logo.jpg"});
}
#endif

TEST_F(Form8Test, PasswordChange) {
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    f->show();
    const QString before = Stored("密码");

    // No new password: nothing else happens.
    f->Text8->setText("952");
    f->Text12->setText("   ");
    f->ChangeLoginPassword();
    EXPECT_TRUE(Said("请输入新密码！"));
    EXPECT_TRUE(f->isVisible());

    // A wrong old password changes nothing and says so.
    Message::ClearCalls();
    f->Text8->setText("953");
    f->Text12->setText("abc");
    f->ChangeLoginPassword();
    EXPECT_TRUE(Said("原密码不正确，无法修改密码！"));
    EXPECT_EQ(Stored("密码"), before);
    ASSERT_EQ(WindowRegistry::IfLoaded<Form8>(), f);
    EXPECT_TRUE(f->isVisible());

    // Blanks around the old password are ignored; the new one is stored as a hash of its trimmed text.
    Message::ClearCalls();
    f->Text8->setText(" 952 ");
    f->Text12->setText(" Neu7 ");
    f->ChangeLoginPassword();
    EXPECT_TRUE(Said("修改密码成功，请牢记新密码！"));
    EXPECT_EQ(WindowRegistry::IfLoaded<Form8>(), nullptr);
    const QString hash = Stored("密码");
    EXPECT_FALSE(hash.contains("Neu7"));
    EXPECT_TRUE(VerifyLoginPassword("neu7", hash));
    EXPECT_FALSE(VerifyLoginPassword("952", hash));

    // A second change in the same run checks against the new password.
    Message::ClearCalls();
    f = Form8::Live();
    f->Text8->setText("952");
    f->Text12->setText("x");
    f->ChangeLoginPassword();
    EXPECT_TRUE(Said("原密码不正确，无法修改密码！"));
    EXPECT_EQ(Stored("密码"), hash);
}

TEST_F(Form8Test, APasswordThatCannotBeStoredIsNotReportedAsChanged) {
    WriteSettings(
        SampleRow(), true,
        "CREATE TRIGGER keep BEFORE UPDATE OF [密码] ON [设置] BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const QString before = Stored("密码");
    Form8* f = Fresh();
    f->Text8->setText("952");
    f->Text12->setText("new");
    f->ChangeLoginPassword();
    EXPECT_FALSE(Said("修改密码成功，请牢记新密码！"));
    EXPECT_TRUE(Said("新密码未能保存，原密码仍然有效！"));
    EXPECT_EQ(Stored("密码"), before);
    EXPECT_EQ(WindowRegistry::IfLoaded<Form8>(), f);
}

} // namespace

// Typing and pasting stop at the width of the column each box is saved to; text the program assigns is
// kept whole.
TEST_F(Form8Test, TypingStopsAtTheColumnWidths) {
    WriteSettings(SampleRow());
    Form8* f = Fresh();
    struct Case {
        const char* name;
        QLineEdit* box;
        int width;
    };
    const Case cases[] = {{"单位名称", f->Text1, 50},
                          {"医师", f->Text2, 50},
                          {"费别", f->Text7, 10},
                          {"左边距", f->Text4, 10},
                          {"处方字体", f->Combo1->lineEdit(), 20},
                          {"原密码", f->Text8, 15},
                          {"新密码", f->Text12, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        yz::testing::ExpectTypingStopsAt(c.box, c.width);
    }
}
