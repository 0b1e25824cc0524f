// The phrase lists of [诊断] (diagnosis names, common addresses, herbal usages) and the common-symptom list
// of [地址]: listing, adding and deleting by the row's key. The herbal usages as the sheet lists them are
// read in data/UsagePhrases.h.
#pragma once

#include <QList>
#include <QString>

namespace yz {

// The list kinds of [诊断], as stored in its [拼音] column (the herbal usages' is
// data::HerbalUsagePhraseKind).
inline const QString DiagnosisPhraseKind = QStringLiteral("诊断名称");
inline const QString AddressPhraseKind = QStringLiteral("地    址");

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

} // namespace yz
