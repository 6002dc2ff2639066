/*
 * Tests DesktopSoundPlayer against real files and Qt's QSoundEffect. PlayFile must refuse anything
 * that is not a complete, readable wave, and any wave it accepts must load to Ready in the effect
 * the player owns. Melodies get one effect each, and the player can be destroyed through its Qt
 * parent while sounds play. PlayChosenSound is tested separately with FakeSoundPlayer, which
 * records each call it receives as a string.
 */
#include "platform/desktop_sound_player.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QSoundEffect>
#include <QTest>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "platform/melodies.h"
#include "platform/wave_bytes.h"
#include "support/fake_sound_player.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

// Melody 1 rendered at 8000 Hz as a WAV file, used wherever a small valid sound is needed.
std::string ShortWave() {
    return WavFile(SynthesizeMelody(1, 8000), 8000);
}

class DesktopSoundPlayerTest : public ::testing::Test {
  protected:
    QObject owner;
    // Owned by owner through Qt's parent–child rule, so it is deleted with the fixture unless a
    // test deletes it first.
    DesktopSoundPlayer* player = new DesktopSoundPlayer(&owner);
    test::TempDir dir;
};

struct RefusedFile {
    const char* name;
    const char* file;
    bool write; // false leaves the file missing or as it is
    std::string bytes;
};

TEST_F(DesktopSoundPlayerTest, RefusesWhatIsNoWaveFile) {
    // A directory with a wave file's name, so PlayFile must tell it apart from a regular file.
    std::filesystem::create_directory(dir.File("folder.wav"));
    const RefusedFile cases[] = {
        {"missing", "missing.wav", false, {}},
        {"text", "notes.wav", true, "just some text, not a sound\n"},
        {"empty", "empty.wav", true, ""},
        {"riff but not wave", "movie.avi", true, std::string("RIFF\x10\0\0\0AVI LIST", 16)},
        {"header cut short", "short.wav", true, "RIFF\x24\0"},
        {"garbage after the header", "damaged.wav", true, ShortWave().substr(0, 12) + "garbage"},
        {"sound cut off", "cut.wav", true, ShortWave().substr(0, 200)},
        {"folder", "folder.wav", false, {}},
    };
    for (const RefusedFile& refused : cases) {
        SCOPED_TRACE(refused.name);
        const std::string path = dir.File(refused.file);
        if (refused.write) test::WriteBytes(path, refused.bytes);
        // Each case is refused both for a single play and for looping.
        EXPECT_FALSE(player->PlayFile(path, false));
        EXPECT_FALSE(player->PlayFile(path, true));
    }
    EXPECT_FALSE(player->PlayFile("", false));

    // A refused file never reaches the decoder, so later sounds load and the player goes away.
    test::WriteBytes(dir.File("bell.wav"), ShortWave());
    // A valid file still plays after all the refusals.
    EXPECT_TRUE(player->PlayFile(dir.File("bell.wav"), true));
    // Deleting the player by hand also detaches it from owner, so owner's destruction later does
    // not delete it a second time.
    delete player;
}

TEST_F(DesktopSoundPlayerTest, RefusesAnUnreadableFile) {
    // Root ignores permission bits, so the unreadable case cannot be built.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string path = dir.File("locked.wav");
    test::WriteBytes(path, ShortWave());
    // With no permission bits at all, opening the file for reading fails.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    EXPECT_FALSE(player->PlayFile(path, false));
}

bool Loaded(const QSoundEffect* effect) {
    // Runs the event loop until the effect leaves Loading; a false result means the wait timed
    // out.
    return QTest::qWaitFor([effect] { return effect->status() != QSoundEffect::Loading; });
}

// Whatever the player accepts, Qt's decoder must load too: with or without a sound device.
TEST_F(DesktopSoundPlayerTest, AcceptedWavesLoadOnceOrLooping) {
    using namespace test::wave;
    const struct {
        const char* name;
        std::string bytes;
        bool loop;
    } cases[] = {
        {"melody", ShortWave(), false},
        {"melody looping", ShortWave(), true},
        {"8-bit stereo", Riff(Format(1, 2, 22050, 8) + Sound), true},
        {"chunk before the format", Riff(Chunk("LIST", "abcd") + Format(1, 1, 8000, 16) + Sound), false},
        {"chunk between", Riff(Format(1, 1, 8000, 16) + Chunk("fact", "abcd") + Sound), false},
        {"chunk after the sound", Riff(Format(1, 1, 8000, 16) + Sound + Chunk("LIST", "info")), false},
    };
    // The effect that exists as the player's child before any melody plays; PlayFile points it at
    // each file.
    auto* effect = player->findChild<QSoundEffect*>();
    ASSERT_NE(effect, nullptr);
    int n = 0;
    for (const auto& wave : cases) {
        SCOPED_TRACE(wave.name);
        // Each case gets its own file: sound1.wav, sound2.wav and so on.
        const std::string path = dir.File("sound" + std::to_string(++n) + ".wav");
        test::WriteBytes(path, wave.bytes);
        ASSERT_TRUE(player->PlayFile(path, wave.loop));
        // Looping asks for QSoundEffect::Infinite repeats, and a single play asks for one.
        EXPECT_EQ(effect->loopCount(), wave.loop ? QSoundEffect::Infinite : 1);
        ASSERT_TRUE(Loaded(effect));
        EXPECT_EQ(effect->status(), QSoundEffect::Ready);
        player->Stop();
        EXPECT_FALSE(effect->isPlaying());
    }
}

