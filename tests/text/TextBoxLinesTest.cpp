// Visual lines of a word-wrapped box, the caret column and the lines listed for printing.
#include "text/TextBoxLines.h"
#include "text/TextBoxLinesWidget.h"

#include "support/QStringPrint.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>
#include <type_traits>

using namespace yz;

namespace {

// A Song face whose Latin is half a Chinese character: at 16 pixels a Chinese character is 16 pixels
// wide and a Latin one 8.
QFont BoxFont() {
    QFont f(QStringLiteral("AR PL UMing CN"));
    f.setPixelSize(16);
    return f;
}

// A box whose text width is exactly the given number of pixels; a rich-text box is drawn at a line
// pitch of its own.
template <typename Box = QPlainTextEdit> Box* MakeBox(int textWidth) {
    auto* box = new Box;
    box->setFont(BoxFont());
    box->setFrameStyle(QFrame::NoFrame);
    box->document()->setDocumentMargin(0);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->resize(textWidth, 200);
    if constexpr (std::is_same_v<Box, QTextEdit>)
        KeepLinePitch(box, 20);
    return box;
}

QPlainTextEdit* Box(int textWidth) {
    return MakeBox<QPlainTextEdit>(textWidth);
}

template <typename Box> class TextBoxLinesOf : public ::testing::Test {};
using BoxTypes = ::testing::Types<QPlainTextEdit, QTextEdit>;
TYPED_TEST_SUITE(TextBoxLinesOf, BoxTypes);

} // namespace

TEST(TextBoxLines, TheFontHasHalfWidthLatin) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    QFontMetricsF fm(BoxFont(), &device);
    ASSERT_DOUBLE_EQ(fm.horizontalAdvance(QStringLiteral("中")), 16);
    ASSERT_DOUBLE_EQ(fm.horizontalAdvance(QStringLiteral("a")), 8);
}

