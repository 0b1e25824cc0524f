// The catalogue look-up of automatic pricing: [商品] rows by name and category, through statements
// prepared once for a whole pricing run.
#pragma once

#include "data/Db.h"
#include "prescription/archive/AutoPrice.h"

namespace yz {

class CataloguePrices {
public:
    // Prepares the look-ups on the main database.
    CataloguePrices();

    // The first row (in stored order) of the category whose [名称] equals the name, letter case aside.
    std::optional<CatalogueItemPrice> Find(const QString& name, PriceCategory category);
    // Find as a pricing callback; valid while this object lives.
    CatalogueLookup Lookup();

    // "" while every look-up has run, else the first failure (a missing or unreadable database) in the
    // user's words.
    const QString& error() const { return failure_; }

private:
    // Notes the first failure.
    void Note(const data::Rows& rows);

    data::PreparedSelect oneCategory_;
    data::PreparedSelect feeOrWestern_;
    QString failure_;
};

// What the pricing button does to the sheet value: the items priced from the catalogue into the grid
// and the totals. When the catalogue cannot be read the sheet is left as it was.
struct CataloguePricing {
    bool priced = false; // false: the catalogue could not be read and the sheet is unchanged
    QString message;     // for the user: items left out, or why nothing was priced; "" when none
};
CataloguePricing PriceFromCatalogue(PrescriptionSheet& sheet);

} // namespace yz
