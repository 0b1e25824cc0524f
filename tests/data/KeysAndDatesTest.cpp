// Time keys and visit dates.
#include "data/Keys.h"
#include "data/VisitDates.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace yz;

TEST(TimeKeys, FourteenDigitsOfTheTimeThenTheWorkstationSuffix) {
    const QDateTime now(QDate(2024, 1, 5), QTime(7, 3, 9));
    // TimestampKey zero-pads each of year, month, day, hour, minute and second, so 2024-01-05
    // 07:03:09 gives 20240105070309; the prescription number appends the workstation text
    // unchanged.
    EXPECT_EQ(TimestampKey(now), QStringLiteral("20240105070309"));
    EXPECT_EQ(PrescriptionNumberAt(now, QStringLiteral("pc1")), QStringLiteral("20240105070309pc1"));
}

TEST(VisitDates, ParsedAsYearMonthDayAndRangedOneCalendarMonthBack) {
    EXPECT_EQ(ParseVisitDate(QStringLiteral("2019-8-6")), QDate(2019, 8, 6));
    EXPECT_EQ(ParseVisitDate(QStringLiteral(" 2019-08-06 ")), QDate(2019, 8, 6));
    // Each of these is rejected: empty text, an impossible day, slashes, a two-digit year,
    // trailing characters, and a trailing newline, which is not trimmed the way the surrounding
    // spaces on the line above are.
    for (const char* bad : {"", "2019-02-30", "2019/08/06", "19-8-6", "2019-08-06x", "明天", "2019-08-06\n"})
        EXPECT_FALSE(ParseVisitDate(QString::fromUtf8(bad)).isValid()) << bad;

    // Going back a month clamps to the shorter month's last day: 31 March gives 29 February in a
    // leap year and 28 February otherwise.
    EXPECT_EQ(HistoryRangeStart(QDate(2024, 3, 31)), QDate(2024, 2, 29));
    EXPECT_EQ(HistoryRangeStart(QDate(2023, 3, 31)), QDate(2023, 2, 28));
    EXPECT_EQ(HistoryRangeStart(QDate(2024, 1, 15)), QDate(2023, 12, 15));
}
