/*
 * Turns a pick from the search list into a new prescription body and places the usage note under
 * it. Each edit takes the body as stored and returns a BodyEdit whose text, caret and optional
 * layout run the window applies. A herb pick goes through ParseHerbRow, then DecideHerbPick, then
 * ConfirmHerbDose or InsertWholeHerbRow. Herbs and acupoints replace the clamped selection and are
 * laid out again, while drugs, fee items and templates are appended at the end with the caret
 * after them. The usage-note functions work in twips from the body's top and display line count.
 */
#include "prescription/sheet/PickRules.h"

#include "prescription/sheet/SheetGeometry.h"

#include "text/Blanks.h"
#include "text/Numbers.h"
#include "text/TextWidth.h"

#include <algorithm>

namespace yz {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Start is kept inside 0..size, then length is cut so the selection never runs past the end; a
// body of 5 characters with start 7 and length 3 becomes start 5, length 0, an insertion at the
// end.
BodySelection Clamp(const QString& body, BodySelection selection) {
    const int size = int(body.size());
    selection.start = std::clamp(selection.start, 0, size);
    selection.length = std::clamp(selection.length, 0, size - selection.start);
    return selection;
}

QString ReplaceSelection(const QString& body, BodySelection selection, const QString& text) {
    const BodySelection s = Clamp(body, selection);
    QString result = body;
    result.replace(s.start, s.length, text);
    return result;
}

// The unit of a listed dose: the dose without its numbers. A dose given as a range (10-15g, 3~5枚)
// leaves the range mark in front of the unit, which is dropped with any blanks.
QString DoseUnit(const QString& dose) {
    QString unit = DelNumberReg(dose);
    qsizetype i = 0;
    // "10-15g" loses its numbers to "-g", and skipping the mark leaves "g".
    while (i < unit.size() && QStringView(u" -~～－—").contains(unit.at(i)))
        ++i;
    return unit.mid(i);
}

// Body and caret both come from the layout run, so the caret lands where the layout puts it rather
// than after the inserted text.
BodyEdit FromLayout(HerbLayoutResult layout) {
    BodyEdit edit;
    edit.changed = true;
    edit.body = layout.text;
    edit.caret = layout.caret;
    edit.laidOut = true;
    edit.layout = std::move(layout);
    return edit;
}

BodyEdit AtEnd(QString body) {
    BodyEdit edit;
    edit.changed = true;
    edit.caret = int(body.size());
    edit.body = std::move(body);
    return edit;
}

} // namespace

PickedHerb ParseHerbRow(const QString& row) {
    PickedHerb pick;
    pick.row = row;
    // Only the first blank splits the row, so any later blanks stay in the dose; a row with no
    // blank keeps name and dose empty.
    const qsizetype blank = row.indexOf(u' ');
    pick.hasBlank = blank >= 0;
    if (pick.hasBlank) {
        pick.PickedName = TrimBlanks(row.left(blank));
        pick.PickedDose = TrimBlanks(row.mid(blank + 1));
    }
    pick.PickedDefaultDose = ggm(pick.PickedDose);
    return pick;
}

HerbPickStep DecideHerbPick(const QString& body, const PickedHerb& pick, const QString& doseBoxText) {
    // A bare row has no name of its own before a blank: it is looked for as a whole, so that it can
    // be added to a body that already holds other herbs.
    const QString& probe = pick.hasBlank ? pick.PickedName : pick.row;
    if (body.contains(probe))
        return HerbPickStep::AlreadyPresent;
    if (!pick.hasBlank)
        return HerbPickStep::InsertWholeRow;
    // A dose typed before the pick (leading number other than 0) skips the dose prompt.
    return LeadingNumber(doseBoxText) != 0 ? HerbPickStep::ConfirmNow : HerbPickStep::AskDose;
}

QString NormalizeDoseText(const QString& text) {
    QString result = text;
    return result.replace(u'。', u'.');
}

