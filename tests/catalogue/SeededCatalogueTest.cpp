// The catalogue window on a data folder that start-up seeded: browsing never writes to [商品].
#include "app/Form1.h"
#include "ui/FormRegistry.h"
#include "ui/Seams.h"
#include "catalogue/Form3.h"
#include "catalogue/Form3Grid.h"
#include "data/Db.h"
#include "data/Shared.h"
#include "support/QStringPrint.h"
#include "support/SeededStartup.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace yz;

namespace {

class SeededCatalogue : public yz::testing::SeededStartupTest {
protected:
    // Deletes the main window that DISABLED_GrabWindow creates before the base fixture tears down;
    // when Form1::Instance() is null, the delete does nothing.
    void TearDown() override {
        delete Form1::Instance();
        SeededStartupTest::TearDown();
    }

    // Every column of every [商品] row, in table order, as one text.
    static QByteArray CatalogueDump() {
        // rowid comes first, so replaced or reordered rows show. NULL is written as \N so it
        // differs from empty text, and a tab follows each column: rowid 1, the text 当归 and a NULL
        // give "1\t当归\t\N\t\n".
        const data::Rows rows =
            data::Select(data::Db::Main, QStringLiteral("SELECT rowid, * FROM [商品] ORDER BY rowid"));
        EXPECT_TRUE(rows.ok);
        QByteArray out;
        for (const QSqlRecord& r : rows.rows) {
            for (int i = 0; i < r.count(); ++i)
                out += (r.isNull(i) ? QByteArray("\\N") : r.value(i).toString().toUtf8()) + '\t';
            out += '\n';
        }
        return out;
    }
    static QByteArray FileDigest() {
        QFile f(Shared().MainDatabasePath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};

TEST_F(SeededCatalogue, ListingScrollingSelectingAndSortingWriteNothing) {
    const QByteArray dump = CatalogueDump();
    ASSERT_FALSE(dump.isEmpty());
    const QByteArray digest = FileDigest();

    Form3* f = WindowRegistry::ShowFresh<Form3>();
    ASSERT_FALSE(f->Pt1->Cell(2, 0)->text().isEmpty()); // the seeded herbs are listed
    int listed = 0;
    for (int category = 0; category < 5; ++category) {
        f->SelectCategory(category);
        QScrollBar* bar = f->Pt1->VS1;
        // Each category adds its scroll maximum; a total above 1000 checks that the lists were
        // long enough for the scrolling to move.
        listed += bar->maximum();
        bar->setValue(bar->maximum());
        for (int i = 0; i < 25; ++i)
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // The first argument runs 2, 9 and 11 for rows 0, 7 and 20 (20 % 11 = 9).
        for (int row : {0, 7, 20})
            QTest::mouseClick(f->Pt1->Cell(2 + row % 11, row), Qt::LeftButton);
        bar->setValue(0);
        f->xz(3);
        for (int header : {3, 8, 10, 4, 1})
            QTest::mouseClick(f->Pt1->Cm2[std::size_t(header)], Qt::LeftButton);
        // Calls that sound like writes are part of the browsing too: the dumps after the loop must
        // still match, so none of them may store anything by itself.
        f->StockAlarmQuery();
        f->AddDrugRow();
        f->Command10->click();
    }
    EXPECT_GT(listed, 1000);
    WindowRegistry::Unload<Form3>();

    EXPECT_EQ(CatalogueDump(), dump);
    // Connections are closed before the file is hashed; the digest catches changes to the file
    // that the row dump cannot show.
    data::CloseAll();
    EXPECT_EQ(FileDigest(), digest);
}

// A picture of the window on the seeded 中药 category, for a look by eye; run on request with
// --gtest_also_run_disabled_tests (YZ_SHOT_DIR names the folder, /tmp by default).
TEST_F(SeededCatalogue, DISABLED_GrabWindow) {
    auto* main = new Form1();
    main->resize(1280, 800);
    main->Load();
    Form1::MenuHandler(QStringLiteral("药物维护"))();
    Form3* f = WindowRegistry::IfLoaded<Form3>();
    ASSERT_NE(f, nullptr);
    f->xz(4);
    QTest::qWait(100);
    const QString out = qEnvironmentVariable("YZ_SHOT_DIR", QStringLiteral("/tmp"));
    // Inside an MDI area the parent is the subwindow frame, so the picture includes its title bar;
    // a form with no parent is grabbed itself.
    QWidget* frame = f->parentWidget() ? f->parentWidget() : f;
    EXPECT_TRUE(frame->grab().save(out + QStringLiteral("/form3.png")));
    EXPECT_TRUE(main->grab().save(out + QStringLiteral("/form3-main.png")));
}

} // namespace
