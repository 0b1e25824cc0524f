// The label grid of the list windows as a model: a column table that fixes every position in twips,
// and the rules of listing, scrolling, clicking and tinting over the screen rows. No widgets here:
// LabelGridWidget builds and paints what this says, and tests drive it without pixels.
#pragma once

#include "ui/ScreenRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace yz {

// One column: its header button Cm2(header) and its cell array Lb<array>. A column may have a header
// over no cells (array −1), or cells under no header (header −1) that lie outside the view.
struct LabelGridColumn {
    int header = -1; // Cm2 index; −1: no header button
    QString caption;
    int headerLeft = 0, headerWidth = 0; // twips on Pt2; the button is at top 0, 255 high
    bool headerHidden = false;

    int array = -1;                  // n of the cell array Lb<n>, 2..arrays; −1: no cells
    int cellLeft = 0, cellWidth = 0; // twips on Pt2
    Qt::Alignment alignment = Qt::AlignLeft;
    int field = -1; // field of the record the cells show; −1: cells built but never painted
    // The text a field shows as (a number format); empty: the field as it stands.
    std::function<QString(const QString&)> display;
    bool readOnly = false; // editable cells only: the program's own column, nobody types into it
};

// A column from its header and cells, as the windows' column tables list them.
LabelGridColumn GridColumn(int header, const QString& caption, int headerLeft, int headerWidth, int array,
                           int cellLeft, int cellWidth, Qt::Alignment alignment, int field);
inline LabelGridColumn GridColumn(int header, const char* caption, int headerLeft, int headerWidth, int array,
                                  int cellLeft, int cellWidth, Qt::Alignment alignment, int field) {
    return GridColumn(header, QString::fromUtf8(caption), headerLeft, headerWidth, array, cellLeft, cellWidth,
                      alignment, field);
}
inline LabelGridColumn GridColumn(int header, const char16_t* caption, int headerLeft, int headerWidth, int array,
                                  int cellLeft, int cellWidth, Qt::Alignment alignment, int field) {
    return GridColumn(header, QString::fromUtf16(caption), headerLeft, headerWidth, array, cellLeft, cellWidth,
                      alignment, field);
}

// What a click on a row (its band or any of its cells) does.
enum class RowClick {
    None,      // nothing: no highlight
    Highlight, // the row turns cyan; nothing is selected
    Select,    // the row turns cyan and its record is selected; a row without a record only turns cyan
};

// Labels for a read-only list, or text boxes the user edits in place (the catalogue).
enum class CellKind { Label, Edit };

struct LabelGridTable {
    int screenRows = 20; // R; LastRow = R − 1
    int arrays = 1;      // N: Lb1 (the row bands) … LbN; every array 2..N belongs to one column
    QList<LabelGridColumn> columns;
    RowClick click = RowClick::None;
    CellKind cells = CellKind::Label;

    int gridWidth = 0;        // Pt1, the frame; whatever lies right of it is clipped
    int sheetWidth = 0;       // Pt2, the sheet inside the frame at 0,0
    int bandWidth = 0;        // Lb1(0), at left −60
    int ruleLength = 0;       // Ln1, the rule under each row, from x 0
    int columnRuleLeft = -15; // Ln2(0), the template of the vertical rules
    int columnRuleTop = 0;
    int columnRuleLength = 8880;
    int cellHeight = 195;
    int scrollBarExtra = 0; // VS1 height = Pt2 height + this
    // The catalogue's bar is enabled by every listing; the record windows' only while the records
    // overflow the screen rows, with the maximum it had (designMaximum at first) while disabled.
    bool scrollAlwaysEnabled = false;
    int designMaximum = 10;
};

// The purchase and sales lists: Pt2 16635 wide, bands 16455 wide, rules to 16380, vertical rules from
// x 0 and y 240 to 9120, VS1 20 twips taller than Pt2.
LabelGridTable RecordListTable(int screenRows, int arrays, int gridWidth, RowClick click);
// The statistics windows and the outpatient log: bands 14175 wide, rules to 11520, vertical rules from
// x −15 and y 0 to 8880, VS1 as high as Pt2; no row click.
LabelGridTable SummaryTable(int screenRows, int arrays, int gridWidth, int sheetWidth);

// Records from packed rows: each text split at "€", every field being followed by one.
QList<FieldRow> RecordsFromPacked(const QStringList& packed);
// Records from one list of texts per column: record r takes item r of every list (field k from list k);
// a list shorter than the others leaves that field missing.
QList<FieldRow> RecordsFromColumns(const QList<QStringList>& columns);

class LabelGrid {
public:
    explicit LabelGrid(LabelGridTable table);

    const LabelGridTable& Table() const { return table_; }
    int ScreenRowCount() const { return table_.screenRows; }

    // Geometry in twips on Pt2, from the column table and a row pitch of 315.
    static constexpr int Pitch = 315;
    int BandTop(int row) const { return row == 0 ? 240 : 225 + Pitch * row; }
    int CellTop(int row) const { return 300 + Pitch * row; }
    int RuleY(int row) const { return 540 + Pitch * row; }
    int SheetHeight() const { return BandTop(table_.screenRows - 1) + Pitch; } // Pt2
    int FrameHeight() const { return SheetHeight() + 60; }                     // Pt1
    int ScrollBarLeft() const { return table_.gridWidth - 255 - 60; }
    int ScrollBarHeight() const { return SheetHeight() + table_.scrollBarExtra; }
    // X of the vertical rule Ln2(i) for i = 0 … N: Ln2(0) the template, Ln2(i) 30 right of Lb<i>(0).
    int ColumnRuleX(int i) const;
    // The column that array n belongs to (nullptr for Lb1 and unknown arrays).
    const LabelGridColumn* ColumnOf(int array) const;

    // A new listing (every record in memory, in order): the view goes to the top, nothing is
    // highlighted or selected, and the bar is enabled when the records overflow the screen rows.
    void Fill(QList<FieldRow> records);
    // The rows emptied and the records dropped, the bar left as it stands (a query that stops
    // before it lists anything).
    void Clear() { rows_.SetEntries({}); }
    // Moves the view (clamped to what the bar allows); a move removes the highlight and the selection.
    bool ScrollTo(int value);
    bool ScrollBy(int rows) { return ScrollTo(Value() + rows); }
    int Value() const { return rows_.Value(); }
    bool ScrollEnabled() const { return barEnabled_; }
    // The maximum the bar shows: records − R while enabled, what it had before while disabled.
    int BarMaximum() const { return barMaximum_; }

    // The click of screen row `row` by the table's rule; false when the rule does nothing.
    bool Click(int row);
    // The catalogue's own choices: select or tint a screen row whatever it shows.
    bool Select(int row) { return rows_.Select(row); }
    void Mark(int row) { rows_.Mark(row); }

    // The selected screen row (−1: none) and the record it shows (−1: none).
    int Selected() const { return rows_.Selected(); }
    int SelectedRecord() const { return rows_.EntryIndex(rows_.Selected()); }
    QColor RowColour(int row) const { return rows_.RowColour(row); }

    // What the cell of array n shows in screen row `row`: its field through the column's display;
    // "" for a row without a record, a missing field, an array never painted.
    QString CellText(int row, int array) const;

    const ScreenRows& Rows() const { return rows_; }
    bool ReplaceShown(int row, const FieldRow& fields) { return rows_.ReplaceShown(row, fields); }

private:
    LabelGridTable table_;
    std::vector<int> columnOfArray_; // index into table_.columns by array, −1 for none
    ScreenRows rows_;
    bool barEnabled_ = false;
    int barMaximum_ = 0;
};

} // namespace yz