// A file replaced under the same name is read again, not taken from the cache.
TEST_F(DesktopSoundPlayerTest, ReadsAReplacedFileAgain) {
    const std::string path = dir.File("changing.wav");
    test::WriteBytes(path, ShortWave());
    ASSERT_TRUE(player->PlayFile(path, false));
    auto* effect = player->findChild<QSoundEffect*>();
    ASSERT_TRUE(Loaded(effect));
    // Rewrites the same path with a different, smaller wave; the second PlayFile must load it to
    // Ready.
    test::WriteBytes(path, test::wave::Riff(test::wave::Format(1, 1, 8000, 16) + test::wave::Sound));
    ASSERT_TRUE(player->PlayFile(path, false));
    ASSERT_TRUE(Loaded(effect));
    EXPECT_EQ(effect->status(), QSoundEffect::Ready);
}

TEST_F(DesktopSoundPlayerTest, PlaysEveryMelodyAndIgnoresOtherNumbers) {
    for (int number : {0, -1, 14, 99})
        player->PlayMelody(number);
    // Invalid numbers create no effect, so only the file effect exists.
    EXPECT_EQ(player->findChildren<QSoundEffect*>().size(), 1) << "only the file player";
    for (int number = 1; number <= MelodyCount; ++number)
        player->PlayMelody(number);
    player->PlayMelody(1); // again, from the file made the first time
    const auto effects = player->findChildren<QSoundEffect*>();
    // One effect per melody plus the file effect; playing melody 1 again adds none.
    EXPECT_EQ(effects.size(), 1 + MelodyCount);
    for (const QSoundEffect* effect : effects) {
        if (effect->source().isEmpty()) continue; // the file player
        ASSERT_TRUE(Loaded(effect)) << effect->source().toString().toStdString();
        EXPECT_EQ(effect->status(), QSoundEffect::Ready) << effect->source().toString().toStdString();
    }
    // No expectations follow: these calls only need to return after the melodies.
    player->PlaySystemSound();
    player->Stop();
}

TEST_F(DesktopSoundPlayerTest, GoesAwayWithItsOwnerWhilePlaying) {
    const std::string path = dir.File("loop.wav");
    test::WriteBytes(path, ShortWave());
    auto scopedOwner = std::make_unique<QObject>();
    // Parented to scopedOwner, so reset() destroys it while a looping file and melody 3 are
    // playing.
    auto* mine = new DesktopSoundPlayer(scopedOwner.get());
    EXPECT_TRUE(mine->PlayFile(path, true));
    mine->PlayMelody(3);
    scopedOwner.reset();
    // Lets events queued during the teardown run after the player is gone.
    QCoreApplication::processEvents();
}

// Each chosen sound reaches the player; a file the player refuses gives the system sound.
TEST(PlayChosenSoundTest, EachChoicePlaysItsSound) {
    struct Case {
        SoundChoice sound;
        bool playable;
        std::vector<std::string> heard;
    };
    // playable sets what the fake's file call returns, and a refused file falls back to the system
    // sound. A Melody choice holding 0 plays melody 1, and a looping file is recorded with the
    // loop prefix.
    const Case cases[] = {
        {{SoundChoice::None, 0, "", false}, true, {}},
        {{SoundChoice::System, 0, "", false}, true, {"system"}},
        {{SoundChoice::Melody, 0, "", false}, true, {"melody:1"}}, // stored from 0
        {{SoundChoice::File, 0, "/s/a.wav", true}, true, {"loop:/s/a.wav"}},
        {{SoundChoice::File, 0, "/s/a.wav", false}, false, {"system"}},
    };
    for (const Case& c : cases) {
        // A fresh fake per case, so played holds only that case's calls.
        test::FakeSoundPlayer player;
        player.playable = c.playable;
        PlayChosenSound(player, c.sound);
        EXPECT_EQ(player.played, c.heard) << c.sound.path << " kind " << c.sound.kind;
    }
}

} // namespace
} // namespace tickmind
