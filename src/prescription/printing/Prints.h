// The printed documents of a prescription: the sheet on plain paper, the itemised charge list and the
// infusion card. Each draws a PrescriptionSheet onto a print surface and returns "" or the reason the
// job failed, in words for the user.
#pragma once

#include "prescription/sheet/PrescriptionSheet.h"
#include "print/PrintSurface.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace yz {

namespace data {
struct LiveSettings;
}

// The live print settings, as the settings window holds them.
struct PrintSettings {
    double leftMargin = 10; // prescription margins in millimetres ([左边距], [上边距])
    double topMargin = 20;
    double cardLeftMargin = 0; // decoction-sheet margins ([左边距2], [上边距2]), used by the card
    double cardTopMargin = 0;
    bool portrait = true;                       // 纵向, else 横向
    QString printFont = QStringLiteral("宋体"); // the body's face ([处方字体])
    QString clinicTitle;                        // [单位名称]
    QString titleFont;                          // [备用2]; "" keeps the design face
    double titlePoints = 0;                     // from [备用3]; 10 or less keeps the design size
};

// The print settings from the live settings: margins by their leading numbers (0 when none), the
// title's size as the sheet applies it at its load.
PrintSettings PrintSettingsFrom(const data::LiveSettings& settings);

// A print job's title: the document and the patient ("处方 张三"; the document alone without a name).
QString PrintTitle(const QString& document, const PrescriptionSheet& sheet);

// The lines a text shows in a box of the given width (pixels) and screen font, its own line breaks
// kept, lines that are only blanks left out; the lines themselves keep their blanks.
QStringList WrappedLines(const QString& text, const QFont& screenFont, int widthPx);

// The sheet on one page, 1.2 times its screen size, at the prescription margins. A logo that cannot
// be read is left out.
QString PrintPrescription(const PrescriptionSheet& sheet, const PrintSettings& settings,
                          const QString& logoPath, PrintSurface& surface);

// The charge list: 25 item rows a page; later rows go on further pages with the same heading and
// footer, the fees, the total and the amount in capital numerals on the last page. `today` is the
// date of charging.
QString PrintItemList(const PrescriptionSheet& sheet, const PrintSettings& settings, const QDate& today,
                      PrintSurface& surface);
constexpr int ItemListRowsPerPage = 25;

// The infusion and injection card at the decoction-sheet margins: the usage note's lines in a ruled
// table.
QString PrintInfusionCard(const PrescriptionSheet& sheet, const PrintSettings& settings,
                          PrintSurface& surface);

} // namespace yz
