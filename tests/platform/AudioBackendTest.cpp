#include <gtest/gtest.h>

#include "HeadlessSdl.h"
#include "platform/AudioBackend.h"
#include "platform/Log.h"

using namespace platform;

TEST(WavFormat, ToneHasItsLengthAndBadBytesHaveNone) {
    auto wav = makeToneWav(440, 0.25, 8000);
    EXPECT_EQ(wav.size(), 44u + 2000 * 2);
    EXPECT_NEAR(*wavLength(wav), 0.25, 1e-9);
    std::vector<std::uint8_t> junk{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 9, 0, 0, 0};
    EXPECT_FALSE(wavLength(junk));  // data before any format
    EXPECT_FALSE(wavLength(std::vector<std::uint8_t>{1, 2, 3}));
    std::vector<std::uint8_t> truncated(wav.begin(), wav.begin() + 30);
    EXPECT_FALSE(wavLength(truncated));
}

TEST(NullAudioBackend, RecordsPlaybackAndMusicState) {
    ScopedLogCapture log;
    NullAudioBackend a;
    ClipId click = a.loadClip(makeToneWav(880, 0.1), "click");
    ClipId theme = a.loadClip(makeToneWav(220, 2.0), "theme");
    EXPECT_EQ(a.loadClip({}, "empty"), 0u);
    EXPECT_NEAR(a.clipLength(click), 0.1, 1e-3);
    EXPECT_EQ(a.clipLength(999), 0);

    a.playSound(click, 2.0f);
    a.playSound(999);
    a.playMusic(theme);
    a.setMusicVolume(0.1f);
    a.pauseMusic();
    EXPECT_TRUE(a.musicPaused());
    EXPECT_FALSE(a.musicPlaying());
    a.resumeMusic();
    a.resumeMusic();  // not paused: nothing
    EXPECT_TRUE(a.musicPlaying());
    a.unloadClip(theme);
    EXPECT_EQ(a.currentMusic(), 0u);

    std::vector<std::string> ops;
    for (auto& c : a.calls) ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"sound", "music", "volume", "pause", "resume"}));
    EXPECT_FLOAT_EQ(a.calls[0].value, 1.0f);  // volume clamped
    EXPECT_FLOAT_EQ(a.calls[2].value, 0.1f);
}

TEST(SdlAudioBackend, PlaysOnTheDiskDriver) {
    testing_support::useHeadlessSdl();
    std::string err;
    auto a = createSdlAudioBackend(&err);
    ASSERT_TRUE(a) << err;
    EXPECT_NE(a->name().find("disk"), std::string::npos);
    ScopedLogCapture log;
    ClipId tone = a->loadClip(makeToneWav(440, 0.5), "tone");
    ASSERT_NE(tone, 0u);
    EXPECT_NEAR(a->clipLength(tone), 0.5, 0.02);
    std::string bad = "not audio at all";
    EXPECT_EQ(a->loadClip({reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()}, "bad"), 0u);
    EXPECT_TRUE(log.sink.contains("bad"));
    a->playSound(tone, 0.5f);
    a->playMusic(tone, true);
    EXPECT_TRUE(a->musicPlaying());
    a->setMusicVolume(-3);
    EXPECT_EQ(a->musicVolume(), 0);
    a->pauseMusic();
    EXPECT_TRUE(a->musicPaused());
    a->resumeMusic();
    a->unloadClip(tone);
    EXPECT_FALSE(a->musicPlaying());
    a->playSound(tone);  // unloaded: nothing
}
