/*
 * Serves the outpatient log window: its grid layout, the visits read from [档案] by visit date, the
 * register workbook and the printed register, and the two print margins kept in the live settings
 * row. QueryLogVisits caps the read when given a limit and reads everything otherwise, giving one
 * status either way. PrintLogRegister begins a landscape document at the margins, then draws the
 * ruled page frame on each page before placing up to 14 visits on it. SaveLogMargins reads the
 * whole settings row before writing it back.
 */
#include "reports/OutpatientLog.h"

#include "data/Db.h"
#include "data/Settings.h"
#include "data/VisitDates.h"
#include "text/Sentence.h"

namespace yz::reports {

namespace {

// Shared by the printed page title and the workbook title.
const QString kLogTitle = QStringLiteral("门 诊 日 志 登 记 本");

// Converts printer millimetres to twips: 10 mm gives 10 × 1440 / 25.4 ≈ 566.9 twips.
double Mm(double mm) {
    return mm * kTwipsPerPrinterMm;
}

void DrawPageFrame(PrintSurface& s, const QString& doctor, int page) {
    s.SetFont(PrintFont(QStringLiteral("宋体"), 26, true));
    s.Text(Mm(90), 0, kLogTitle);
    s.Line(Mm(90), Mm(10), Mm(182), Mm(10), 1);
    s.Line(Mm(90), Mm(11), Mm(182), Mm(11), 1);
    // Sixteen rules from 15 mm to 165 mm make fifteen 10 mm bands: one for the captions and the
    // fourteen of kLogRowsPerPage.
    for (int i = 0; i <= 15; ++i)
        s.Line(0, Mm(15 + 10 * i), Mm(260), Mm(15 + 10 * i), 1);
    // Eight rules bound seven columns; the last one, 208 to 260 mm, is 备注 and gets no visit text.
    for (double x : {0, 25, 35, 47, 100, 170, 208, 260})
        s.Line(Mm(x), Mm(15), Mm(x), Mm(165), 1);
    s.SetFont(PrintFont(QStringLiteral("宋体"), 11));
    const struct {
        double x;
        const char* caption;
    } captions[] = {{2, "姓    名"},
                    {26, "性别"},
                    {36, "年龄"},
                    {55, "诊             断"},
                    {110, "住       址\\电      话"},
                    {180, "就诊日期"},
                    {215, "备    注"}};
    for (const auto& c : captions)
        s.Text(Mm(c.x), Mm(18), QString::fromUtf8(c.caption));
    // The footer sits just below the last rule at 165 mm, with the page number at the right.
    s.Text(0, Mm(166), QStringLiteral("医师：") + doctor);
    s.Text(Mm(240), Mm(166), QStringLiteral("第 ") + QString::number(page) + QStringLiteral(" 页"));
}

} // namespace

// The 备注 entry gives the header over no cells, as the other six columns carry the visit fields.
LabelGridTable LogGridTable() {
    LabelGridTable t = SummaryTable(20, 7, 11595, 11595);
    t.columns << GridColumn(8, "姓名", 0, 1155, 2, 60, 1035, Qt::AlignLeft, 0)
              << GridColumn(0, "性别", 1140, 735, 3, 1200, 615, Qt::AlignHCenter, 1)
              << GridColumn(1, "年龄", 1860, 735, 4, 1920, 615, Qt::AlignLeft, 2)
              << GridColumn(2, "诊断", 2580, 3255, 5, 2640, 3135, Qt::AlignLeft, 3)
              << GridColumn(3, "住址/电话", 5820, 3255, 6, 5880, 3135, Qt::AlignLeft, 4)
              << GridColumn(4, "就诊日期", 9060, 1215, 7, 9120, 1095, Qt::AlignLeft, 5)
              << GridColumn(5, "备注", 10260, 1035, -1, 0, 0, Qt::AlignLeft, -1);
    return t;
}

LogVisits QueryLogVisits(const QDate& start, const QDate& end, int limit) {
    const QVariantList binds{VisitDateText(start), VisitDateText(end)};
    // The six fields come in LogVisit order, so [6] is read fourth, ahead of [4] and [5].
    const QString columns = QStringLiteral("[0], [1], [2], [6], [4], [5]");
    const QString from = QStringLiteral("[档案] WHERE [5] BETWEEN ? AND ?");
    // rowid breaks ties between equal [序号], so the order is stable.
    const QString order = QStringLiteral("[序号], rowid");
    LogVisits result;
    // The window passes a positive limit and gets SelectCapped's status. The export and the print
    // pass 0, take the uncapped read, and keep status Listed unless it fails.
    if (limit > 0) {
        data::CappedRows rows = data::SelectCapped(data::Db::Main, columns, from, order, binds, limit);
        result.status = rows.status;
        result.error = rows.error;
        result.visits = std::move(rows.rows);
        return result;
    }
    data::TextRows rows = data::SelectTexts(
        data::Db::Main, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from + QStringLiteral(" ORDER BY ") + order,
        binds);
    if (!rows.ok) {
        result.status = data::CappedRows::Status::Failed;
        result.error = rows.reason;
        return result;
    }
    result.visits = std::move(rows.rows);
    return result;
}

WorkbookSheet LogWorkbook(const QList<LogVisit>& visits) {
    return LogSheet(kLogTitle,
                    {QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("年龄"), QStringLiteral("诊断"),
                     QStringLiteral("住址/电话"), QStringLiteral("就诊日期"), QStringLiteral("备注")},
                    visits);
}

QString PrintLogRegister(PrintSurface& s, const QList<LogVisit>& visits, const QString& doctor, double leftMm,
                         double topMm) {
    // Returning before BeginAtMargins means no print job is started for an empty range.
    if (visits.isEmpty())
        return QString();
    DocumentMargins margins;
    margins.portrait = false;
    margins.left = leftMm;
    margins.top = topMm;
    // Lifts the title 10 mm: a top margin of 10 puts it at the printable area's top edge.
    margins.topShift = -10;
    margins.twipsPerMm = kTwipsPerPrinterMm;
    const QString error = BeginAtMargins(s, QStringLiteral("门诊日志"), margins);
    if (!error.isEmpty())
        return error;
    int page = 1;
    DrawPageFrame(s, doctor, page);
    int row = 0;
    // Each field starts 2 or 3 mm right of its column's left rule: 0→2, 25→27, 35→37, 47→50,
    // 100→102, 170→172.
    static const double xs[] = {2, 27, 37, 50, 102, 172};
    for (const LogVisit& v : visits) {
        // The 15th visit opens page 2 and becomes its row 1.
        if (++row > kLogRowsPerPage) {
            s.NewPage();
            DrawPageFrame(s, doctor, ++page);
            row = 1;
        }
        // Row 1 prints at 28 mm, inside the 25–35 band; row 14 prints at 158 mm, inside 155–165.
        const double y = Mm(28 + 10 * (row - 1));
        for (int c = 0; c < 6; ++c) {
            const QString text = v.value(c);
            if (!text.isEmpty())
                s.Text(Mm(xs[c]), y, text);
        }
    }
    return s.End();
}

LogMargins LoadLogMargins() {
    const data::SettingsRead read = data::ReadLiveSettings();
    if (!read.settings)
        return LogMargins{read.failure, QString(), QString()};
    return LogMargins{QString(), read.settings->logLeftMargin, read.settings->logTopMargin};
}

QString SaveLogMargins(const QString& left, const QString& top) {
    const data::SettingsRead read = data::ReadLiveSettings();
    // A lock or a share that stops the read stops the save: said in a write's words.
    if (!read.settings)
        return data::WriteFailureText(data::Db::Main, WithoutFullStop(read.failure));
    // The whole row is written back with only the two margins replaced, so the other settings keep
    // their read values.
    data::LiveSettings settings = *read.settings;
    settings.logLeftMargin = left;
    settings.logTopMargin = top;
    // Any result other than Stored is reported in the same write-failure words.
    if (data::WriteLogMargins(settings) != data::WriteResult::Stored)
        return data::WriteFailureText(data::Db::Main, QStringLiteral("设置无法写入"));
    return QString();
}

} // namespace yz::reports
