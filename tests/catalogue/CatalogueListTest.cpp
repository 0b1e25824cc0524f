// The catalogue's listings, sorts, stock alarm, deleting and clearing, on a small [商品].
#include "CatalogueFixture.h"

#include "catalogue/CatalogueList.h"

using namespace yz;
using namespace yz::catalogue;

namespace {

// Each test gets its own fixture object, so `lastId` restarts and the first drug filed in every
// test gets the key K0001.
class CatalogueList : public yz::testing::CatalogueFixture {};

// Takes `field` from at most `count` leading rows and stops at the end of the list, so a count of
// 9 on a three-row listing gives three names and lets a test ignore any blank rows after them.
QStringList Column(const QList<FieldRow>& rows, int field, qsizetype count) {
    QStringList out;
    for (qsizetype i = 0; i < count && i < rows.size(); ++i)
        out << rows[i][field];
    return out;
}

// True when every row from `from` on has exactly FieldCount fields and each equals `fill`; an
// empty range (from at or past the end) is true. Reload pads with empty text, the stock alarm and
// the sorts with a single space.
bool AllFieldsAre(const QList<FieldRow>& rows, qsizetype from, const QString& fill) {
    for (qsizetype i = from; i < rows.size(); ++i) {
        if (rows[i].size() != FieldCount)
            return false;
        for (const QString& f : rows[i])
            if (f != fill)
                return false;
    }
    return true;
}

TEST_F(CatalogueList, ReloadListsTheCategoryInNameOrderThenTwentyOneEmptyRows) {
    const QString gui =
        Add({QStringLiteral("当归{片}"), QStringLiteral("中药"), QString(), QStringLiteral("1.000")});
    Add({QStringLiteral("阿胶")});
    Add({QStringLiteral("白芍")});
    Add({QStringLiteral("阿莫西林"), QStringLiteral("西成药")});

    const QList<FieldRow> rows = ReloadEntries(QStringLiteral("中药"), QString());
    // Three herbs plus 21 blank rows; the 西成药 drug stays out because only the asked category is
    // listed.
    ASSERT_EQ(rows.size(), 3 + 21);
    EXPECT_EQ(Column(rows, NameField, 3),
              (QStringList{QStringLiteral("阿胶"), QStringLiteral("白芍"), QStringLiteral("当归[片]")}));
    // Every field in the row's order; the stock of an untracked drug stays empty.
    EXPECT_EQ(rows[2], (FieldRow{QStringLiteral("当归[片]"), "", "", "", QStringLiteral("x"),
                                 QStringLiteral("中药"), QStringLiteral("1.000"), "", "", "", gui}));
    // From index 3 on, every row is blank, with empty text in all its fields.
    EXPECT_TRUE(AllFieldsAre(rows, 3, QString()));
    EXPECT_TRUE(rows[3][0].isEmpty());

    // A category without drugs still gets its 21 blank rows.
    const QList<FieldRow> empty = ReloadEntries(QStringLiteral("穴位"), QString());
    EXPECT_EQ(empty.size(), 21);
    EXPECT_TRUE(AllFieldsAre(empty, 0, QString()));
}

TEST_F(CatalogueList, SearchMatchesTheKeyLiterallyAndWithoutRegardToCase) {
    Add({QStringLiteral("当归"), QStringLiteral("中药"), {}, {}, {}, {}, QStringLiteral("当归-dg-2511$")});
    Add({QStringLiteral("丹参"), QStringLiteral("中药"), {}, {}, {}, {}, QStringLiteral("丹参-ds-3511$")});
    Add({QStringLiteral("百分之5%"),
         QStringLiteral("中药"),
         {},
         {},
         {},
         {},
         QStringLiteral("百分之5%-bfz5%-1$")});
    Add({QStringLiteral("金银花"), QStringLiteral("中药"), {}, {}, {}, {}, QStringLiteral("o'neil-jyh-1$")});
    Add({QStringLiteral("葛根素"),
         QStringLiteral("西成药"),
         {},
         {},
         {},
         {},
         QStringLiteral("葛根素-ggs-1$")});

    // "%" and "_" are taken as plain characters, not as wildcards: "%" finds only the key that
    // holds a percent sign and "_" finds nothing. "DG" finds "dg", so case is ignored, and quotes
    // are matched as text.
    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"DG", {QStringLiteral("当归")}},
        {"d", {QStringLiteral("丹参"), QStringLiteral("当归")}},
        {"%", {QStringLiteral("百分之5%")}},
        {"_", {}},
        {"o'n", {QStringLiteral("金银花")}},
        {"' or 1=1 --", {}},
        {"ggs", {}}, // another category
        {"",
         {QStringLiteral("百分之5%"), QStringLiteral("丹参"), QStringLiteral("当归"),
          QStringLiteral("金银花")}},
    };
    for (const auto& c : cases) {
        const Listing l = ListCategory(QStringLiteral("中药"), QString::fromUtf8(c.typed));
        EXPECT_TRUE(l.ok) << c.typed;
        // The whole row list is compared, so ListCategory adds no blank rows, unlike
        // ReloadEntries.
        EXPECT_EQ(Column(l.rows, NameField, l.rows.size()), c.names) << c.typed;
    }
}

