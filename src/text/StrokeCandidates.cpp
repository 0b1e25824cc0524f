// Candidate characters of the stroke input aid and their use counters.
#include "text/StrokeCandidates.h"

#include "data/Db.h"
#include "text/LikePattern.h"

#include <QSqlRecord>
#include <algorithm>
#include <limits>

namespace yz {
namespace {

using data::Db;

// A NULL counter ranks below every stored value, so such rows come last in TopRows' descending
// order.
constexpr qint64 kNullCounter = std::numeric_limits<qint64>::min();

qint64 CounterValue(const QVariant& v) {
    if (v.isNull())
        return kNullCounter;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // A non-NULL value that cannot be read as an integer counts as 0, above NULL.
    return ok ? n : 0;
}

QString Column(const QSqlRecord& r, int column, bool* isNull = nullptr) {
    const QVariant v = r.value(column);
    if (isNull)
        *isNull = v.isNull();
    // NULL becomes a null QString, and *isNull lets the caller tell it from a stored empty text.
    return v.isNull() ? QString() : v.toString();
}

// The `text` of up to `limit` rows that `matches` accepts, highest `rank` first, equal ranks by row id.
// `scratch` holds the matching row indices in between.
template <typename Row, typename Matches, typename Rank>
QStringList TopRows(const std::vector<Row>& rows, std::vector<int>& scratch, int limit, Matches matches,
                    Rank rank, QString Row::*text) {
    scratch.clear();
    for (int i = 0; i < int(rows.size()); ++i)
        if (matches(rows[i]))
            scratch.push_back(i);
    // A negative limit takes nothing, and a limit above the match count takes every match.
    const auto n = std::min<size_t>(scratch.size(), size_t(std::max(limit, 0)));
    // Only the first n indices get ordered: higher rank first, then lower rowId. This is the same
    // order as the "ORDER BY … DESC, [序号]" of the query functions below.
    std::partial_sort(scratch.begin(), scratch.begin() + n, scratch.end(), [&](int a, int b) {
        const qint64 x = rank(rows[a]);
        const qint64 y = rank(rows[b]);
        return x != y ? x > y : rows[a].rowId < rows[b].rowId;
    });
    QStringList out;
    out.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i)
        out << rows[scratch[i]].*text;
    return out;
}

QStringList FirstColumn(const data::Rows& rows) {
    QStringList out;
    for (const QSqlRecord& r : rows.rows)
        out << (r.value(0).isNull() ? QString() : r.value(0).toString());
    return out;
}

} // namespace

const std::array<QString, kCounterColumnCount>& CounterColumns() {
    // Load reads the counter columns from result position 5 in this order, and counters[i] follows
    // it.
    static const std::array<QString, kCounterColumnCount> names = {
        QStringLiteral("词频"), QStringLiteral("药物"), QStringLiteral("姓名"),
        QStringLiteral("诊断"), QStringLiteral("地址"), QStringLiteral("症状")};
    return names;
}

int CounterIndex(const QString& category) {
    const auto& names = CounterColumns();
    for (int i = 0; i < kCounterColumnCount; ++i)
        if (names[i] == category)
            return i;
    // An unknown category falls back to index 0 (词频), so CounterColumn only ever yields one of the
    // six fixed names.
    return 0;
}

QString CounterColumn(const QString& category) {
    return CounterColumns()[CounterIndex(category)];
}

qint64 RaisedCounter(qint64 counter) {
    // A counter below kFirstChoiceCounter jumps straight to it, one at or above kCounterLimit
    // stays at the limit, and any other rises by one.
    if (counter < kFirstChoiceCounter)
        return kFirstChoiceCounter;
    if (counter >= kCounterLimit)
        return kCounterLimit;
    return counter + 1;
}

QString StrokeGlyph(int digit) {
    static const QString glyphs[] = {QStringLiteral("一"), QStringLiteral("丨"), QStringLiteral("丿"),
                                     QStringLiteral("丶"), QStringLiteral("ㄑ")};
    return digit >= 1 && digit <= 5 ? glyphs[digit - 1] : QString();
}

