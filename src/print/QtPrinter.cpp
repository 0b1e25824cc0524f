// The printer back end of the print surface and the printer seam.
#include "print/QtPrinter.h"

#include "ui/Seams.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPrinterInfo>

namespace yz {

QtPrinter::QtPrinter() : QtPrinter(Target::DefaultPrinter) {}

QtPrinter::QtPrinter(const QString& pdfPath) : QtPrinter(Target::Pdf, pdfPath) {}

QtPrinter::QtPrinter(Target target, const QString& pdfPath)
    : PainterSurface(&printer), target(target), pdfPath(pdfPath) {}

std::unique_ptr<QtPrinter> QtPrinter::Missing() {
    return std::unique_ptr<QtPrinter>(new QtPrinter(Target::None));
}

QString QtPrinter::NoPrinterMessage() {
    return QStringLiteral("没有可用的打印机，请先在系统中安装打印机并把它设为默认打印机，然后重新打印。");
}

QString QtPrinter::Begin(PageOrientation orientation) {
    switch (target) {
    case Target::None:
        return NoPrinterMessage();
    case Target::Pdf:
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPageSize(QPageSize(QPageSize::A4));
        break;
    case Target::DefaultPrinter: {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return NoPrinterMessage();
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(info.printerName());
        break;
    }
    }
    printer.setDocName(Title());
    // The painter draws from the paper's corner on every target; positions count from the corner of
    // what the printer can print, as the driver reports it. Qt's own margins would move every print.
    printer.setFullPage(true);
    printer.setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    const QString error = PainterSurface::Begin(orientation);
    if (!error.isEmpty()) {
        if (target == Target::Pdf)
            return QStringLiteral("文件“%1”不能写入。").arg(pdfPath);
        return QStringLiteral("打印机“%1”不能开始打印，请检查打印机后重新打印。").arg(printer.printerName());
    }
    const QPointF area = PrintableAreaOffset(printer.pageLayout());
    SetPrintableArea(area.x(), area.y());
    return QString();
}

QString QtPrinter::End() {
    QString error = PainterSurface::End();
    if (error.isEmpty() && printer.printerState() == QPrinter::Error)
        error = QStringLiteral("打印没有完成：打印机报告了错误，请检查打印机后重新打印。");
    if (error.isEmpty() && target == Target::Pdf && QFileInfo(pdfPath).size() == 0)
        error = QStringLiteral("文件“%1”没有写成。").arg(pdfPath);
    return error;
}

QPointF PrintableAreaOffset(const QPageLayout& layout) {
    // Twips per unit of the layout (Qt's own conversion rounds to whole points).
    double twips = 20;
    switch (layout.units()) {
    case QPageLayout::Millimeter:
        twips = 1440 / 25.4;
        break;
    case QPageLayout::Inch:
        twips = 1440;
        break;
    case QPageLayout::Pica:
        twips = 240;
        break;
    case QPageLayout::Didot:
        twips = 1440 / 25.4 * 0.375;
        break;
    case QPageLayout::Cicero:
        twips = 1440 / 25.4 * 4.5;
        break;
    case QPageLayout::Point:
        break;
    }
    // The driver reports its margins in the paper's portrait terms, and the layout keeps them as they
    // are when the page is turned. A landscape page lies on the paper a quarter turn anticlockwise:
    // its top along the paper's left edge, its left along the paper's bottom edge.
    const QMarginsF minimum = layout.minimumMargins();
    if (layout.orientation() == QPageLayout::Landscape)
        return {minimum.bottom() * twips, minimum.left() * twips};
    return {minimum.left() * twips, minimum.top() * twips};
}

namespace PrinterSeam {
namespace {
QString& TestPdfPath() {
    static QString path;
    return path;
}
} // namespace

std::unique_ptr<PrintSurface> Open() {
    if (SeamsTestMode())
        return TestPdfPath().isEmpty() ? std::unique_ptr<PrintSurface>(QtPrinter::Missing())
                                       : std::make_unique<QtPrinter>(TestPdfPath());
    return std::make_unique<QtPrinter>();
}

void PrintToPdf(const QString& path) {
    TestPdfPath() = path;
}

} // namespace PrinterSeam
} // namespace yz
