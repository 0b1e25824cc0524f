// Random texts through the text routines: any UTF-16 (pairs, unpaired surrogates, CR/LF mixes, units,
// digits, "$", "@", "€", long texts) must go through without a crash and keep each routine's promise.
// YANZHOU_TEXT_ROUNDS sets the number of texts (a short run by default; scripts/fuzz-text runs long),
// YANZHOU_TEXT_SEED the first seed.
#include "text/HerbLayout.h"
#include "text/Blanks.h"
#include "text/Gbk.h"
#include "text/NumberList.h"
#include "text/Numbers.h"
#include "text/WholeCharacters.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    bool ok = false;
    const qulonglong v = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? v : fallback;
}

class RandomText {
public:
    explicit RandomText(std::uint64_t seed) : rng(seed) {}

    QString Next() {
        // Mostly short bodies, now and then a very long one.
        const int length = Pick(100) == 0 ? 5000 + Pick(20000) : Pick(60);
        QString s;
        for (int i = 0; i < length; ++i)
            AddPiece(s);
        return s;
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // A double from random bits, a random decimal, or a value at the edge of 15 digits.
    double NextDouble() {
        switch (Pick(3)) {
        case 0: {
            std::uint64_t bits = rng();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case 1:
            return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(rng), Pick(120) - 60);
        default:
            return double(rng() % 1000000000000000000ull) / std::pow(10.0, Pick(20));
        }
    }

private:
    void AddPiece(QString& s) {
        static const char16_t pieces[] = u"当归川芎黄芪白术大枣0123456789.. \r\n\t$@€g枚条个袋对穴aZ-+eE号，";
        switch (Pick(12)) {
        case 0:
            s += QChar(char16_t(0xD800 + Pick(0x400))); // high half, maybe unpaired
            break;
        case 1:
            s += QChar(char16_t(0xDC00 + Pick(0x400))); // low half, maybe unpaired
            break;
        case 2:
            s += QStringLiteral("😀");
            break;
        case 3:
            s += QStringLiteral("\r\n");
            break;
        case 4:
            s += QChar(char16_t(Pick(0x10000)));
            break;
        default:
            s += QChar(pieces[Pick(int(std::size(pieces)) - 1)]);
        }
    }

    std::mt19937_64 rng;
};

int SignificantDigits(const QString& number) {
    QString digits;
    for (QChar c : number)
        if (c.isDigit())
            digits += c;
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (!number.contains(u'.'))
        while (digits.endsWith(u'0'))
            digits.chop(1);
    return int(digits.size());
}

} // namespace

TEST(TextProperties, RandomTextsKeepEveryRoutinesPromise) {
    const std::uint64_t rounds = EnvNumber("YANZHOU_TEXT_ROUNDS", 400);
    const std::uint64_t seed = EnvNumber("YANZHOU_TEXT_SEED", 20240331);
    RandomText random(seed);
    for (std::uint64_t round = 0; round < rounds; ++round) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " round " << round);
        const QString s = random.Next();

        // Layout: a second run changes nothing.
        for (int width : {12, 15}) {
            const auto once = yz::LayOutHerbs(s, width);
            const auto twice = yz::LayOutHerbs(once.text, width);
            ASSERT_EQ(twice.text, once.text) << "herbs, width " << width;
            ASSERT_EQ(twice.items, once.items);
            ASSERT_EQ(twice.summary, once.summary);
        }
        const auto points = yz::LayOutAcupoints(s);
        ASSERT_EQ(yz::LayOutAcupoints(points.text).text, points.text) << "acupoints";

        // Numbers from any text; dose helpers on any text.
        const double leading = yz::LeadingNumber(s);
        ASSERT_FALSE(std::isnan(leading));
        const QString dose = yz::ggm(s);
        if (!dose.isEmpty()) {
            ASSERT_LE(SignificantDigits(dose), 15) << dose.toStdString();
        }
        const QString name = yz::DelNumberReg(s);
        for (QChar c : name)
            ASSERT_FALSE(c >= u'0' && c <= u'9') << name.toStdString();
        ASSERT_LE(name.size(), s.size());
        (void)yz::TrimBlanksWithoutCrLf(s);
        (void)yz::DisplayWidth(s);

        // A cut never splits a pair, and keeps as much as it may.
        const qsizetype cut = random.Pick(int(s.size()) + 2);
        const QString left = yz::LeftWhole(s, cut);
        ASSERT_TRUE(s.startsWith(left));
        ASSERT_GE(left.size(), std::min(cut, s.size()) - 1);
        if (left.size() < s.size() && !left.isEmpty()) {
            ASSERT_FALSE(left.back().isHighSurrogate() && s.at(left.size()).isLowSurrogate());
        }

        // Number lists: GBK text comes back whole, any text decodes or is refused without a crash.
        QString gbk;
        for (QChar c : s)
            if (yz::IsGbkEncodable(c))
                gbk += c;
        QString decoded;
        ASSERT_TRUE(yz::DecodeNumberList(yz::EncodeNumberList(gbk), &decoded)) << gbk.toStdString();
        ASSERT_EQ(decoded, gbk);
        (void)yz::DecodeNumberList(s, &decoded);

        // General numbers: at most 15 significant digits, read back to the value's 15 digits.
        const double value = random.NextDouble();
        const QString written = yz::GeneralNumber(value);
        ASSERT_LE(SignificantDigits(written), 15) << written.toStdString() << " for " << value;
        if (std::isfinite(value) && std::fabs(value) > 1e-300) {
            ASSERT_LE(std::fabs(yz::LeadingNumber(written) - value), std::fabs(value) * 1e-14)
                << written.toStdString() << " for " << value;
        }
    }
}
