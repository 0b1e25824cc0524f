// The amounts and money totals of the priced item grid.
#include "prescription/archive/GridTotals.h"

#include "text/Numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace yz {

namespace {

// The drug fee is kept as a count of ten-thousandths, the way a money type of four decimals sums.
constexpr std::int64_t MoneyLimit = std::numeric_limits<std::int64_t>::max();

std::int64_t ToMoney(double value) {
    const double scaled = std::round(value * 10000.0);
    if (!(scaled < 9.2e18))
        return MoneyLimit;
    if (!(scaled > -9.2e18))
        return -MoneyLimit;
    return static_cast<std::int64_t>(scaled);
}

std::int64_t AddMoney(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? MoneyLimit : -MoneyLimit;
    return sum;
}

// Ten-thousandths as "0.00", half away from zero, exactly.
QString MoneyText(std::int64_t money) {
    const bool negative = money < 0;
    // Work on the magnitude as unsigned so that the limit values cannot overflow.
    std::uint64_t m = negative ? std::uint64_t(0) - std::uint64_t(money) : std::uint64_t(money);
    std::uint64_t cents = m / 100 + ((m % 100) >= 50 ? 1 : 0);
    QString text =
        QString::number(cents / 100) + u'.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    if (negative && cents != 0)
        text.prepend(u'-');
    return text;
}

} // namespace

bool GridRowFits(const QString& quantity, const QString& price) {
    if (!MoneyFigureFits(quantity) || !MoneyFigureFits(price))
        return false;
    return std::fabs(LeadingNumber(quantity) * LeadingNumber(price)) <= MoneyFigureLimit;
}

GridTotalsResult ComputeGridTotals(const QList<GridRowInput>& rows) {
    GridTotalsResult out;
    std::int64_t drugFee = 0;
    double otherFee = 0.0;
    out.amounts.reserve(rows.size());
    for (const GridRowInput& row : rows) {
        const double product = LeadingNumber(row.quantity) * LeadingNumber(row.price);
        QString amount = std::isfinite(product) ? FixedNumber(product, 3) : QString();
        if (amount == QLatin1String("0.000"))
            amount.clear();
        const double value = LeadingNumber(amount);
        if (row.category == FeeItemCategory)
            otherFee += value;
        else
            drugFee = AddMoney(drugFee, ToMoney(value));
        out.amounts << amount;
    }
    // The other fees are sums of three-decimal amounts: in ten-thousandths they are exact.
    const std::int64_t other = ToMoney(otherFee);
    out.total = BlankWhenZero(MoneyText(AddMoney(drugFee, other)));
    out.drugFee = BlankWhenZero(MoneyText(drugFee));
    out.otherFee = BlankWhenZero(MoneyText(other));
    return out;
}

} // namespace yz