// A stock is listed when its leading number is below the threshold and not zero: " 7g" reads as 7
// and "-3" is listed, while "0.0", "", "abc" and a stock of exactly 500 are not.
TEST_F(CatalogueList, StockAlarmListsStocksBelowTheThresholdThatAreNotZero) {
    const struct {
        const char* stock;
        bool listed;
    } cases[] = {{"12", true}, {"499.5", true}, {"-3", true},   {" 7g", true},  {"500", false},
                 {"0", false}, {"", false},     {"abc", false}, {"0.0", false}, {"1e3", false}};
    QStringList expected;
    int i = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("药%1").arg(i++, 2, 10, QLatin1Char('0'));
        Add({name, QStringLiteral("中药"), QString::fromUtf8(c.stock)});
        if (c.listed)
            expected << name;
    }
    // A low stock in another category is not listed.
    Add({QStringLiteral("西药"), QStringLiteral("西成药"), QStringLiteral("1")});

    const QList<FieldRow> rows = LowStockEntries(QStringLiteral("中药"), QStringLiteral("500"));
    EXPECT_EQ(Column(rows, NameField, expected.size()), expected);
    // The alarm pads with 21 rows whose fields are a single space, not empty text.
    ASSERT_EQ(rows.size(), expected.size() + 21);
    EXPECT_TRUE(AllFieldsAre(rows, expected.size(), QStringLiteral(" ")));

    // The threshold box is read as a number first: "abc" is 0 and lists nothing; "12.5元" is 12.5.
    EXPECT_EQ(ThresholdText(QStringLiteral("abc")), QStringLiteral("0"));
    EXPECT_EQ(ListLowStock(QStringLiteral("中药"), QStringLiteral("abc")).rows.size(), 1); // -3 < 0
    // At 12.5 only 12 (药00), -3 (药02) and 7 (药03) are below; 499.5 is not. Asking for 9 names
    // gives just these three, so ListLowStock adds no blank rows.
    EXPECT_EQ(Column(ListLowStock(QStringLiteral("中药"), QStringLiteral("12.5元")).rows, NameField, 9),
              (QStringList{QStringLiteral("药00"), QStringLiteral("药02"), QStringLiteral("药03")}));
}