QString StrokeGlyphs(const QString& digits) {
    QString out;
    out.reserve(digits.size());
    // Characters other than "1" to "5" pass through unchanged: "12x" shows as 一丨x.
    for (QChar c : digits) {
        if (c >= u'1' && c <= u'5')
            out += StrokeGlyph(c.unicode() - u'0');
        else
            out += c;
    }
    return out;
}

// Both tables are read whole in row-id order. Assign runs whatever the outcome, and the return
// value reports whether both SELECTs succeeded.
bool StrokeDictionary::Load() {
    std::vector<DictionaryCharacter> characters;
    std::vector<DictionaryRadical> radicals;
    const data::Rows rows =
        data::Select(Db::Dictionary,
                     QStringLiteral("SELECT [序号], [汉字], [部首], [笔画], [查询], [词频], [药物], [姓名], "
                                    "[诊断], [地址], [症状] FROM [输入法编码] ORDER BY [序号]"));
    characters.reserve(rows.rows.size());
    for (const QSqlRecord& r : rows.rows) {
        DictionaryCharacter c;
        c.rowId = r.value(0).toLongLong();
        c.character = Column(r, 1);
        c.radical = Column(r, 2);
        c.strokes = Column(r, 3, &c.strokesNull);
        c.query = Column(r, 4, &c.queryNull);
        for (int i = 0; i < kCounterColumnCount; ++i) // the SELECT lists them in CounterColumns() order
            c.counters[i] = CounterValue(r.value(5 + i));
        characters.push_back(std::move(c));
    }
    const data::Rows radicalRows =
        data::Select(Db::Dictionary,
                     QStringLiteral("SELECT [编号], [部首], [笔画], [词频] FROM [部首笔画] ORDER BY [编号]"));
    radicals.reserve(radicalRows.rows.size());
    for (const QSqlRecord& r : radicalRows.rows) {
        DictionaryRadical d;
        d.rowId = r.value(0).toLongLong();
        d.radical = Column(r, 1);
        d.strokes = Column(r, 2, &d.strokesNull);
        d.rank = CounterValue(r.value(3));
        radicals.push_back(std::move(d));
    }
    Assign(std::move(characters), std::move(radicals));
    return rows.ok && radicalRows.ok;
}

void StrokeDictionary::Assign(std::vector<DictionaryCharacter> characters,
                              std::vector<DictionaryRadical> radicals) {
    characters_ = std::move(characters);
    radicals_ = std::move(radicals);
    byCharacter_.clear();
    byCharacter_.reserve(qsizetype(characters_.size()));
    // Should two rows share a character, QHash::insert keeps the later row's index.
    for (int i = 0; i < int(characters_.size()); ++i)
        byCharacter_.insert(characters_[i].character, i); // the unique index keeps characters distinct
    // scratch_ is shared by Radicals and Candidates, so calls on one dictionary must not overlap
    // across threads. The reserve lets a character query fill it without growing.
    scratch_.reserve(characters_.size());
}

QStringList StrokeDictionary::Radicals(const QString& digits, int limit) const {
    // Empty digits match every radical whose strokes are not NULL; a NULL rank sorts last.
    return TopRows(
        radicals_, scratch_, limit,
        [&digits](const DictionaryRadical& r) { return !r.strokesNull && r.strokes.startsWith(digits); },
        [](const DictionaryRadical& r) { return r.rank; }, &DictionaryRadical::radical);
}

