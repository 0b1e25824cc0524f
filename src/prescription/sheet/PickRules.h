// What a pick from the search list does to the prescription body and the usage note, as plain text
// rules: the window passes the body as stored (CR LF line breaks), its caret/selection counted in
// characters of that text, and applies the returned text, caret and message.
//
// Herb pick (entry modes 0 and 1), as the window wires it:
//   PickedHerb pick = ParseHerbRow(row);          // keep it as the window's pick state
//   switch (DecideHerbPick(body, pick, doseBox)) {
//   case HerbPickStep::AlreadyPresent: show kHerbPresentMessage, leave search text and dose box;
//   case HerbPickStep::ConfirmNow:     r = ConfirmHerbDose(...) at once (a dose typed before the pick);
//   case HerbPickStep::AskDose:        dose box = pick.PickedDefaultDose, select all, focus it;
//   case HerbPickStep::InsertWholeRow: r = InsertWholeHerbRow(...), then clear as after a dose;
//   }
//   Enter / double-click in the dose box: r = ConfirmHerbDose(body, sel, pick, doseBox, ItemWidth),
//   then (whatever r says) empty the dose box and the search box, focus the search box.
// Acupoint pick (mode 2): InsertAcupoint. Western drug (3): AppendWesternDrug. Fee item (4):
// AppendFeeItem. Herbal template (6, 7): AppendHerbalTemplate. Group template (8):
// AppendGroupTemplate. Usage template (5): the usage note's text becomes the template content.
//
// A BodyEdit with `changed` set carries the new body and its caret; when `laidOut` is set, `layout`
// holds the layout run (items, tail; and, when it has items, the summary for the summary label).
// A non-empty `message` is shown with the title "提示" and an OK button; the body is then unchanged.
#pragma once

#include "text/HerbLayout.h"

#include <QString>

namespace yz {

inline const QString kHerbPresentMessage = QStringLiteral("该中药已存在！");
inline const QString kAcupointPresentMessage = QStringLiteral("该穴位已存在！");

// The selection of the body box in characters of the stored text; an empty selection is the caret.
struct BodySelection {
    int start = 0;
    int length = 0;
};

struct BodyEdit {
    bool changed = false; // the body takes `body` and its caret goes to `caret`
    QString body;
    int caret = 0;
    QString message; // non-empty: show it; nothing was inserted
    bool laidOut = false;
    HerbLayoutResult layout;
};

// The pick state a herb row leaves (kept by the window until the next herb pick).
struct PickedHerb {
    QString row;               // the picked row as listed; empty while no herb has been picked
    QString PickedName;        // the row before its first blank, blanks trimmed (当归)
    QString PickedDose;        // the row after its first blank, blanks trimmed (10g)
    QString PickedDefaultDose; // ggm of PickedDose (10)
    bool hasBlank = false;     // false: a bare name, inserted whole (InsertWholeHerbRow)
};

PickedHerb ParseHerbRow(const QString& row);

enum class HerbPickStep { AlreadyPresent, ConfirmNow, AskDose, InsertWholeRow };

// What a herb pick does next. A row with a blank is present when its name occurs anywhere in the
// body (plain substring test, so 黄芪 is found in 炙黄芪); a bare row is present when the whole row
// occurs. A number other than 0 already in the dose box (its leading number; an empty box reads 0)
// confirms at once.
HerbPickStep DecideHerbPick(const QString& body, const PickedHerb& pick, const QString& doseBoxText);

// The dose box's text as it is typed: every "。" becomes "." (the caret stays where it was, as the
// length does not change).
QString NormalizeDoseText(const QString& text);

// Confirms the dose: when the dose box holds a number greater than 0, the selection of the body is
// replaced by "<name> <number><unit>" (当归 12g; the unit is the listed dose without its numbers,
// and without the mark of a range such as 10-15g) and the body is laid out with LayOutHerbs.
// Nothing is inserted (changed false, no message) for a dose of 0, an empty box or a negative
// number, and while no herb with a dose has been picked. When the picked name is already in the
// body (a second Enter with a new number), `message` is kHerbPresentMessage.
BodyEdit ConfirmHerbDose(const QString& body, BodySelection selection, const PickedHerb& pick,
                         const QString& doseBoxText, int itemWidth);

// A herb row without a blank: the row made up to width (with "] " turned into "]") replaces the
// selection, and the body is laid out.
BodyEdit InsertWholeHerbRow(const QString& body, BodySelection selection, const QString& row, int itemWidth);

// An acupoint: present (kAcupointPresentMessage) when the whole row occurs in the body; otherwise
// the row made up to 13 columns replaces the selection and the body is laid out with
// LayOutAcupoints (its summary is "").
BodyEdit InsertAcupoint(const QString& body, BodySelection selection, const QString& row);

// A western drug at the end of the body. `usageRow` is the usage twin of the listed row (the row,
// then "\" and the usage when it has one): with a "\" every "\" becomes CR LF + "    用法：" and the
// drug ends with CR LF CR LF; without, the listed row and CR LF are appended.
BodyEdit AppendWesternDrug(const QString& body, const QString& listedRow, const QString& usageRow);

// A fee item at the end of the body: the body trimmed of blanks, CR LF CR LF and the row, each run
// of three CR LF pairs made two, then CR LF.
BodyEdit AppendFeeItem(const QString& body, const QString& row);

// A herbal template (modes 6, 7): its content right after the body's last character, unchanged.
BodyEdit AppendHerbalTemplate(const QString& body, const QString& content);

// A group template (mode 8): on a new line unless the body's last line is empty, then CR LF CR LF.
BodyEdit AppendGroupTemplate(const QString& body, const QString& content);

// Placing the usage note under the body (twips inside the sheet picture). `bodyLines` is the
// number of display lines of the body box (wrapped lines counted; 1 for an empty box), each
// sheet::BodyLinePitch high.
constexpr double kUsageNoteLowestTop = 6660;
constexpr double kUsageNoteBottom = 7395;
// After a change of the body: top (at most 6660); the height then reaches down to 7395.
double UsageNoteTopAfterBodyChange(double bodyTop, int bodyLines);
double UsageNoteHeightAfterBodyChange(double top);
// After a change of the note's own text: top (at most 6660); the height stays.
double UsageNoteTopAfterNoteChange(double bodyTop, int bodyLines);
// The note's width: the body's width less 360 in the herbal layout (body 5655 wide), else the same.
double UsageNoteWidth(double bodyWidth);
// The note hides while its text, without CR LF pairs and trimmed of blanks, is empty.
bool UsageNoteIsBlank(const QString& text);

} // namespace yz
