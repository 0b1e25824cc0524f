// The catalogue look-up of automatic pricing.
#include "prescription/archive/CataloguePrices.h"

#include "data/Categories.h"

#include <QSqlRecord>

namespace yz {

namespace {

// The seven columns are read by position in Find, in this order: 0 name, 1 unit, 2 price, 3 stock,
// 4 category, 5 drawer, 6 purchase price. Reordering them here means changing those indexes.
const QString kColumns =
    QStringLiteral("SELECT [名称], [单位], [单价], [斗位], [分类], [备用2], [备用1] FROM [商品] ");

// Gives the single [分类] text that oneCategory_ binds. Fee falls through to the fee category. Find
// never sends FeeOrWestern here, because it binds both of that case's categories itself.
QString CategoryOf(PriceCategory category) {
    switch (category) {
    case PriceCategory::Herb:
        return CategoryName(Category::Herb);
    case PriceCategory::Granule:
        return CategoryName(Category::Granule);
    case PriceCategory::Fee:
    case PriceCategory::FeeOrWestern:
        break;
    }
    return CategoryName(Category::Fee);
}

// A NULL cell gives an empty QString instead of whatever toString would make of the null variant.
QString Text(const QSqlRecord& r, int column) {
    const QVariant v = r.value(column);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// ORDER BY rowid with LIMIT 1 picks the first stored row when several catalogue rows share a name
// and category.
CataloguePrices::CataloguePrices()
    : oneCategory_(data::Db::Main,
                   kColumns + QStringLiteral("WHERE [名称] = ? AND [分类] = ? ORDER BY rowid LIMIT 1")),
      feeOrWestern_(data::Db::Main,
                    kColumns +
                        QStringLiteral("WHERE [名称] = ? AND [分类] IN (?, ?) ORDER BY rowid LIMIT 1")) {
    // A look-up that could not be prepared fails at once, its run giving the reason.
    for (data::PreparedSelect* select : {&oneCategory_, &feeOrWestern_})
        if (!select->ok())
            Note(select->Run({}));
}

// Only the earliest failure is kept, whichever statement it came from; later failures leave
// failure_ as it is.
void CataloguePrices::Note(const data::Rows& rows) {
    if (!rows.ok && failure_.isEmpty())
        failure_ = rows.reason;
}

std::optional<CatalogueItemPrice> CataloguePrices::Find(const QString& name, PriceCategory category) {
    // FeeOrWestern binds two category texts to IN (?, ?), so the first row by rowid in either
    // category is the one returned.
    const data::Rows rows =
        category == PriceCategory::FeeOrWestern
            ? feeOrWestern_.Run({name, CategoryName(Category::Fee), CategoryName(Category::Western)})
            : oneCategory_.Run({name, CategoryOf(category)});
    Note(rows);
    if (!rows.ok || rows.isEmpty())
        return std::nullopt;
    const QSqlRecord& r = rows[0];
    CatalogueItemPrice item;
    item.name = Text(r, 0);
    item.unit = Text(r, 1);
    item.price = Text(r, 2);
    // priceNull separates a NULL price from an empty price text, which Text alone makes identical.
    item.priceNull = r.value(2).isNull();
    item.stock = Text(r, 3);
    item.category = Text(r, 4);
    item.drawer = Text(r, 5);
    item.purchasePrice = Text(r, 6);
    return item;
}

// The lambda captures this, so the callback must not be called after this object is gone.
CatalogueLookup CataloguePrices::Lookup() {
    return [this](const QString& name, PriceCategory category) { return Find(name, category); };
}

// Pricing works on a copy, and the caller's sheet is overwritten only when no look-up failed. A
// single failure discards the whole pricing and returns priced = false with the reason.
CataloguePricing PriceFromCatalogue(PrescriptionSheet& sheet) {
    CataloguePricing outcome;
    PrescriptionSheet priced = sheet;
    QString message;
    {
        CataloguePrices prices;
        message = AutoPrice(priced, prices.Lookup());
        if (!prices.error().isEmpty()) {
            outcome.message = QStringLiteral("无法读取药品目录，未能划价：") + prices.error();
            return outcome;
        }
    }
    sheet = priced;
    outcome.priced = true;
    outcome.message = message;
    return outcome;
}

} // namespace yz
