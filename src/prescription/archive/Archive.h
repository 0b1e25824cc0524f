// The patient archive: saving a prescription sheet as a [档案] row (with its patient row and
// phrases), the history list's queries and filters, and re-opening a saved row by its key.
#pragma once

#include "prescription/sheet/PrescriptionSheet.h"
#include "prescription/sheet/SearchRules.h"
#include "prescription/sheet/Services.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace yz {

// ---- Rules of the save, each on plain text ----

// The body without blanks and line breaks at its end: 21 passes of "trim blanks, then drop one final
// CR LF" (so a body ending in 22 line breaks keeps one).
QString CleanPrescriptionBody(const QString& body);

// A fee field with two decimals when it reads as a number other than 0 ("12.5" gives "12.50");
// a field reading as 0, as a number too large for a double ("1e400"), or empty, is returned unchanged.
QString FormatFeeField(const QString& fee);

// An age ending in a digit gets "岁" ("35" gives "35岁", "30" gives "30岁"); any other age is
// returned unchanged ("35岁", "35y", "3个月", "").
QString AgeWithUnit(const QString& age);

// The birth year of an age in a given year, as a plain number: the age without "岁", "Y" and "y"
// read as a number as a whole (0 when it is not one), subtracted from the year.
// "35岁" in 2019 gives "1984", "3个月" gives "2019", "1.5" gives "2017.5".
QString BirthYearText(const QString& age, int year);

// [档案].[40]: the name as typed, "-", the initials of the name (张三 gives "张三-zs").
QString NameSearchKey(const QString& name);

// [患者信息].[序号]: the name as typed, the initials of the trimmed name, the birth year text.
QString PatientKey(const QString& name, const QString& birthYear);

// The phrase that an address offers to the phrase list: trimmed, digits and the dots after them
// removed ("光明路12号 5号楼" gives "光明路号 号楼").
QString AddressPhrase(const QString& address);

// The phrase that a diagnosis offers: trimmed and cut before its first blank ("感冒 咳嗽" gives "感冒").
QString DiagnosisPhrase(const QString& diagnosis);

// ---- Saving ----

// What the save reads beside the sheet.
struct SaveContext {
    QString kqtzIniPath; // the day-count file rewritten after every save
    QDate today;         // the workstation's current date
};

struct SaveResult {
    bool ok = false;
    // Not ok: the text for the user, either a refusal ("请输入患者姓名！", a date that is not one) or a
    // failure to store (disk, lock, missing file). Nothing of the row, patient or phrases is stored then.
    QString error;
    // Ok, but the day-count file could not be written (the prescription itself is stored).
    QString warning;
    // Ok: the save added the archive row (a new prescription) rather than overwriting a stored one.
    bool inserted = false;
    // The sheet as the window shows it afterwards: the body cleaned (also after a refusal); unless the
    // save was refused, the fees with two decimals, the age with its unit and the visit date as
    // "yyyy-MM-dd".
    PrescriptionSheet sheet;
};

inline constexpr const char* MissingNameMessage = "请输入患者姓名！";
inline constexpr const char* BadDateMessage = "日期不正确，请按“年-月-日”填写（如 2019-08-06）！";

// Stores the sheet under its number: the [档案] row (inserted or overwritten), the patient row and the
// address and diagnosis phrases in one transaction, then refreshes the day-count file. The sheet's
// dispensed mark is not written: an existing row keeps its stored mark, a new row is undispensed, and
// the sheet given back shows the stored mark.
SaveResult SavePrescription(const PrescriptionSheet& sheet, const SaveContext& context);

// The refusal of a sheet that the save does not store (a blank name, a date that is not one, no
// number), or "" when it can be saved.
QString SaveRefusal(const PrescriptionSheet& sheet);

// Inside a write transaction the caller holds: a sheet with a new number (newNumber) that finds a stored
// prescription under it takes the first free number of the same suffix from `now` on, second by second;
// either way the sheet's number is its own afterwards (newNumber false). "" when done, otherwise what
// stands in the way (the archive unreadable, no free number).
QString ClaimNumber(PrescriptionSheet& sheet, const QDateTime& now);

// "处方档案无法读取" with why the read failed (a failed read's reason, data::Rows::reason) in brackets,
// for the sentence of a save, dispensing or deletion that stopped on it.
QString ArchiveUnreadable(const QString& reason);

