// Purchases: the purchase list's lines, deleting a line with its quantity taken back out of stock, and
// booking a delivery into the catalogue's prices and stock.
#pragma once

#include "data/CappedList.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace yz::stock {

// The purchase list's filters: the name is contained in [品名] ("%" and "_" act as wildcards), the
// category equals [分类], both days belong to the range.
struct PurchaseFilter {
    QDate start;
    QDate end;
    QString name;
    QString category;
};

// The lines newest serial first (the row written last first among equal serials), each packed as 13
// fields followed by "€": 日期, 品名, 单位, 数量, 库存, 进价, 售价, 供货单位, 生产厂家, 批号, 有效期至,
// 备注 (the amount), 序号; with the row id of each line at the same index: its key [编号], never given
// to another line.
struct PurchaseLines {
    data::CappedRows::Status status = data::CappedRows::Status::Listed;
    QString error;
    QStringList packed;
    QList<qint64> rowIds;
};
PurchaseLines QueryPurchases(const PurchaseFilter& filter);

// The stock after a purchase line of `quantity` is taken back out: plain number text of the exact
// decimal difference ("20" - "100" gives "-80", "" - "5" gives "-5", "12.50" - "" gives "12.5"); no value
// when a figure is too large to be held.
std::optional<QString> StockLessPurchase(const QString& stock, const QString& quantity);

inline constexpr const char* PurchaseGoneMessage =
    "这条进货记录已不存在（可能已在另一台电脑上删除），请重新查询。";

// Deletes the purchase line with this row id and takes its quantity out of the stock of the catalogue
// row the delivery added to (for a line of an earlier version, which names none: the first row of the
// line's own name and category), in one transaction over both files. A catalogue row that is gone leaves
// every stock as it is. "" when done, PurchaseGoneMessage when the line is no longer there (nothing
// changes), else the reason.
QString DeletePurchase(qint64 rowId);

// What the stock-in window books.
struct StockInEntry {
    QString date;          // "yyyy-mm-dd"
    QString name;          // as displayed, brackets and all
    QString unit;
    QString quantity;
    QString purchasePrice; // as shown; empty keeps the catalogue's price
    QString salePrice;     // as shown; empty keeps the catalogue's price
    QString supplier;
    QString maker;
    QString batch;
    QString expiry;
    QString amount;        // as shown ("32.000")
    QString category;
    QString serial;        // the purchase's time key
    QString pickedId;      // [ID号] of the catalogue row picked from the list, "" when none was picked
};

struct StockInResult {
    enum class Status { Saved, NotInCatalogue, Refused, Failed };
    Status status = Status::Saved;
    QString message; // for the user, when not saved
    QString newStock; // the catalogue row's stock after the delivery
};

inline constexpr const char* NotInCatalogueMessage =
    "药品目录中无该药物，请首先在药品目录中添加该药物后才能入库！";

// Books a delivery: the catalogue row's sale and purchase prices ("0.000") and stock (the decimal sum
// taken exactly), the supplier template of the name, and one purchase line, all in one transaction over
// both files, or nothing. The stock, the quantity and the amount are written as plain number text, so a
// figure of more than 15 significant digits is stored rounded to 15. The catalogue row is the one picked
// when it still has the entry's name and category (a LIKE pattern), else the first of that name in the
// category; the line names that row and carries its own category. A date that is not a date, a price or
// quantity that is no number, a quantity or amount that cannot be read exactly (38 significant digits;
// the message names its box) and a quantity whose sum with the stock cannot be held are refused before
// anything is written.
StockInResult SaveStockIn(const StockInEntry& entry);

// A catalogue row offered by the stock-in window's pick list: its key, its name as displayed and the
// texts the pick fills in.
struct StockInPick {
    QString id;
    QString name;
    QString unit;
    QString salePrice;
    QString purchasePrice;
    QString stock;
};
struct StockInPicks {
    bool ok = true;
    QString error; // why the catalogue could not be read, in the user's words
    QList<StockInPick> picks;
};
// The catalogue rows of the category (a LIKE pattern) whose search key contains the text (name,
// initials or stroke digits; typed "[" "]" match the stored "{" "}"; "%" and "_" are plain characters),
// in Chinese order.
StockInPicks SearchStockInCatalogue(const QString& text, const QString& category);

// The supplier data remembered for a drug name: Found, None when nothing is remembered, Failed when it
// cannot be read.
struct SupplierData {
    enum class Status { Found, None, Failed };
    Status status = Status::None;
    QString error; // why it could not be read, in the user's words
    QString supplier;
    QString maker;
    QString batch;
    QString expiry;
};
SupplierData LookupSupplier(const QString& name);

// The sale price from the purchase price and the profit rate, "0.000".
QString ComputedSalePrice(const QString& purchasePrice, const QString& profitRate);

} // namespace yz::stock
