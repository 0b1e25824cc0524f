// The purchase list's display: grid columns and the exported workbook.
#include "stock/PurchaseList.h"

#include "text/Numbers.h"

namespace yz::stock {

namespace {

// Quantity and stock cells show GeneralNumber of the stored text's LeadingNumber, not the text
// itself.
QString PlainNumber(const QString& text) {
    return GeneralNumber(LeadingNumber(text));
}

// Price cells show the LeadingNumber formatted by FixedNumber with 3 as its precision argument.
QString Price(const QString& text) {
    return FixedNumber(LeadingNumber(text), 3);
}

} // namespace

LabelGridTable PurchaseGridTable() {
    LabelGridTable t = RecordListTable(25, 14, 14535, RowClick::Select);
    // Header index, caption, left, width; cell array, left, width, alignment; field; display.
    const auto column = [&t](int header, const char16_t* caption, int headerLeft, int headerWidth, int array,
                             int cellLeft, int cellWidth, Qt::Alignment alignment, int field,
                             QString (*display)(const QString&) = nullptr) {
        LabelGridColumn c = GridColumn(header, caption, headerLeft, headerWidth, array, cellLeft, cellWidth, alignment, field);
        // A null display leaves whatever display GridColumn set.
        if (display)
            c.display = display;
        t.columns << c;
    };
    // Calls run in screen order, left to right. The field is the position in a QueryPurchases
    // line, so 数量 (field 3) is painted before 单位 (field 2), and 售价 (field 6) before 进价 (field 5).
    column(0, u"进货日期", 0, 1095, 2, 60, 975, Qt::AlignLeft, 0);
    column(1, u"药品名称[规格\\商品名]", 1080, 2535, 3, 1140, 2415, Qt::AlignLeft, 1);
    column(3, u"数量", 3600, 735, 5, 3660, 615, Qt::AlignHCenter, 3, PlainNumber);
    column(2, u"单位", 4320, 615, 4, 4380, 495, Qt::AlignHCenter, 2);
    column(4, u"库存", 4920, 735, 6, 4980, 615, Qt::AlignHCenter, 4, PlainNumber);
    column(7, u"售价", 5640, 855, 8, 5700, 735, Qt::AlignHCenter, 6, Price);
    column(5, u"进价", 6480, 855, 7, 6540, 735, Qt::AlignHCenter, 5, Price);
    // Field 11 is the [备注] column, which SaveStockIn fills with the amount. It is shown as stored,
    // with no display function.
    column(10, u"金额", 7320, 1035, 13, 7380, 915, Qt::AlignHCenter, 11);
    column(12, u"供货单位", 8340, 1755, 9, 8400, 1575, Qt::AlignLeft, 7);
    column(6, u"生产厂家", 10080, 1815, 10, 10140, 1695, Qt::AlignLeft, 8);
    column(8, u"批号", 11880, 1275, 11, 11940, 1155, Qt::AlignHCenter, 9);
    column(9, u"有效期至", 13140, 1095, 12, 13200, 975, Qt::AlignHCenter, 10);
    // Beyond the frame: an array that stays empty and a second 有效期至 header.
    column(-1, u"", 0, 0, 14, 15360, 975, Qt::AlignLeft, -1);
    column(11, u"有效期至", 15300, 1095, -1, 0, 0, Qt::AlignLeft, -1);
    return t;
}

WorkbookSheet PurchaseWorkbook(const QStringList& packed) {
    // Built once. The captions follow field order 0 to 11, not the grid's screen order, so 单位
    // comes before 数量 and 进价 before 售价.
    static const QStringList header = {
        QStringLiteral("进货日期"), QStringLiteral("药品名称"), QStringLiteral("单位"),
        QStringLiteral("数量"),     QStringLiteral("库存"),     QStringLiteral("进价"),
        QStringLiteral("售价"),     QStringLiteral("供货单位"), QStringLiteral("生产厂家"),
        QStringLiteral("批号"),     QStringLiteral("有效期至"), QStringLiteral("金额")};
    // The serial and what follows it stay out.
    return PackedListSheet(header, packed);
}

} // namespace yz::stock