QStringList StrokeDictionary::Candidates(const QString& digits, const QString& radical,
                                         const QString& category, int limit) const {
    const int column = CounterIndex(category);
    const bool byRadical = !radical.isEmpty();
    // With a radical, the match needs that radical and a 查询 starting with the digits; without one,
    // a 笔画 starting with them. NULL columns never match.
    const auto matches = [&](const DictionaryCharacter& c) {
        return byRadical ? c.radical == radical && !c.queryNull && c.query.startsWith(digits)
                         : !c.strokesNull && c.strokes.startsWith(digits);
    };
    return TopRows(
        characters_, scratch_, limit, matches,
        [column](const DictionaryCharacter& c) { return c.counters[column]; },
        &DictionaryCharacter::character);
}

const DictionaryCharacter* StrokeDictionary::Find(const QString& character) const {
    const auto it = byCharacter_.constFind(character);
    // The pointer refers into characters_ and is valid only until the next Load or Assign replaces
    // the vector.
    return it == byCharacter_.constEnd() ? nullptr : &characters_[*it];
}

std::optional<qint64> StrokeDictionary::RaiseCounter(const QString& character, const QString& category) {
    // The name is spliced into the SQL text; CounterColumn returns only the six fixed names.
    const QString column = CounterColumn(category); // one of the six fixed names
    const data::Rows rows = data::Select(
        Db::Dictionary, QStringLiteral("SELECT [%1] FROM [输入法编码] WHERE [汉字] = ?").arg(column),
        {character});
    if (!rows.ok || rows.isEmpty())
        return std::nullopt;
    const QVariant stored = rows[0].value(0);
    bool readable = false;
    // Both a NULL value and an unreadable one leave readable false, so the counter is raised from
    // 0.
    const qint64 before = stored.isNull() ? 0 : stored.toLongLong(&readable);
    const qint64 after = RaisedCounter(readable ? before : 0);
    int changed = 0;
    const data::WriteResult result =
        data::Update(Db::Dictionary, QStringLiteral("输入法编码"), {{column, after}},
                     QStringLiteral("[汉字] = ?"), {character}, &changed);
    // A failed write or zero changed rows returns nullopt and leaves the in-memory copy as it was,
    // so the cache changes only after the database has.
    if (result != data::WriteResult::Stored || changed == 0)
        return std::nullopt;
    // Updating the loaded row lets later Candidates calls rank by the new count without reloading.
    if (const auto it = byCharacter_.constFind(character); it != byCharacter_.constEnd())
        characters_[*it].counters[CounterIndex(category)] = after;
    return after;
}

QStringList QueryRadicals(const QString& digits, int limit) {
    // This is the database counterpart of Radicals: the stroke digits are a literal LIKE prefix,
    // and rows are ordered by 词频 and then 编号.
    return FirstColumn(
        data::Select(Db::Dictionary,
                     QStringLiteral("SELECT [部首] FROM [部首笔画] WHERE [笔画] LIKE ? ESCAPE '\\' "
                                    "ORDER BY [词频] DESC, [编号] LIMIT ?"),
                     {LikePrefixPattern(digits), limit}));
}

QStringList QueryCandidates(const QString& digits, const QString& radical, const QString& category,
                            int limit) {
    const QString column = CounterColumn(category); // one of the six fixed names
    // Without a radical, candidates are matched on the full 笔画; with one, below, they are matched
    // on the radical plus the 查询 prefix. Both are ordered by the category's counter and then 序号.
    if (radical.isEmpty())
        return FirstColumn(
            data::Select(Db::Dictionary,
                         QStringLiteral("SELECT [汉字] FROM [输入法编码] WHERE [笔画] LIKE ? ESCAPE '\\' "
                                        "ORDER BY [%1] DESC, [序号] LIMIT ?")
                             .arg(column),
                         {LikePrefixPattern(digits), limit}));
    return FirstColumn(
        data::Select(Db::Dictionary,
                     QStringLiteral("SELECT [汉字] FROM [输入法编码] WHERE [部首] = ? AND [查询] LIKE ? "
                                    "ESCAPE '\\' ORDER BY [%1] DESC, [序号] LIMIT ?")
                         .arg(column),
                     {radical, LikePrefixPattern(digits), limit}));
}

} // namespace yz
