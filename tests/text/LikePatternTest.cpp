// Texts taken literally in a LIKE pattern.
#include "text/LikePattern.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

TEST(LikePattern, WildcardsAndTheEscapeStandForThemselves) {
    EXPECT_EQ(yz::LiteralLikeText(QStringLiteral("a%b_c\\d")), QStringLiteral("a\\%b\\_c\\\\d"));
    EXPECT_FALSE(yz::LiteralLikeText(QString()).isNull()); // a null would bind as NULL and match nothing
    EXPECT_EQ(yz::LikePrefixPattern(QStringLiteral("1_%")), QStringLiteral("1\\_\\%%"));
}
