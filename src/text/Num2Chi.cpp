// Amounts of money in Chinese capital numerals.
#include "text/Num2Chi.h"

#include "text/Numbers.h"

#include <cmath>

namespace yz {
namespace {

constexpr char16_t Digits[] = u"零壹贰叁肆伍陆柒捌玖";
// Position units by distance from the units digit; the group markers stand at 4, 8 and 12.
constexpr char16_t Positions[] = u"元拾佰仟万拾佰仟亿拾佰仟万拾佰仟";
constexpr int MaxIntegerDigits = 16;

QChar Digit(QChar c) {
    return QChar(Digits[c.unicode() - u'0']);
}

bool StartsWithAny(const QString& text, QStringView set) {
    return !text.isEmpty() && set.contains(text.front());
}

} // namespace

QString Num2Chi(double amount) {
    if (!std::isfinite(amount))
        return QString();
    if (amount < 0) {
        const QString positive = Num2Chi(-amount);
        if (positive.isEmpty() || positive == QStringLiteral("零元整"))
            return positive;
        return QStringLiteral("负") + positive;
    }
    const QString s = FixedNumber(amount, 2);
    const QString integer = s.left(s.size() - 3);
    const QString decimals = s.right(2);
    if (integer.size() > MaxIntegerDigits)
        return QString();
    const bool integerZero = integer.count(u'0') == integer.size();
    if (integerZero && decimals == QStringLiteral("00"))
        return QStringLiteral("零元整");

    QString text;
    if (decimals[1] != u'0')
        text.prepend(QStringLiteral("%1分").arg(Digit(decimals[1])));
    if (decimals[0] != u'0')
        text.prepend(QStringLiteral("%1角").arg(Digit(decimals[0])));

    if (!integerZero) {
        text.prepend(u'元');
        const int n = int(integer.size());
        for (int k = 0; k < n; ++k) {
            const QChar d = integer[n - 1 - k];
            const bool marker = k == 4 || k == 8 || k == 12;
            if (marker) {
                // 亿 always stands (every digit above it counts in 亿); a 万 only for a group that is
                // not all zeros.
                const QStringView group =
                    QStringView(integer).mid(std::max(0, n - k - 4), std::min(4, n - k));
                if (k == 8 || group.count(u'0') != group.size())
                    text.prepend(QChar(Positions[k]));
            }
            if (d != u'0') {
                if (k != 0 && !marker)
                    text.prepend(QChar(Positions[k]));
                text.prepend(Digit(d));
            } else if (!StartsWithAny(text, u"元万亿零")) {
                text.prepend(u'零');
            }
        }
    }
    if (!text.endsWith(u'分'))
        text.append(u'整');
    return text;
}

} // namespace yz
