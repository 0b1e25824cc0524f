// Beginning a document at its margins, and where the printer back end puts the page.
#include "print/PrintSurface.h"
#include "print/QtPrinter.h"

#include "support/TestTools.h"

#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yz;

namespace {

// The first word's top-left corner in a PDF, in points, as poppler reads it.
QPointF FirstWordAt(const QString& pdf) {
    const QString html = yz::testing::RunTool(QStringLiteral("pdftotext"),
                                              {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"")).match(html);
    return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
}

} // namespace

TEST(BeginAtMargins, TitlesOrientsAndPlacesTheOriginByTheMarginsAndTheDocumentsShift) {
    const struct {
        DocumentMargins margins;
        PageOrientation orientation;
        double x, y; // twips
    } cases[] = {
        {{true, 10, 20, -10, 135, -10}, PageOrientation::Portrait, 0, 567},
        {{false, 10, 20, -10, 135, -10}, PageOrientation::Landscape, 145 * 56.7, 567},
        {{true, 0, 0, -5, 140, -15}, PageOrientation::Portrait, -5 * 56.7, -15 * 56.7},
        // A document reckoned in the printer's own millimetre.
        {{false, 10, 20, 0, 0, -10, 1440 / 25.4},
         PageOrientation::Landscape,
         10 * 1440 / 25.4,
         10 * 1440 / 25.4},
    };
    for (const auto& c : cases) {
        RecordingSurface r;
        ASSERT_EQ(BeginAtMargins(r, QStringLiteral("处方 张三"), c.margins), QString());
        EXPECT_TRUE(r.begun);
        EXPECT_EQ(r.Title(), QStringLiteral("处方 张三"));
        EXPECT_EQ(r.orientation, c.orientation);
        EXPECT_NEAR(r.OriginX(), c.x, 1e-6);
        EXPECT_NEAR(r.OriginY(), c.y, 1e-6);
    }
    // A printer that cannot start says why, and the origin is left alone.
    const std::unique_ptr<QtPrinter> missing = QtPrinter::Missing();
    EXPECT_EQ(BeginAtMargins(*missing, QStringLiteral("处方"), {true, 30, 30, 0, 0, 0}),
              QtPrinter::NoPrinterMessage());
    EXPECT_EQ(missing->OriginX(), 0);
}

// The printable area's corner is the printer's minimum margins from the paper's corner, whatever unit
// the layout is in. The driver gives them for the paper upright and turning the page keeps them so: a
// landscape page (the paper a quarter turn anticlockwise) starts the paper's bottom margin from its
// left edge and the paper's left margin from its top.
TEST(PrinterPage, PrintableAreaOffsetIsTheMinimumMarginsInTwipsInThePagesOwnAxes) {
    const struct {
        QPageLayout::Unit unit;
        QMarginsF minimum; // left, top, right, bottom of the paper upright
        QPageLayout::Orientation orientation;
        double x, y; // twips
    } cases[] = {
        {QPageLayout::Point, {18, 36, 18, 36}, QPageLayout::Portrait, 360, 720},
        {QPageLayout::Point, {18, 36, 18, 36}, QPageLayout::Landscape, 720, 360},
        // Four different margins: a page turned the other way (top 800, right 600) or not at all fails.
        {QPageLayout::Point, {10, 40, 30, 20}, QPageLayout::Portrait, 200, 800},
        {QPageLayout::Point, {10, 40, 30, 20}, QPageLayout::Landscape, 400, 200},
        // 3.175, 12.7, 8.89 and 6.35 mm are 180, 720, 504 and 360 twips.
        {QPageLayout::Millimeter, {3.175, 12.7, 8.89, 6.35}, QPageLayout::Portrait, 180, 720},
        {QPageLayout::Millimeter, {3.175, 12.7, 8.89, 6.35}, QPageLayout::Landscape, 360, 180},
        {QPageLayout::Inch, {0.25, 0.5, 0.75, 1}, QPageLayout::Landscape, 1440, 360},
        {QPageLayout::Point, {}, QPageLayout::Landscape, 0, 0},
    };
    for (const auto& c : cases) {
        // As the printer sets it up: the driver's page upright, then turned as the document asks.
        QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, c.minimum, c.unit, c.minimum);
        layout.setOrientation(c.orientation);
        const QPointF offset = PrintableAreaOffset(layout);
        EXPECT_NEAR(offset.x(), c.x, 0.5) << c.orientation << " " << c.minimum.left();
        EXPECT_NEAR(offset.y(), c.y, 0.5) << c.orientation << " " << c.minimum.left();
    }
}

