// Column tables of two list windows for the label grid tests: a purchase list (25 rows, packed
// records, a click selects) and an outpatient log (20 rows, column lists, no click).
#pragma once

#include "reports/OutpatientLog.h"
#include "ui/LabelGrid.h"

#include <QLocale>

namespace yz::testing {

// Part of the purchase list: date, name, quantity, sale price "0.000", an array never painted and a
// header beyond the frame.
inline LabelGridTable PurchaseGridTable() {
    LabelGridTable t = RecordListTable(25, 14, 14535, RowClick::Select);
    t.columns << GridColumn(0, "进货日期", 0, 1095, 2, 60, 975, Qt::AlignLeft, 0)
              << GridColumn(1, "药品名称[规格\\商品名]", 1080, 2535, 3, 1140, 2415, Qt::AlignLeft, 1)
              << GridColumn(3, "数量", 3600, 735, 5, 3660, 615, Qt::AlignHCenter, 3);
    LabelGridColumn sale = GridColumn(7, "售价", 5640, 855, 8, 5700, 735, Qt::AlignHCenter, 6);
    sale.display = [](const QString& text) { return QLocale::c().toString(text.toDouble(), 'f', 3); };
    t.columns << sale << GridColumn(-1, "", 0, 0, 14, 15360, 975, Qt::AlignLeft, -1)
              << GridColumn(11, "有效期至", 15300, 1095, -1, 0, 0, Qt::AlignLeft, -1);
    return t;
}

// The outpatient log: six columns from column lists and a 备注 header over no cells.
inline LabelGridTable LogGridTable() {
    return reports::LogGridTable();
}

// Packed purchase records "date€name r€unit€r€…", numbered from 0.
inline QStringList PackedPurchases(int n) {
    QStringList packed;
    for (int r = 0; r < n; ++r)
        packed << QStringLiteral("2026-12-01€名%1€g€%1€0€1€2.5€€€€€€%1€").arg(r);
    return packed;
}

} // namespace yz::testing
