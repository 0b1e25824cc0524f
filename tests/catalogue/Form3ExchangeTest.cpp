// The catalogue window's 导出到Excel and 导  入 buttons, through the file-dialog and message seams.
#include "CatalogueFixture.h"

#include "catalogue/Form3.h"
#include "catalogue/Form3Grid.h"
#include "support/TemporaryHome.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "workbook/WorkbookReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace yz;

namespace {

class Form3Exchange : public yz::testing::CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Message::ClearCalls();
        dialogsBefore = FileDialogs::Calls().size();
    }
    void TearDown() override {
        WindowRegistry::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CatalogueFixture::TearDown();
    }

    Form3* Open() { return WindowRegistry::ShowFresh<Form3>(); }
    QString File(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // The file dialogs asked since the test began.
    QList<FileDialogs::Call> Dialogs() const { return FileDialogs::Calls().mid(dialogsBefore); }

    static QStringList SheetNames(const QString& path) {
        const SheetRead read = ReadFirstSheet(path, 10);
        EXPECT_TRUE(read.ok) << read.error.toStdString();
        QStringList names;
        for (const SheetRow& row : read.rows)
            names << row.cells[0];
        return names;
    }
    static QStringList ShownNames(Form3* f) {
        QStringList names;
        for (int r = 0; r < 21 && !f->Pt1->Cell(2, r)->text().isEmpty(); ++r)
            names << f->Pt1->Cell(2, r)->text();
        return names;
    }

    qsizetype dialogsBefore = 0;
};

TEST_F(Form3Exchange, ExportWritesTheWholeCurrentCategoryAndRemembersTheFile) {
    yz::testing::TemporaryHome home;
    const QString documents = home.Make(QStringLiteral("Documents"));
    Add({QStringLiteral("当归"), QStringLiteral("中药颗粒")});
    Add({QStringLiteral("白芍"), QStringLiteral("中药颗粒")});
    Add({QStringLiteral("黄芪"), QStringLiteral("中药")});
    Form3* f = Open();
    f->SelectCategory(1);
    f->Text2->setText(QStringLiteral("当归")); // the search box does not narrow the export

    FileDialogs::QueueSavePath(File(QStringLiteral("颗粒")));
    f->Command7->click();
    ASSERT_EQ(Dialogs().size(), 1);
    EXPECT_TRUE(Dialogs()[0].save);
    EXPECT_EQ(Dialogs()[0].caption, QStringLiteral("另存为"));
    // A newly opened window remembers nothing: the dialog starts in the user's documents folder, never
    // in the folder the program was started in.
    EXPECT_EQ(Dialogs()[0].dir, documents);
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("文件导出成功！"));
    const QString written = File(QStringLiteral("颗粒.xlsx"));
    EXPECT_EQ(SheetNames(written), (QStringList{"名称", "白芍", "当归"}));

    // The next dialog starts at the remembered file; Cancel writes nothing, says nothing and keeps it.
    FileDialogs::QueueSavePath(QString());
    f->Command7->click();
    ASSERT_EQ(Dialogs().size(), 2);
    EXPECT_EQ(Dialogs()[1].dir, written);
    EXPECT_EQ(Message::Calls().size(), 1);
    FileDialogs::QueueSavePath(QString());
    f->Command7->click();
    EXPECT_EQ(Dialogs()[2].dir, written);

    // Each opening of the window starts without a remembered file.
    f = Open();
    FileDialogs::QueueSavePath(QString());
    f->Command7->click();
    EXPECT_EQ(Dialogs().last().dir, documents);
}

TEST_F(Form3Exchange, ImportAddsToTheCurrentCategoryAndListsItAgain) {
    Add({QStringLiteral("当归")});
    Add({QStringLiteral("柴胡")});
    Form3* f = Open();
    FileDialogs::QueueSavePath(File(QStringLiteral("中药.xlsx")));
    f->Command7->click();
    const QString exported = File(QStringLiteral("中药.xlsx"));
    ASSERT_TRUE(QFile::exists(exported));

    f->SelectCategory(1);
    EXPECT_TRUE(ShownNames(f).isEmpty());
    Message::ClearCalls();
    FileDialogs::QueueOpenPath(exported);
    f->Command6->click();
    const FileDialogs::Call open = Dialogs().last();
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.caption, QStringLiteral("打开"));
    // The dialog opens the folder of the window's remembered file (the export's), with no file chosen:
    // a single Enter must not import the category into itself.
    EXPECT_EQ(open.dir, QFileInfo(exported).absolutePath());
    EXPECT_TRUE(open.filter.contains(QStringLiteral("*.xlsx *.xls")));
    EXPECT_TRUE(Message::Calls().isEmpty()); // a successful import shows no message
    EXPECT_EQ(ShownNames(f), (QStringList{"柴胡", "当归"}));
    f->SelectCategory(0);
    EXPECT_EQ(ShownNames(f), (QStringList{"柴胡", "当归"})); // the 中药 rows themselves stay as they were

    // Cancel changes nothing and says nothing.
    f->SelectCategory(1);
    FileDialogs::QueueOpenPath(QString());
    f->Command6->click();
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(ShownNames(f), (QStringList{"柴胡", "当归"}));

    // A file that is no workbook is reported, adds nothing, and becomes the remembered file.
    const QString bad = File(QStringLiteral("bad.xlsx"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("名称,常用量\n当归,10\n");
    }
    FileDialogs::QueueOpenPath(bad);
    f->Command6->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.startsWith(QStringLiteral("无法导入药品")));
    EXPECT_EQ(ShownNames(f), (QStringList{"柴胡", "当归"}));
    FileDialogs::QueueSavePath(QString());
    f->Command7->click();
    EXPECT_EQ(Dialogs().last().dir, bad);
}

// An installed program lies among the system's programs, where the user keeps no workbook: the import
// then opens in the user's documents folder (or home); the program's own folder only where it is the
// user's, as when the program is unpacked into a folder of its own.
TEST_F(Form3Exchange, ImportOpensInTheUsersFolderWhenTheProgramIsInstalled) {
    yz::testing::TemporaryHome home;
    Form3* f = Open();
    const auto start = [&](const QString& programFolder) {
        Program::SetFolder(programFolder);
        FileDialogs::QueueOpenPath(QString());
        f->Command6->click();
        Program::SetFolder(QString());
        return Dialogs().last().dir;
    };
    EXPECT_EQ(start(QStringLiteral("/usr/bin")), home.path());
    const QString documents = home.Make(QStringLiteral("Documents"));
    EXPECT_EQ(start(QStringLiteral("/usr/bin")), documents);
    EXPECT_EQ(start(dir.path()), dir.path());
}

} // namespace
