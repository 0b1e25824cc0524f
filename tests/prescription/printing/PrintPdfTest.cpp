// Each printed document through the printer back end into a real PDF file, read back with poppler.
#include "ui/Seams.h"
#include "prescription/printing/Prints.h"
#include "print/QtPrinter.h"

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
