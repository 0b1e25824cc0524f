// Form2: the prescription window 处方录入 — automatic pricing, the drawer order of the grid, the hidden
// pricing help entry and the new-prescription bell.
#include "prescription/sheet/Form2.h"

#include "ui/Addresses.h"
#include "ui/FormSeams.h"

#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

namespace yz {

void Form2::WirePricing() {
    connect(Command4, &QPushButton::clicked, this, [this] { AutoPrice(); });
    connect(Command12, &QPushButton::clicked, this, [this] { SortItemsByDrawer(); });
    connect(Command13, &QPushButton::clicked, this, [this] { OpenPricingHelp(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void Form2::AutoPrice() {
    // The whole run is one step without a pause; a click that arrives while its message is open does
    // not start a second run on the half-shown result.
    if (pricingRunning)
        return;
    const QScopedValueRollback running(pricingRunning, true);

    if (HerbalLayout())
        RC1(); // the body in herb columns and the herb summary, as the pricing reads it
    const SheetResult result = PricingSvc().AutoPrice(SnapshotWithSettings());
    if (result.sheet) {
        // A save that was refused stored nothing: the body counts as saved only as it was before.
        const QString savedBody = SavedBody;
        Show(*result.sheet);
        if (!result.ok)
            SavedBody = savedBody;
        VScroll1->setValue(0);
        QueryToday();
    }
    if (!result.message.isEmpty())
        Message::Show(result.message);
}

void Form2::SortItemsByDrawer() {
    if (pricingRunning)
        return;
    const SheetResult result = PricingSvc().SortByDrawer(Snapshot());
    if (result.sheet) {
        const QString savedBody = SavedBody; // sorting saves nothing
        Show(*result.sheet); // the amounts and totals as they were: nothing is re-totalled
        SavedBody = savedBody;
    }
    if (!result.message.isEmpty())
        Message::Show(result.message);
}

void Form2::OpenPricingHelp() {
    OpenAddress(HelpPageAddress());
}

void Form2::Timer1_Timer() {
    const Outcome rang = PricingSvc().BellTick();
    if (rang.message.isEmpty())
        return;
    // The timer keeps running while the message is open; the bell stays silent until it is closed.
    const QPointer<Form2> alive(this);
    Message::Show(rang.message);
    PricingSvc().BellMessageClosed();
    if (alive)
        QueryToday();
}

} // namespace yz
