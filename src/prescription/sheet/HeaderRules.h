// The header fields of the prescription sheet (Text5(0..18)): the patient, address and diagnosis pick
// lists, the 性别 shortcuts, the fee sum and each field's stroke-input context.
//
// Wiring (window side; every search only while SheetLoading is clear):
//   field 0 changed:  empty -> hide List5 (rows kept); else rows = PatientPickList(text, year),
//                     List5 <- texts, shown when not empty. Pick: fills = PatientPick(rows[i].key,
//                     year); with SheetLoading set, write each (field, value) in order; then
//                     focus field 6 (its focus handling opens the diagnosis list).
//   field 4 changed:  AddressPickList(AddressSearchText(text, false)); entered: (text, true).
//                     Pick: field 4 = rows[i].text.
//   field 6 changed or entered: DiagnosisPickList(DiagnosisSearchWord(text)).
//                     Pick: field 6 = DiagnosisAfterPick(text, rows[i].text).
//   field 1 changed:  SexShortcut(text); clicked: SexToggle(text) (SheetLoading or not).
//   field 9 or 15 changed: field 16 = FeeSum(field 9, field 15).
//   entered:          InputCategory = HeaderInputCategory(i).
// The lists act on the kept rows (by key), never on a position in a query run again.
#pragma once

#include "prescription/sheet/SearchRules.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <utility>

namespace yz {

// The kinds of [诊断] rows the two phrase lists show ("地    址" has four blanks).
inline const QString kAddressKind = QStringLiteral("地    址");
inline const QString kDiagnosisKind = QStringLiteral("诊断名称");

// A row of a header pick list: the row's rowid and the text the list shows.
using HeaderListEntry = KeyedText;

// ---- patients ([患者信息]) ----

// Patients whose key ([序号]) holds the text as typed (untrimmed, quotes kept), in table order: their
// rowid, 姓名 and 年龄.
BoundQuery PatientQuery(const QString& nameText);

// The age a stored birth year gives in the current year: whole numbers only (blanks around allowed);
// nothing for a year that is not a whole number.
std::optional<int> PatientAge(const QString& birthYear, int currentYear);

// The row of the patient list: name, "[", age, "岁]".
QString PatientListRow(const QString& name, int age);

// The patient list for the name field's text. Rows whose birth year is not a whole number are left
// out (each kept row carries its own key, so nothing shifts). An empty text gives no rows and runs
// no query.
QList<HeaderListEntry> PatientPickList(const QString& nameText, int currentYear);

// The header fields a patient row fills, in the order they are written: 0 姓名, 1 性别, 2 年龄 (age
// + "岁"), 14 费别, 17 医疗证号, 4 住址, 11 电话, 13 过敏史. A Null column (or an unreadable birth
// year) leaves its field out, so the field keeps its value.
QList<std::pair<int, QString>> PatientHeaderFill(const QSqlRecord& patient, int currentYear);

// The fill of the picked patient, looked up by key; nothing when the row is gone (the header stays).
std::optional<QList<std::pair<int, QString>>> PatientPick(qint64 key, int currentYear);

// ---- addresses and diagnoses ([诊断]) ----

// The address search text: a change searches the text without blanks at its ends, entering the
// field searches it as it stands.
QString AddressSearchText(const QString& fieldText, bool entering);

// The diagnosis search word: the text after its last blank, or the whole text when it holds none
// (so a text ending in a blank searches "" and lists every name).
QString DiagnosisSearchWord(const QString& fieldText);

// The diagnosis field after a pick: the picked name replaces the whole text, or only what follows
// the last blank.
QString DiagnosisAfterPick(const QString& fieldText, const QString& picked);

// Phrases of one kind whose key ([名称]) holds the text, in table order; the list shows [序号].
BoundQuery PhraseQuery(const QString& kind, const QString& text);
QList<HeaderListEntry> PhrasePickList(const QString& kind, const QString& text);
inline QList<HeaderListEntry> AddressPickList(const QString& text) {
    return PhrasePickList(kAddressKind, text);
}
inline QList<HeaderListEntry> DiagnosisPickList(const QString& word) {
    return PhrasePickList(kDiagnosisKind, word);
}

// ---- 性别, fees, stroke contexts ----

// Typing: exactly "1" becomes 男, exactly "2" becomes 女; any other text stays.
QString SexShortcut(const QString& text);
// A click: 男 becomes 女, anything else becomes 男.
QString SexToggle(const QString& text);

// 合计 = 其他 + 药费 (each its leading number), "0.00"; a total of 0 gives "".
QString FeeSum(const QString& drugFee, const QString& other);

// The stroke input aid's counter context of header field i: 姓名, 地址, 诊断, 药物 or 词频.
QString HeaderInputCategory(int field);

} // namespace yz
