// The phrase lists of [诊断] (diagnosis names, common addresses, herbal usages) and the common-symptom list
// of [地址]: listing, adding and deleting by the row's key, and the herbal usages of the sheet's usage list.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace yz {

// The list kinds of [诊断], as stored in its [拼音] column.
inline const QString DiagnosisPhraseKind = QStringLiteral("诊断名称");
inline const QString AddressPhraseKind = QStringLiteral("地    址");
inline const QString HerbalUsagePhraseKind = QStringLiteral("中药用法");

// One listed phrase or symptom: the text shown, and its row's key ([序号], unique in its table).
struct ListedPhrase {
    QString shown;
    QString key;
    bool operator==(const ListedPhrase&) const = default;
};

struct PhraseListing {
    bool ok = true;
    QString error; // why the rows could not be read, in the user's words
    QList<ListedPhrase> rows;
};

// The phrases of one kind whose key ("phrase-initials") holds `filter`, in stored order.
PhraseListing ListPhrases(const QString& kind, const QString& filter);
// The symptoms whose key (symptom and initials) holds `filter`, in stored order.
PhraseListing ListSymptoms(const QString& filter);

enum class PhraseAdd {
    Stored,
    Blank,     // the text is blank: nothing written
    Duplicate, // the phrase (under any kind) or its key is stored already
    Refused,   // another column rule refused it (a symptom without initials)
    Failed,    // the database could not be written
};
// Adds a phrase of one kind as typed (not trimmed), with its key phrase + "-" + initials.
PhraseAdd AddPhrase(const QString& kind, const QString& phrase, const QString& initials);
// Adds a symptom as typed, with its initials and its key symptom + initials.
PhraseAdd AddSymptom(const QString& symptom, const QString& initials);

// Delete the row of the key. True when nothing failed (also when the row was gone already).
bool DeletePhrase(const QString& key);
bool DeleteSymptom(const QString& key);

// The herbal-usage phrases in stored order (the sheet's usage list), or why they could not be read.
struct UsagePhraseRead {
    bool ok = true;
    QString error; // why the rows could not be read, in the user's words
    QStringList phrases;
};
UsagePhraseRead HerbalUsagePhrases();

// The main window's load: when the herbal-usage phrases are read and there are none, the two default
// phrases are written (the usage list of a sheet opened afterwards lists them). Nothing is written when
// they cannot be read.
void SeedHerbalUsagePhrases();

} // namespace yz
