// The printer back end of the print surface: the system's default printer or a PDF file, and the
// seam through which the windows get the printer of their next print.
#pragma once

#include "print/PrintSurface.h"

#include <QPrinter>
#include <memory>

namespace yz {

namespace detail {
struct PrinterHolder {
    QPrinter printer{QPrinter::HighResolution};
};
} // namespace detail

class QtPrinter : private detail::PrinterHolder, public PainterSurface {
public:
    // The system's default printer.
    QtPrinter();
    // A PDF file, A4, its printable area the whole page.
    explicit QtPrinter(const QString& pdfPath);
    // No printer at all (what a machine without printers gives): Begin says so.
    static std::unique_ptr<QtPrinter> Missing();

    QString Begin(PageOrientation orientation) override;
    QString End() override;

    // The message a print gives when there is no printer to print on.
    static QString NoPrinterMessage();

    // The printer as the document set it up: what a test reads the page layout from.
    const QPrinter& Device() const { return printer; }

private:
    enum class Target { DefaultPrinter, Pdf, None };
    explicit QtPrinter(Target target, const QString& pdfPath = QString());
    Target target;
    QString pdfPath;
};

// Where the printable area's top-left corner lies from the page's corner, in twips, in the page's
// own axes as the layout turns it: the layout's minimum margins, which the printer driver reports for
// the paper upright (nothing for a PDF file).
QPointF PrintableAreaOffset(const QPageLayout& layout);

namespace PrinterSeam {
// The surface of the next print: the system's default printer. In test mode: the PDF file set by
// PrintToPdf, or no printer when none is set.
std::unique_ptr<PrintSurface> Open();
// Test mode: the next prints go to this PDF file ("" = no printer).
void PrintToPdf(const QString& path);
} // namespace PrinterSeam

} // namespace yz
