// Main symptoms: the symptom pick list and the "、…。" enumeration the picks build.
#include "prescription/sheet/SymptomRules.h"

#include "text/Blanks.h"
#include "text/LikePattern.h"

#include <algorithm>

namespace yz {
namespace {

// The search text is bound as the parameter and wrapped in %, so it matches anywhere in [序号]. It
// comes escaped by LiteralLikeText, with backslash as the escape character.
const QString kSymptomSql = QStringLiteral(
    "SELECT rowid, [名称] FROM [地址] WHERE [序号] LIKE '%' || ? || '%' ESCAPE '\\' ORDER BY rowid");
const QChar kClose = QChar(u'。');
const QChar kSeparator = QChar(u'、');

} // namespace

QString SymptomSearchText(const QString& boxText) {
    return TrimBlanks(boxText);
}

BoundQuery SymptomQuery(const QString& searchText) {
    return {kSymptomSql, {LiteralLikeText(searchText)}};
}

QList<SymptomListEntry> SymptomPickList(const QString& searchText) {
    return KeyedTextList(SymptomQuery(searchText));
}

SymptomEdit ContinueSymptomList(const QString& text, int caret) {
    // The caret is clamped to the text. For example, caret 10 on a 4-character text becomes 4, and
    // a negative caret becomes 0.
    const int p = std::clamp(caret, 0, int(text.size()));
    SymptomEdit edit{text, p, false};
    // The check p > 0 covers an empty text and a caret at the start. Only the single character
    // before the caret is looked at.
    if (p > 0 && text[p - 1] == kClose) {
        edit.text[p - 1] = kSeparator;
        edit.changed = true;
    }
    return edit;
}

SymptomEdit AppendSymptom(const QString& text, int selStart, int selLength, const QString& symptom) {
    int start = std::clamp(selStart, 0, int(text.size()));
    int length = std::clamp(selLength, 0, int(text.size()) - start);
    // Continuing replaces one character with one character, so start and the text's length stay
    // valid.
    SymptomEdit edit = ContinueSymptomList(text, start);
    if (edit.changed)
        length = 0; // the caret was put back, which drops the selection
    const int size = int(edit.text.size());
    // The size is taken after continuing. For example, "头痛。" with the caret at 3 becomes "头痛、";
    // since start equals the size, "发热。" is inserted, giving "头痛、发热。" with the caret at 6.
    const QString inserted = symptom + (start < size ? kSeparator : kClose);
    edit.text.replace(start, length, inserted);
    edit.caret = start + int(inserted.size());
    edit.changed = true;
    return edit;
}

} // namespace yz
