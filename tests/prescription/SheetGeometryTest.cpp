// The sheet's twips geometry against the prescription window built from the same numbers: the print
// places what the screen shows.
#include "prescription/SheetGeometry.h"

#include "Form2TestFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace yz;
using namespace yz::testing;
using SheetGeometryTest = Form2Fixture;

namespace {
// Converts each twips field on its own through sheet::Pixels, so the width is converted directly
// rather than taken as the difference of two converted edges.
QRect Px(const sheet::TwipsRect& r) {
    return QRect(sheet::Pixels(r.left), sheet::Pixels(r.top), sheet::Pixels(r.width),
                 sheet::Pixels(r.height));
}
} // namespace

TEST_F(SheetGeometryTest, HeaderFieldsCaptionsAndBodyStandWhereTheWindowPutsThem) {
    Form2* f = WindowRegistry::Get<Form2>();
    // Every header box is compared for geometry, visibility within Picture2, caption, caption
    // width, value box and underline.
    for (int i = 0; i < sheet::HeaderCount; ++i) {
        const sheet::HeaderBox& b = sheet::HeaderBoxes()[std::size_t(i)];
        const std::size_t k = std::size_t(i);
        EXPECT_EQ(f->Picture7[k]->geometry(), Px({b.left, b.top, b.width, sheet::HeaderHeight})) << i;
        EXPECT_EQ(f->Picture7[k]->isVisibleTo(f->Picture2), b.shown) << i;
        EXPECT_EQ(f->Label1[k]->text(), QString::fromUtf16(b.caption)) << i;
        // Compared in twips at 15 per pixel, so an 80-pixel label must match a CaptionWidth of
        // 1200.
        EXPECT_EQ(f->Label1[k]->width() * 15, sheet::CaptionWidth(i)) << i;
        EXPECT_EQ(f->Text5[k]->geometry(), Px(sheet::ValueBox(i))) << i;
        const sheet::TwipsLine u = sheet::Underline(i);
        // The underline is expected as a rectangle one pixel high, its width converted from x2 −
        // x1.
        EXPECT_EQ(f->Line6[k]->geometry(),
                  QRect(sheet::Pixels(u.x1), sheet::Pixels(u.y1), sheet::Pixels(u.x2 - u.x1), 1))
            << i;
    }

    const QLabel* heading = f->Label2[sheet::SheetHeading];
    const auto [hx, hy] = sheet::CaptionPosition(sheet::SheetHeading, heading->text(), heading->font());
    // x is integer-divided by 15 here while y goes through Pixels; with 1000 twips the division
    // gives 66.
    EXPECT_EQ(heading->pos(), QPoint(hx / 15, sheet::Pixels(hy)));
    EXPECT_EQ(heading->text(), sheet::CaptionText(sheet::SheetHeading));
    const QLabel* title = f->Label2[sheet::ClinicTitle];
    // The clinic title is checked only when it has text, and both coordinates are divided by 15.
    if (!title->text().isEmpty()) {
        const auto [tx, ty] = sheet::CaptionPosition(sheet::ClinicTitle, title->text(), title->font());
        EXPECT_EQ(title->pos(), QPoint(tx / 15, ty / 15));
    }
    EXPECT_EQ(f->Image2->geometry(), Px(sheet::Logo));
    EXPECT_EQ(f->R1->geometry(), Px(sheet::Body(true)));
    EXPECT_EQ(f->Text6->geometry(), Px(sheet::DoseBox));
    EXPECT_EQ(f->C1->geometry(), Px(sheet::UsageCombo));
    // These three captions must match both their position and the point size of their caption
    // font.
    for (const sheet::Caption c : {sheet::Rp, sheet::DoseCaption, sheet::SheetKind}) {
        const QLabel* label = f->Label2[c];
        const auto [x, y] = sheet::CaptionPosition(c, label->text(), label->font());
        EXPECT_EQ(label->pos(), QPoint(sheet::Pixels(x), sheet::Pixels(y))) << c;
        EXPECT_EQ(label->font().pointSizeF(), sheet::CaptionFontOf(c).pointSizeF()) << c;
    }
    EXPECT_EQ(f->R1->font().pointSizeF(), sheet::BodyFont().pointSizeF());
}
