// The new-prescription bell's tick, with the count file faked.
#include "prescription/archive/Bell.h"

#include "support/QStringPrint.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz {
namespace {

// This path is never opened. The stub reader only checks that the bell passes it through
// unchanged.
const QString kPath = QStringLiteral("/share/Kqtz.ini");

} // namespace

// PrintTo is declared in namespace yz, beside CountFileReading, so gtest finds it by argument
// lookup. A failed comparison then shows the state as a number plus the quoted count and latest
// line.
void PrintTo(const CountFileReading& r, std::ostream* os) {
    *os << int(r.state) << " \"" << r.count.toStdString() << "\" \"" << r.latest.toStdString() << '"';
}

namespace {

// One step of a bell's life: what the file holds, then a tick, the message closed or the bell switched on.
// The file: nullptr none, "" unreadable, else its lines ("5\nA": the count 5 under the mark A; "5\n-":
// under the neutral line).
struct Step {
    const char* file;
    // Tick asks the bell with it switched on, and TickOff with it off. Close stands for the user
    // closing the message, and SwitchOn for switching the bell on again.
    enum { Tick, TickOff, Close, SwitchOn } action;
    bool rings; // a tick's answer
    bool reads; // whether the tick read the file
};

struct BellCase {
    const char* what;
    std::vector<Step> steps;
};

// A null file gives a default reading, the same value ReadCountFile returns for a missing file. ""
// gives Unreadable. Otherwise the first line is the count, and the second line, or "" when absent,
// is the latest mark.
CountFileReading StubCountFile(const char* file) {
    CountFileReading r;
    if (!file)
        return r;
    if (!*file) {
        r.state = CountFileReading::State::Unreadable;
        return r;
    }
    const QStringList lines = QString::fromUtf8(file).split(u'\n');
    r.state = CountFileReading::State::Read;
    r.count = lines[0];
    r.latest = lines.value(1);
    return r;
}

TEST(Bell, TickTable) {
    // In each case the first reading is only the bell's starting point. While a message is open,
    // ticks neither read nor ring.
    const BellCase cases[] = {
        {"what a start finds is taken as it is; a new mark rings once, lists after OK",
         {{"5\nA", Step::Tick, false, true},
          {"5\nA", Step::Tick, false, true},
          {"6\nB", Step::Tick, true, true},
          {"6\nB", Step::Tick, false, false}, // the message is still open
          {"7\nC", Step::Tick, false, false}, // nor does a newer mark stack a second message
          {"7\nC", Step::Close, false, false},
          {"7\nC", Step::Tick, true, true},
          {"7\nC", Step::Close, false, false},
          {"7\nC", Step::Tick, false, true}}},
        {"an earlier day's count without a mark at start stays silent",
         {{"3", Step::Tick, false, true}, {"1\nA", Step::Tick, true, true}}},
        {"a count rewritten under the same mark (a deletion, a re-save) stays silent",
         {{"5\nA", Step::Tick, false, true},
          {"4\nA", Step::Tick, false, true},
          {"5\nB", Step::Tick, true, true},
          {"5\nB", Step::Close, false, false},
          {"5\nB", Step::Tick, false, true}}},
        {"a file missing at start rings once a save writes it",
         {{nullptr, Step::Tick, false, true},
          {nullptr, Step::Tick, false, true},
          {"1\nA", Step::Tick, true, true}}},
        {"a file gone later is silent and forgets nothing",
         {{"5\nA", Step::Tick, false, true},
          {nullptr, Step::Tick, false, true},
          {"5\nA", Step::Tick, false, true},
          {"6\nB", Step::Tick, true, true}}},
        {"an unreadable file is no reading, at start or later",
         {{"", Step::Tick, false, true},
          {"5\nA", Step::Tick, false, true},
          {"", Step::Tick, false, true},
          {"5\nA", Step::Tick, false, true}}},
        {"switched on again, the bell takes the file as it is at that moment",
         {{"5\nA", Step::Tick, false, true},
          {"6\nB", Step::SwitchOn, false, true},
          {"6\nB", Step::Tick, false, true},
          {"7\nC", Step::Tick, true, true}}},
        {"a save between the switch and the first tick rings",
         {{"5\nA", Step::SwitchOn, false, true}, {"6\nB", Step::Tick, true, true}}},
        {"a file missing at the switch rings once a save writes it before the first tick",
         {{nullptr, Step::SwitchOn, false, true}, {"1\nA", Step::Tick, true, true}}},
        {"a file unreadable at the switch: the first tick's reading is taken as it is",
         {{"", Step::SwitchOn, false, true},
          {"5\nA", Step::Tick, false, true},
          {"6\nB", Step::Tick, true, true}}},
        {"files without a mark compare their counts' numbers",
         {{"5", Step::Tick, false, true},
          {" 5 ", Step::Tick, false, true},
          {"4", Step::Tick, true, true},
          {"4", Step::Close, false, false},
          {"4\nA", Step::Tick, true, true}}}, // the first save that writes a mark
        {"a file of the count alone: a count rewritten under the neutral line (a re-save, a deletion) "
         "stays silent, the first mark rings",
         {{"7", Step::Tick, false, true},
          {"1\n-", Step::Tick, false, true},
          {"0\n-", Step::Tick, false, true},
          {"2\n-", Step::Tick, false, true},
          {"1\nA", Step::Tick, true, true},
          {"1\nA", Step::Close, false, false},
          {"0\nA", Step::Tick, false, true}}},
        {"a count alone after a marked or neutral file rings for another number only",
         {{"5\nA", Step::Tick, false, true},
          {"5", Step::Tick, false, true},
          {"6", Step::Tick, true, true},
          {"6", Step::Close, false, false},
          {"4\n-", Step::Tick, false, true},
          {"4", Step::Tick, false, true},
          {"4\n-", Step::Tick, false, true},
          {"9", Step::Tick, true, true}}},
        {"the bell off never reads",
         {{"5\nA", Step::TickOff, false, false},
          {"5\nA", Step::Tick, false, true},
          {"6\nB", Step::Tick, true, true}}},
    };

    // A new bell is made for every case, so no remembered count or open message carries over from
    // one case to the next.
    for (const BellCase& c : cases) {
        SCOPED_TRACE(c.what);
        const char* file = nullptr;
        int reads = 0;
        // The reader captures `file` by reference, so each step's file content is what the bell
        // sees. It counts every call so that steps can check whether the file was read.
        NewPrescriptionBell bell([&](const QString& path) {
            ++reads;
            EXPECT_EQ(path, kPath);
            return StubCountFile(file);
        });
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = c.steps[i];
            file = s.file;
            // The count before the step lets each step require exactly one read or none.
            const int readsBefore = reads;
            if (s.action == Step::Close)
                bell.MessageClosed();
            else if (s.action == Step::SwitchOn)
                bell.SwitchedOn(kPath);
            else
                EXPECT_EQ(bell.Tick(s.action == Step::Tick, kPath), s.rings);
            EXPECT_EQ(reads - readsBefore, s.reads ? 1 : 0);
        }
    }
}

