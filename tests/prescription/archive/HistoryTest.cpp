// The history list: filters, buttons, row texts and keys; and re-opening a listed row by its key.
#include "prescription/archive/Archive.h"

#include "ArchiveFixture.h"
#include "prescription/sheet/ItemGridText.h"

namespace yz::testing {
namespace {

// Every fixture sheet's number begins with the date and time it was started. Each visit date is
// stored separately, so the order of numbers and the order of dates can differ.
class HistoryTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // number, name, age, visit date, dispensed
        Save("20190806090000ws", "张三", "35", "2019-08-06", "");
        Save("20190806100000ws", "李四", "40", "2019-08-05", "-已发药"); // started later, dated earlier
        Save("20190801090000ws", "张小明", "8", "2019-08-01", "");
        // The %, _ and apostrophe in these names check that the name filter treats them as plain
        // characters.
        Save("20190806110000ws", "100%_纯", "20", "2019-08-06", "");
        Save("20190806120000ws", "O'Brien", "50", "2019-08-06", "");
        // The same patient ten years earlier is found only by filters that reach back to 2018.
        Save("20180101090000ws", "张三", "34", "2018-01-01", "");
    }
    // Because ASSERT is used inside a void helper, a failure returns only from Save, not from the
    // test that called it.
    void Save(const char* number, const char* name, const char* age, const char* date,
              const char* dispensed) {
        PrescriptionSheet s = SampleSheet(S(number));
        s.header[PrescriptionSheet::Name] = S(name);
        s.header[PrescriptionSheet::Age] = S(age);
        s.header[PrescriptionSheet::Date] = S(date);
        const SaveResult r = SavePrescription(s, Context());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // The mark is dispensing's to write, never the save's.
        ASSERT_EQ(data::Exec(data::Db::Main, S("UPDATE [档案] SET [发药] = ? WHERE [序号] = ?"),
                             {S(dispensed), S(number)}),
                  data::WriteResult::Stored);
    }
    // Only the first ten characters of each number (date and hour) are kept, in the order
    // QueryHistory returns them, so the cases stay short.
    static QStringList Numbers(const HistoryFilter& f) {
        const ArchiveList list = QueryHistory(f);
        EXPECT_TRUE(list.ok);
        QStringList numbers;
        for (const ArchiveListRow& row : list.rows)
            numbers << row.number.left(10);
        return numbers;
    }
};

// The rows are ordered by number, newest first, not by visit date. 李四, dated 2019-08-05, sits
// between two sheets dated 2019-08-06 because it was started at 10:00. Each row's text is
// name[sex,age岁,date] followed by any dispensed mark.
TEST_F(HistoryTest, RowsShowNameSexAgeDateAndMarkAndCarryTheirKey) {
    const ArchiveList list = QueryHistory({S(""), S("2019-08-05"), S("2019-08-06")});
    ASSERT_EQ(list.rows.size(), 4);
    EXPECT_EQ(list.rows[0], (ArchiveListRow{S("O'Brien[男,50岁,2019-08-06]"), S("20190806120000ws")}));
    EXPECT_EQ(list.rows[2], (ArchiveListRow{S("李四[男,40岁,2019-08-05]-已发药"), S("20190806100000ws")}));
    EXPECT_EQ(list.rows[3], (ArchiveListRow{S("张三[男,35岁,2019-08-06]"), S("20190806090000ws")}));
}

// A name matches as text or as lowercase-insensitive initials, such as zs for 张三. % and _ match
// only themselves, so only 100%_纯 is found. Quote and injection texts find nothing. Unpadded dates
// are accepted. A reversed range, a non-date bound or an empty first day gives no rows.
TEST_F(HistoryTest, FiltersFindOnlyWhatTheySay) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        QStringList numbers; // first ten digits, newest first
    };
    const QList<Case> cases = {
        {"", "2019-08-06", "2019-08-06", {"2019080612", "2019080611", "2019080609"}},
        {"张", "2019-08-01", "2019-08-06", {"2019080609", "2019080109"}},
        {"zs", "2009-08-06", "2019-08-06", {"2019080609", "2018010109"}},
        {"ZS", "2009-08-06", "2019-08-06", {"2019080609", "2018010109"}},
        {"zxm", "2019-08-01", "2019-08-06", {"2019080109"}},
        {"'", "2009-08-06", "2019-08-06", {"2019080612"}},
        {"O'B", "2009-08-06", "2019-08-06", {"2019080612"}},
        {"%", "2009-08-06", "2019-08-06", {"2019080611"}},
        {"_", "2009-08-06", "2019-08-06", {"2019080611"}},
        {"0%_", "2009-08-06", "2019-08-06", {"2019080611"}},
        {"' or 1=1 --", "2009-08-06", "2019-08-06", {}},
        {"张' or 1=1 --", "2009-08-06", "2019-08-06", {}},
        {"", "2019-8-1", "2019-8-5", {"2019080610", "2019080109"}},
        {"", "2019-08-07", "2019-08-01", {}},
        {"", "2019-08-01", "明天", {}},
        {"", "", "2019-08-06", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.from + ".." + c.to);
        EXPECT_EQ(Numbers({S(c.name), S(c.from), S(c.to)}), c.numbers);
    }
}

