// The new-prescription bell's tick, with the count file faked.
#include "prescription/archive/Bell.h"

#include "support/QStringPrint.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz {
namespace {

const QString kPath = QStringLiteral("/share/Kqtz.ini");

// One step of a bell's life: what the file holds (nullptr: no file), then a tick or the message closed.
struct Step {
    const char* file;
    enum { Tick, TickOff, Close } action;
    bool rings; // a tick's answer
    bool reads; // whether the tick read the file
    const char* seenAfter;
};

struct BellCase {
    const char* what;
    std::vector<Step> steps;
};

TEST(Bell, TickTable) {
    const BellCase cases[] = {
        {"a count at start-up rings once, lists after OK, then stays silent",
         {{"5", Step::Tick, true, true, ""},
          {"5", Step::Tick, false, false, ""}, // the message is still open
          {"6", Step::Tick, false, false, ""}, // nor does a new count stack a second message
          {"6", Step::Close, false, false, "5"},
          {"6", Step::Tick, true, true, "5"},
          {"6", Step::Close, false, false, "6"},
          {"6", Step::Tick, false, true, "6"}}},
        {"zero at start-up stays silent", {{"0", Step::Tick, false, true, "0"}}},
        {"the same number written differently stays silent",
         {{"5", Step::Tick, true, true, ""},
          {"5", Step::Close, false, false, "5"},
          {" 5 ", Step::Tick, false, true, " 5 "}}},
        {"a lower count rings",
         {{"5", Step::Tick, true, true, ""},
          {"5", Step::Close, false, false, "5"},
          {"4", Step::Tick, true, true, "5"}}},
        {"a missing file is silent and forgets nothing",
         {{"5", Step::Tick, true, true, ""},
          {"5", Step::Close, false, false, "5"},
          {nullptr, Step::Tick, false, true, "5"},
          {"5", Step::Tick, false, true, "5"},
          {"7", Step::Tick, true, true, "5"}}},
        {"an empty file is silent", {{"", Step::Tick, false, true, ""}}},
        {"the bell off never reads",
         {{"5", Step::TickOff, false, false, ""}, {"5", Step::Tick, true, true, ""}}},
    };

    for (const BellCase& c : cases) {
        SCOPED_TRACE(c.what);
        const char* file = nullptr;
        int reads = 0;
        NewPrescriptionBell bell([&](const QString& path) -> std::optional<QString> {
            ++reads;
            EXPECT_EQ(path, kPath);
            if (!file || !*file)
                return std::nullopt;
            return QString::fromUtf8(file);
        });
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = c.steps[i];
            file = s.file;
            const int readsBefore = reads;
            if (s.action == Step::Close)
                bell.MessageClosed();
            else
                EXPECT_EQ(bell.Tick(s.action == Step::Tick, kPath), s.rings);
            EXPECT_EQ(reads - readsBefore, s.reads ? 1 : 0);
            EXPECT_EQ(bell.LastSeenCount(), QString::fromUtf8(s.seenAfter));
        }
    }
}

TEST(Bell, FirstLineOfTheCountFile) {
    QTemporaryDir dir;
    const auto write = [&](const QByteArray& bytes) {
        QFile f(dir.filePath(QStringLiteral("Kqtz.ini")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return f.fileName();
    };
    EXPECT_EQ(ReadFirstLine(dir.filePath(QStringLiteral("missing.ini"))), std::nullopt);
    EXPECT_EQ(ReadFirstLine(write("12\r\n3\r\n")), QStringLiteral("12"));
    EXPECT_EQ(ReadFirstLine(write("7")), QStringLiteral("7"));
    EXPECT_EQ(ReadFirstLine(write("")), std::nullopt);
    EXPECT_EQ(ReadFirstLine(write("\r\n5")), std::nullopt);
}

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
