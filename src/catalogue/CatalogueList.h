// The drug catalogue's listings over [商品]: one category at a time, searched, sorted or filtered by
// low stock, each record as the 11 fields the catalogue grid shows; deleting a drug by its key and
// clearing a category.
#pragma once

#include "ui/ScreenRows.h"
#include "data/Db.h"

#include <QList>
#include <QString>
#include <optional>

namespace yz::catalogue {

// The catalogue grid shows 21 screen rows.
constexpr int kScreenRows = 21;

// The fields of a catalogue row, in the row's order.
enum Field {
    NameField = 0, // [名称] as shown: "{" and "}" of the stored name turned into "[" and "]"
    DoseField,     // [常用量]
    UnitField,     // [单位]
    UsageField,    // [用法]
    InitialsField, // [拼音]
    CategoryField, // [分类]
    SaleField,     // [单价] sale price
    PurchaseField, // [备用1] purchase price
    StockField,    // [斗位] stock quantity
    DrawerField,   // [备用2] drawer
    IdField,       // [ID号], the row's key
    FieldCount
};

// Orders of a listing: by name (Chinese order), or by one of the sortable columns.
enum class Order {
    Name,
    SalePrice,     // [单价] by its text: "100.000" before "12.000" before "5.000"
    PurchasePrice, // [备用1] by its text
    Stock,         // [斗位] by its leading number; blank counts as 0
    Drawer,        // [备用2] by its text
};

// What a click on header button `index` (0..10) does: the order it lists in, or nothing for the
// headers that do not sort (用法用量, 常用量, ID号, 单位, 拼音, 分类).
std::optional<Order> HeaderOrder(int index);

// A stored name as the grid shows it: every "{" turned into "[" and every "}" into "]".
QString ShownName(const QString& stored);

// Records of one listing, in query order, as catalogue rows. ok = false when the query could not run
// (the listing then holds no records and `error` says why, in the user's words).
struct Listing {
    bool ok = true;
    QString error;
    QList<FieldRow> rows;
};

// The records of `category` whose search key ([查询]: name, initials, stroke code) contains
// `searchText` anywhere, letter case aside. The text is matched literally ("%", "_", a quote are
// just characters); an empty text lists the whole category.
Listing ListCategory(const QString& category, const QString& searchText, Order order = Order::Name);

// The threshold box's text as the number the stock alarm compares with ("500"; "abc" gives "0").
QString ThresholdText(const QString& boxText);

// The records of `category` whose stock's leading number is below the threshold's and not 0 (an empty
// or non-numeric stock is never listed), in name order. The search text plays no part.
Listing ListLowStock(const QString& category, const QString& thresholdBoxText);

// The rows the grid's row list holds after each kind of listing: the records, then blank rows. When the
// records cannot be read, `failure` (if given) gets why, in the user's words, and is "" otherwise.
// After a reload: 21 rows of 11 empty fields.
QList<FieldRow> ReloadEntries(const QString& category, const QString& searchText, QString* failure = nullptr);
// After a sort: 23 rows of 11 fields of one blank each.
QList<FieldRow> SortedEntries(const QString& category, const QString& searchText, Order order,
                              QString* failure = nullptr);
// After the stock alarm: 21 rows of 11 fields of one blank each.
QList<FieldRow> LowStockEntries(const QString& category, const QString& thresholdBoxText,
                                QString* failure = nullptr);

// `count` blank rows of 11 fields each holding `fill`.
QList<FieldRow> BlankRows(int count, const QString& fill);

// Deletes the [商品] row whose [ID号] is `id` (the first one, should there be several). Nothing else
// changes: saved prescriptions that used the drug keep their copy of it. Stored also when no row
// matched.
data::WriteResult DeleteDrug(const QString& id);

// Deletes every [商品] row of the category, in one transaction.
data::WriteResult ClearCategory(const QString& category);

// Where 添  加 takes the user: the scroll value to set and the screen row to take, from the scroll
// bar's maximum m (m = 0: top, row 0; m = 1: top, row 1; else m − 2 and row 2).
struct AddRowTarget {
    int value = 0;
    int screenRow = 0;
};
AddRowTarget AddDrugRowTarget(int maximum);
// The same over the listing as it now stands, where drugs may have been typed into the blank rows:
// the place above while its entry and every one after it are blank; else the first entry after the
// last one that is not blank, in screen row 2 (higher up near the top). Nothing when no blank entry is
// left after the last drug (the window then appends blank rows).
std::optional<AddRowTarget> AddDrugRowTarget(const QList<FieldRow>& entries);

// Whether every field of a listed row is empty or blanks only.
bool IsBlankEntry(const FieldRow& entry);

// The scroll value after deleting the drug of a grid scrolled to `valueBefore` (one row up, not
// below 0; the scroll bar clamps it to the new maximum).
int ValueAfterDelete(int valueBefore);

// The profit rate a box text sets: its leading number, 0 when none ("1." gives 1, "" gives 0).
double ProfitRateOf(const QString& boxText);
// The profit rate as its box shows it ("1.25").
QString ProfitRateText(double rate);

} // namespace yz::catalogue
