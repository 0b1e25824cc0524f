// The pricing operations of the prescription window: automatic pricing from the catalogue (followed by
// the save), the drawer order of the item grid and the new-prescription bell.
#pragma once

#include "prescription/archive/Bell.h"
#include "prescription/sheet/Services.h"

namespace yz {

class PricingService : public PricingServices {
public:
    // `reader` reads the bell's count file (tests count its calls).
    explicit PricingService(NewPrescriptionBell::Reader reader = ReadCountFile);

    // Prices the sheet from the catalogue, totals it and saves it through the installed archive. The
    // result carries the priced (and saved) sheet, or no sheet when the catalogue could not be read:
    // then nothing was priced or saved and the message says why. Items left out of a full grid and a
    // refused save are both in the message.
    SheetResult AutoPrice(const PrescriptionSheet& sheet) override;
    // The grid in drawer order; nothing else of the sheet changes.
    SheetResult SortByDrawer(const PrescriptionSheet& sheet) override;
    void BellSwitchedOn() override;
    // Reads the count file (Shared().KqtzIniPath); when it tells of a prescription added since the one
    // read before, plays the chime and returns BellMessage. While that message is open nothing is read
    // and nothing rings.
    Outcome BellTick() override;
    void BellMessageClosed() override;

private:
    NewPrescriptionBell bell_;
};

} // namespace yz
