// The label grid of the list windows as a model: column table, geometry and the rules of the rows.
#include "ui/LabelGrid.h"

#include <algorithm>

namespace yz {

// The fields are copied one by one. display, readOnly and headerHidden keep their defaults and are
// set on the returned column when needed.
LabelGridColumn GridColumn(int header, const QString& caption, int headerLeft, int headerWidth, int array,
                           int cellLeft, int cellWidth, Qt::Alignment alignment, int field) {
    LabelGridColumn c;
    c.header = header;
    c.caption = caption;
    c.headerLeft = headerLeft;
    c.headerWidth = headerWidth;
    c.array = array;
    c.cellLeft = cellLeft;
    c.cellWidth = cellWidth;
    c.alignment = alignment;
    c.field = field;
    return c;
}

// columns stays empty here and is filled by the caller. scrollAlwaysEnabled and designMaximum keep
// their defaults, false and 10.
LabelGridTable RecordListTable(int screenRows, int arrays, int gridWidth, RowClick click) {
    LabelGridTable t;
    t.screenRows = screenRows;
    t.arrays = arrays;
    t.click = click;
    t.gridWidth = gridWidth;
    t.sheetWidth = 16635;
    t.bandWidth = 16455;
    t.ruleLength = 16380;
    t.columnRuleLeft = 0;
    t.columnRuleTop = 240;
    // The vertical rules start at y 240, so a length of 8880 makes them end at y 9120.
    t.columnRuleLength = 9120 - 240;
    t.scrollBarExtra = 20;
    return t;
}

// click keeps its default, RowClick::None.
LabelGridTable SummaryTable(int screenRows, int arrays, int gridWidth, int sheetWidth) {
    LabelGridTable t;
    t.screenRows = screenRows;
    t.arrays = arrays;
    t.gridWidth = gridWidth;
    t.sheetWidth = sheetWidth;
    t.bandWidth = 14175;
    t.ruleLength = 11520;
    t.columnRuleLeft = -15;
    t.columnRuleTop = 0;
    t.columnRuleLength = 8880;
    return t;
}

QList<FieldRow> RecordsFromPacked(const QStringList& packed) {
    QList<FieldRow> records;
    records.reserve(packed.size());
    for (const QString& text : packed) {
        // For example, "a€b€" splits into ["a", "b", ""], and the trailing empty part is then
        // removed. An empty text splits into [""], which stays as one empty field because the
        // check needs more than one part.
        FieldRow fields = text.split(QChar(0x20AC));
        if (fields.size() > 1 && fields.last().isEmpty())
            fields.removeLast(); // every field is followed by "€": nothing follows the last one
        records << std::move(fields);
    }
    return records;
}

// A short list ends its record there, so later fields keep their indices only when present. For
// example, columns [[a,b],[x],[p,q]] give [a,x,p] and [b]; q is dropped because list 1 has no item
// 1.
QList<FieldRow> RecordsFromColumns(const QList<QStringList>& columns) {
    qsizetype count = 0;
    for (const QStringList& list : columns)
        count = std::max(count, list.size());
    QList<FieldRow> records(count);
    for (qsizetype r = 0; r < count; ++r) {
        FieldRow& fields = records[r];
        for (const QStringList& list : columns) {
            if (r >= list.size())
                break;
            fields << list[r];
        }
    }
    return records;
}

// table_ is declared before rows_, so it has already been moved in when rows_ reads its
// screenRows.
LabelGrid::LabelGrid(LabelGridTable table)
    : table_(std::move(table)), rows_(table_.screenRows), barMaximum_(table_.designMaximum) {
    // The table takes the count ScreenRows reports, so the table and the rows never disagree about
    // the number of screen rows.
    table_.screenRows = rows_.ScreenRowCount();
    // The size is max(arrays, 1) + 1, which makes indices 0 to N valid. Only indices 2 to N can
    // ever be filled.
    columnOfArray_.assign(std::size_t(std::max(table_.arrays, 1) + 1), -1);
    for (qsizetype i = 0; i < table_.columns.size(); ++i) {
        const int n = table_.columns[i].array;
        // Arrays 0 and 1, and arrays above N, are ignored. When two columns name the same array,
        // the later column wins.
        if (n >= 2 && n < int(columnOfArray_.size()))
            columnOfArray_[std::size_t(n)] = int(i);
    }
}

const LabelGridColumn* LabelGrid::ColumnOf(int array) const {
    if (array < 0 || array >= int(columnOfArray_.size()) || columnOfArray_[std::size_t(array)] < 0)
        return nullptr;
    return &table_.columns[columnOfArray_[std::size_t(array)]];
}

int LabelGrid::ColumnRuleX(int i) const {
    if (i == 0)
        return table_.columnRuleLeft;
    // The band starts at x −60 and is bandWidth wide, so its rule lies 30 to the right of its
    // edge. For example, a bandWidth of 14175 gives 14145.
    if (i == 1)
        return -60 + table_.bandWidth + 30;
    const LabelGridColumn* c = ColumnOf(i);
    // An array with no column falls back to the template's x.
    return c ? c->cellLeft + c->cellWidth + 30 : table_.columnRuleLeft;
}

void LabelGrid::Fill(QList<FieldRow> records) {
    rows_.SetEntries(std::move(records));
    // Overflow is strict. With 20 screen rows, 20 records leave the bar disabled and 21 enable it.
    const bool overflow = rows_.EntryCount() > table_.screenRows;
    barEnabled_ = table_.scrollAlwaysEnabled || overflow;
    // While the bar is disabled, barMaximum_ keeps whatever value it had before.
    if (barEnabled_)
        barMaximum_ = rows_.Maximum();
}

bool LabelGrid::ScrollTo(int value) {
    return rows_.ScrollTo(value);
}

bool LabelGrid::Click(int row) {
    if (table_.click == RowClick::None || row < 0 || row >= table_.screenRows)
        return false;
    // A selecting click selects only a row that shows a record. Any other row falls through to the
    // tint below.
    if (table_.click == RowClick::Select && rows_.EntryIndex(row) >= 0)
        return rows_.Select(row);
    // Only the tint: a highlight, or a selecting click on a row that shows no record.
    rows_.ClearSelection();
    rows_.Mark(row);
    return true;
}

QString LabelGrid::CellText(int row, int array) const {
    const LabelGridColumn* c = ColumnOf(array);
    if (!c || c->field < 0)
        return {};
    const FieldRow* fields = rows_.Shown(row);
    if (!fields || c->field >= fields->size())
        return {};
    const QString& text = fields->at(c->field);
    // display receives the raw field and its result is returned unchanged.
    return c->display ? c->display(text) : text;
}

} // namespace yz
