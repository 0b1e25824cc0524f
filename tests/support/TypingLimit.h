// Checks that a box takes typed and pasted text up to its limit and no further.
#pragma once

#include "support/QStringPrint.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace yz::testing {

// Typing or pasting past `limit` characters stops at the limit, while text the program assigns is kept
// whole (the box is limited by LimitTyping, not by QLineEdit::setMaxLength).
inline void ExpectTypingStopsAt(QLineEdit* box, int limit) {
    ASSERT_NE(box, nullptr);
    const QString start(std::max(0, limit - 3), u'x');
    box->setText(start);
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("12345"));
    EXPECT_EQ(box->text(), (start + QStringLiteral("12345")).left(limit)) << "typed";

    const QString before(limit - 1, u'a');
    box->setText(before);
    box->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("bcdef"));
    QTest::keySequence(box, QKeySequence::Paste);
    EXPECT_EQ(box->text(), before + u'b') << "pasted";
    box->setText(before);
    box->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("😀b"));
    QTest::keySequence(box, QKeySequence::Paste);
    EXPECT_EQ(box->text(), before) << "a character is never split";

    const QString assigned(limit + 5, u'长');
    box->setText(assigned);
    EXPECT_EQ(box->text(), assigned) << "assigned";
}

} // namespace yz::testing
