// Automatic pricing: the prescription text turned into priced rows of the item grid. The catalogue is
// reached through a look-up callback, so that reading the text needs no database.
#pragma once

#include "prescription/sheet/PrescriptionSheet.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace yz {

// The catalogue rows a look-up may return.
enum class PriceCategory {
    Herb,         // [分类] 中药
    Granule,      // 中药颗粒
    Fee,          // 收费项目: the fee lines after the herbs of a herbal sheet
    FeeOrWestern, // 收费项目 or 西成药: the lines of a western sheet
};

// The catalogue row an item is priced from, values as stored (a Null reads as empty text).
struct CatalogueItemPrice {
    QString name;  // [名称], stored braces kept
    QString unit;  // [单位]
    QString price; // [单价], copied unchanged ("12.5" stays "12.5")
    bool priceNull = false;
    QString stock;         // [斗位]
    QString category;      // [分类]
    QString drawer;        // [备用2]
    QString purchasePrice; // [备用1]
};

// The first catalogue row of the category carrying the name, or nothing.
using CatalogueLookup = std::function<std::optional<CatalogueItemPrice>(const QString& name, PriceCategory)>;

struct PricingInput {
    QString body;      // the prescription text in stored form; its lines are the hard line breaks
    QString doseCount; // number of doses (herbal layout)
    bool herbalLayout = true;
    int itemWidth = 12; // herb cell width of the re-layout
};

// The pricing input of a sheet, with this workstation's herb cell width.
PricingInput PricingInputOf(const PrescriptionSheet& sheet);

struct PricingResult {
    // One row per item found, in the order of the text (herbs, then fee lines; or the western lines),
    // texts as the grid shows them: stored braces as brackets, amount = quantity × unit price.
    QList<PricedRow> rows;
    QString body;        // herbal layout: the body re-laid in herb columns; otherwise the body as given
    QString herbSummary; // herbal layout with items: "中药共 N 味  重量：Wg"; "" otherwise
};

// A line without its leading numbering: for n from 20 down to 1, each of "(n)", "（n）", "n、", "n." and
// "n " that lies wholly within the first four characters of the line as changed so far is removed; then
// the blanks at both ends go. "12、诊查费 1" and "(3)诊查费 1" give "诊查费 1", "2 推拿 2 次" gives
// "推拿 2 次".
QString RemoveNumbering(const QString& line);

// Reads the prescription text and looks every item up. Herbal layout: the herb items of the re-laid
// body (granules when "袋" stands in its first ten characters), each with the quantity doses × dose,
// then the fee lines of the text after the last herb; western layout: one item per line, "name
// quantity" or "name strength×count×quantity". Items the catalogue does not hold, herbs without a
// dose and catalogue rows without a price give no row. Lines holding "用法" (and on a western sheet
// "穴") are skipped.
PricingResult PriceItems(const PricingInput& input, const CatalogueLookup& lookup);

// Puts the priced rows into the sheet: the re-laid body, the first 71 rows into the grid (the other
// rows emptied), every amount and the money fields 药费, 其他, 合计 and the grid total. Returns ""
// when every row found a place, else the message saying how many were left out.
QString FillPricedGrid(PrescriptionSheet& sheet, const PricingResult& result);

// Both steps on a sheet value.
QString AutoPrice(PrescriptionSheet& sheet, const CatalogueLookup& lookup);

} // namespace yz
