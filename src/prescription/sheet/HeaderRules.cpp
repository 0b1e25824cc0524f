// Header fields of the prescription sheet: pick lists, 性别 shortcuts, fee sum, stroke contexts.
#include "prescription/sheet/HeaderRules.h"

#include "data/Db.h"
#include "text/Blanks.h"
#include "text/LikePattern.h"
#include "text/Numbers.h"

namespace yz {
namespace {

// The keys are matched in the narrow index of [序号] (the inner selection reads nothing else), and only
// the rows found are read from the table.
const QString kPatientSql = QStringLiteral(
    "SELECT rowid, [姓名], [年龄] FROM [患者信息] WHERE rowid IN (SELECT rowid FROM [患者信息] WHERE %1) "
    "ORDER BY rowid");
// Search text is bound first and the kind second, as PhraseQuery does. Only rows whose [拼音] equals
// the kind are listed. The C++ '\\' reaches SQL as a single backslash escape character.
const QString kPhraseSql =
    QStringLiteral("SELECT rowid, [序号] FROM [诊断] WHERE [名称] LIKE '%' || ? || '%' "
                   "ESCAPE '\\' AND [拼音] = ? ORDER BY rowid");

} // namespace

// ContainsText supplies both the condition on [序号] and its binds. The condition replaces %1 in the
// inner selection, and the binds pass on unchanged.
BoundQuery PatientQuery(const QString& nameText) {
    const BoundQuery contains = ContainsText(QStringLiteral("[序号]"), nameText);
    return {kPatientSql.arg(contains.sql), contains.binds};
}

// More than 9 characters is refused, so toInt cannot leave int range. Only ASCII digits pass,
// which rules out signs and decimal points. Example: " 12 " with currentYear 40 trims to "12" and
// gives 28.
std::optional<int> PatientAge(const QString& birthYear, int currentYear) {
    const QString year = TrimBlanks(birthYear);
    if (year.isEmpty() || year.size() > 9)
        return std::nullopt;
    for (const QChar c : year) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return currentYear - year.toInt();
}

// Example: "A" with age 28 gives "A[28岁]".
QString PatientListRow(const QString& name, int age) {
    return name + u'[' + QString::number(age) + QStringLiteral("岁]");
}

QList<HeaderListEntry> PatientPickList(const QString& nameText, int currentYear) {
    QList<HeaderListEntry> list;
    if (nameText.isEmpty())
        return list;
    const BoundQuery q = PatientQuery(nameText);
    const data::TextRows rows = data::SelectTexts(data::Db::Main, q.sql, q.binds);
    // Columns follow kPatientSql: r[0] rowid, r[1] 姓名, r[2] 年龄. A row without an age is skipped,
    // not shown with a blank age.
    for (const QStringList& r : rows.rows) {
        const std::optional<int> age = PatientAge(r[2], currentYear);
        if (!age)
            continue;
        list.append({r[0].toLongLong(), PatientListRow(r[1], *age)});
    }
    return list;
}

QList<std::pair<int, QString>> PatientHeaderFill(const QSqlRecord& patient, int currentYear) {
    QList<std::pair<int, QString>> fill;
    // A column is written only when it is not Null, and as its string value. The order of the
    // calls below is the order the window writes the fields.
    auto put = [&](int field, const char* column) {
        const QVariant v = patient.value(QString::fromUtf8(column));
        if (!v.isNull())
            fill.append({field, v.toString()});
    };
    put(0, "姓名");
    put(1, "性别");
    // A Null birth year reads as "", which gives no age.
    if (const std::optional<int> age =
            PatientAge(patient.value(QStringLiteral("年龄")).toString(), currentYear))
        fill.append({2, QString::number(*age) + QStringLiteral("岁")});
    put(14, "费别");
    put(17, "医疗证号");
    put(4, "住址");
    put(11, "电话");
    put(13, "过敏史");
    return fill;
}

std::optional<QList<std::pair<int, QString>>> PatientPick(qint64 key, int currentYear) {
    // The result is empty only when RowByKey finds no row; a found row always yields a list, even
    // an empty one.
    const std::optional<QSqlRecord> patient = RowByKey(QStringLiteral("患者信息"), key);
    if (!patient)
        return std::nullopt;
    return PatientHeaderFill(*patient, currentYear);
}

QString AddressSearchText(const QString& fieldText, bool entering) {
    return entering ? fieldText : TrimBlanks(fieldText);
}

// The word is what follows the last blank: the whole text when it holds none (lastIndexOf gives -1).
QString DiagnosisSearchWord(const QString& fieldText) {
    return fieldText.mid(fieldText.lastIndexOf(u' ') + 1);
}

// Example: "头痛 发" with picked "发热" has its last blank at 2, keeps left(3) "头痛 " and gives "头痛 发热".
// With no blank, lastIndexOf gives -1, left(0) is empty, and the pick replaces everything.
QString DiagnosisAfterPick(const QString& fieldText, const QString& picked) {
    return fieldText.left(fieldText.lastIndexOf(u' ') + 1) + picked;
}

BoundQuery PhraseQuery(const QString& kind, const QString& text) {
    return {kPhraseSql, {LiteralLikeText(text), kind}};
}

QList<HeaderListEntry> PhrasePickList(const QString& kind, const QString& text) {
    return KeyedTextList(PhraseQuery(kind, text));
}

QString SexShortcut(const QString& text) {
    if (text == u"1")
        return QStringLiteral("男");
    if (text == u"2")
        return QStringLiteral("女");
    return text;
}

QString SexToggle(const QString& text) {
    return text == QStringLiteral("男") ? QStringLiteral("女") : QStringLiteral("男");
}

// Example: drug fee "12.5" and other "3" sum to 15.5, which shows as "15.50". Both empty sum to 0,
// which shows as "".
QString FeeSum(const QString& drugFee, const QString& other) {
    return BlankWhenZero(FixedNumber(LeadingNumber(other) + LeadingNumber(drugFee), 2));
}

// Fields 0, 4, 6 and 13 have their own contexts; every other field shares 词频.
QString HeaderInputCategory(int field) {
    switch (field) {
    case 0:
        return QStringLiteral("姓名");
    case 4:
        return QStringLiteral("地址");
    case 6:
        return QStringLiteral("诊断");
    case 13:
        return QStringLiteral("药物");
    default:
        return QStringLiteral("词频");
    }
}

} // namespace yz
