// The faces the windows draw with, Qt's own texts in Chinese and the platform chosen at start.
#include "ui/Ui.h"

#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Every size and weight the windows set 宋体 in resolves to the serif face with that weight: a fallback
// to a sans face (what a face without bold gives) fails here.
TEST(Faces, SongTextsResolveToTheSerifFaceInEveryWeightAndSize) {
    const struct {
        double points;
        bool bold;
    } uses[] = {{9, false}, {9, true},     {9.75, false}, {10.5, false}, {11.25, false},
                {12, true}, {15.75, true}, {18, true},    {21.75, true}, {14.25, false}};
    for (const auto& use : uses) {
        SCOPED_TRACE(testing::Message() << use.points << (use.bold ? " bold" : ""));
        const QFontInfo info(yz::SongFont(use.points, use.bold));
        EXPECT_EQ(info.family(), "Noto Serif CJK SC");
        EXPECT_EQ(info.bold(), use.bold);
    }
}

// The herb body's Latin letters and digits are exactly half a Chinese character wide.
TEST(Faces, HerbBodyLatinIsHalfAChineseCharacter) {
    const QFont body = yz::HerbBodyFont(10.5);
    const QFontInfo info(body);
    EXPECT_TRUE(info.family() == "AR PL UMing CN" || info.family() == "Noto Sans Mono CJK SC")
        << info.family().toStdString();
    const QFontMetricsF m(body);
    const qreal chinese = m.horizontalAdvance(QStringLiteral("黄芪"));
    EXPECT_GT(chinese, 0);
    for (const char* latin : {"10g ", "WiMl", "    ", "1.5m"})
        EXPECT_DOUBLE_EQ(m.horizontalAdvance(QString::fromLatin1(latin)), chinese) << latin;
}

TEST(Faces, QtStandardButtonsSpeakChinese) {
    ASSERT_TRUE(yz::InstallQtTranslations()) << "qt6-translations-l10n is not installed";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), "确定");
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "取消");
    EXPECT_TRUE(box.button(QDialogButtonBox::Yes)->text().startsWith("是"));
    EXPECT_TRUE(box.button(QDialogButtonBox::No)->text().startsWith("否"));
}

TEST(Faces, X11PlatformUnlessTheUserChoseOne) {
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("QT_QPA_PLATFORM");
    yz::PreferX11Platform();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb");
    qputenv("QT_QPA_PLATFORM", "wayland");
    yz::PreferX11Platform();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "wayland");
    qputenv("QT_QPA_PLATFORM", saved);
}

} // namespace
