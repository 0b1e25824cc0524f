// The catalogue window's grid: the label grid's column table of the catalogue row.
#include "catalogue/Form3Grid.h"

#include <QLineEdit>

namespace yz {
namespace {

LabelGridTable CatalogueTable() {
    LabelGridTable t;
    t.screenRows = CatalogueGrid::RowCount;
    t.arrays = 12;
    t.click = RowClick::Select;
    t.cells = CellKind::Edit;
    t.gridWidth = 14295;
    t.sheetWidth = 15735;
    t.bandWidth = 15135;
    t.ruleLength = 14760;
    t.columnRuleLeft = -15;
    t.columnRuleTop = 0;
    t.columnRuleLength = 8880;
    t.cellHeight = 225;
    t.scrollAlwaysEnabled = true;
    t.designMaximum = 0;
    // Header index, caption, left, width; cell array, left, width, alignment; field of the row.
    const auto column = [&t](int header, const char16_t* caption, int headerLeft, int headerWidth, int array,
                             int cellLeft, int cellWidth, Qt::Alignment alignment, int field) {
        t.columns << GridColumn(header, caption, headerLeft, headerWidth, array, cellLeft, cellWidth, alignment, field);
        return &t.columns.last();
    };
    column(1, u"药物名称[规格/商品名]", 0, 2895, 2, 60, 2775, Qt::AlignLeft, 0);
    column(2, u"常用量", 2880, 2040, 3, 2940, 1935, Qt::AlignRight, 1);
    column(6, u"单位", 4920, 540, 4, 4980, 435, Qt::AlignHCenter, 2);
    column(0, u"用法用量", 5460, 2340, 5, 5520, 2235, Qt::AlignLeft, 3);
    column(7, u"拼音", 7800, 1380, 6, 7860, 1275, Qt::AlignLeft, 4);
    column(9, u"分类", 9180, 1500, 7, 9240, 1395, Qt::AlignLeft, 5);
    column(8, u"进价", 10680, 840, 9, 10740, 735, Qt::AlignHCenter, 7);
    column(3, u"售价", 11460, 900, 8, 11580, 735, Qt::AlignHCenter, 6);
    column(10, u"库存量", 12360, 1020, 10, 12420, 915, Qt::AlignHCenter, 8);
    column(4, u"斗位", 13380, 600, 11, 13440, 495, Qt::AlignHCenter, 9);
    // The key lies right of the frame, never in view, and is the program's own.
    LabelGridColumn* id = column(5, u"ID号", 14280, 735, 12, 14460, 375, Qt::AlignHCenter, 10);
    id->headerHidden = true;
    id->readOnly = true;
    return t;
}

} // namespace

CatalogueGrid::CatalogueGrid(QWidget* parent) : LabelGridWidget(CatalogueTable(), parent) {}

QLineEdit* CatalogueGrid::Cell(int n, int row) const {
    return qobject_cast<QLineEdit*>(CellWidget(n, row));
}

} // namespace yz
