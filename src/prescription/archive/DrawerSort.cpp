// Ordering the priced item grid by drawer.
#include "prescription/archive/DrawerSort.h"

#include "text/Gbk.h"

#include <algorithm>
#include <vector>

namespace yz {

namespace {

// The order of one character: ASCII folded to lower case, then GBK's double-byte characters by code,
// then whatever GBK cannot encode by its UTF-16 unit.
unsigned OrderOf(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'A' && u <= u'Z') ? unsigned(u - u'A' + u'a') : unsigned(u);
    if (IsDoubleByte(c))
        return 0x10000u + (unsigned(GbkCode(c)) & 0xFFFFu);
    return 0x20000u + unsigned(c.toCaseFolded().unicode());
}

} // namespace

int CompareDrawerText(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned x = OrderOf(a.at(i)), y = OrderOf(b.at(i));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void SortItemsByDrawer(PrescriptionSheet& sheet) {
    std::vector<PricedRow> named;
    for (const PricedRow& row : sheet.rows)
        if (!TrimBlanks(row.name).isEmpty())
            named.push_back(row);

    // The drawer first, then the cells in grid order.
    const auto before = [](const PricedRow& a, const PricedRow& b) {
        const QString PricedRow::*const fields[] = {
            &PricedRow::drawer, &PricedRow::name,     &PricedRow::quantity,
            &PricedRow::unit,   &PricedRow::price,    &PricedRow::amount,
            &PricedRow::stock,  &PricedRow::category, &PricedRow::purchasePrice};
        for (const auto field : fields)
            if (const int c = CompareDrawerText(a.*field, b.*field); c != 0)
                return c < 0;
        return false;
    };
    std::stable_sort(named.begin(), named.end(), before);

    for (std::size_t i = 0; i < sheet.rows.size(); ++i)
        sheet.rows[i] = i < named.size() ? named[i] : PricedRow{};
}

} // namespace yz