// Prices compare as text, so "100.000" comes before "12.000" and "5.000"; stock compares as a
// number, with the blank stock next to 0.
TEST_F(CatalogueList, SortsOrderPricesAsTextAndStockAsNumbers) {
    Add({QStringLiteral("甲"), QStringLiteral("中药"), QStringLiteral("100"), QStringLiteral("5.000"),
         QStringLiteral("9.000"), QStringLiteral("C1")});
    Add({QStringLiteral("乙"), QStringLiteral("中药"), QStringLiteral(""), QStringLiteral("100.000"),
         QStringLiteral("10.000"), QStringLiteral("A2")});
    Add({QStringLiteral("丙"), QStringLiteral("中药"), QStringLiteral("12"), QStringLiteral("12.000"),
         QStringLiteral("8.000"), QStringLiteral("B3")});
    Add({QStringLiteral("丁"), QStringLiteral("中药"), QStringLiteral("0"), QStringLiteral("7.000"),
         QStringLiteral("1.000"), QStringLiteral("A1")});
    Add({QStringLiteral("戊"), QStringLiteral("中药"), QStringLiteral("5")});

    const struct {
        Order order;
        QStringList names;
    } cases[] = {
        {Order::SalePrice, {"戊", "乙", "丙", "甲", "丁"}},     // "", "100.000", "12.000", "5.000", "7.000"
        {Order::PurchasePrice, {"戊", "丁", "乙", "丙", "甲"}}, // "", "1.000", "10.000", "8.000", "9.000"
        {Order::Stock, {"乙", "丁", "戊", "丙", "甲"}},         // blank and 0 together, then 5, 12, 100
        {Order::Drawer, {"戊", "丁", "乙", "丙", "甲"}},        {Order::Name, {"丙", "丁", "甲", "戊", "乙"}},
    };
    for (const auto& c : cases) {
        const QList<FieldRow> rows = SortedEntries(QStringLiteral("中药"), QString(), c.order);
        EXPECT_EQ(Column(rows, NameField, 5), c.names) << int(c.order);
        // A sorted listing pads with 23 blank rows of single spaces, two more than a reload.
        ASSERT_EQ(rows.size(), 5 + 23);
        EXPECT_TRUE(AllFieldsAre(rows, 5, QStringLiteral(" ")));
    }

    // A sort keeps the search filter; an empty category shows only the 23 blank rows.
    const QList<FieldRow> searched =
        SortedEntries(QStringLiteral("中药"), QStringLiteral("丙"), Order::SalePrice);
    // The search "丙" leaves one drug, then the 23 blank rows.
    EXPECT_EQ(searched.size(), 1 + 23);
    EXPECT_EQ(SortedEntries(QStringLiteral("穴位"), QString(), Order::Stock).size(), 23);
}

// Only five of the eleven header indexes sort: 1 name, 3 sale price, 4 drawer, 8 purchase price
// and 10 stock. Every other index, and any index outside 0 to 10, gives no order.
TEST_F(CatalogueList, HeadersThatSortAndThoseThatDoNothing) {
    const std::optional<Order> expected[11] = {
        std::nullopt, Order::Name,  std::nullopt,         Order::SalePrice, Order::Drawer, std::nullopt,
        std::nullopt, std::nullopt, Order::PurchasePrice, std::nullopt,     Order::Stock};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(HeaderOrder(i), expected[i]) << i;
    EXPECT_EQ(HeaderOrder(-1), std::nullopt);
    EXPECT_EQ(HeaderOrder(11), std::nullopt);
}

TEST_F(CatalogueList, DeleteActsOnTheKeyAndClearOnTheWholeCategory) {
    const QString a = Add({QStringLiteral("阿胶")});
    Add({QStringLiteral("白芍")});
    Add({QStringLiteral("阿莫西林"), QStringLiteral("西成药")});

    EXPECT_EQ(DeleteDrug(a), data::WriteResult::Stored);
    EXPECT_EQ(Column(ListCategory(QStringLiteral("中药"), QString()).rows, NameField, 9),
              QStringList{QStringLiteral("白芍")});
    // A key that is gone (or a blank row's empty key) deletes nothing.
    EXPECT_EQ(DeleteDrug(a), data::WriteResult::Stored);
    // Deleting an empty key still reports Stored, and the one drug left is untouched.
    EXPECT_EQ(DeleteDrug(QString()), data::WriteResult::Stored);
    EXPECT_EQ(ListCategory(QStringLiteral("中药"), QString()).rows.size(), 1);

    // Clearing removes only the given category; the 西成药 drug is kept.
    EXPECT_EQ(ClearCategory(QStringLiteral("中药")), data::WriteResult::Stored);
    EXPECT_TRUE(ListCategory(QStringLiteral("中药"), QString()).rows.isEmpty());
    EXPECT_EQ(ListCategory(QStringLiteral("西成药"), QString()).rows.size(), 1);
}

