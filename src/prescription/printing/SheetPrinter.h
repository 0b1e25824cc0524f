// The prints and the attached pictures of the prescription window: each print reads the live settings
// (the settings window's controls, saved or not) and draws on the printer the printer seam gives; the
// pictures live in the shared picture folder.
#pragma once

#include "prescription/printing/Prints.h"
#include "prescription/sheet/Services.h"

#include <optional>

namespace yz {

// The print settings as they stand at this moment: margins, orientation and print font from the
// live settings, the clinic title as the sheet shows it (as the settings give it while the sheet shows
// none read from them). None, and why, when the settings cannot be read: a print never takes the
// settings window's first texts for its margins.
struct LivePrint {
    std::optional<PrintSettings> settings;
    QString failure; // why there are none, in the user's words ending in "。"
};
LivePrint LivePrintSettings();

class SheetPrinter : public PrintServices {
public:
    Outcome PrintPrescription(const PrescriptionSheet& sheet) override;
    Outcome PrintItemList(const PrescriptionSheet& sheet) override;
    Outcome PrintInfusionCard(const PrescriptionSheet& sheet) override;
    Outcome PrintOntoForm(const PrescriptionSheet& sheet) override;

    PictureResult AttachPicture(const QString& number, const QString& patientName,
                                const std::function<QString()>& chooseFile) override;
    PictureResult ShowPreviousPicture(const QString& number, const PictureView& shown) override;
    PictureResult ShowNextPicture(const QString& number, const PictureView& shown) override;
    PictureResult DeletePicture(const QString& number, const PictureView& shown) override;
    PictureResult ShowFirstPicture(const QString& number) override;
    Outcome OpenPicture(const PictureView& shown) override;
};

} // namespace yz