BodyEdit ConfirmHerbDose(const QString& body, BodySelection selection, const PickedHerb& pick,
                         const QString& doseBoxText, int itemWidth) {
    BodyEdit edit;
    const double dose = LeadingNumber(doseBoxText);
    // Written as !(dose > 0) so that 0, a negative number and NaN all insert nothing.
    if (!(dose > 0) || !pick.hasBlank)
        return edit;
    if (body.contains(pick.PickedName)) {
        edit.message = kHerbPresentMessage;
        return edit;
    }
    const QString item = pick.PickedName + u' ' + GeneralNumber(dose) + DoseUnit(pick.PickedDose);
    return FromLayout(LayOutHerbs(ReplaceSelection(body, selection, item), itemWidth));
}

BodyEdit InsertWholeHerbRow(const QString& body, BodySelection selection, const QString& row, int itemWidth) {
    QString cell = PadToItemWidth(row, itemWidth);
    // Every "] " in the padded cell is closed up to "]" before the layout runs.
    cell.replace(QStringLiteral("] "), QStringLiteral("]"));
    return FromLayout(LayOutHerbs(ReplaceSelection(body, selection, cell), itemWidth));
}

BodyEdit InsertAcupoint(const QString& body, BodySelection selection, const QString& row) {
    if (body.contains(row)) {
        BodyEdit edit;
        edit.message = kAcupointPresentMessage;
        return edit;
    }
    return FromLayout(LayOutAcupoints(ReplaceSelection(body, selection, PadToWidth13(row))));
}

BodyEdit AppendWesternDrug(const QString& body, const QString& listedRow, const QString& usageRow) {
    if (usageRow.contains(u'\\')) {
        QString drug = usageRow;
        drug.replace(u'\\', kCrLf + QStringLiteral("    用法："));
        return AtEnd(body + drug + kCrLf + kCrLf);
    }
    return AtEnd(body + listedRow + kCrLf);
}

BodyEdit AppendFeeItem(const QString& body, const QString& row) {
    QString joined = TrimBlanks(body) + kCrLf + kCrLf + row;
    // One pass of replace does not rescan its own output, so four CR LF pairs in a row end up as
    // three.
    joined.replace(kCrLf + kCrLf + kCrLf, kCrLf + kCrLf);
    return AtEnd(joined + kCrLf);
}

BodyEdit AppendHerbalTemplate(const QString& body, const QString& content) {
    return AtEnd(body + content);
}

BodyEdit AppendGroupTemplate(const QString& body, const QString& content) {
    // A body ending in "\n" counts as having an empty last line and gets no extra line break.
    const bool lastLineEmpty = body.isEmpty() || body.endsWith(u'\n');
    return AtEnd(body + (lastLineEmpty ? QString() : kCrLf) + content + kCrLf + kCrLf);
}

namespace {
constexpr double kLine = sheet::BodyLinePitch; // one line of the body, in twips
} // namespace

double UsageNoteTopAfterBodyChange(double bodyTop, int bodyLines) {
    // The note starts two line pitches below the top of the body's last line, which leaves one
    // blank line between them, and never lower than 6660.
    return std::min(bodyTop + bodyLines * kLine + 2 * kLine, kUsageNoteLowestTop);
}

double UsageNoteHeightAfterBodyChange(double top) {
    // At the lowest top of 6660 the note is 735 twips high.
    return kUsageNoteBottom - top;
}

double UsageNoteTopAfterNoteChange(double bodyTop, int bodyLines) {
    // One pitch higher than after a body change, so no blank line separates them.
    return std::min(bodyTop + bodyLines * kLine + kLine, kUsageNoteLowestTop);
}

double UsageNoteWidth(double bodyWidth) {
    // Only a body exactly 5655 wide (the herbal layout) narrows the note.
    return bodyWidth == 5655 ? bodyWidth - 360 : bodyWidth;
}

bool UsageNoteIsBlank(const QString& text) {
    return TrimBlanksWithoutCrLf(text).isEmpty();
}

} // namespace yz