TEST_F(CatalogueList, MissingDatabaseListsNothingAndFailsToWrite) {
    data::CloseAll();
    ASSERT_TRUE(QFile::remove(Shared().MainDatabasePath));
    // Without the file the reload still gives its 21 blank rows, while each write reports Failed,
    // not Stored as a delete of a missing key does.
    EXPECT_EQ(ReloadEntries(QStringLiteral("中药"), QString()).size(), 21);
    EXPECT_EQ(DeleteDrug(QStringLiteral("K0001")), data::WriteResult::Failed);
    EXPECT_EQ(ClearCategory(QStringLiteral("中药")), data::WriteResult::Failed);
}

// From the scroll bar's maximum, value is maximum minus 2, floored at 0, and screenRow is maximum
// minus value: 30 gives 28 and 2, and 1 gives 0 and 1. A delete scrolls back by one, never below
// 0.
TEST(CatalogueRules, AddRowTargetAndDeleteScroll) {
    const struct {
        int maximum, value, row;
    } add[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {30, 28, 2}, {32, 30, 2}};
    for (const auto& c : add) {
        const AddRowTarget t = AddDrugRowTarget(c.maximum);
        EXPECT_EQ(t.value, c.value) << c.maximum;
        EXPECT_EQ(t.screenRow, c.row) << c.maximum;
    }
    EXPECT_EQ(ValueAfterDelete(10), 9);
    EXPECT_EQ(ValueAfterDelete(0), 0);
}

TEST(CatalogueRules, AddRowTargetOverTheListingTakesTheFirstBlankRowAfterTheTypedDrugs) {
    // `records` drugs, then `blanks` blank rows of which the first `typed` hold new drugs.
    const auto listing = [](int records, int typed, int blanks, const QString& fill) {
        QList<FieldRow> entries;
        for (int i = 0; i < records + typed; ++i)
            entries << FieldRow{QStringLiteral("药%1").arg(i)};
        // The typed drugs replace that many blank rows, so the list always has `records` plus
        // `blanks` rows.
        return entries + BlankRows(blanks - typed, fill);
    };
    const struct {
        int records, typed, blanks;
        const char* fill;
        int value, row; // -1: no blank row is left
    } cases[] = {
        {30, 0, 21, "", 28, 2},  // as the scroll bar says: the first blank row
        {30, 1, 21, "", 29, 2},  // one drug typed there: the next one
        {30, 5, 21, "", 30, 5},  // the view stops at the end of the list
        {1, 1, 21, "", 0, 2},    // near the top
        {0, 0, 21, "", 0, 0},    //
        {30, 0, 23, " ", 30, 2}, // after a sort, the third blank row as before
        {30, 3, 23, " ", 31, 2}, // typed into it: the first blank row after the typed ones
        {30, 21, 21, "", -1, -1},
    };
    for (const auto& c : cases) {
        const auto t = AddDrugRowTarget(listing(c.records, c.typed, c.blanks, QString::fromUtf8(c.fill)));
        SCOPED_TRACE(::testing::Message() << c.records << "+" << c.typed << "/" << c.blanks);
        // A value of -1 in a case means no blank row is left, as when all 21 blank rows hold typed
        // drugs.
        ASSERT_EQ(t.has_value(), c.value >= 0);
        if (t) {
            EXPECT_EQ(t->value, c.value);
            EXPECT_EQ(t->screenRow, c.row);
        }
    }
}

// The rate is the box's leading number: leading blanks are skipped, "1." reads as 1, " 1.25倍" as
// 1.25, and empty or non-numeric text as 0.
TEST(CatalogueRules, ProfitRateIsTheLeadingNumberOfTheBox) {
    const struct {
        const char* text;
        double rate;
    } cases[] = {{"1", 1}, {"1.", 1}, {"1.3", 1.3}, {"", 0}, {"abc", 0}, {" 1.25倍", 1.25}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ProfitRateOf(QString::fromUtf8(c.text)), c.rate) << c.text;
    // The text of a rate drops trailing zeros, so 1 shows as "1" and not "1.00".
    EXPECT_EQ(ProfitRateText(1.25), QStringLiteral("1.25"));
    EXPECT_EQ(ProfitRateText(1), QStringLiteral("1"));
}

} // namespace
