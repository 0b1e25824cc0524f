// A list window's fixed number of screen rows over an in-memory list of records.
#include "ui/ScreenRows.h"

#include <algorithm>

namespace yz {

// A count of zero or below becomes one row, so InRange and Maximum always have at least one screen
// row to work with.
ScreenRows::ScreenRows(int screenRowCount) : screenRowCount_(std::max(1, screenRowCount)) {}

void ScreenRows::SetEntries(QList<FieldRow> entries) {
    entries_ = std::move(entries);
    value_ = 0;
    selected_ = -1;
    marked_ = -1;
}

int ScreenRows::Maximum() const {
    // With 25 entries and 20 rows the bar runs 0..5. With 10 entries it stays at 0, so the view
    // never leaves the top.
    return std::max<int>(0, int(entries_.size()) - screenRowCount_);
}

bool ScreenRows::ScrollTo(int value) {
    // The clamp comes before the comparison, so ScrollTo(-3) at value 0 is "unchanged" and keeps
    // the selection.
    value = std::clamp(value, 0, Maximum());
    if (value == value_)
        return false;
    value_ = value;
    selected_ = -1;
    marked_ = -1;
    return true;
}

int ScreenRows::EntryIndex(int screenRow) const {
    if (!InRange(screenRow))
        return -1;
    // Row 3 at value 5 shows entry 8. When fewer entries exist the row is blank and gives -1.
    const qsizetype i = qsizetype(value_) + screenRow;
    return i < entries_.size() ? int(i) : -1;
}

const FieldRow* ScreenRows::Shown(int screenRow) const {
    const int i = EntryIndex(screenRow);
    return i < 0 ? nullptr : &entries_[i];
}

QString ScreenRows::Field(int screenRow, int field) const {
    const FieldRow* row = Shown(screenRow);
    if (!row || field < 0 || field >= row->size())
        return {};
    return row->at(field);
}

bool ScreenRows::ReplaceShown(int screenRow, const FieldRow& row) {
    const int i = EntryIndex(screenRow);
    if (i < 0)
        return false;
    entries_[i] = row;
    return true;
}

bool ScreenRows::Select(int screenRow) {
    if (!InRange(screenRow))
        return false;
    selected_ = screenRow;
    marked_ = -1;
    return true;
}

void ScreenRows::Mark(int screenRow) {
    marked_ = InRange(screenRow) ? screenRow : -1;
}

QColor ScreenRows::RowColour(int screenRow) const {
    if (screenRow == selected_ || screenRow == marked_)
        return SelectedColour();
    // Stripes follow the screen row, not the entry, so the tints stay in place while the records
    // scroll beneath them.
    return screenRow % 2 == 0 ? EvenColour() : OddColour();
}

} // namespace yz
