// Column layout of the prescription body: herb cells (RC1), acupoint cells (RC2), and the number
// helpers ggm and DelNumberReg that split an item into name and dose.
#pragma once

#include <QString>
#include <QStringList>

namespace yz {

// The outcome of one layout run over a body text. Texts keep CR LF as stored.
struct HerbLayoutResult {
    QString text;      // the new body: cells + tail (the body unchanged when there are no items)
    QStringList items; // one entry per item in body order, trimmed, without filling blanks (List30)
    QString cells;     // the laid-out cells and row breaks, without the tail (Text7)
    QString tail;      // the text after the last unit character (Text8)
    QString summary;   // herbs: "中药共 N 味  重量：Wg"; acupoints: ""
    int caret = 0;     // caret position in `text` (characters): after the last cell, 0 without items
};

// The seven characters that end an item.
bool IsUnitCharacter(QChar c);

// Re-lays a herbal body: cells of `itemWidth` + 1 display columns (12 or 15 gives four or three a
// row), a new row when the column passes 48, the herb summary. When `items` is empty the body is
// returned unchanged and the caller keeps the summary it shows. Laying out a laid-out body gives
// the same text.
HerbLayoutResult LayOutHerbs(const QString& body, int itemWidth);

// The same cells for the body of a stored herbal template: "穴" ends no item there, and the summary
// stays empty.
HerbLayoutResult LayOutFormula(const QString& body, int itemWidth);

// Re-lays an acupoint body: 13-column cells, a new row when the column passes 35, summary "".
HerbLayoutResult LayOutAcupoints(const QString& body);

// The number at the first digit or "." of s, as general text ("当归 10g" gives "10", ".5g" "0.5",
// "当归." "0"); "" when s has neither.
QString ggm(const QString& s);

// s without its ASCII digits, each taken together with the run of "." right after it
// ("12.5g" gives "g", ".5g" gives ".g").
QString DelNumberReg(const QString& s);

} // namespace yz
