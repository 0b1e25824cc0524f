// The pricing operations of the prescription window.
#include "prescription/archive/PricingService.h"

#include "ui/Seams.h"
#include "data/Shared.h"
#include "prescription/archive/CataloguePrices.h"
#include "prescription/archive/DrawerSort.h"

namespace yz {

PricingService::PricingService(NewPrescriptionBell::Reader reader) : bell_(std::move(reader)) {}

SheetResult PricingService::AutoPrice(const PrescriptionSheet& sheet) {
    PrescriptionSheet priced = sheet;
    // Pricing works on a copy. When the catalogue cannot be read, the result has ok false, the
    // pricing message and no sheet, and nothing is saved.
    const CataloguePricing pricing = PriceFromCatalogue(priced);
    if (!pricing.priced)
        return {false, pricing.message, std::nullopt};

    // The priced sheet is saved whatever was found, as the save button would save it.
    SheetResult saved = ArchiveSvc().SavePrescription(priced);
    SheetResult result;
    result.ok = saved.ok;
    // ok comes from the save. When the save returns no sheet, the priced copy is used instead.
    result.sheet = saved.sheet ? std::move(saved.sheet) : std::move(priced);
    QStringList messages;
    // The pricing note comes before the save's message, one per line, with empty ones skipped.
    for (const QString& m : {pricing.message, saved.message})
        if (!m.isEmpty())
            messages << m;
    result.message = messages.join(u'\n');
    return result;
}

SheetResult PricingService::SortByDrawer(const PrescriptionSheet& sheet) {
    PrescriptionSheet sorted = sheet;
    SortItemsByDrawer(sorted);
    return {true, QString(), std::move(sorted)};
}

void PricingService::BellSwitchedOn() {
    bell_.SwitchedOn(Shared().KqtzIniPath);
}

// Returns an empty Outcome when the bell does not ring. Otherwise it plays the sound first, then
// returns true with BellMessage.
Outcome PricingService::BellTick() {
    if (!bell_.Tick(true, Shared().KqtzIniPath))
        return {};
    Sound::Play(BellSound);
    return {true, BellMessage};
}

void PricingService::BellMessageClosed() {
    bell_.MessageClosed();
}

} // namespace yz
