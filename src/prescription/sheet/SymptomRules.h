// The main-symptoms box (Text10) and its symptom pick list (List8) over the common symptoms ([地址]).
//
// Wiring (window side):
//   Text11 changed:  strip quotes (RemoveSearchQuotes); hide List8; rows = SymptomPickList(
//                    SymptomSearchText(Text11 text)); List8 <- texts; show it when ShowSymptomList(rows).
//   Text11 entered:  the same fill (without the hide first), then InputCategory = "症状".
//   List8 pick:      only with a selected row: r = AppendSymptom(Text10 text, selStart, selLength,
//                    rows[i].text); Text10 takes r.text and its caret goes to r.caret; then empty
//                    Text11, focus it, let pending events run, hide List8.
//   Label8 click:    r = ContinueSymptomList(Text10 text, caret); apply it when r.changed.
// List8 hides on a click in Text10 or the body, after a pick, and on the toolbar, print and delete
// actions; a header field getting the focus does not hide it.
#pragma once

#include "prescription/sheet/SearchRules.h"

#include <QList>
#include <QString>

namespace yz {

// A symptom row: its rowid and its text ([名称]).
using SymptomListEntry = KeyedText;

// The search text of the symptom search box: its text without blanks at the ends.
QString SymptomSearchText(const QString& boxText);

// Symptoms whose key ([序号], the symptom and its initials) holds the text, in table order.
BoundQuery SymptomQuery(const QString& searchText);
QList<SymptomListEntry> SymptomPickList(const QString& searchText);

// The list shows as soon as it has a row.
inline bool ShowSymptomList(qsizetype rows) {
    return rows > 0;
}

// The symptoms box after an edit: its text, where the caret goes (the selection is then empty), and
// whether anything changed.
struct SymptomEdit {
    QString text;
    int caret = 0;
    bool changed = false;
};

// A "。" just before the caret becomes "、" (the caret stays), so the enumeration goes on; any other
// text is left as it is.
SymptomEdit ContinueSymptomList(const QString& text, int caret);

// A pick: the enumeration is continued, then the selection (start, length) is replaced by the symptom
// followed by "、" when the caret stands before the end of the text, or "。" when at the end. The caret
// ends after the mark. Positions are counted in characters and clamped to the text.
SymptomEdit AppendSymptom(const QString& text, int selStart, int selLength, const QString& symptom);

} // namespace yz
