/*
 * Pads items with blanks so that each fills a fixed number of display columns, as DisplayWidth
 * measures them.
 */
#include "text/TextWidth.h"

#include "data/Shared.h"
#include "text/Gbk.h"

namespace yz {

QString PadToItemWidth(const QString& item, int width) {
    const int w = DisplayWidth(item);
    // For width 12, a 5-column item gets 8 blanks and a 14-column item gets 1.
    const int blanks = w <= width ? width - w + 1 : 1;
    return item + QString(blanks, u' ');
}

QString PadToItemWidth(const QString& item) {
    return PadToItemWidth(item, Shared().ItemWidth);
}

QString PadToWidth13(const QString& item) {
    return PadToItemWidth(item, 12);
}

} // namespace yz