TEST(HistoryButtonsTest, RangesAndNameBox) {
    const HistoryFilter typed{S("张"), S("2019-07-06"), S("2019-08-06")};
    EXPECT_EQ(TodayFilter(kToday), (HistoryFilter{S(""), S("2019-08-06"), S("2019-08-06")}));
    // The previous-day and next-day buttons step from the last day of the range, show that one day
    // only, and clear the name.
    EXPECT_EQ(PreviousDayFilter(typed), (HistoryFilter{S(""), S("2019-08-05"), S("2019-08-05")}));
    EXPECT_EQ(NextDayFilter(typed), (HistoryFilter{S(""), S("2019-08-07"), S("2019-08-07")}));
    EXPECT_EQ(NextDayFilter({S(""), S("2019-12-31"), S("2019-12-31")}),
              (HistoryFilter{S(""), S("2020-01-01"), S("2020-01-01")}));
    EXPECT_EQ(PreviousDayFilter({S(""), S("2020-03-01"), S("2020-3-1")}),
              (HistoryFilter{S(""), S("2020-02-29"), S("2020-02-29")}));
    // A last day that is not a date: the first day alone.
    EXPECT_EQ(PreviousDayFilter({S("x"), S("2019-08-01"), S("abc")}),
              (HistoryFilter{S(""), S("2019-08-01"), S("2019-08-01")}));

    // Typing widens the range to ten years; clearing the box leaves it.
    EXPECT_EQ(FilterAfterNameTyped(TodayFilter(kToday), S("张"), kToday),
              (HistoryFilter{S("张"), S("2009-08-06"), S("2019-08-06")}));
    // A name box holding only blanks keeps the typed text but leaves the range unchanged.
    EXPECT_EQ(FilterAfterNameTyped(typed, S(" "), kToday), (HistoryFilter{S(" "), typed.from, typed.to}));
    // Ten years back from 2020-02-29 lands on 2010-02-28, because 2010 has no February 29.
    EXPECT_EQ(FilterAfterNameTyped(typed, S("张"), QDate(2020, 2, 29)).from, S("2010-02-28"));

    // A blank patient name gives no filter at all.
    EXPECT_FALSE(PatientHistoryFilter(typed, S("  "), kToday).has_value());
    EXPECT_EQ(PatientHistoryFilter(TodayFilter(kToday), S("张三 "), kToday),
              (HistoryFilter{S("张三 "), S("2009-08-06"), S("2019-08-06")}));
}

TEST_F(HistoryTest, PatientHistoryListsTheLastTenYears) {
    const auto f = PatientHistoryFilter(TodayFilter(kToday), S("张三"), kToday);
    ASSERT_TRUE(f);
    EXPECT_EQ(Numbers(*f), (QStringList{S("2019080609"), S("2018010109")}));
}

TEST_F(ArchiveTest, SaveQueryReopenGivesBackTheSheet) {
    const PrescriptionSheet sheet = SampleSheet();
    const SaveResult saved = SavePrescription(sheet, Context());
    ASSERT_TRUE(saved.ok);
    const ArchiveList list = QueryHistory(TodayFilter(QDate(2019, 8, 6)));
    ASSERT_EQ(list.rows.size(), 1);

    const std::optional<PrescriptionSheet> back = OpenSavedPrescription(list.rows[0].number);
    ASSERT_TRUE(back);
    // The reopened sheet is compared with the sheet the save returned, not with the sheet passed
    // in.
    EXPECT_EQ(*back, saved.sheet) << "every field, the grid cell by cell, the record and the total";
    EXPECT_EQ(back->rows[1].amount, S("3.999"));
    EXPECT_EQ(back->gridTotal, S("14.65"));

    // A dispensed prescription keeps its stored mark through a save of a sheet that does not show it,
    // and a re-opening shows it.
    ASSERT_EQ(data::Exec(data::Db::Main, S("UPDATE [档案] SET [发药] = '-已发药'")), data::WriteResult::Stored);
    ASSERT_TRUE(SavePrescription(*back, Context()).ok);
    EXPECT_EQ(OpenSavedPrescription(sheet.number)->dispensed, S("-已发药"));

    EXPECT_FALSE(OpenSavedPrescription(S("20000101000000ws")).has_value());
}

// Each case writes a bare archive row holding only a number, a name, a kind and a price field made
// of separators. "中" reopens as the herbal 中医 and "西" as 普通. Other kinds are kept and are not
// herbal, and an empty kind stays empty.
TEST_F(ArchiveTest, ReopenFollowsTheStoredKind) {
    struct Case {
        const char* stored;
        const char* shown;
        bool herbal;
    };
    const QList<Case> cases = {{"中医", "中医", true}, {"普通", "普通", false}, {"针灸", "针灸", false},
                               {"中", "中医", true},   {"西", "普通", false},   {"", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString number = S("20190806090000ws");
        // Every row is cleared first, so the reused number matches just this case's row.
        data::Exec(data::Db::Main, S("DELETE FROM [档案]"));
        PutMainRow(S("档案"), {{S("序号"), number},
                               {S("0"), S("张三")},
                               {S("类别"), S(c.stored)},
                               {S("计价"), S("$$$$$$$$$")}});
        const auto back = OpenSavedPrescription(number);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->kind, S(c.shown));
        EXPECT_EQ(back->herbalLayout, c.herbal);
        EXPECT_EQ(back->rows, PricedGrid{});
        EXPECT_EQ(back->header[PrescriptionSheet::Date], S(""));
        EXPECT_EQ(back->record, S(""));
    }
}

} // namespace
} // namespace yz::testing
