// The list windows opened from the main window's menu and closed by their close box, many times over:
// each closing destroys the window with its grid, and the rounds after the first leave nothing behind.
#include "app/Form1.h"

#include "support/StockDatabaseTest.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/LabelGridWidget.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <malloc.h>

namespace yz::testing {
namespace {

// The heap's bytes in use; not measured under AddressSanitizer, whose allocator the C library does not see.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapMeasured = false;
#else
constexpr bool kHeapMeasured = true;
#endif
long long HeapInUse() {
    return kHeapMeasured ? static_cast<long long>(mallinfo2().uordblks) : 0;
}

class ListWindowLifetime : public StockDatabaseTest {
protected:
    void SetUp() override {
        StockDatabaseTest::SetUp();
        Message::ClearCalls();
        Clock::SetNow(QDateTime(QDate(2019, 3, 31), QTime(10, 0)));
        AddSale("2019-03-31", "当归", "10", "g", "5.00", "1.00");
        AddPurchase("2019-03-31", "当归", "100", "g", "30.00");
        // The log stores its print margins in the settings row when it closes.
        PutMainRow(QStringLiteral("设置"), {{QStringLiteral("日志左边距"), QStringLiteral("10")},
                                             {QStringLiteral("日志上边距"), QStringLiteral("20")}});
        main = new Form1();
        main->Load();
    }
    void TearDown() override {
        delete main;
        Clock::SetNow(QDateTime());
        StockDatabaseTest::TearDown();
    }

    // Opens the window through its menu entry and closes it with its frame's close box, as a user does.
    // Says whether the window and its grid were destroyed.
    bool OpenAndClose(QAction* entry) {
        entry->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* frame = main->MdiArea()->activeSubWindow();
        if (!frame || !frame->widget())
            return false;
        QPointer<QWidget> window = frame->widget();
        QPointer<LabelGridWidget> grid = window->findChild<LabelGridWidget*>();
        if (!grid)
            return false;
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return window.isNull() && grid.isNull();
    }

    Form1* main = nullptr;
};

// A window drawn and closed used to leave its drawn buttons, frames and scroll bar in the style's
// pixmap cache, about 60 KB a time; what is left now is a few KB of the toolkit's own.
TEST_F(ListWindowLifetime, OpenAndCloseLeavesNothingBehind) {
    constexpr int kRounds = 30;
    constexpr long long kMostBytesPerRound = 16 * 1024;
    for (QAction* entry : {main->LogAction, main->SalesListAction, main->PurchaseListAction}) {
        SCOPED_TRACE(entry->objectName().toStdString());
        ASSERT_TRUE(OpenAndClose(entry)); // the first round fills what stays for good (faces, styles)
        const qsizetype widgets = QApplication::allWidgets().size();
        const qsizetype frames = main->MdiArea()->subWindowList().size();
        const long long heap = HeapInUse();
        for (int round = 0; round < kRounds; ++round)
            ASSERT_TRUE(OpenAndClose(entry)) << "round " << round << ": the window or its grid stays";
        EXPECT_EQ(QApplication::allWidgets().size(), widgets);
        EXPECT_EQ(main->MdiArea()->subWindowList().size(), frames);
        EXPECT_LT((HeapInUse() - heap) / kRounds, kMostBytesPerRound) << "bytes kept per round";
        EXPECT_TRUE(Message::Calls().isEmpty());
    }
}

} // namespace
} // namespace yz::testing