// These are the real file reader's rules. CRLF endings are split off, and a missing count line
// falls back to "". An empty file, or one whose first line is empty, is Unreadable even when a
// number follows.
TEST(Bell, CountFileLines) {
    QTemporaryDir dir;
    // Truncate makes each case's file hold only its own bytes, whatever the previous case wrote.
    const auto write = [&](const QByteArray& bytes) {
        QFile f(dir.filePath(QStringLiteral("Kqtz.ini")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return f.fileName();
    };
    using State = CountFileReading::State;
    // A missing file must give exactly the default reading, which is the state the bell treats as
    // "none".
    EXPECT_EQ(ReadCountFile(dir.filePath(QStringLiteral("missing.ini"))), CountFileReading{});
    const struct {
        QByteArray bytes;
        CountFileReading reading;
    } cases[] = {
        {"12\r\nn1 t1\r\n", {State::Read, "12", "n1 t1"}},
        {"12\r\n", {State::Read, "12", ""}},
        {"7", {State::Read, "7", ""}},
        {"", {State::Unreadable, "", ""}},
        {"\r\n5", {State::Unreadable, "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadCountFile(write(c.bytes)), c.reading) << c.bytes.toStdString();
}

// The chime is opened by path as QFile, and its 44-byte WAV header is checked. Bytes 8–15 must be
// "WAVEfmt " and the format code at byte 20 must be 1, which is PCM. The whole file must stay
// under 100 KiB.
TEST(Bell, ChimeIsABuiltInWave) {
    QFile chime(BellSound);
    ASSERT_TRUE(chime.open(QIODevice::ReadOnly));
    const QByteArray head = chime.read(44);
    EXPECT_TRUE(head.startsWith("RIFF"));
    EXPECT_EQ(head.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(head.at(20), 1) << "PCM";
    EXPECT_LT(chime.size(), 100 * 1024);
}

} // namespace
} // namespace yz
