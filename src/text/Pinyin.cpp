#include "text/Pinyin.h"

#include "text/Gbk.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace yz {
namespace {

// The letters of the initials lists in the order they are tested.
constexpr char16_t kListOrder[] = u"abcdefghjklmnopqrstwxyz";

// Fallback range of GBK codes for the letter y, as signed 16-bit values: 压 (0xD1B9) up to, not
// including, 匝 (0xD4D1).
constexpr int kYFirst = static_cast<std::int16_t>(0xD1B9);
constexpr int kYEnd = static_cast<std::int16_t>(0xD4D1);

// Marks an unlisted character inside the fallback range: "y" for a whole text, nothing on its own.
constexpr char16_t kFallbackY = u'Y';

// The initial of every UTF-16 code unit that is a double-byte GBK character: the letter of the first
// list holding it, else kFallbackY inside the fallback range, else 0. Other code units go by rule.
struct InitialsTable {
    std::array<char16_t, 65536> letter{};
};

std::unique_ptr<const InitialsTable> BuildTable(const QList<QPair<QChar, QString>>& lists) {
    auto table = std::make_unique<InitialsTable>();
    for (char16_t l : kListOrder) {
        if (l == 0)
            break;
        for (const auto& [listLetter, chars] : lists) {
            if (listLetter.toLower().unicode() != l)
                continue;
            for (QChar c : chars) {
                char16_t& slot = table->letter[c.unicode()];
                if (slot == 0 && IsDoubleByte(c))
                    slot = l;
            }
        }
    }
    for (int u = 0; u < 65536; ++u) {
        const QChar c(static_cast<char16_t>(u));
        if (table->letter[u] == 0 && IsDoubleByte(c)) {
            const int code = GbkCode(c);
            if (code >= kYFirst && code < kYEnd)
                table->letter[u] = kFallbackY;
        }
    }
    return table;
}

QList<QPair<QChar, QString>> LoadBuiltInLists() {
    QList<QPair<QChar, QString>> lists;
    QFile file(QStringLiteral(":/chardata/initials.tsv"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The pinyin initials lists could not be read.");
        return lists;
    }
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab != 1)
            continue;
        lists.append({line.at(0), line.mid(tab + 1)});
    }
    return lists;
}

// The table in use: the built-in one, built on first use, or one a test installed.
std::unique_ptr<const InitialsTable> gTable;

const InitialsTable& Table() {
    if (!gTable)
        gTable = BuildTable(LoadBuiltInLists());
    return *gTable;
}

// Words whose characters read otherwise than alone, with their initials, from ":/chardata/words.tsv" (a
// line per word: the word, a tab, its initials), longest words first.
struct WordReading {
    QString word;
    QString initials;
};

QList<WordReading> LoadWordReadings() {
    QList<WordReading> words;
    QFile file(QStringLiteral(":/chardata/words.tsv"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The word readings could not be read.");
        return words;
    }
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab > 0)
            words.append({line.left(tab), line.mid(tab + 1)});
    }
    std::stable_sort(words.begin(), words.end(), [](const WordReading& a, const WordReading& b) {
        return a.word.size() > b.word.size();
    });
    return words;
}

const QList<WordReading>& WordReadings() {
    static const QList<WordReading> words = LoadWordReadings();
    return words;
}

// Rule for one code unit; 0 when it gives no initial.
char16_t InitialOf(const InitialsTable& table, QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u;
    if (u >= u'A' && u <= u'Z')
        return static_cast<char16_t>(u - u'A' + u'a');
    if (u >= u'a' && u <= u'z')
        return u;
    return table.letter[u];
}

} // namespace

QString PinyinInitial(QChar c) {
    const char16_t l = InitialOf(Table(), c);
    if (l == 0 || l == kFallbackY)
        return QString();
    return QString(QChar(l));
}

namespace {

// The initials of the text up to its first blank, with or without the word readings.
QString InitialsOf(const QString& text, bool byWord) {
    const InitialsTable& table = Table();
    qsizetype n = text.indexOf(u' ');
    if (n < 0)
        n = text.size();
    const QStringView head = QStringView(text).left(n);
    QString initials;
    initials.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        if (byWord) {
            const auto word =
                std::find_if(WordReadings().cbegin(), WordReadings().cend(),
                             [&](const WordReading& w) { return head.mid(i).startsWith(w.word); });
            if (word != WordReadings().cend()) {
                initials += word->initials;
                i += word->word.size() - 1;
                continue;
            }
        }
        const char16_t l = InitialOf(table, text.at(i));
        if (l == kFallbackY)
            initials.append(u'y');
        else if (l != 0)
            initials.append(QChar(l));
    }
    return initials;
}

} // namespace

QString PinyinInitials(const QString& text) {
    return InitialsOf(text, true);
}

QString CharacterInitials(const QString& text) {
    return InitialsOf(text, false);
}

QStringList WordReadingWords() {
    QStringList words;
    for (const WordReading& w : WordReadings())
        words << w.word;
    return words;
}

void SetInitialsListsForTesting(const QList<QPair<QChar, QString>>& lists) {
    gTable = BuildTable(lists.isEmpty() ? LoadBuiltInLists() : lists);
}

} // namespace yz
