/*
 * Exercises the audio backends with tones built in memory, so no sound file is needed. The null
 * backend is judged by its list of recorded calls, which shows both what it accepted and what it
 * dropped. The SDL backend is created after useHeadlessSdl has run, and is judged by its state
 * queries and the captured log. Both hand out a clip id on loading, take that id in later play
 * calls, and use 0 for a clip that failed to load.
 */
#include <gtest/gtest.h>

#include "HeadlessSdl.h"
#include "platform/AudioBackend.h"
#include "platform/Log.h"

using namespace platform;

TEST(WavFormat, ToneHasItsLengthAndBadBytesHaveNone) {
    auto wav = makeToneWav(440, 0.25, 8000);
    // A 44-byte header plus 0.25 s x 8000 = 2000 samples of two bytes each, 4044 bytes in all.
    EXPECT_EQ(wav.size(), 44u + 2000 * 2);
    EXPECT_NEAR(*wavLength(wav), 0.25, 1e-9);
    std::vector<std::uint8_t> junk{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 9, 0, 0, 0};
    EXPECT_FALSE(wavLength(junk));  // data before any format
    EXPECT_FALSE(wavLength(std::vector<std::uint8_t>{1, 2, 3}));
    // 30 bytes end inside the format chunk, which fills bytes 12 to 35 of the 44-byte header, so
    // no length can be worked out.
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
    // An unknown clip leaves no record: the list checked below holds a single "sound".
    a.playSound(999);
    a.playMusic(theme);
    a.setMusicVolume(0.1f);
    a.pauseMusic();
    EXPECT_TRUE(a.musicPaused());
    EXPECT_FALSE(a.musicPlaying());
    a.resumeMusic();
    a.resumeMusic();  // not paused: nothing
    EXPECT_TRUE(a.musicPlaying());
    // Unloading the current music clears it, and adds no entry of its own to the recorded calls.
    a.unloadClip(theme);
    EXPECT_EQ(a.currentMusic(), 0u);

    std::vector<std::string> ops;
    for (auto& c : a.calls) ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"sound", "music", "volume", "pause", "resume"}));
    // calls[0] is the sound asked for at 2.0; calls[2] is the music volume, already in range and
    // kept at 0.1.
    EXPECT_FLOAT_EQ(a.calls[0].value, 1.0f);  // volume clamped
    EXPECT_FLOAT_EQ(a.calls[2].value, 0.1f);
}

TEST(SdlAudioBackend, PlaysOnTheDiskDriver) {
    testing_support::useHeadlessSdl();
    std::string err;
    auto a = createSdlAudioBackend(&err);
    ASSERT_TRUE(a) << err;
    // The name carries the driver, so this fails if SDL opened some other output.
    EXPECT_NE(a->name().find("disk"), std::string::npos);
    ScopedLogCapture log;
    ClipId tone = a->loadClip(makeToneWav(440, 0.5), "tone");
    ASSERT_NE(tone, 0u);
    EXPECT_NEAR(a->clipLength(tone), 0.5, 0.02);
    std::string bad = "not audio at all";
    EXPECT_EQ(a->loadClip({reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()}, "bad"), 0u);
    // The failed load is logged under the label that was given to loadClip.
    EXPECT_TRUE(log.sink.contains("bad"));
    a->prepareClip(tone);  // decoded ahead of its first play
    a->prepareClip(0);
    a->prepareClip(tone + 100);  // unknown: nothing
    a->playSound(tone, 0.5f);
    a->playMusic(tone, true);
    EXPECT_TRUE(a->musicPlaying());
    a->setMusicVolume(-3);
    EXPECT_EQ(a->musicVolume(), 0);
    a->pauseMusic();
    EXPECT_TRUE(a->musicPaused());
    a->resumeMusic();
    // The music was resumed just before, so it is the unload that has to end it.
    a->unloadClip(tone);
    EXPECT_FALSE(a->musicPlaying());
    a->playSound(tone);  // unloaded: nothing
}

TEST(SdlAudioBackend, SourcesMixOnTheirOwnChannels) {
    testing_support::useHeadlessSdl();
    std::string err;
    auto a = createSdlAudioBackend(&err);
    ASSERT_TRUE(a) << err;
    ScopedLogCapture log;
    ClipId one = a->loadClip(makeToneWav(330, 2.0), "one");
    ClipId two = a->loadClip(makeToneWav(440, 2.0), "two");
    SourceId s1 = a->createSource(), s2 = a->createSource();
    ASSERT_NE(s1, s2);
    a->sourceSetVolume(s1, 0.8f);
    a->sourceSetVolume(s2, 0.2f);
    a->sourcePlay(s1, one, true);
    a->sourcePlay(s2, two, false);
    EXPECT_TRUE(a->sourcePlaying(s1));
    EXPECT_TRUE(a->sourcePlaying(s2)) << "two tracks sound at once";
    // Sources are kept apart from the music: two of them playing do not count as music.
    EXPECT_FALSE(a->musicPlaying());
    EXPECT_FALSE(a->sourceSetPitch(s1, 1.2f)) << "the mixer has no pitch";
    // Many one-shots: the channels grow, then a sound is dropped with one line.
    for (int i = 0; i < 80; ++i) a->sourcePlayOneShot(s2, two, 0.5f);
    // The clip lasts 2 s and the loop does not wait, so the 80 shots pile up instead of freeing
    // channels for one another.
    EXPECT_TRUE(log.sink.contains("channels are busy"));
    a->sourceStop(s2);
    EXPECT_FALSE(a->sourcePlaying(s2));
    EXPECT_TRUE(a->sourcePlaying(s1)) << "a stop is the source's own";
    a->unloadClip(one);
    EXPECT_FALSE(a->sourcePlaying(s1));
    a->destroySource(s1);
    a->sourcePlay(s1, two, false);  // destroyed: nothing
    EXPECT_FALSE(a->sourcePlaying(s1));
}

TEST(NullAudioBackend, RecordsPerSource) {
    NullAudioBackend a;
    ClipId c = a.loadClip(makeToneWav(880, 0.1), "c");
    SourceId s = a.createSource();
    a.sourcePlay(s, c, false);
    a.sourcePlayOneShot(s, c, 3.0f);
    a.sourceSetVolume(s, 0.3f);
    // An unknown source is not recorded: the loop below expects s on every entry, and the list has
    // only one "play".
    a.sourcePlay(999, c, false);
    a.sourceStop(s);
    std::vector<std::string> ops;
    for (auto& call : a.calls) {
        EXPECT_EQ(call.source, s);
        ops.push_back(call.op);
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"play", "oneShot", "sourceVolume", "stop"}));
    EXPECT_FLOAT_EQ(a.calls[1].value, 1.0f) << "clamped";
    EXPECT_FALSE(a.sourcePlaying(s));
}
