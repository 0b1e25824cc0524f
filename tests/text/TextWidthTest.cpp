/*
 * Checks that padding fills an item with blanks up to its width plus one column, with a Chinese
 * character counting as two columns, and that the width comes from the shared settings unless it
 * is fixed at 13.
 */
#include "text/TextWidth.h"
#include "data/Shared.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

TEST(TextWidth, PadsItemsToWidthPlusOneColumns) {
    struct Case {
        QString item;
        int width;
        // Equals width + 1 minus the item's columns, and is never below one: 当归abc is 2×2+3 = 7
        // columns, so width 12 gives 13 − 7 = 6, and the 16-column 黄芪建中汤加减方 still gets 1.
        int blanks;
    } cases[] = {
        {"", 12, 13},
        {"", 15, 16},
        {"当归abc", 12, 6},
        {"当归abc", 15, 9}, // width 7
        {"当归10g", 12, 6},
        {"炙甘草", 12, 7},
        {"当归尾一二三", 12, 1},     // exactly the item width
        {"黄芪建中汤加减方", 12, 1}, // wider
        {"当归尾一二三", 15, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(yz::PadToItemWidth(c.item, c.width), c.item + QString(c.blanks, ' '))
            << c.item.toStdString() << " " << c.width;
}

TEST(TextWidth, ItemWidthComesFromTheSettingsAndWidth13IsFixed) {
    // The settings are shared by every test, so the item width is saved here and put back at the
    // end.
    const int saved = yz::Shared().ItemWidth;
    yz::Shared().ItemWidth = 15;
    EXPECT_EQ(yz::PadToItemWidth("当归abc"), "当归abc" + QString(9, ' '));
    EXPECT_EQ(yz::PadToWidth13("当归abc"), "当归abc" + QString(6, ' '));
    EXPECT_EQ(yz::PadToWidth13(""), QString(13, ' '));
    yz::Shared().ItemWidth = 12;
    EXPECT_EQ(yz::PadToItemWidth(""), QString(13, ' '));
    yz::Shared().ItemWidth = saved;
}