// The save's rows (archive, patient, phrases) written inside a write transaction that the caller has
// begun on the main connection and commits itself (dispensing and its undoing, which also write the
// sheet's dispensed mark). The day count is not rewritten: after its commit the caller runs
// RefreshDayCount (with the number when the result says `inserted`). A failed write's error names what
// could not be written ("处方记录无法写入数据库"), or the file when the disk is full (data::DiskFullText),
// for the caller's own sentence around it.
SaveResult StorePrescription(const PrescriptionSheet& sheet, const SaveContext& context);

// Refreshes the day-count file (`context.kqtzIniPath`) after a write to the archive: its first line is
// the number of [档案] rows dated `context.today` (a plain number), its second the mark of the newest
// prescription added, which the bells of every workstation compare. `added` is the number of a
// prescription the write has just added: it gets a new mark (its number, the time and a random part). Any
// other write (a re-save, dispensing, a deletion) keeps the file's mark, rewrites the file only when the
// count changed and never makes a missing file; a file of the count alone gets NeutralMark (Bell.h) under
// the changed count. So the bells ring for new prescriptions only. "" when done, otherwise the warning for
// the user (the disk being full among the reasons it names).
QString RefreshDayCount(const SaveContext& context, const QString& added = {});

// The number of [档案] rows whose visit date is `day`, or -1 when the archive cannot be read.
int CountPrescriptionsOn(const QDate& day);

// Writes the day-count file whole (a temporary file renamed into place), "<count>\r\n<latest>\r\n", the
// second line left out when `latest` is empty.
bool WriteDayCount(const QString& path, int count, const QString& latest, QString* error = nullptr);

// ---- The history list ----

// The three filter boxes of the history list are a HistoryFilter (prescription/sheet/Services.h): the name or
// initials as typed, the first and the last visit date "yyyy-mm-dd".

// One listed prescription: the text shown and the key it is opened (or deleted) by.
struct ArchiveListRow {
    QString text;   // 张三[男,35岁,2019-08-06]-已发药
    QString number; // [序号]

    bool operator==(const ArchiveListRow&) const = default;
};

struct ArchiveList {
    bool ok = true; // false: the archive could not be read (the list is empty)
    QString error;  // not ok: why, in the user's words
    QList<ArchiveListRow> rows;
};

// The prescriptions of the filter, newest number first. A name starting with a single-byte character
// searches the name key (so "zs" finds 张三), any other the name; the text is matched literally
// ("%", "_" and "'" are plain characters). A range bound that is not a date lists nothing.
ArchiveList QueryHistory(const HistoryFilter& filter);

// The statement QueryHistory runs for the filter; none when a range bound is not a date.
std::optional<BoundQuery> HistoryQuery(const HistoryFilter& filter);

// 今日患者: today to today, the name box empty.
HistoryFilter TodayFilter(const QDate& today);

// << and >>: the single day before (after) the last day of the range, the name box empty. When the last
// day is not a date, the range becomes its first day's text alone.
HistoryFilter PreviousDayFilter(const HistoryFilter& filter);
HistoryFilter NextDayFilter(const HistoryFilter& filter);

// The name box changed to `name`: when it is not blank the range becomes ten years back to today.
HistoryFilter FilterAfterNameTyped(const HistoryFilter& filter, const QString& name, const QDate& today);

// 历史处方: the sheet's name (as typed) in the name box and ten years back to today; no value when the
// name is blank (nothing happens then).
std::optional<HistoryFilter> PatientHistoryFilter(const HistoryFilter& filter, const QString& sheetName,
                                                  const QDate& today);

// ---- Re-opening ----

// The saved prescription of one key, as the sheet shows it: every stored text unchanged (no totals are
// recomputed), the visit date as "yyyy-MM-dd", the legacy kinds "中" and "西" as "中医" and "普通", the
// herbal layout for 中医 (and the legacy 中), the grid total from 合计. No value when there is no such row
// or the archive cannot be read (`failure` then says why, in the user's words; "" otherwise). The body
// is given as stored; a herbal sheet re-lays it when shown.
std::optional<PrescriptionSheet> OpenSavedPrescription(const QString& number, QString* failure = nullptr);

} // namespace yz
