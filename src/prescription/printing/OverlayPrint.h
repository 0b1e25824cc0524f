// Printing onto pre-printed prescription forms, and the layout window's preview over a picture of the
// blank form: both place item k at the layout's (X(k), Y(k)) twips from their origin.
#pragma once

#include "prescription/printing/OverlayLayout.h"
#include "prescription/sheet/PrescriptionSheet.h"
#include "print/PrintSurface.h"
#include "prescription/printing/Prints.h"

#include <QImage>
#include <QString>

namespace yz {

// The year, month and day a date field gives the form: of the field trimmed of blanks, its first 4
// characters, the 2 from the 6th on and its last 2 ("2024-3-5" gives 2024, "3-" and "-5").
struct DateParts {
    QString year, month, day;
};
DateParts OverlayDateParts(const QString& dateField);

// Prints the sheet's values onto the form in the printer: one portrait page, origin at the printable
// area's corner, no margins. Ticked items 0-17 and 19-23 go to their positions in the print font at
// 12 points; the body and the usage note always go to item 18's position. Returns "" or the reason the
// job failed, in words for the user.
QString PrintOntoForm(const PrescriptionSheet& sheet, const OverlayLayout& layout,
                      const PrintSettings& settings, PrintSurface& surface);

// The preview picture: 7125 × 8595 twips.
constexpr int OverlayPictureWidth = 7125;
constexpr int OverlayPictureHeight = 8595;

// The blank pre-printed form: its title, captions, boxes and rules, drawn in twips from the picture's
// corner. The seed layout puts each value just after its caption.
void DrawBlankForm(PrintSurface& surface);

// What the preview takes from outside the layout: the sheet's sex field and herbal usage as they stand,
// and the settings' print font.
struct OverlayPreviewInput {
    QString sex;
    QString usage;
    QString printFont = QStringLiteral("宋体");
};

// The sample values of items 0 to 16 the preview shows.
QStringList OverlaySampleValues();

// The sample prescription at the layout's positions, 10 points (the body in the print font); the body
// sample is drawn at item 18 whether ticked or not. Draws onto a surface that has begun.
void DrawOverlayPreview(const OverlayLayout& layout, const OverlayPreviewInput& input, PrintSurface& surface);

// The blank form alone, at 15 twips to a pixel (the screen's scale).
QImage BlankFormImage();
// The blank form with the preview drawn over it, at 15 twips to a pixel (the screen's scale).
QImage OverlayPreviewImage(const OverlayLayout& layout, const OverlayPreviewInput& input);

} // namespace yz
