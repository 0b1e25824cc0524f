// Automatic pricing: the prescription text turned into priced rows of the item grid.
#include "prescription/archive/AutoPrice.h"

#include "data/Shared.h"
#include "prescription/archive/GridTotals.h"
#include "text/HerbLayout.h"
#include "text/Blanks.h"
#include "text/Numbers.h"

#include <QRegularExpression>

namespace yz {

namespace {

const QString kUsage = QStringLiteral("用法");

// The lines of a stored text, split at its hard line breaks (CR LF, or a lone CR or LF).
QStringList HardLines(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

// Stored braces become the brackets the grid shows.
QString Shown(QString s) {
    s.replace(u'{', u'[');
    s.replace(u'}', u']');
    return s;
}

QString Stored(QString s) {
    s.replace(u'[', u'{');
    s.replace(u']', u'}');
    return s;
}

PricedRow RowOf(const CatalogueItemPrice& item, const QString& quantity) {
    PricedRow row;
    row.name = Shown(item.name);
    row.quantity = quantity;
    row.unit = Shown(item.unit);
    row.price = Shown(item.price);
    row.stock = Shown(item.stock);
    row.category = Shown(item.category);
    row.drawer = Shown(item.drawer);
    row.purchasePrice = Shown(item.purchasePrice);
    return row;
}

// Looks one item up and adds its row; a row without a price is left out.
void AddItem(QList<PricedRow>& rows, const CatalogueLookup& lookup, const QString& name,
             PriceCategory category, const QString& quantity) {
    // A nameless row would end the grid's rows in use; nothing is priced without a name.
    if (name.isEmpty())
        return;
    const std::optional<CatalogueItemPrice> item = lookup(name, category);
    if (!item || item->priceNull)
        return;
    rows << RowOf(*item, quantity);
}

// A herb item "当归10g" as name and dose.
void PriceHerb(QList<PricedRow>& rows, const CatalogueLookup& lookup, const QString& entry, double doses,
               bool granules) {
    QString text = entry;
    for (QChar unit : {u'条', u'g', u'枚', u'个'})
        text.remove(unit);
    text = Stored(text);
    for (QChar unit : {u'袋', u'对'})
        text.remove(unit);
    text = TrimBlanks(text);
    const QString dose = ggm(text);
    if (dose.isEmpty())
        return;
    // The name is trimmed again, so that a blank typed between name and dose ("当归 10g") does not
    // keep the herb from being found.
    const QString name = TrimBlanks(DelNumberReg(text));
    AddItem(rows, lookup, name, granules ? PriceCategory::Granule : PriceCategory::Herb,
            GeneralNumber(doses * LeadingNumber(dose)));
}

// "name rest" split at the first blank; a line without a blank has no name.
std::pair<QString, QString> NameAndRest(const QString& line) {
    const qsizetype blank = line.indexOf(u' ');
    if (blank < 0)
        return {QString(), TrimBlanks(line)};
    return {TrimBlanks(line.left(blank)), TrimBlanks(line.mid(blank + 1))};
}

void PriceFeeLine(QList<PricedRow>& rows, const CatalogueLookup& lookup, const QString& line) {
    const auto [name, rest] = NameAndRest(line);
    AddItem(rows, lookup, name, PriceCategory::Fee, ggm(rest));
}

void PriceWesternLine(QList<PricedRow>& rows, const CatalogueLookup& lookup, const QString& line) {
    auto [name, rest] = NameAndRest(line);
    rest.replace(u'*', u'×');
    const qsizetype times = rest.lastIndexOf(u'×');
    const QString quantity = ggm(times < 0 ? rest : rest.mid(times + 1));
    AddItem(rows, lookup, Stored(name), PriceCategory::FeeOrWestern, quantity);
}

// The amounts of the rows, computed as the grid computes them.
void SetAmounts(QList<PricedRow>& rows) {
    QList<GridRowInput> inputs;
    inputs.reserve(rows.size());
    for (const PricedRow& row : std::as_const(rows))
        inputs << GridRowInput{row.quantity, row.price, row.category};
    const GridTotalsResult totals = ComputeGridTotals(inputs);
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].amount = totals.amounts[i];
}

} // namespace

PricingInput PricingInputOf(const PrescriptionSheet& sheet) {
    return {sheet.body, sheet.doseCount, sheet.herbalLayout, Shared().ItemWidth};
}

QString RemoveNumbering(const QString& line) {
    QString s = line;
    for (int n = 20; n >= 1; --n) {
        const QString digits = QString::number(n);
        const QString forms[] = {u'(' + digits + u')', u'（' + digits + u'）', digits + u'、', digits + u'.',
                                 digits + u' '};
        for (const QString& form : forms) {
            const qsizetype at = s.indexOf(form);
            if (at >= 0 && at + form.size() <= 4)
                s.remove(at, form.size());
        }
    }
    return TrimBlanks(s);
}

PricingResult PriceItems(const PricingInput& input, const CatalogueLookup& lookup) {
    PricingResult result;
    result.body = input.body;
    if (input.herbalLayout) {
        const HerbLayoutResult laid = LayOutHerbs(input.body, input.itemWidth);
        result.body = laid.text;
        result.herbSummary = laid.summary;
        const bool granules = laid.text.left(10).contains(u'袋');
        const double doses = LeadingNumber(input.doseCount);
        for (const QString& item : laid.items)
            PriceHerb(result.rows, lookup, item, doses, granules);
        for (const QString& raw : HardLines(laid.tail)) {
            const QString line = RemoveNumbering(raw);
            if (!line.isEmpty() && !line.contains(kUsage))
                PriceFeeLine(result.rows, lookup, line);
        }
    } else {
        for (const QString& raw : HardLines(input.body)) {
            const QString line = RemoveNumbering(raw);
            if (!line.isEmpty() && !line.contains(kUsage) && !line.contains(u'穴'))
                PriceWesternLine(result.rows, lookup, line);
        }
    }
    SetAmounts(result.rows);
    return result;
}

QString FillPricedGrid(PrescriptionSheet& sheet, const PricingResult& result) {
    sheet.body = result.body;
    const qsizetype shown = std::min<qsizetype>(result.rows.size(), PrescriptionSheet::GridRows);
    QList<GridRowInput> inputs;
    for (qsizetype i = 0; i < PrescriptionSheet::GridRows; ++i) {
        PricedRow& row = sheet.rows[std::size_t(i)];
        row = i < shown ? result.rows[i] : PricedRow{};
        inputs << GridRowInput{row.quantity, row.price, row.category};
    }
    const GridTotalsResult totals = ComputeGridTotals(inputs);
    for (qsizetype i = 0; i < PrescriptionSheet::GridRows; ++i)
        sheet.rows[std::size_t(i)].amount = totals.amounts[i];
    sheet.header[PrescriptionSheet::DrugFee] = totals.drugFee;
    sheet.header[PrescriptionSheet::OtherFee] = totals.otherFee;
    sheet.header[PrescriptionSheet::Total] = totals.total;
    sheet.gridTotal = totals.total;

    if (result.rows.size() <= shown)
        return QString();
    return QStringLiteral("划价共找到 %1 项，处方只能列出前 %2 项，其余 %3 项未列出，也不会保存。")
        .arg(result.rows.size())
        .arg(shown)
        .arg(result.rows.size() - shown);
}

QString AutoPrice(PrescriptionSheet& sheet, const CatalogueLookup& lookup) {
    return FillPricedGrid(sheet, PriceItems(PricingInputOf(sheet), lookup));
}

} // namespace yz
