// A list window's fixed number of screen rows over an in-memory list of records: which entry each
// screen row shows, the scroll bar's range, the selected row and the row tints. No widgets here: the
// window paints what this model says, and tests drive it without pixels.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace yz {

// One listed record (or blank row) as its fields, in the order the window fixes.
using FieldRow = QStringList;

class ScreenRows {
public:
    explicit ScreenRows(int screenRowCount);

    int ScreenRowCount() const { return screenRowCount_; }

    // A new listing: the entries replace the old ones, the view goes to the top and nothing is selected.
    void SetEntries(QList<FieldRow> entries);
    const QList<FieldRow>& Entries() const { return entries_; }
    qsizetype EntryCount() const { return entries_.size(); }

    // The scroll bar: 0 to entries − screen rows (never below 0); its value is the entry in screen row 0.
    int Maximum() const;
    int Value() const { return value_; }
    // Moves the view (clamped to 0..Maximum). A move clears the selection and the marked row; setting
    // the value it already has changes nothing. Returns whether the view moved.
    bool ScrollTo(int value);

    // The entry shown in screen row r (Value() + r), or nullptr past the end or out of range.
    const FieldRow* Shown(int screenRow) const;
    // Index of the entry in screen row r, or -1.
    int EntryIndex(int screenRow) const;
    // Field k of screen row r; "" when the row or field is missing.
    QString Field(int screenRow, int field) const;
    // Replaces the entry in screen row r (an edited row); false when the row shows no entry.
    bool ReplaceShown(int screenRow, const FieldRow& row);

    // The selected screen row (-1: none). Selecting clears the marked row.
    int Selected() const { return selected_; }
    bool Select(int screenRow);
    // Nothing selected or marked: every row back to its tint.
    void ClearSelection() { selected_ = marked_ = -1; }
    // A row tinted as selected without being the selection (a row taken for typing a new record).
    int Marked() const { return marked_; }
    void Mark(int screenRow);

    // Tints: the selected and marked rows cyan, even screen rows RGB(249,248,245), odd ones white.
    QColor RowColour(int screenRow) const;
    static QColor EvenColour() { return QColor(249, 248, 245); }
    static QColor OddColour() { return QColor(255, 255, 255); }
    static QColor SelectedColour() { return QColor(0, 255, 255); }

private:
    bool InRange(int screenRow) const { return screenRow >= 0 && screenRow < screenRowCount_; }

    int screenRowCount_;
    QList<FieldRow> entries_;
    int value_ = 0;
    int selected_ = -1;
    int marked_ = -1;
};

} // namespace yz
