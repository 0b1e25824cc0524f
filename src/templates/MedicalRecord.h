// The outpatient medical record: its nine fields packed into one text, record templates, and the
// printed record form.
#pragma once

#include "print/PrintSurface.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>

namespace yz {

// 主诉, 病史, 既往史, 个人史, 过敏史, 体检, 辅检, 诊断, 治则.
constexpr int kRecordFieldCount = 9;
using RecordFields = std::array<QString, kRecordFieldCount>;

// The mark after every field of a record ([档案].[病历]) and of a record template ([个人模板].[内容]).
inline const QChar kRecordMark = QLatin1Char('$');
inline const QChar kRecordTemplateMark = QChar(0x307B); // ほ

// The fields, each followed by the mark. A mark typed inside a field is kept as a character of its own
// that unpacking turns back; when a field holds that character itself, the text is packed in a form
// that sets it apart, so every field comes back as it was typed and earlier texts read as before.
QString PackRecordFields(const RecordFields& fields, QChar mark);
// Fills the fields from a packed text in order, each with the text up to its mark; at the first field
// without a following mark the unpacking stops, and that field and the later ones keep what they hold.
// Text after the ninth mark is ignored.
void UnpackRecordFields(const QString& packed, QChar mark, RecordFields& fields);
// A record as the window loads it: the fields the text does not reach are empty.
RecordFields UnpackRecord(const QString& packed);

// The record's title: the clinic name without "处方笺", then "门诊病历".
QString RecordTitle(const QString& clinicName);
// "就诊时间：" with the year, month and day taken from their places in a "yyyy-mm-dd" date field (what
// the field holds there, nothing when it is shorter) and the time `now` as "hh时mm分".
QString VisitCaption(const QString& dateField, const QTime& now);
// What 引用处方 inserts into 治则: CR LF and each non-empty line of the prescription body, then CR LF
// and the usage note, then CR LF and the herbal usage, each of those two only when it is not blank.
QString CitedPrescription(const QString& body, const QString& usageNote, const QString& usage);

// One label of the printed page header: its text, place (twips) and font.
struct RecordHeaderItem {
    QString text;
    double left = 0;
    double top = 0;
    QFont font;
};

// What the record form prints: the page header items, the wrapped lines of 病史, 体检 and 治则 (blank
// lines already left out), the one-line fields, the doctor and the page set-up.
struct RecordPrint {
    QList<RecordHeaderItem> header;
    QString complaint;              // 主诉
    QStringList historyLines;       // 病史
    QStringList examinationLines;   // 体检
    QString tests;                  // 辅检
    QString diagnosis;              // 诊断
    QStringList treatmentLines;     // 治则
    QString doctor;
    QString title; // the print job's title
    double leftMm = 0;
    double topMm = 0;
    bool portrait = true;
};

// Wrapped 治则 lines on the first page and on each later one.
constexpr int kTreatmentLinesFirstPage = 12;
constexpr int kRecordLinesPerPage = 21;

// Starts the document in the set-up's orientation, draws every page and ends it. "" or the reason the
// printer failed.
QString PrintMedicalRecord(PrintSurface& surface, const RecordPrint& record);

} // namespace yz