TEST(TextBoxLines, VisualLines) {
    struct Case {
        const char* text;
        int width;
        QStringList lines;
    };
    const Case cases[] = {
        {"", 80, {""}},
        // hard breaks, CR LF or LF; an empty hard line is a line
        {"甘草\r\n黄芪", 80, {"甘草", "黄芪"}},
        {"甘草\n\n黄芪\r\n", 80, {"甘草", "", "黄芪", ""}},
        // Chinese breaks between any two characters
        {"一二三四五六七", 80, {"一二三四五", "六七"}},
        {"一二三四五六七八九十一二", 80, {"一二三四五", "六七八九十", "一二"}},
        // Latin breaks at blanks, which stay at the end of the line
        {"abc defg hij", 60, {"abc ", "defg ", "hij"}},
        // a word wider than the box breaks anywhere
        {"abcdefghijkl", 40, {"abcde", "fghij", "kl"}},
        // Chinese and Latin together, soft and hard breaks
        {"当归10g 白芍12g 川芎6g\r\n熟地黄15g", 120, {"当归10g 白芍12g ", "川芎6g", "熟地黄15g"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisualLines(QString::fromUtf8(c.text), BoxFont(), c.width), c.lines) << c.text;
}

TEST(TextBoxLines, CaretColumn) {
    struct Case {
        const char* text;
        int position;
        int width;
        int column;
    };
    const Case cases[] = {
        {"", 0, 80, 1},
        {"甘草\n黄芪当归", 0, 80, 1}, // start of the text
        {"甘草\n黄芪当归", 2, 80, 5}, // end of a hard line: after two Chinese characters
        {"甘草\n黄芪当归", 3, 80, 1}, // start of the second hard line
        {"甘草\n黄芪当归", 5, 80, 5}, // inside double-byte text
        {"ab甘c", 3, 200, 5},         // mixed: 1 + 1 + 2, then the caret
        {"ab甘c", 4, 200, 6},
        {"一二三四五六七", 5, 80, 1}, // a soft break: the position starts the next line
        {"一二三四五六七", 6, 80, 3},
        {"一二三四五六七", 7, 80, 5}, // end of the text
        {"甘草 10g", 5, 200, 8},
        {"甘草\r\n黄芪", 4, 80, 3}, // positions count CR LF as one line end
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaretColumn(QString::fromUtf8(c.text), c.position, BoxFont(), c.width), c.column)
            << c.text << " @" << c.position;
}

TYPED_TEST(TextBoxLinesOf, BoxLinesAndCaret) {
    std::unique_ptr<TypeParam> box(MakeBox<TypeParam>(80));
    EXPECT_EQ(TextWidthOf(box.get()), 80);
    box->setPlainText(QStringLiteral("麻黄桂枝杏仁甘草\n\n生姜 大枣"));
    EXPECT_EQ(GetTextBoxLineCount(box.get()), 4);
    EXPECT_EQ(GetTextBoxLine(box.get(), 0), "麻黄桂枝杏");
    EXPECT_EQ(GetTextBoxLine(box.get(), 1), "仁甘草");
    EXPECT_EQ(GetTextBoxLine(box.get(), 2), "");
    EXPECT_EQ(GetTextBoxLine(box.get(), 3), "生姜 大枣");
    EXPECT_EQ(GetTextBoxLine(box.get(), 4), "");

    QTextCursor cursor = box->textCursor();
    cursor.setPosition(7); // after 仁甘 on the second visual line
    box->setTextCursor(cursor);
    EXPECT_EQ(GetCaretColumn(box.get()), 5);
    cursor.setPosition(13); // after 生姜 and the blank
    box->setTextCursor(cursor);
    EXPECT_EQ(GetCaretColumn(box.get()), 6);

    // The lines agree with what the shown box draws.
    box->show();
    QCoreApplication::processEvents();
    QStringList drawn;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine l = b.layout()->lineAt(i);
            drawn << b.text().mid(l.textStart(), l.textLength());
        }
    EXPECT_EQ(drawn, VisualLines(box->toPlainText(), BoxFont(), 80));
    box->hide();

    // Frames and margins narrow the text: the same text in a framed box of the same outer width.
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    box->document()->setDocumentMargin(4);
    EXPECT_EQ(TextWidthOf(box.get()), 80 - 2 - 8);
    EXPECT_EQ(GetTextBoxLine(box.get(), 0), "麻黄桂枝");
}

TEST(TextBoxLines, WrapToListBoxListsEveryLineTheBoxShows) {
    const QString usage = QStringLiteral(
        "用法：水煎服，一日一剂，早晚各一次，饭后温服。忌食辛辣、生冷、油腻之物。服药期间注意休息，避风寒，"
        "如有不适及时复诊。Take with warm water after meals.");
    std::unique_ptr<QPlainTextEdit> source(Box(240));
    source->setPlainText(usage);
    QPlainTextEdit measure;
    QListWidget list;
    list.addItem("old");
    WrapToListBox(source.get(), &measure, &list);

    QStringList listed;
    for (int i = 0; i < list.count(); ++i)
        listed << list.item(i)->text();
    EXPECT_EQ(listed, VisualLines(usage, BoxFont(), 240)); // every soft wrap, not every second one
    EXPECT_GE(listed.size(), 6);
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    QFontMetricsF fm(BoxFont(), &device);
    for (const QString& line : listed)
        EXPECT_LE(fm.horizontalAdvance(line.trimmed()), 240) << line.toStdString();
    EXPECT_EQ(listed.join(QString()), usage); // nothing lost, nothing added
    // The measuring box keeps the broken text; the source is unchanged.
    EXPECT_EQ(measure.toPlainText(), listed.join('\n'));
    EXPECT_EQ(source->toPlainText(), usage);
    EXPECT_EQ(measure.font(), source->font());
}

TEST(TextBoxLines, WrapToListBoxDropsBlankLinesAndKeepsLeadingBlanks) {
    struct Case {
        const char* text;
        QStringList listed;
    };
    const Case cases[] = {
        {"", {}},
        {"甘草\n黄芪", {"甘草", "黄芪"}},
        {"甘草\n   \n\n  黄芪", {"甘草", "  黄芪"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QPlainTextEdit> source(Box(240));
        source->setPlainText(QString::fromUtf8(c.text));
        QPlainTextEdit measure;
        QListWidget list;
        WrapToListBox(source.get(), &measure, &list);
        QStringList listed;
        for (int i = 0; i < list.count(); ++i)
            listed << list.item(i)->text();
        EXPECT_EQ(listed, c.listed) << c.text;
    }
}
