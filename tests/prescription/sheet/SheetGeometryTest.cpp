// The sheet's twips geometry against the prescription window built from the same numbers: the print
// places what the screen shows.
#include "prescription/sheet/SheetGeometry.h"

#include "Form2TestFixture.h"
#include "text/TextBoxLinesWidget.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

using namespace yz;
using namespace yz::testing;
using SheetGeometryTest = Form2Fixture;

namespace {
QRect Px(const sheet::TwipsRect& r) {
    return QRect(sheet::Pixels(r.left), sheet::Pixels(r.top), sheet::Pixels(r.width),
                 sheet::Pixels(r.height));
}
} // namespace

TEST_F(SheetGeometryTest, HeaderFieldsCaptionsAndBodyStandWhereTheWindowPutsThem) {
    Form2* f = WindowRegistry::Get<Form2>();
    for (int i = 0; i < sheet::HeaderCount; ++i) {
        const sheet::HeaderBox& b = sheet::HeaderBoxes()[std::size_t(i)];
        const std::size_t k = std::size_t(i);
        EXPECT_EQ(f->Picture7[k]->geometry(), Px({b.left, b.top, b.width, sheet::HeaderHeight})) << i;
        EXPECT_EQ(f->Picture7[k]->isVisibleTo(f->Picture2), b.shown) << i;
        EXPECT_EQ(f->Label1[k]->text(), QString::fromUtf16(b.caption)) << i;
        EXPECT_EQ(f->Label1[k]->width() * 15, sheet::CaptionWidth(i)) << i;
        EXPECT_EQ(f->Text5[k]->geometry(), Px(sheet::ValueBox(i))) << i;
        const sheet::TwipsLine u = sheet::Underline(i);
        EXPECT_EQ(f->Line6[k]->geometry(),
                  QRect(sheet::Pixels(u.x1), sheet::Pixels(u.y1), sheet::Pixels(u.x2 - u.x1), 1))
            << i;
    }

    const QLabel* heading = f->Label2[sheet::SheetHeading];
    const auto [hx, hy] = sheet::CaptionPosition(sheet::SheetHeading, heading->text(), heading->font());
    EXPECT_EQ(heading->pos(), QPoint(hx / 15, sheet::Pixels(hy)));
    EXPECT_EQ(heading->text(), sheet::CaptionText(sheet::SheetHeading));
    const QLabel* title = f->Label2[sheet::ClinicTitle];
    if (!title->text().isEmpty()) {
        const auto [tx, ty] = sheet::CaptionPosition(sheet::ClinicTitle, title->text(), title->font());
        EXPECT_EQ(title->pos(), QPoint(tx / 15, ty / 15));
    }
    EXPECT_EQ(f->Image2->geometry(), Px(sheet::Logo));
    EXPECT_EQ(f->R1->geometry(), Px(sheet::Body(true)));
    EXPECT_EQ(f->Text6->geometry(), Px(sheet::DoseBox));
    EXPECT_EQ(f->C1->geometry(), Px(sheet::UsageCombo));
    for (const sheet::Caption c : {sheet::Rp, sheet::DoseCaption, sheet::SheetKind}) {
        const QLabel* label = f->Label2[c];
        const auto [x, y] = sheet::CaptionPosition(c, label->text(), label->font());
        EXPECT_EQ(label->pos(), QPoint(sheet::Pixels(x), sheet::Pixels(y))) << c;
        EXPECT_EQ(label->font().pointSizeF(), sheet::CaptionFontOf(c).pointSizeF()) << c;
    }
    EXPECT_EQ(f->R1->font().pointSizeF(), sheet::BodyFont().pointSizeF());
}

namespace {

// The top of every line the box draws, wrapped lines and hard ones, from its own layout (a caret in
// the middle of each line).
QList<int> LineTops(const QTextEdit* box) {
    QList<int> tops;
    QTextCursor c(box->document());
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine line = b.layout()->lineAt(i);
            c.setPosition(b.position() + line.textStart() + line.textLength() / 2);
            tops << box->cursorRect(c).top();
        }
    return tops;
}

// Every line stands one pitch below the one before, and the pitch leaves at least a pixel between
// the ink of two lines of Chinese characters; the box draws as many lines as its count says.
void ExpectLinesApart(const QTextEdit* box) {
    const int ink = box->fontMetrics().tightBoundingRect(QStringLiteral("国喜量靈")).height();
    const int pitch = sheet::Pixels(sheet::BodyLinePitch);
    ASSERT_GE(pitch, ink + 1);
    const QList<int> tops = LineTops(box);
    ASSERT_GE(tops.size(), 3) << box->objectName().toStdString();
    EXPECT_EQ(tops.size(), GetTextBoxLineCount(box)) << box->objectName().toStdString();
    for (qsizetype i = 1; i < tops.size(); ++i)
        EXPECT_EQ(tops[i] - tops[i - 1], pitch) << box->objectName().toStdString() << " line " << i;
}

} // namespace

TEST_F(SheetGeometryTest, BodyAndUsageNoteLinesDoNotTouch) {
    Form2* f = WindowRegistry::ShowFresh<Form2>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->SelectEntryMode(3);
    const QString drug =
        QStringLiteral("阿莫西林胶囊 0.25g×24粒 用法：口服，一次2粒，一日3次，饭后服用，连服七日，"
                       "如有过敏立即停药并就诊。");
    f->SetBody(drug + QStringLiteral("\r\n复方甘草片 100片"));
    f->SetUsageNote(
        QStringLiteral("多饮温水，忌食辛辣油腻之品，注意休息，三日后复诊，如症状加重请随时就诊。\r\n"
                       "孕妇慎用。"));
    QCoreApplication::processEvents();
    ExpectLinesApart(f->R1);
    ExpectLinesApart(f->text9);

    // Lines typed and pasted keep the pitch; a rich paste comes in as plain text.
    f->R1->setFocus();
    f->R1->moveCursor(QTextCursor::End);
    QTest::keyClick(f->R1, Qt::Key_Return);
    QTest::keyClicks(f->R1, QStringLiteral("abc"));
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("\n甲乙\n丙丁"));
    mime->setHtml(QStringLiteral("<p style=\"line-height:300%\"><b>甲乙</b></p><p>丙丁</p>"));
    QGuiApplication::clipboard()->setMimeData(mime);
    f->R1->paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Body(), drug + QStringLiteral("\r\n复方甘草片 100片\r\nabc\r\n甲乙\r\n丙丁"));
    EXPECT_EQ(f->R1->document()->blockCount(), 5);
    ExpectLinesApart(f->R1);
    for (QTextBlock b = f->R1->document()->begin(); b.isValid(); b = b.next())
        EXPECT_NE(QTextCursor(b).charFormat().fontWeight(), QFont::Bold) << b.text().toStdString();

    // Undoing the typing and the paste goes back to the body as set, still at the pitch.
    for (int i = 0; i < 50 && f->R1->document()->isUndoAvailable(); ++i)
        f->R1->undo();
    EXPECT_FALSE(f->R1->document()->isUndoAvailable());
    EXPECT_EQ(f->Body(), drug + QStringLiteral("\r\n复方甘草片 100片"));
    ExpectLinesApart(f->R1);
}
