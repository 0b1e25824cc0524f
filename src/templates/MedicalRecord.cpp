#include "templates/MedicalRecord.h"

#include "text/Blanks.h"
#include "ui/Ui.h"

namespace yz {

namespace {

// Stand-ins for a mark typed inside a field (private-use characters no keyboard types).
QChar EscapeOf(QChar mark) {
    return mark == kRecordMark ? QChar(0xE024) : QChar(0xE07B);
}

// A text whose fields hold the stand-in itself is packed with a prefix before every stand-in and
// prefix that stands for itself, and carries the prefix after its last mark: texts packed without
// it (all texts of earlier versions) end at their last mark, so both kinds read as they were written.
constexpr QChar kLiteralPrefix(0xE000);

bool NeedsPrefixes(const RecordFields& fields, QChar escape) {
    for (const QString& f : fields)
        if (f.contains(escape))
            return true;
    return false;
}

QString UnpackField(QStringView text, QChar mark, bool prefixed) {
    const QChar escape = EscapeOf(mark);
    QString field;
    field.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (prefixed && c == kLiteralPrefix && i + 1 < text.size())
            field += text[++i];
        else
            field += c == escape ? mark : c;
    }
    return field;
}

constexpr double kMm = 56.7;
constexpr double kRuleLeft = 120;
constexpr double kRuleRight = 6780;
constexpr double kUpperRule = 1920;
constexpr double kLinePitch = 396.9;
constexpr double kFooterY = 10311.6;
constexpr double kCaptionX = 120;
constexpr double kTextX = 1080;

// Text row n sits 113.4 twips (2 mm) below rule n. For example, row 1 is at 2430.3 and rule 1 is
// at 2316.9.
double BodyLineY(int n) {
    return 2033.4 + kLinePitch * n;
}

QFont HeaderFont() {
    return PrintFont(QStringLiteral("宋体"), 11.25);
}

// Leaves the header font set, so the first page's fields print in that face. The 治则 loop sets its
// own font before every line because a new page resets it. The 21st rule lies at 10254.9, just
// above the footer.
void DrawPageHeader(PrintSurface& s, const RecordPrint& r, int page) {
    for (const RecordHeaderItem& item : r.header) {
        s.SetFont(item.font);
        s.Text(item.left, item.top, item.text);
    }
    s.Line(kRuleLeft, 1980, kRuleRight, 1980, 1);
    s.Line(kRuleLeft, kUpperRule, kRuleRight, kUpperRule, 1);
    for (int k = 1; k <= kRecordLinesPerPage; ++k)
        s.Line(kRuleLeft, kUpperRule + kLinePitch * k, kRuleRight, kUpperRule + kLinePitch * k, 1);
    s.SetFont(HeaderFont());
    s.Text(120, kFooterY, QStringLiteral("医师：") + r.doctor);
    s.Text(6000, kFooterY, QStringLiteral("第 ") + QString::number(page) + QStringLiteral(" 页"));
}

} // namespace

QString RecordTitle(const QString& clinicName) {
    return QString(clinicName).remove(QStringLiteral("处方笺")) + QStringLiteral("门诊病历");
}

// Takes characters 0–3, 5–6 and 8–9 without checking the separators; a shorter field yields empty
// parts.
QString VisitCaption(const QString& dateField, const QTime& now) {
    return QStringLiteral("就诊时间：") + dateField.mid(0, 4) + QStringLiteral("年") + dateField.mid(5, 2) +
           QStringLiteral("月") + dateField.mid(8, 2) + QStringLiteral("日") +
           now.toString(QStringLiteral("HH时mm分"));
}

// Every kept line, the first one included, is preceded by CR LF. Pieces are tested trimmed but
// added untouched, and an empty body with blank pieces yields "".
QString CitedPrescription(const QString& body, const QString& usageNote, const QString& usage) {
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    for (const QString& line : body.split(lineEnd))
        if (!line.isEmpty())
            text += lineEnd + line;
    for (const QString& piece : {usageNote, usage})
        if (!TrimBlanks(piece).isEmpty())
            text += lineEnd + piece;
    return text;
}

QString PackRecordFields(const RecordFields& fields, QChar mark) {
    const QChar escape = EscapeOf(mark);
    const bool prefixed = NeedsPrefixes(fields, escape);
    QString packed;
    for (const QString& field : fields) {
        for (const QChar c : field) {
            if (prefixed && (c == escape || c == kLiteralPrefix))
                packed += kLiteralPrefix;
            packed += c == mark ? escape : c;
        }
        packed += mark;
    }
    if (prefixed)
        packed += kLiteralPrefix;
    return packed;
}

void UnpackRecordFields(const QString& packed, QChar mark, RecordFields& fields) {
    // The prefixed form: the prefix right after the ninth mark, which ends the text.
    const bool prefixed =
        packed.endsWith(QString(mark) + kLiteralPrefix) && packed.count(mark) == qsizetype(fields.size());
    qsizetype start = 0;
    for (QString& field : fields) {
        const qsizetype end = packed.indexOf(mark, start);
        if (end < 0)
            return;
        field = UnpackField(QStringView(packed).mid(start, end - start), mark, prefixed);
        start = end + 1;
    }
}

// Starts from empty fields and reads with kRecordMark only; template texts need UnpackRecordFields
// with kRecordTemplateMark.
RecordFields UnpackRecord(const QString& packed) {
    RecordFields fields;
    UnpackRecordFields(packed, kRecordMark, fields);
    return fields;
}

QString PrintMedicalRecord(PrintSurface& s, const RecordPrint& r) {
    DocumentMargins margins;
    margins.portrait = r.portrait;
    margins.left = r.leftMm;
    margins.top = r.topMm;
    margins.portraitShift = -5;
    margins.landscapeShift = 140;
    margins.topShift = -5;
    margins.twipsPerMm = kMm;
    const QString error = BeginAtMargins(s, r.title, margins);
    if (!error.isEmpty())
        return error;
    int page = 1;
    DrawPageHeader(s, r, page);
    const auto line = [&](int n, const QString& caption, const QString& text) {
        if (!caption.isEmpty())
            s.Text(kCaptionX, BodyLineY(n), caption);
        if (!text.isEmpty())
            s.Text(kTextX, BodyLineY(n), text);
    };
    line(0, QStringLiteral("主  诉："), r.complaint);
    for (int i = 0; i < 3; ++i)
        line(1 + i, i == 0 ? QStringLiteral("病  史：") : QString(), r.historyLines.value(i));
    for (int i = 0; i < 3; ++i)
        line(4 + i, i == 0 ? QStringLiteral("体  检：") : QString(), r.examinationLines.value(i));
    line(7, QStringLiteral("辅  检："), r.tests);
    line(8, QStringLiteral("诊  断："), r.diagnosis);
    line(9, QStringLiteral("治  则："), QString());
    // 治则 shares row 9 with its caption, so the first page takes rows 9–20, which is twelve lines
    // (kTreatmentLinesFirstPage); each later page takes rows 0–20. Fifteen lines print as twelve
    // on page 1 and three on page 2.
    int next = 9;
    for (const QString& text : r.treatmentLines) {
        if (next >= kRecordLinesPerPage) {
            s.NewPage();
            DrawPageHeader(s, r, ++page);
            next = 0;
        }
        s.SetFont(HerbBodyFont(10.5)); // the face of 治则 on screen, so that cited herb columns line up
        s.Text(kTextX, BodyLineY(next++), text);
    }
    return s.End();
}

} // namespace yz
