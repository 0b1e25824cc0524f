// Each printed document through the printer back end into a real PDF file, read back with poppler.
#include "prescription/printing/Prints.h"
#include "prescription/sheet/SheetGeometry.h"
#include "print/QtPrinter.h"
#include "ui/Seams.h"

#include "PrintTestSupport.h"
#include "support/QStringPrint.h"

#include "support/TestTools.h"
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yz;
using printtest::HerbalSheet;

namespace {

using yz::testing::RunTool;

class PdfPrint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetSeamsTestMode(true); // an earlier test may have left the seams live
    }
    QString Pdf(const QString& name) const { return dir.filePath(name); }
    // The page's text with its blanks and line breaks left out: the spacing poppler reads into a
    // line depends on the glyphs, not on the printed text.
    static QString Text(const QString& pdf) {
        // The serif CJK face maps a few characters (方, 日, 水, 一) to their Kangxi radical forms in the
        // PDF's text layer; compatibility normalisation gives the characters back.
        return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .remove(QRegularExpression(QStringLiteral("\\s")))
            .normalized(QString::NormalizationForm_KC);
    }
    static bool Has(const QString& text, const char* expected) {
        return text.contains(
            QString::fromUtf8(expected).remove(u' ').normalized(QString::NormalizationForm_KC));
    }
    static QString Info(const QString& pdf) { return RunTool(QStringLiteral("pdfinfo"), {pdf}); }
    static void ExpectOnePageA4(const QString& info, bool portrait) {
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\n")))) << info.toStdString();
        const QString size =
            portrait ? QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84(2|1\\.\\d+) pts \\(A4\\)")
                     : QStringLiteral("Page size:\\s+84(2|1\\.\\d+) x 595(\\.\\d+)? pts \\(A4\\)");
        EXPECT_TRUE(info.contains(QRegularExpression(size))) << info.toStdString();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PdfPrint, PrescriptionOnOnePortraitPage) {
    PrescriptionSheet s = HerbalSheet();
    s.usageNote = QStringLiteral("先煎麻黄");
    PrintSettings p = printtest::ZeroOffsetSettings();
    p.topMargin = 20;
    QtPrinter printer(Pdf(QStringLiteral("prescription.pdf")));
    ASSERT_EQ(PrintPrescription(s, p, QString(), printer), QString());
    ExpectOnePageA4(Info(Pdf(QStringLiteral("prescription.pdf"))), true);
    const QString text = Text(Pdf(QStringLiteral("prescription.pdf")));
    for (const char* expected : {"砚舟中医诊所", "处  方  笺", "姓名：", "张三", "麻黄9g", "桂枝6g",
                                 "大枣3枚", "水煎服，日一剂", "先煎麻黄", "Rp"})
        EXPECT_TRUE(Has(text, expected)) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("隐藏")));
}

TEST_F(PdfPrint, ChargeListInLandscape) {
    PrescriptionSheet s = HerbalSheet();
    s.rows[0] = {QStringLiteral("麻黄"),
                 QStringLiteral("9"),
                 QStringLiteral("g"),
                 QStringLiteral("0.500"),
                 QStringLiteral("4.500"),
                 QString(),
                 QString(),
                 QStringLiteral("A1"),
                 QString()};
    PrintSettings p;
    p.portrait = false;
    QtPrinter printer(Pdf(QStringLiteral("list.pdf")));
    ASSERT_EQ(PrintItemList(s, p, QDate(2026, 12, 20), printer), QString());
    ExpectOnePageA4(Info(Pdf(QStringLiteral("list.pdf"))), false);
    const QString text = Text(Pdf(QStringLiteral("list.pdf")));
    for (const char* expected :
         {"药 品 清 单", "贰拾伍元伍角整", "张三", "麻黄", "4.500", "收费日期：2026-12-20"})
        EXPECT_TRUE(Has(text, expected)) << expected << "\n" << text.toStdString();
}

TEST_F(PdfPrint, InfusionCard) {
    PrescriptionSheet s = HerbalSheet();
    s.usageNote = QStringLiteral("葡萄糖注射液 250ml\r\n");
    PrintSettings p;
    p.cardLeftMargin = 10;
    p.cardTopMargin = 10;
    QtPrinter printer(Pdf(QStringLiteral("card.pdf")));
    ASSERT_EQ(PrintInfusionCard(s, p, printer), QString());
    ExpectOnePageA4(Info(Pdf(QStringLiteral("card.pdf"))), true);
    const QString text = Text(Pdf(QStringLiteral("card.pdf")));
    for (const char* expected : {"输液注射卡", "护士签名", "葡萄糖注射液 250ml", "诊断：感冒"})
        EXPECT_TRUE(Has(text, expected)) << expected << "\n" << text.toStdString();
}

