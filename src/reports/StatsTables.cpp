// The statistics windows' display: grid columns, grid rows and the exported workbook.
#include "reports/StatsTables.h"

namespace yz::reports {

LabelGridTable StatsGridTable(StatsKind kind) {
    const bool sales = kind == StatsKind::Sales;
    // The sales table is wider than the purchases table so that it can hold the profit column.
    // These widths are the same ones StatsWindow gives its Frame1, so the grid and the date frame
    // line up.
    LabelGridTable t = SummaryTable(16, 6, sales ? 6855 : 5715, 7215);
    const Qt::Alignment centre = Qt::AlignHCenter;
    t.columns << GridColumn(8, "药物名称", 0, 2655, 2, 60, 2535, Qt::AlignLeft, 0)
              << GridColumn(0, "数量", 2640, 1035, 3, 2700, 915, centre, 1)
              << GridColumn(1, "单位", 3660, 615, 4, 3720, 495, centre, 2)
              << GridColumn(2, sales ? "销售金额" : "金额", 4260, 1155, 5, 4320, 1035, centre, 3);
    // The profit column is added for both kinds, so every table has five columns. For purchases,
    // its last argument is -1 where the other columns take 0 to 4, and its header is hidden.
    LabelGridColumn profit = GridColumn(3, "利润", 5400, 1155, 6, 5460, 1035, centre, sales ? 4 : -1);
    profit.headerHidden = !sales;
    t.columns << profit;
    return t;
}

QList<FieldRow> StatsGridRecords(const QList<StatsRow>& rows) {
    QList<FieldRow> records;
    records.reserve(rows.size());
    for (const StatsRow& r : rows)
        records << FieldRow{r.name, r.quantity, r.unit, StatsCellText(r.amount), StatsCellText(r.profit)};
    return records;
}

WorkbookSheet StatsWorkbook(StatsKind kind, const QList<StatsRow>& rows) {
    const bool sales = kind == StatsKind::Sales;
    QStringList header = {QStringLiteral("药品名称"), QStringLiteral("数量"), QStringLiteral("单位"),
                          sales ? QStringLiteral("销售金额") : QStringLiteral("金额")};
    if (sales)
        header << QStringLiteral("利润");
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const StatsRow& r : rows) {
        // The cells keep the computed texts, so a zero stays "0.00", unlike in the grid. A
        // purchases row gets four cells to match its four-column header.
        QStringList row{r.name, r.quantity, r.unit, r.amount};
        if (sales)
            row << r.profit;
        cells << row;
    }
    return ListSheet(header, cells);
}

} // namespace yz::reports
