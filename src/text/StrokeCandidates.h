// Candidate characters of the stroke input aid: which characters and radicals match the typed stroke
// digits, in which order, and how a chosen character's use counter grows.
//
// The dictionary ([输入法编码] and [部首笔画] of 综合设置.dat) is read once into memory; every query
// then runs on that copy, and a raised counter is written to the file and to the copy together.
// The same selections are also available as bound statements on the file (QueryRadicals,
// QueryCandidates), which give the same lists.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace yz {

// The counter columns of [输入法编码], in this fixed order. A context word names one of them.
inline constexpr int kCounterColumnCount = 6;
const std::array<QString, kCounterColumnCount>& CounterColumns(); // 词频 药物 姓名 诊断 地址 症状

// Index into CounterColumns() of a context word; an empty or unknown word gives 0 (词频).
int CounterIndex(const QString& category);
// The counter column of a context word; an empty or unknown word gives "词频".
QString CounterColumn(const QString& category);

// The first choice of a character in a context lifts its counter to this value, above every rank of the
// delivered dictionary, so a character ever chosen ranks above all never chosen.
inline constexpr qint64 kFirstChoiceCounter = 10000;
// The counters are 32-bit columns: a counter stops at this value instead of running over.
inline constexpr qint64 kCounterLimit = 2147483647;

// The counter after one more choice: below 10000 it becomes 10000, otherwise it grows by one, and at
// the 32-bit limit (or above it) it stays at the limit.
qint64 RaisedCounter(qint64 counter);

// The stroke glyphs of stroke digits: 1 一, 2 丨, 3 丿, 4 丶, 5 ㄑ; other characters stay as they are.
QString StrokeGlyphs(const QString& digits);
// The glyph of stroke digit 1 ... 5.
QString StrokeGlyph(int digit);

struct DictionaryCharacter {
    qint64 rowId = 0; // [序号]
    QString character;
    QString radical;
    QString strokes;          // [笔画]
    QString query;            // [查询], the strokes after the radical
    bool strokesNull = false; // a Null column matches no stroke prefix, not even an empty one
    bool queryNull = false;
    std::array<qint64, kCounterColumnCount> counters{}; // in CounterColumns() order; Null reads as lowest
};

struct DictionaryRadical {
    qint64 rowId = 0; // [编号]
    QString radical;
    QString strokes;
    bool strokesNull = false;
    qint64 rank = 0; // [词频]; Null reads as lowest
};

class StrokeDictionary {
public:
    // Reads both tables of the dictionary file (yz::data, Db::Dictionary). A failed read, or a file that is
    // not there, gives false and leaves what could not be read empty.
    bool Load();
    void Assign(std::vector<DictionaryCharacter> characters, std::vector<DictionaryRadical> radicals);

    // Up to `limit` radicals whose strokes begin with `digits`, highest [词频] first, equal ranks in
    // table order.
    QStringList Radicals(const QString& digits, int limit = 14) const;

    // Up to `limit` characters, highest counter of the context first, equal counters in table order.
    // Without a radical: characters whose [笔画] begins with `digits`. With a radical: characters of that
    // radical whose [查询] begins with `digits`.
    QStringList Candidates(const QString& digits, const QString& radical, const QString& category,
                           int limit = 42) const;

    // The row of a character, nullptr when the dictionary lacks it.
    const DictionaryCharacter* Find(const QString& character) const;

    // Counts one choice of `character` in the context: reads its counter from the file, writes
    // RaisedCounter of it back and keeps the copy in step. Returns the stored value, or nothing when no
    // row was changed (unknown character, missing file, failed write).
    std::optional<qint64> RaiseCounter(const QString& character, const QString& category);

    int size() const { return int(characters_.size()); }

private:
    std::vector<DictionaryCharacter> characters_;
    std::vector<DictionaryRadical> radicals_;
    QHash<QString, int> byCharacter_;
    mutable std::vector<int> scratch_;
};

// The same selections as bound statements on the dictionary file (no copy in memory).
QStringList QueryRadicals(const QString& digits, int limit = 14);
QStringList QueryCandidates(const QString& digits, const QString& radical, const QString& category,
                            int limit = 42);

} // namespace yz