TEST_F(PdfPrint, NoPrinterGivesAClearMessageAndAnUnwritableFileFails) {
    EXPECT_TRUE(QtPrinter::NoPrinterMessage().startsWith(QStringLiteral("没有可用的打印机")));
    EXPECT_EQ(PrintPrescription(HerbalSheet(), PrintSettings(), QString(), *QtPrinter::Missing()),
              QtPrinter::NoPrinterMessage());
    // In test mode the seam gives no printer until a PDF file is set, then that file.
    PrinterSeam::PrintToPdf(QString());
    EXPECT_EQ(PrintInfusionCard(HerbalSheet(), PrintSettings(), *PrinterSeam::Open()),
              QtPrinter::NoPrinterMessage());
    PrinterSeam::PrintToPdf(Pdf(QStringLiteral("seam.pdf")));
    EXPECT_EQ(PrintInfusionCard(HerbalSheet(), PrintSettings(), *PrinterSeam::Open()), QString());
    EXPECT_TRUE(QFileInfo(Pdf(QStringLiteral("seam.pdf"))).size() > 0);
    PrinterSeam::PrintToPdf(QString());

    QtPrinter nowhere(QStringLiteral("/nonexistent-folder/x.pdf"));
    const QString error = PrintInfusionCard(HerbalSheet(), PrintSettings(), nowhere);
    EXPECT_TRUE(error.contains(QStringLiteral("不能写入"))) << error.toStdString();

    if (QPrinterInfo::availablePrinters().isEmpty()) {
        QtPrinter system;
        EXPECT_EQ(PrintPrescription(HerbalSheet(), PrintSettings(), QString(), system),
                  QtPrinter::NoPrinterMessage());
    }
}

namespace {

// Each word of a PDF with its box in points, its text in compatibility form (the serif face writes a
// few characters as their Kangxi radicals).
QMultiMap<QString, QRectF> PdfWordBoxes(const QString& pdf) {
    const QString html =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QMultiMap<QString, QRectF> boxes;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        boxes.insert(m.captured(5).normalized(QString::NormalizationForm_KC),
                     QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return boxes;
}

} // namespace

// Every header value on paper stands on its rule: its box (the face's whole cell) ends above the rule
// and close to it, as on screen.
TEST_F(PdfPrint, HeaderValuesEndAboveTheirRules) {
    PrescriptionSheet s = HerbalSheet();
    s.header[PrescriptionSheet::Name] = QStringLiteral("王小明");
    s.header[PrescriptionSheet::Address] = QStringLiteral("石镇东街12号");
    s.header[PrescriptionSheet::Diagnosis] = QStringLiteral("咳嗽感冒");
    s.header[PrescriptionSheet::Dispenser] = QStringLiteral("王药师");
    s.header[PrescriptionSheet::Checker] = QStringLiteral("赵药师");
    s.header[PrescriptionSheet::OtherFee] = QStringLiteral("5.00");
    s.header[PrescriptionSheet::Total] = QStringLiteral("30.50");
    const QString pdf = Pdf(QStringLiteral("rules.pdf"));
    QtPrinter printer(pdf);
    ASSERT_EQ(PrintPrescription(s, printtest::ZeroOffsetSettings(), QString(), printer), QString());
    const QMultiMap<QString, QRectF> words = PdfWordBoxes(pdf);
    const auto& boxes = sheet::HeaderBoxes();
    int checked = 0;
    for (int i = 0; i < sheet::HeaderCount; ++i) {
        const QString value = s.header[std::size_t(i)];
        if (!boxes[std::size_t(i)].shown || value.isEmpty())
            continue;
        SCOPED_TRACE(value.toStdString());
        ASSERT_EQ(words.count(value), 1);
        // The sheet prints 1.2 times its screen size from the printable area's corner; points are
        // twips / 20.
        const double rule = (boxes[std::size_t(i)].top + sheet::Underline(i).y1) * 1.2 / 20;
        EXPECT_LT(words.value(value).bottom(), rule);
        EXPECT_GT(words.value(value).bottom(), rule - 2);
        ++checked;
    }
    EXPECT_EQ(checked, 13);
}

// Bold 宋体 on paper is the bold serif face (the stand-in for 宋体 has no bold): the charge list's and
// the card's titles.
TEST_F(PdfPrint, BoldSongTitlesPrintInTheBoldSerifFace) {
    const QString list = Pdf(QStringLiteral("list.pdf"));
    QtPrinter listPrinter(list);
    ASSERT_EQ(PrintItemList(HerbalSheet(), PrintSettings(), QDate(2026, 12, 20), listPrinter), QString());
    const QString card = Pdf(QStringLiteral("card.pdf"));
    QtPrinter cardPrinter(card);
    ASSERT_EQ(PrintInfusionCard(HerbalSheet(), PrintSettings(), cardPrinter), QString());
    for (const QString& pdf : {list, card}) {
        const QString fonts = RunTool(QStringLiteral("pdffonts"), {pdf});
        EXPECT_TRUE(fonts.contains(QStringLiteral("NotoSerifCJKsc-Bold"))) << fonts.toStdString();
    }
    const QString info = Info(list);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+药品清单 张三\n"))))
        << info.toStdString();
}

// The dose count stands in the blanks of "共   剂": the caption keeps the herb body's face, whose
// blanks are half a Chinese character, so 剂 stays right of the count.
TEST_F(PdfPrint, DoseCaptionKeepsRoomForTheDoseCount) {
    const QString pdf = Pdf(QStringLiteral("dose.pdf"));
    QtPrinter printer(pdf);
    ASSERT_EQ(PrintPrescription(HerbalSheet(), printtest::ZeroOffsetSettings(), QString(), printer),
              QString());
    const QMultiMap<QString, QRectF> words = PdfWordBoxes(pdf);
    ASSERT_TRUE(words.contains(QStringLiteral("7")));
    ASSERT_TRUE(words.contains(QStringLiteral("剂")));
    EXPECT_GT(words.value(QStringLiteral("剂")).left(), words.value(QStringLiteral("7")).right());
    EXPECT_LT(words.value(QStringLiteral("共")).right(), words.value(QStringLiteral("7")).left());
}
