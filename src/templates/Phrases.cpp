// The phrase lists of [诊断] and the common-symptom list of [地址].
#include "templates/Phrases.h"

#include "data/Db.h"
#include "text/Blanks.h"

namespace yz {

using data::Db;
using data::WriteResult;

namespace {

// Column 0 becomes the shown text and column 1 the key; a missing column gives an empty string.
// The ok flag and reason are copied as they are.
PhraseListing Listing(const data::TextRows& rows) {
    PhraseListing listing;
    listing.ok = rows.ok;
    listing.error = rows.reason;
    for (const QStringList& row : rows.rows)
        listing.rows.append({row.value(0), row.value(1)});
    return listing;
}

bool Exists(const QString& sql, const QVariantList& binds) {
    const data::Rows rows = data::Select(Db::Main, sql, binds);
    // A failed read counts as "no such row", so Added then reports Refused rather than Duplicate.
    return rows.ok && !rows.isEmpty();
}

// A refused insert is a duplicate when a row with one of the unique values stands already.
PhraseAdd Added(WriteResult written, const QString& duplicateSql, const QVariantList& binds) {
    switch (written) {
    case WriteResult::Stored:
        return PhraseAdd::Stored;
    case WriteResult::Refused:
        // A refused insert is only called a duplicate after a second query finds the clashing row.
        return Exists(duplicateSql, binds) ? PhraseAdd::Duplicate : PhraseAdd::Refused;
    case WriteResult::Failed:
        break;
    }
    // Failed, and any value outside the listed cases, both end here as Failed.
    return PhraseAdd::Failed;
}

} // namespace

// [序号] is selected twice, so the shown text and the key are both the phrase. The filter is matched
// against [名称], which holds "phrase-initials", so typing initials finds phrases too. For example,
// "tt" finds 头痛 stored as "头痛-tt".
PhraseListing ListPhrases(const QString& kind, const QString& filter) {
    return Listing(data::SelectTexts(Db::Main,
                                     QStringLiteral("SELECT [序号], [序号] FROM [诊断] WHERE [名称] LIKE '%' || ? "
                                                    "|| '%' AND [拼音] = ? ORDER BY rowid"),
                                     {filter, kind}));
}

// The shown text is [名称], the symptom itself. The key and the filter both use [序号], which is the
// symptom and its initials joined.
PhraseListing ListSymptoms(const QString& filter) {
    return Listing(data::SelectTexts(
        Db::Main,
        QStringLiteral("SELECT [名称], [序号] FROM [地址] WHERE [序号] LIKE '%' || ? || '%' ORDER BY rowid"),
        {filter}));
}

PhraseAdd AddPhrase(const QString& kind, const QString& phrase, const QString& initials) {
    if (TrimBlanks(phrase).isEmpty())
        return PhraseAdd::Blank;
    // The phrase "头痛" with the initials "tt" gets the key "头痛-tt"; the key is stored in [名称] and
    // the bare phrase in [序号].
    const QString key = phrase + QLatin1Char('-') + initials;
    const WriteResult written = data::Insert(Db::Main, QStringLiteral("诊断"),
                                             {{QStringLiteral("序号"), phrase},
                                              {QStringLiteral("拼音"), kind},
                                              {QStringLiteral("名称"), key}});
    // The duplicate check has no kind condition, so the same phrase stored under another kind also
    // counts as a duplicate.
    return Added(written, QStringLiteral("SELECT 1 FROM [诊断] WHERE [序号] = ? OR [名称] = ?"), {phrase, key});
}

PhraseAdd AddSymptom(const QString& symptom, const QString& initials) {
    if (TrimBlanks(symptom).isEmpty())
        return PhraseAdd::Blank;
    // No separator is added here: "头痛" with "tt" gives the key "头痛tt".
    const QString key = symptom + initials;
    const WriteResult written = data::Insert(Db::Main, QStringLiteral("地址"),
                                             {{QStringLiteral("名称"), symptom},
                                              {QStringLiteral("拼音"), initials},
                                              {QStringLiteral("序号"), key}});
    return Added(written, QStringLiteral("SELECT 1 FROM [地址] WHERE [序号] = ?"), {key});
}

// The delete matches [序号] alone, with no kind condition. A statement that deletes nothing still
// returns Stored, so it counts as success.
bool DeletePhrase(const QString& key) {
    return data::Exec(Db::Main, QStringLiteral("DELETE FROM [诊断] WHERE [序号] = ?"), {key}) ==
           WriteResult::Stored;
}

bool DeleteSymptom(const QString& key) {
    return data::Exec(Db::Main, QStringLiteral("DELETE FROM [地址] WHERE [序号] = ?"), {key}) ==
           WriteResult::Stored;
}

} // namespace yz
