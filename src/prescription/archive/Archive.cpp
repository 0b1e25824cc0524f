// The patient archive: saving, the history list's queries and re-opening.
#include "prescription/archive/Archive.h"

#include "data/Db.h"
#include "data/DiskSpace.h"
#include "data/Keys.h"
#include "data/Shared.h"
#include "prescription/archive/Bell.h"
#include "prescription/archive/Dispensing.h"
#include "data/VisitDates.h"
#include "data/WholeFile.h"
#include "text/LikePattern.h"
#include "text/HerbLayout.h"
#include "prescription/sheet/ItemGridText.h"
#include "prescription/sheet/SearchRules.h"
#include "text/Blanks.h"
#include "text/Numbers.h"
#include "text/Pinyin.h"
#include "text/Sentence.h"
#include "ui/Seams.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace yz {
namespace {

using data::Db;
using data::WriteResult;

const QString kArchive = QStringLiteral("档案");
const QString kPatients = QStringLiteral("患者信息");
const QString kPhrases = QStringLiteral("诊断");

// One write transaction on the main file, taken at once (BEGIN IMMEDIATE) so that the reads inside it
// see what the writes change; rolled back unless committed.
class WriteTransaction {
public:
    WriteTransaction() {
        active_ = data::Exec(Db::Main, QStringLiteral("BEGIN IMMEDIATE")) == WriteResult::Stored;
    }
    ~WriteTransaction() {
        if (active_)
            data::Exec(Db::Main, QStringLiteral("ROLLBACK"));
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    bool active() const { return active_; }
    bool Commit() {
        if (!active_)
            return false;
        if (data::Exec(Db::Main, QStringLiteral("COMMIT")) != WriteResult::Stored)
            return false; // the destructor rolls back
        active_ = false;
        return true;
    }

private:
    bool active_ = false;
};

// Overwrites the rows of `table` whose [序号] is `key`, or adds one when there is none (`inserted` says
// which, when given).
WriteResult Upsert(const QString& table, const QString& key, const data::Values& values,
                   bool* inserted = nullptr) {
    int changed = 0;
    const WriteResult updated =
        data::Update(Db::Main, table, values, QStringLiteral("[序号] = ?"), {key}, &changed);
    if (updated != WriteResult::Stored || changed > 0)
        return updated;
    data::Values withKey = values;
    withKey.prepend({QStringLiteral("序号"), key});
    const WriteResult added = data::Insert(Db::Main, table, withKey);
    if (inserted)
        *inserted = added == WriteResult::Stored;
    return added;
}

// Offers one phrase to [诊断]; a phrase or key already there (the unique indexes) is dropped silently.
WriteResult OfferPhrase(const QString& kind, const QString& phrase) {
    if (phrase.isEmpty())
        return WriteResult::Stored;
    const WriteResult r = data::Insert(Db::Main, kPhrases,
                                       {{QStringLiteral("名称"), phrase + u'-' + PinyinInitials(phrase)},
                                        {QStringLiteral("拼音"), kind},
                                        {QStringLiteral("序号"), phrase}});
    return r == WriteResult::Refused ? WriteResult::Stored : r;
}

// A whole-text number: blanks around it, an optional sign, digits with at most one decimal point.
bool ReadWholeNumber(const QString& text, double* value) {
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?(\\d+\\.?\\d*|\\.\\d+)")));
    const QString t = TrimBlanks(text);
    if (!number.match(t).hasMatch())
        return false;
    *value = LeadingNumber(t);
    return true;
}

QString Failure(const QString& what) {
    return QStringLiteral("保存失败：") + what + QStringLiteral("，处方没有保存。");
}

} // namespace

QString CleanPrescriptionBody(const QString& body) {
    QString text = body;
    for (int pass = 0; pass < 21; ++pass) {
        text = TrimBlanks(text);
        if (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
    }
    return text;
}

QString FormatFeeField(const QString& fee) {
    const double value = LeadingNumber(fee);
    // A number too large for a double ("1e400") is kept as typed rather than stored as "0".
    return value != 0 && std::isfinite(value) ? FixedNumber(value, 2) : fee;
}

QString AgeWithUnit(const QString& age) {
    const QString trimmed = TrimBlanks(age);
    if (trimmed.isEmpty())
        return age;
    const QChar last = trimmed.back();
    return (last >= u'0' && last <= u'9') ? trimmed + QStringLiteral("岁") : age;
}

QString BirthYearText(const QString& age, int year) {
    QString rest = age;
    rest.remove(QStringLiteral("岁"));
    rest.remove(u'Y');
    rest.remove(u'y');
    double years = 0;
    if (!ReadWholeNumber(rest, &years))
        years = 0;
    return GeneralNumber(year - years);
}

QString NameSearchKey(const QString& name) {
    return name + u'-' + PinyinInitials(name);
}

QString PatientKey(const QString& name, const QString& birthYear) {
    return name + PinyinInitials(TrimBlanks(name)) + birthYear;
}

QString AddressPhrase(const QString& address) {
    return DelNumberReg(TrimBlanks(address));
}

QString DiagnosisPhrase(const QString& diagnosis) {
    const QString trimmed = TrimBlanks(diagnosis);
    const qsizetype blank = trimmed.indexOf(u' ');
    return blank < 0 ? trimmed : trimmed.left(blank);
}

int CountPrescriptionsOn(const QDate& day) {
    const data::Rows rows =
        data::Select(Db::Main, QStringLiteral("SELECT count(*) AS n FROM [档案] WHERE [5] BETWEEN ? AND ?"),
                     {VisitDateText(day), VisitDateText(day)});
    if (!rows.ok || rows.isEmpty())
        return -1;
    return rows[0].value(0).toInt();
}

bool WriteDayCount(const QString& path, int count, const QString& latest, QString* error) {
    QByteArray lines = QByteArray::number(count) + "\r\n";
    if (!latest.isEmpty())
        lines += latest.toUtf8() + "\r\n";
    return data::WriteFileWhole(path, lines, error);
}

namespace {

// The save's checks and the sheet in the form it is stored in (body cleaned also when refused).
bool PrepareSave(SaveResult& result) {
    PrescriptionSheet& sheet = result.sheet;
    auto& h = sheet.header;
    sheet.body = CleanPrescriptionBody(sheet.body);
    result.error = SaveRefusal(sheet);
    if (!result.error.isEmpty())
        return false;
    h[PrescriptionSheet::DrugFee] = FormatFeeField(h[PrescriptionSheet::DrugFee]);
    h[PrescriptionSheet::OtherFee] = FormatFeeField(h[PrescriptionSheet::OtherFee]);
    h[PrescriptionSheet::Age] = AgeWithUnit(h[PrescriptionSheet::Age]);
    h[PrescriptionSheet::Date] = VisitDateText(ParseVisitDate(h[PrescriptionSheet::Date]));
    return true;
}

// Writes the archive row, the patient row and the phrases of a prepared sheet; the caller holds the
// write transaction. A failure's error names what could not be written, for the caller's own sentence.
bool StoreRows(SaveResult& result, const SaveContext& context) {
    const PrescriptionSheet& sheet = result.sheet;
    const auto& h = sheet.header;
    data::Values row;
    for (int i = 0; i < PrescriptionSheet::HeaderCount; ++i)
        row.append({QString::number(i), h[std::size_t(i)]});
    row.append({QStringLiteral("T1"), sheet.body});
    row.append({QStringLiteral("T2"), sheet.usageNote});
    row.append({QStringLiteral("T3"), sheet.symptoms});
    row.append({QStringLiteral("病历"), sheet.record});
    row.append({QStringLiteral("发药"), sheet.dispensed});
    row.append({QStringLiteral("剂数"), sheet.doseCount});
    row.append({QStringLiteral("39"), sheet.usage});
    row.append({QStringLiteral("40"), NameSearchKey(h[PrescriptionSheet::Name])});
    row.append({QStringLiteral("类别"), sheet.herbalLayout ? QStringLiteral("中医") : sheet.kind});
    row.append({QStringLiteral("计价"), WriteItemGridText(sheet.rows)});

    if (Upsert(kArchive, sheet.number, row, &result.inserted) != WriteResult::Stored) {
        result.error = data::WriteFailureText(Db::Main, QStringLiteral("处方记录无法写入数据库"));
        return false;
    }
    const QString& name = h[PrescriptionSheet::Name];
    const QString& age = h[PrescriptionSheet::Age];
    if (!name.isEmpty() && !age.isEmpty()) {
        const QString year = BirthYearText(age, context.today.year());
        const data::Values patient = {
            {QStringLiteral("姓名"), name},
            {QStringLiteral("性别"), h[PrescriptionSheet::Sex]},
            {QStringLiteral("年龄"), year},
            {QStringLiteral("医疗证号"), h[PrescriptionSheet::InsuranceNumber]},
            {QStringLiteral("住址"), h[PrescriptionSheet::Address]},
            {QStringLiteral("诊断"), h[PrescriptionSheet::Diagnosis]},
            {QStringLiteral("费别"), h[PrescriptionSheet::FeeClass]},
            {QStringLiteral("电话"), h[PrescriptionSheet::Phone]},
            {QStringLiteral("过敏史"), h[PrescriptionSheet::Allergies]},
            {QStringLiteral("备用1"), QStringLiteral("")},
        };
        if (Upsert(kPatients, PatientKey(name, year), patient) == WriteResult::Failed) {
            result.error = data::WriteFailureText(Db::Main, QStringLiteral("患者信息无法写入数据库"));
            return false;
        }
    }
    if (OfferPhrase(QStringLiteral("地    址"), AddressPhrase(h[PrescriptionSheet::Address])) ==
            WriteResult::Failed ||
        OfferPhrase(QStringLiteral("诊断名称"), DiagnosisPhrase(h[PrescriptionSheet::Diagnosis])) ==
            WriteResult::Failed) {
        result.error = data::WriteFailureText(Db::Main, QStringLiteral("常用词无法写入数据库"));
        return false;
    }
    return true;
}

} // namespace

QString SaveRefusal(const PrescriptionSheet& sheet) {
    // The name as it would be stored: one of U+0000 alone is no name.
    if (TrimBlanks(data::StoredText(sheet.header[PrescriptionSheet::Name])).isEmpty())
        return QString::fromUtf8(MissingNameMessage);
    if (!ParseVisitDate(sheet.header[PrescriptionSheet::Date]).isValid())
        return QString::fromUtf8(BadDateMessage);
    if (sheet.number.isEmpty())
        return Failure(QStringLiteral("处方没有编号"));
    return {};
}

QString ArchiveUnreadable(const QString& reason) {
    return QStringLiteral("处方档案无法读取（%1）").arg(BracketedClause(reason));
}

QString ClaimNumber(PrescriptionSheet& sheet, const QDateTime& now) {
    // A row when the number is stored; a read that failed keeps why.
    const auto stored = [](const QString& number) {
        return data::Select(Db::Main, QStringLiteral("SELECT 1 FROM main.[档案] WHERE [序号] = ? LIMIT 1"),
                            {number});
    };
    if (!sheet.newNumber)
        return {};
    const data::Rows taken = stored(sheet.number);
    if (!taken.ok)
        return ArchiveUnreadable(taken.reason);
    if (!taken.isEmpty()) {
        // The number's time is that of its sheet's start; what follows it names the workstation.
        const QString stamp = sheet.number.left(14);
        const bool timed = stamp.size() == 14 &&
                           std::all_of(stamp.cbegin(), stamp.cend(), [](QChar c) { return c.isDigit(); });
        const QString suffix = timed ? sheet.number.mid(14) : Shared().WorkstationSuffix;
        QString free;
        for (int second = 0; second < 600 && free.isEmpty(); ++second) {
            const QString candidate = PrescriptionNumberAt(now.addSecs(second), suffix);
            const data::Rows used = stored(candidate);
            if (!used.ok)
                return ArchiveUnreadable(used.reason);
            if (used.isEmpty() && candidate != sheet.number)
                free = candidate;
        }
        if (free.isEmpty())
            return QStringLiteral("处方编号“") + sheet.number +
                   QStringLiteral("”已有另一张处方使用，也找不到空闲的编号");
        sheet.number = free;
    }
    sheet.newNumber = false;
    return {};
}

SaveResult StorePrescription(const PrescriptionSheet& input, const SaveContext& context) {
    SaveResult result;
    result.sheet = input;
    result.ok = PrepareSave(result) && StoreRows(result, context);
    return result;
}

QString RefreshDayCount(const SaveContext& context, const QString& added) {
    const int count = CountPrescriptionsOn(context.today);
    if (count < 0)
        return QStringLiteral("今日处方数无法统计，新处方通知没有更新。");
    QString latest;
    if (!added.isEmpty()) {
        // The random part keeps two additions of one number apart, even within a millisecond.
        latest = added + u' ' + Clock::Now().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + u' ' +
                 QString::number(QRandomGenerator::global()->generate(), 16);
    } else {
        const CountFileReading file = ReadCountFile(context.kqtzIniPath);
        if (file.state == CountFileReading::State::Missing)
            return {};
        if (file.state == CountFileReading::State::Unreadable)
            return QStringLiteral("新处方通知文件无法读取：") + context.kqtzIniPath;
        if (file.count == QString::number(count))
            return {};
        // Left without a second line, the changed count would ring the bells as a file of the count alone.
        latest = file.latest.isEmpty() ? NeutralMark : file.latest;
    }
    QString error;
    if (!WriteDayCount(context.kqtzIniPath, count, latest, &error)) {
        if (data::DiskFull(context.kqtzIniPath, error))
            return data::DiskFullText(context.kqtzIniPath) + QStringLiteral("，新处方通知没有更新。");
        return QStringLiteral("新处方通知文件无法写入：") + context.kqtzIniPath;
    }
    return {};
}

SaveResult SavePrescription(const PrescriptionSheet& input, const SaveContext& context) {
    SaveResult result;
    result.sheet = input;
    if (!PrepareSave(result))
        return result;
    // A save that does not complete leaves the sheet's number as it was.
    const auto notSaved = [&result, &input](const QString& error) {
        result.sheet.number = input.number;
        result.sheet.newNumber = input.newNumber;
        if (!error.isEmpty())
            result.error = error;
        return result;
    };
    // The save writes the main file only: a lock on the stock file must not hold it up.
    DetachStockFile();
    {
        WriteTransaction transaction;
        if (!transaction.active())
            return notSaved(Failure(data::WriteFailureText(Db::Main)));
        // A new sheet never overwrites a prescription it did not store: it takes a free number.
        const QString claim = ClaimNumber(result.sheet, Clock::Now());
        if (!claim.isEmpty())
            return notSaved(Failure(claim));
        // The dispensed mark belongs to dispensing and its undoing: a save keeps the stored one (the
        // sheet may be stale), and a row it creates (deleted elsewhere meanwhile) is undispensed.
        const data::Rows stored = data::Select(
            Db::Main, QStringLiteral("SELECT [发药] FROM [档案] WHERE [序号] = ?"), {result.sheet.number});
        if (!stored.ok)
            return notSaved(Failure(ArchiveUnreadable(stored.reason)));
        result.sheet.dispensed = stored.text(0, QStringLiteral("发药"));
        if (!StoreRows(result, context))
            return notSaved(Failure(result.error));
        if (!transaction.Commit())
            return notSaved(Failure(data::WriteFailureText(Db::Main)));
    }
    result.ok = true;
    result.warning = RefreshDayCount(context, result.inserted ? result.sheet.number : QString());
    return result;
}

std::optional<BoundQuery> HistoryQuery(const HistoryFilter& filter) {
    const QDate from = ParseVisitDate(filter.from);
    const QDate to = ParseVisitDate(filter.to);
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    const QString trimmed = TrimBlanks(filter.name);
    const bool byKey = !trimmed.isEmpty() && trimmed.front().unicode() < 0x80;
    // A name over a range of more than a year (历史处方, a typed name: ten years) is matched in the narrow
    // index of the column it searches, and only the rows found are read; otherwise the visit-date index
    // picks the range.
    const QString column = byKey ? QStringLiteral("[40]") : QStringLiteral("[0]");
    QString match = column + QStringLiteral(" LIKE ? ESCAPE '\\'");
    QVariant bound = QString(u'%' + LiteralLikeText(filter.name) + u'%');
    if (!filter.name.isEmpty() && from.daysTo(to) > 366) {
        const BoundQuery contains = ContainsText(column, filter.name);
        match = QStringLiteral("rowid IN (SELECT rowid FROM [档案] WHERE %1)").arg(contains.sql);
        bound = contains.binds.first();
    }
    return BoundQuery{QStringLiteral("SELECT [序号], [0], [1], [2], [5], [发药] FROM [档案] WHERE %1 "
                                     "AND [5] BETWEEN ? AND ? ORDER BY [序号] DESC")
                          .arg(match),
                      {bound, VisitDateText(from), VisitDateText(to)}};
}

ArchiveList QueryHistory(const HistoryFilter& filter) {
    ArchiveList list;
    const std::optional<BoundQuery> query = HistoryQuery(filter);
    if (!query)
        return list;
    const data::Rows rows = data::Select(Db::Main, query->sql, query->binds);
    if (!rows.ok) {
        list.ok = false;
        list.error = rows.reason;
        return list;
    }
    list.rows.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QDate visit = ParseVisitDate(rows.text(i, QStringLiteral("5")));
        list.rows.append({rows.text(i, QStringLiteral("0")) + u'[' + rows.text(i, QStringLiteral("1")) +
                              u',' + rows.text(i, QStringLiteral("2")) + u',' + VisitDateText(visit) + u']' +
                              rows.text(i, QStringLiteral("发药")),
                          rows.text(i, QStringLiteral("序号"))});
    }
    return list;
}

HistoryFilter TodayFilter(const QDate& today) {
    return {QString(), VisitDateText(today), VisitDateText(today)};
}

namespace {
HistoryFilter ShiftedDay(const HistoryFilter& filter, int days) {
    const QDate last = ParseVisitDate(filter.to);
    if (!last.isValid())
        return {QString(), filter.from, filter.from};
    const QString day = VisitDateText(last.addDays(days));
    return {QString(), day, day};
}
} // namespace

HistoryFilter PreviousDayFilter(const HistoryFilter& filter) {
    return ShiftedDay(filter, -1);
}

HistoryFilter NextDayFilter(const HistoryFilter& filter) {
    return ShiftedDay(filter, 1);
}

HistoryFilter FilterAfterNameTyped(const HistoryFilter& filter, const QString& name, const QDate& today) {
    HistoryFilter next = filter;
    next.name = name;
    if (!TrimBlanks(name).isEmpty()) {
        next.from = VisitDateText(today.addYears(-10));
        next.to = VisitDateText(today);
    }
    return next;
}

std::optional<HistoryFilter> PatientHistoryFilter(const HistoryFilter& filter, const QString& sheetName,
                                                  const QDate& today) {
    if (TrimBlanks(sheetName).isEmpty())
        return std::nullopt;
    return FilterAfterNameTyped(filter, sheetName, today);
}

std::optional<PrescriptionSheet> OpenSavedPrescription(const QString& number, QString* failure) {
    const data::Rows rows =
        data::Select(Db::Main, QStringLiteral("SELECT * FROM [档案] WHERE [序号] = ?"), {number});
    if (failure)
        *failure = rows.ok ? QString() : rows.reason;
    if (!rows.ok || rows.isEmpty())
        return std::nullopt;
    const auto text = [&](const QString& column) { return rows.text(0, column); };

    PrescriptionSheet sheet;
    for (int i = 0; i < PrescriptionSheet::HeaderCount; ++i)
        sheet.header[std::size_t(i)] = text(QString::number(i));
    const QDate visit = ParseVisitDate(text(QStringLiteral("5")));
    sheet.header[PrescriptionSheet::Date] = visit.isValid() ? VisitDateText(visit) : QString();
    sheet.body = text(QStringLiteral("T1"));
    sheet.usageNote = text(QStringLiteral("T2"));
    sheet.symptoms = text(QStringLiteral("T3"));
    sheet.usage = text(QStringLiteral("39"));
    sheet.number = text(QStringLiteral("序号"));
    sheet.dispensed = text(QStringLiteral("发药"));
    sheet.doseCount = text(QStringLiteral("剂数"));
    sheet.record = text(QStringLiteral("病历"));
    const QString kind = text(QStringLiteral("类别"));
    sheet.herbalLayout = kind == QStringLiteral("中医") || kind == QStringLiteral("中");
    sheet.kind = kind == QStringLiteral("中")   ? QStringLiteral("中医")
                 : kind == QStringLiteral("西") ? QStringLiteral("普通")
                                                : kind;
    sheet.rows = ReadItemGridText(text(QStringLiteral("计价")));
    sheet.gridTotal = sheet.header[PrescriptionSheet::Total];
    return sheet;
}

} // namespace yz
