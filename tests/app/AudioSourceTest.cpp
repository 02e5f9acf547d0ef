/*
 * Checks audio sources against a silent backend that records the state and the calls of each
 * voice. A test puts sources on one object, plays through them, then compares what the component
 * says with what the backend holds under the same outputId. Time passes by engine frames, which
 * end the clips and carry volume changes to the output.
 */
#include <gtest/gtest.h>

#include "app/AudioSource.h"
#include "platform/AudioBackend.h"
#include "platform/GameObject.h"
#include "platform/WavFormat.h"
#include "support/EngineFixture.h"

namespace {

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    AudioSourceTest() { platform::setAudio(&audio); }
    // The clips and the object go first, while the backend is still installed for whatever their
    // end calls. The global pointer is cleared last, before the audio member it points to is
    // destroyed.
    ~AudioSourceTest() override {
        clips.clear();
        if (auto* o = engine().find("sfx")) engine().destroyImmediate(o);
        platform::setAudio(nullptr);
    }
    std::shared_ptr<AudioClip> clip(double seconds) {
        clips.push_back(AudioClip::FromBytes(platform::makeToneWav(440, seconds), "tone"));
        return clips.back();
    }
    AudioSource* source(platform::GameObject*& obj) {
        // Creates the object on the first call and reuses it afterwards, so two calls with the
        // same variable put two sources on one object.
        if (!obj) obj = platform::GameObject::Create("sfx");
        return obj->addComponent<AudioSource>();
    }
    platform::NullAudioBackend audio;
    std::vector<std::shared_ptr<AudioClip>> clips;
};

TEST_F(AudioSourceTest, TwoSourcesPlayAtOnceWithTheirOwnVolumes) {
    platform::GameObject* o = nullptr;
    AudioSource* a = source(o);
    AudioSource* b = source(o);
    a->clip = clip(0.5);
    a->volume = 0.25f;
    b->clip = clip(1.0);
    b->volume = 0.75f;
    b->loop = true;
    a->Play();
    b->Play();
    // Checked first because with a shared id sa and sb would be the same record and the volume
    // checks would mean nothing.
    ASSERT_NE(a->outputId(), b->outputId());
    const auto* sa = audio.source(a->outputId());
    const auto* sb = audio.source(b->outputId());
    ASSERT_TRUE(sa && sb);
    EXPECT_TRUE(sa->playing && sb->playing) << "both sound together";
    EXPECT_FLOAT_EQ(sa->volume, 0.25f);
    EXPECT_FLOAT_EQ(sb->volume, 0.75f);
    EXPECT_TRUE(sb->loop);

    // A volume change reaches only its own source, at the end of the frame.
    b->volume = 0.5f;
    frames(1);
    EXPECT_FLOAT_EQ(sa->volume, 0.25f);
    EXPECT_FLOAT_EQ(sb->volume, 0.5f);

    // The short clip ends on its length; the loop goes on until stopped.
    frames(40);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    // Playing on through forty more frames tells a real loop from a 1 s clip that has not ended
    // yet.
    frames(40);
    EXPECT_TRUE(b->isPlaying());
    b->Stop();
    EXPECT_FALSE(b->isPlaying());
    EXPECT_FALSE(audio.sourcePlaying(b->outputId()));

    // Calls are recorded per source.
    int playsA = 0, playsB = 0;
    for (const auto& c : audio.calls) {
        if (c.op != "play") continue;
        (c.source == a->outputId() ? playsA : playsB)++;
    }
    // One play call each, after some eighty frames: the source does not start its voice again
    // while it sounds.
    EXPECT_EQ(playsA, 1);
    EXPECT_EQ(playsB, 1);
}

TEST_F(AudioSourceTest, OneShotsOverlapFollowTheVolumeAndStopWithTheSource) {
    platform::GameObject* o = nullptr;
    AudioSource* s = source(o);
    s->volume = 0.5f;
    auto pop = clip(0.2);
    s->PlayOneShot(pop, 0.5f);
    s->PlayOneShot(pop);
    EXPECT_TRUE(s->isPlaying()) << "one-shots count as playing";
    EXPECT_FALSE(s->clipPlaying());
    const auto* st = audio.source(s->outputId());
    ASSERT_EQ(st->oneShots.size(), 2u);
    // The factor and the source's volume are recorded apart, 0.5 and 0.5, so this one-shot sounds
    // at 0.25.
    EXPECT_FLOAT_EQ(st->oneShots[0].second, 0.5f);
    EXPECT_FLOAT_EQ(st->volume, 0.5f) << "the factor multiplies the source's volume in the output";
    frames(15);
    EXPECT_FALSE(s->isPlaying()) << "both end on their length";
    s->PlayOneShot(pop);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio.source(s->outputId())->oneShots.empty());
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // no clip: silence, not a source playing nothing forever
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(audio.sourcePlaying(s->outputId()));
}

TEST_F(AudioSourceTest, PitchWhereTheOutputAllowsAndTheSourceDiesWithItsObject) {
    platform::GameObject* o = nullptr;
    AudioSource* s = source(o);
    s->clip = clip(1);
    s->pitch = 1.5f;
    s->Play();
    EXPECT_FLOAT_EQ(audio.source(s->outputId())->pitch, 1.5f);
    EXPECT_TRUE(s->pitchHonoured());
    // Copied before the destruction, because s dies with its object and can't be asked for its id
    // afterwards.
    const auto id = s->outputId();
    engine().destroyImmediate(o);
    EXPECT_FALSE(audio.source(id)) << "its voice goes with it";
}

}  // namespace
