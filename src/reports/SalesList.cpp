// The sales list's display: grid columns and the exported workbook.
#include "reports/SalesList.h"

#include "text/Numbers.h"

namespace yz::reports {

namespace {

// An empty profit stays empty; otherwise its leading number is shown to two decimals, so "12.5"
// shows as "12.50".
QString Profit(const QString& text) {
    return text.isEmpty() ? text : FixedNumber(LeadingNumber(text), 2);
}

} // namespace

LabelGridTable SalesGridTable() {
    // The rows are 11295 twips wide, the same as the window's filter frame, and a click only
    // highlights.
    LabelGridTable t = RecordListTable(24, 14, 11295, RowClick::Highlight);
    const Qt::Alignment centre = Qt::AlignHCenter;
    t.columns << GridColumn(0, "日期", 0, 1095, 2, 60, 975, Qt::AlignLeft, 0)
              << GridColumn(1, "药品名称", 1080, 2535, 3, 1140, 2415, Qt::AlignLeft, 1)
              << GridColumn(2, "数量", 3600, 795, 4, 3660, 675, centre, 2)
              << GridColumn(3, "单位", 4380, 615, 5, 4440, 495, centre, 3)
              << GridColumn(4, "进价", 4980, 975, 6, 5040, 855, centre, 4)
              << GridColumn(5, "售价", 5940, 975, 7, 6000, 855, centre, 5)
              << GridColumn(7, "销售金额", 6900, 975, 8, 7020, 735, centre, 6);
    // Only the grid gets this formatter; SalesWorkbook writes the profit as packed.
    LabelGridColumn profit = GridColumn(12, "利润", 7860, 975, 9, 7920, 855, centre, 7);
    profit.display = Profit;
    t.columns << profit << GridColumn(6, "患者姓名", 8820, 1095, 10, 8880, 975, centre, 8)
              << GridColumn(8, "医师", 9900, 1095, 11, 9960, 975, centre, 9)
              // Beyond the frame: arrays built with the grid and never painted.
              << GridColumn(-1, "", 0, 0, 12, 13080, 975, Qt::AlignLeft, -1)
              << GridColumn(-1, "", 0, 0, 13, 14220, 975, Qt::AlignLeft, -1)
              << GridColumn(-1, "", 0, 0, 14, 15360, 975, Qt::AlignLeft, -1);
    return t;
}

WorkbookSheet SalesWorkbook(const QStringList& packed) {
    // The ten captions follow the order QuerySalesLines packs its fields; 售价 is filled from [单价].
    static const QStringList header = {
        QStringLiteral("日期"), QStringLiteral("药品名称"), QStringLiteral("数量"),   QStringLiteral("单位"),
        QStringLiteral("进价"), QStringLiteral("售价"),     QStringLiteral("销售金额"), QStringLiteral("利润"),
        QStringLiteral("患者姓名"), QStringLiteral("医师")};
    // Each packed line is split into the row's ten cells beneath these captions.
    return PackedListSheet(header, packed);
}

} // namespace yz::reports