// Every target paints from the paper's corner (Qt's own margins would move every print) and the job
// carries its title.
TEST(PrinterPage, TheDocumentTakesTheFullPageAndItsTitle) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const PageOrientation o : {PageOrientation::Portrait, PageOrientation::Landscape}) {
        QtPrinter printer(dir.filePath(QStringLiteral("page.pdf")));
        printer.SetTitle(QStringLiteral("药品清单 张三"));
        ASSERT_EQ(printer.Begin(o), QString());
        EXPECT_TRUE(printer.Device().fullPage());
        EXPECT_EQ(printer.Device().pageLayout().mode(), QPageLayout::FullPageMode);
        EXPECT_EQ(printer.Device().pageLayout().orientation(),
                  o == PageOrientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        EXPECT_EQ(printer.Device().docName(), QStringLiteral("药品清单 张三"));
        EXPECT_EQ(printer.End(), QString());
    }
    const QString info =
        yz::testing::RunTool(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("page.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+药品清单 张三\n"))))
        << info.toStdString();
}

// A printable area that starts inside the paper moves text and lines by its offset, so a position
// counts from what the printer can print.
TEST(PrinterPage, ThePrintableAreaMovesEveryDrawingByItsOffset) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto print = [&](const QString& name, double areaX, double areaY) {
        const QString path = dir.filePath(name);
        QPdfWriter writer(path);
        writer.setPageMargins(QMarginsF());
        PainterSurface surface(&writer);
        EXPECT_EQ(surface.Begin(PageOrientation::Portrait), QString());
        surface.SetPrintableArea(areaX, areaY);
        surface.SetFont(PrintFont(QStringLiteral("宋体"), 12));
        surface.Text(1000, 2000, QStringLiteral("甲乙"));
        surface.End();
        return FirstWordAt(path);
    };
    const QPointF plain = print(QStringLiteral("plain.pdf"), 0, 0);
    const QPointF moved = print(QStringLiteral("moved.pdf"), 360, 720);
    ASSERT_NE(plain, QPointF(-1, -1));
    EXPECT_NEAR(plain.x(), 50, 0.05);
    EXPECT_NEAR(moved.x() - plain.x(), 18, 0.05);
    EXPECT_NEAR(moved.y() - plain.y(), 36, 0.05);
}

// On a queue whose printable area is inset, every print moves by the printable corner's offset in its
// own axes: a portrait page by the paper's left and top margins, a landscape page (the register) by
// the paper's bottom and left margins.
TEST(PrinterPage, APageCountsFromThePrintableCornerAsItIsTurned) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int file = 0;
    auto print = [&](QPageLayout::Orientation orientation, const QMarginsF& minimum) {
        const QString path = dir.filePath(QStringLiteral("page%1.pdf").arg(++file));
        QPdfWriter writer(path);
        QPageLayout queue(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point,
                          minimum);
        queue.setMode(QPageLayout::FullPageMode);
        writer.setPageLayout(queue);
        writer.setPageOrientation(orientation);
        PainterSurface surface(&writer);
        EXPECT_EQ(surface.Begin(orientation == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                      : PageOrientation::Portrait),
                  QString());
        const QPointF area = PrintableAreaOffset(writer.pageLayout());
        surface.SetPrintableArea(area.x(), area.y());
        surface.SetFont(PrintFont(QStringLiteral("宋体"), 12));
        surface.Text(1000, 2000, QStringLiteral("甲乙"));
        surface.End();
        return FirstWordAt(path);
    };
    const struct {
        QPageLayout::Orientation orientation;
        QMarginsF minimum;
        double dx, dy; // points
    } cases[] = {
        {QPageLayout::Portrait, {18, 36, 18, 36}, 18, 36},
        {QPageLayout::Landscape, {18, 36, 18, 36}, 36, 18},
        {QPageLayout::Portrait, {10, 40, 30, 20}, 10, 40},
        {QPageLayout::Landscape, {10, 40, 30, 20}, 20, 10},
    };
    for (const auto& c : cases) {
        const QPointF plain = print(c.orientation, QMarginsF());
        const QPointF moved = print(c.orientation, c.minimum);
        ASSERT_NE(plain, QPointF(-1, -1));
        EXPECT_NEAR(moved.x() - plain.x(), c.dx, 0.05) << c.orientation << " " << c.minimum.left();
        EXPECT_NEAR(moved.y() - plain.y(), c.dy, 0.05) << c.orientation << " " << c.minimum.left();
    }
}
