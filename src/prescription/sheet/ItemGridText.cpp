// The priced item grid as one stored text.
#include "prescription/sheet/ItemGridText.h"

#include <QStringList>

namespace yz {
namespace {

constexpr int kSegments = 9;

QString& Cell(PricedRow& row, int column) {
    switch (column) {
    case 0:
        return row.name;
    case 1:
        return row.quantity;
    case 2:
        return row.unit;
    case 3:
        return row.price;
    case 4:
        return row.amount;
    case 5:
        return row.stock;
    case 6:
        return row.category;
    case 7:
        return row.drawer;
    default:
        return row.purchasePrice;
    }
}

const QString& Cell(const PricedRow& row, int column) {
    return Cell(const_cast<PricedRow&>(row), column);
}

} // namespace

QString StorableCellText(const QString& cell) {
    QString text = cell;
    text.replace(u'@', QChar(0xFF20));
    text.replace(u'$', QChar(0xFF04));
    return text;
}

QString WriteItemGridText(const PricedGrid& rows) {
    // A row is stored while its name cell is not empty (as shown, not trimmed).
    int stored = 0;
    while (stored < int(rows.size()) && !rows[std::size_t(stored)].name.isEmpty())
        ++stored;
    QString text;
    for (int column = 0; column < kSegments; ++column) {
        for (int r = 0; r < stored; ++r) {
            text += StorableCellText(Cell(rows[std::size_t(r)], column));
            text += u'@';
        }
        text += u'$';
    }
    return text;
}

PricedGrid ReadItemGridText(const QString& text) {
    PricedGrid rows{};
    const QStringList segments = text.split(u'$');
    // The last piece of a split is the text after the last separator, which is ignored.
    const int segmentCount = std::min<int>(kSegments, int(segments.size()) - 1);
    for (int column = 0; column < segmentCount; ++column) {
        const QStringList pieces = segments[column].split(u'@');
        const int pieceCount = std::min<int>(PrescriptionSheet::GridRows, int(pieces.size()) - 1);
        for (int r = 0; r < pieceCount; ++r)
            Cell(rows[std::size_t(r)], column) = pieces[r];
    }
    return rows;
}

} // namespace yz
