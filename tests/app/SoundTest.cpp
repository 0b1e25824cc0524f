// The sound seam: recorded in test mode; outside it the clip is played without waiting, and silently
// when there is no audio device.
#include "ui/Seams.h"
#include "prescription/archive/Bell.h"

#include "support/QStringPrint.h"
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTest>
#include <gtest/gtest.h>

namespace yz {
namespace {

TEST(Sound, TheBellsClipLoadsFromItsAddress) {
    EXPECT_EQ(Sound::SourceOf(BellSound), QUrl(QStringLiteral("qrc:/sounds/chime.wav")));
    EXPECT_EQ(Sound::SourceOf(QStringLiteral("/tmp/x.wav")),
              QUrl::fromLocalFile(QStringLiteral("/tmp/x.wav")));
    QSoundEffect effect;
    effect.setSource(Sound::SourceOf(BellSound));
    EXPECT_TRUE(QTest::qWaitFor([&] { return effect.status() != QSoundEffect::Loading; }, 5000));
    EXPECT_EQ(effect.status(), QSoundEffect::Ready);
}

TEST(Sound, PlayingReturnsAtOnceWithOrWithoutADevice) {
    SetSeamsTestMode(false);
    Sound::Play(BellSound);
    Sound::Play(BellSound); // a second ring while the first may still play
    QTest::qWait(50);
    EXPECT_TRUE(Sound::Played().isEmpty());
    SetSeamsTestMode(true);
}

} // namespace
} // namespace yz
