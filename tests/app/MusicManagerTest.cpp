/*
 * Drives music playback from a request to the sound at the output, with a recording audio backend
 * and hand-answered downloads. A play request waits in a queue, is downloaded or taken from the
 * cache or memory, has its length checked, and then fades in on its own source while the former
 * track fades out. The tests read the result from the backend's sources and call log. Engine time
 * has to run between these steps, since the queue, the fades and the end of a track all advance
 * with it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AppFixture.h"
#include "app/MusicManager.h"
#include "app/MusicManager_Mobile.h"
#include "app/WWWLoadElement.h"
#include "net/ParamServeur.h"
#include "platform/AudioBackend.h"
#include "platform/GameObject.h"
#include "platform/WavFormat.h"

namespace {

// Returns the tone's bytes as a string, so that it can serve as the body of an HTTP answer.
std::string wav(double secondes) {
    const auto b = platform::makeToneWav(330, secondes, 4000);
    return std::string(b.begin(), b.end());
}

// Holds one manager on an object found again by name at the end. The audio backend is installed
// before the manager is created and removed after it is destroyed, so the manager never outlives
// its output.
class MusicManagerTest : public AppFixture {
protected:
    MusicManagerTest() {
        platform::setAudio(&audio);
        ParamServeur::URL_MUSIQUES = {"http://h/son/musiques/"};
        for (int i = 1; i < MusicManager::NB_PISTES; ++i) ParamServeur::URL_MUSIQUES.push_back("t" + std::to_string(i) + ".wav");
        platform::GameObject::Create("Loading")->addComponent<MusicManager>();
        MusicManager::SetLongueurs({});
        MusicManager::SetVolume(1);
    }
    ~MusicManagerTest() override {
        auto* o = engine().find("Loading");
        if (o) engine().destroyImmediate(o);
        // Lengths and volume are static; without this a length set by one test would make the next
        // one reload its tracks.
        MusicManager::lengths.assign(MusicManager::NB_PISTES, 0.f);
        MusicManager::SetVolume(1);
        ParamServeur::RestaurerValeursIntegrees();
        platform::setAudio(nullptr);
    }
    // The cast is unchecked: it holds as long as the manager created above is the mobile one.
    MusicManager_Mobile& player() { return static_cast<MusicManager_Mobile&>(*MusicManager::manager); }
    // Sets the length one track is expected to have, through a copy so that the other lengths
    // stay. The id is not checked and must lie within the list.
    void longueur(int id, float s) {
        auto l = MusicManager::lengths;
        l[static_cast<std::size_t>(id)] = s;
        MusicManager::SetLongueurs(l);
    }
    // Lets the queue's delayed start run and answers the track's request.
    void servir(const std::string& body) {
        // The request does not exist until the queue has run, so answering sooner would have
        // nothing to answer.
        frame(2);
        repondre(body);
        frame();
    }
    void secondes(double s) { engine().runFor(s); }
    // What the output sounds: its playing sources, loudest first.
    struct Voix {
        platform::ClipId clip;
        float volume;
    };
    std::vector<Voix> voix() const {
        std::vector<Voix> v;
        for (auto id : audio.sources())
            if (const auto* s = audio.source(id); s && s->playing) v.push_back({s->clip, s->volume});
        // Stable, so sources of equal volume keep the backend's order and the front one does not
        // change between calls.
        std::stable_sort(v.begin(), v.end(), [](const Voix& a, const Voix& b) { return a.volume > b.volume; });
        return v;
    }
    platform::ClipId enCours() const { return voix().empty() ? 0 : voix().front().clip; }
    // Gives 0 both for a silent track and for no track at all, so tests that care also check
    // enCours().
    float volumeEnCours() const { return voix().empty() ? 0 : voix().front().volume; }
    const platform::NullAudioBackend::Call* premierPlay() const {
        for (const auto& c : audio.calls)
            if (c.op == "play") return &c;
        return nullptr;
    }
    platform::NullAudioBackend audio;
};

TEST_F(MusicManagerTest, HomeTrackAtItsTableVolume) {
    MusicManager::PlayMusic(MusicManager::MUSIC_HOME);
    frame(2);
    ASSERT_EQ(nbRequetes(), 1u);
    EXPECT_EQ(http_->last()->request.url, "http://h/son/musiques/cbr/t15.wav");
    repondre(wav(3));
    // 2.5 s is longer than the 2 s fade, so the volume read afterwards is the final one.
    secondes(2.5);
    ASSERT_NE(enCours(), 0u);
    ASSERT_TRUE(premierPlay());
    EXPECT_EQ(premierPlay()->value, 1.f) << "looped";
    EXPECT_EQ(voix().size(), 1u);
    EXPECT_NEAR(volumeEnCours(), 0.2f, 1e-4);  // 0.4 x 0.5
    MusicManager::SetVolume(0.1f);
    frame();
    EXPECT_NEAR(volumeEnCours(), 0.02f, 1e-4);

    struct Cas {
        int id;
        float volume;
    };
    // The volume heard is 0.4 times the table's value: a level track at 0.8 gives 0.32, victory at
    // 1.0 gives 0.4.
    const Cas table[] = {{MusicManager::MusiqueNiveau(0), 0.8f}, {MusicManager::MUSIC_CAVERNE, 0.7f},
                         {MusicManager::MUSIC_CADEAU, 0.7f},     {MusicManager::MUSIC_BONUS_X3, 0.9f},
                         {MusicManager::MUSIC_VICTORY, 1.0f}};
    MusicManager::SetVolume(1);
    for (const auto& c : table) {
        SCOPED_TRACE(c.id);
        MusicManager::PlayMusic(c.id);
        servir(wav(3));
        secondes(2.5);
        EXPECT_NEAR(volumeEnCours(), 0.4f * c.volume, 1e-4);
    }
    EXPECT_EQ(MusicManager::MusiqueNiveau(1), 1);
    EXPECT_EQ(MusicManager::MusiqueNiveau(14), 14);
    // Levels beyond 14 stay on track 14; without the limit the next number, 15, would be the home
    // track.
    EXPECT_EQ(MusicManager::MusiqueNiveau(99), 14);
}

TEST_F(MusicManagerTest, LevelChangeCrossFadesBothTracksAndStopEndsAtOnce) {
    MusicManager::PlayMusic(3);
    servir(wav(5));
    secondes(2.5);
    MusicManager::PlayMusic(4);
    // Both tracks are loaded beforehand, so that the change measured below starts from memory with
    // no download in between.
    servir(wav(5));
    secondes(2.5);
    const auto premier = enCours();
    ASSERT_NE(premier, 0u);
    // Track 3 is in memory: it comes in over track 4, the two sounding together,
    // each on its own source, over the 2 s fade.
    MusicManager::PlayMusic(3);
    std::vector<float> ancien, nouveau;
    platform::ClipId second = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        // -1 marks a track that was not heard in this frame. Frames with just one of the two are
        // left out, so both lists cover the overlap alone.
        float a = -1, n = -1;
        for (auto id : audio.sources()) {
            const auto* s = audio.source(id);
            if (!s || !s->playing) continue;
            if (s->clip == premier)
                a = s->volume;
            else {
                n = s->volume;
                second = s->clip;
            }
        }
        if (a >= 0 && n >= 0) {
            ancien.push_back(a);
            nouveau.push_back(n);
        }
    }
    ASSERT_GT(ancien.size(), 20u) << "both tracks overlap during the fade";
    EXPECT_TRUE(std::is_sorted(ancien.begin(), ancien.end(), std::greater<float>())) << "the old one fades out";
    EXPECT_TRUE(std::is_sorted(nouveau.begin(), nouveau.end())) << "the new one fades in";
    EXPECT_GT(ancien.front(), 0.25f);
    EXPECT_LT(nouveau.front(), 0.07f);
    // Halfway, both are clearly audible.
    const std::size_t mi = ancien.size() / 2;
    EXPECT_GT(ancien[mi], 0.08f);
    EXPECT_GT(nouveau[mi], 0.08f);
    secondes(1.5);
    ASSERT_EQ(voix().size(), 1u) << "the old track stops at the end of its fade";
    EXPECT_EQ(enCours(), second);
    EXPECT_NE(second, premier);
    EXPECT_NEAR(volumeEnCours(), 0.32f, 1e-4);

    MusicManager::StopMusic();
    EXPECT_EQ(enCours(), 0u) << "a stop ends the sound at once";
    // -1 means no track, which lets the same id be played again after a stop.
    EXPECT_EQ(player().isPlaying, -1);
}

TEST_F(MusicManagerTest, SameTrackAgainChangesNothing) {
    MusicManager::PlayMusic(MusicManager::MUSIC_HOME);
    servir(wav(3));
    secondes(2.5);
    const auto n = audio.calls.size();
    int fin = 0;
    MusicManager::PlayMusicOnce(MusicManager::MUSIC_HOME, platform::Callback::lambda([&] { ++fin; }));
    secondes(10);
    // Not one more backend call: the looping track is neither restarted nor turned into a
    // once-played one, and the completion handed over is not called.
    EXPECT_EQ(audio.calls.size(), n);
    EXPECT_EQ(fin, 0);
    EXPECT_EQ(nbRequetes(), 1u);
}

TEST_F(MusicManagerTest, OnlyTheLastOfTwoQuickRequestsPlays) {
    MusicManager::PlayMusic(5);
    MusicManager::PlayMusic(6);
    frame(2);
    // Downloads run one at a time, and the first goes on although it is no longer wanted, so t6 is
    // asked for after t5 has been answered.
    ASSERT_EQ(nbRequetes(), 1u);
    EXPECT_EQ(http_->last()->request.url, "http://h/son/musiques/cbr/t5.wav");
    repondre(wav(2));
    frame(2);
    ASSERT_EQ(nbRequetes(), 2u);
    EXPECT_EQ(enCours(), 0u) << "the first is no longer wanted";
    repondre(wav(3));
    secondes(2.5);
    ASSERT_TRUE(player().audioClips[6]);
    ASSERT_TRUE(player().audioClips[5]) << "kept in memory";
    EXPECT_EQ(enCours(), player().audioClips[6]->id());
    // Walks the whole log, since a short start of track 5 would no longer show among the playing
    // sources.
    for (const auto& c : audio.calls) {
        if (c.op == "play") {
            EXPECT_NE(c.clip, player().audioClips[5]->id());
        }
    }
    // Played again later, it comes from memory without a download.
    MusicManager::PlayMusic(5);
    secondes(2.5);
    EXPECT_EQ(enCours(), player().audioClips[5]->id());
    EXPECT_EQ(nbRequetes(), 2u);
}

TEST_F(MusicManagerTest, LengthCheckReloadsBypassingTheCache) {
    longueur(7, 15);
    MusicManager::PlayMusic(7);
    // 10 s against the 15 expected is refused, while 13.5 s below is accepted, so the tolerance
    // lies between 1.5 s and 5 s.
    servir(wav(10));  // 5 s short
    EXPECT_EQ(lignes("Reload music"), 1u);
    EXPECT_EQ(enCours(), 0u);
    // Gives the path of the cached copy for this address, to see it go before the new download is
    // answered.
    const auto e = WWWLoadElement::Calculer("http://h/son/musiques/cbr/t7.wav");
    frame(2);
    EXPECT_FALSE(std::filesystem::exists(e.fileFolder)) << "a forced reload deletes the copy";
    ASSERT_EQ(nbRequetes(), 2u);
    repondre(wav(13.5));  // 1.5 s short: played
    frame();
    secondes(2.5);
    EXPECT_NE(enCours(), 0u);
    EXPECT_EQ(player().retries[7], 1);
}

TEST_F(MusicManagerTest, AfterTheFourthReloadAOncePlayedTrackCompletes) {
    longueur(21, 30);
    int fin = 0;
    MusicManager::PlayMusicOnce(MusicManager::MUSIC_GAIN_TIRELIRE, platform::Callback::lambda([&] { ++fin; }));
    // Five bodies of 2 s against 30 expected: the first download and four reloads. The completion
    // must stay silent until the fifth has been refused too.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fin, 0);
        servir(wav(2));
    }
    EXPECT_EQ(nbRequetes(), 5u);
    EXPECT_EQ(fin, 1);
    EXPECT_EQ(lignes("Reload music - max retries atteint"), 1u);
    // Leaves room for a sixth request, which must not come.
    frame(5);
    EXPECT_EQ(nbRequetes(), 5u);
}

TEST_F(MusicManagerTest, OncePlayedTrackCompletesItsLengthAfterItStarted) {
    longueur(22, 30);
    int fin = 0;
    MusicManager::PlayMusicOnce(MusicManager::MUSIC_VICTORY, platform::Callback::lambda([&] { ++fin; }));
    frame(2);
    // Were the 30 s counted from the request, the completion would come after 25 s of sound and
    // fail the check made at 29.5 s.
    secondes(5);  // the download takes a while
    repondre(wav(30));
    frame();
    ASSERT_TRUE(premierPlay());
    EXPECT_EQ(premierPlay()->value, 0.f) << "played once";
    secondes(29.5);
    EXPECT_EQ(fin, 0);
    secondes(1);
    EXPECT_EQ(fin, 1);
}

TEST_F(MusicManagerTest, PauseSilencesAndResumeRestores) {
    MusicManager::PlayMusic(MusicManager::MUSIC_HOME);
    servir(wav(3));
    secondes(2.5);
    MusicManager::PauseMusic();
    // Read without running a frame: pausing and resuming act on the volume at once, with no fade.
    EXPECT_EQ(volumeEnCours(), 0.f);
    EXPECT_NE(enCours(), 0u) << "the track keeps running silently";
    MusicManager::ResumeMusic();
    EXPECT_NEAR(volumeEnCours(), 0.2f, 1e-4);
}

TEST_F(MusicManagerTest, TrackIdsAreBoundsChecked) {
    int fin = 0;
    // Track 40 is refused and completes at once, so that a caller waiting for the end is not
    // stuck. It gives the 1 checked below; the call for track 0 adds nothing.
    MusicManager::PlayMusicOnce(40, platform::Callback::lambda([&] { ++fin; }));
    MusicManager::PlayMusicOnce(0, platform::Callback::lambda([&] { ++fin; }));
    EXPECT_EQ(fin, 1) << "0 is the track id at start: already playing";
    MusicManager::StopMusic();
    // After the stop, 0 is no longer the current track. It has no music to play either, so this
    // time it completes.
    MusicManager::PlayMusicOnce(0, platform::Callback::lambda([&] { ++fin; }));
    MusicManager::PlayMusic(-3);
    frame(3);
    EXPECT_EQ(fin, 2);
    EXPECT_EQ(nbRequetes(), 0u);
    // Fewer addresses than tracks: the missing ones do not exist.
    ParamServeur::URL_MUSIQUES.resize(10);
    // Ten entries leave tracks 1 to 9, and Init takes the shorter list into account. Track 15 then
    // completes like an id out of range.
    MusicManager::Init();
    MusicManager::PlayMusicOnce(15, platform::Callback::lambda([&] { ++fin; }));
    EXPECT_EQ(fin, 3);
}

TEST_F(MusicManagerTest, PreloadFillsTheCacheOnly) {
    int fin = 0;
    std::vector<float> progres;
    // 99 is passed over: two answers are enough to finish and to bring the progress to 1.
    MusicManager::PreloadMusics({3, 4, 99}, platform::Delegate<float>::lambda([&](float p) { progres.push_back(p); }),
                                platform::Callback::lambda([&] { ++fin; }));
    repondre(wav(1));
    frame();
    repondre(wav(1));
    frame();
    EXPECT_EQ(fin, 1);
    EXPECT_EQ(nbRequetes(), 2u);
    EXPECT_TRUE(WWWLoadElement::IsAvailableInCache("http://h/son/musiques/cbr/t3.wav"));
    EXPECT_TRUE(WWWLoadElement::IsAvailableInCache("http://h/son/musiques/cbr/t4.wav"));
    // Preloading leaves a file on disk and no clip in memory.
    EXPECT_FALSE(player().audioClips[3]);
    ASSERT_FALSE(progres.empty());
    EXPECT_EQ(progres.back(), 1.f);
    // Cached: the next preload finishes at once, and a play reads the copy.
    MusicManager::PreloadMusics({3}, {}, platform::Callback::lambda([&] { ++fin; }));
    EXPECT_EQ(fin, 2);
    MusicManager::PlayMusic(3);
    frame(3);
    secondes(2.5);
    EXPECT_NE(enCours(), 0u);
    EXPECT_EQ(nbRequetes(), 2u);
}

TEST_F(MusicManagerTest, TheWindowMixerPlaysTheHomeTrack) {
    // The last 0 keeps a driver already chosen in the environment. It has to be set before the
    // backend is created.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string erreur;
    auto sdl = platform::createSdlAudioBackend(&erreur);
    if (!sdl) GTEST_SKIP() << "no audio device: " << erreur;
    platform::setAudio(sdl.get());
    MusicManager::PlayMusic(MusicManager::MUSIC_HOME);
    servir(wav(3));
    secondes(2.5);
    const auto id = player().Current()->outputId();
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(sdl->sourcePlaying(id)) << "a track is a chunk on a mixer channel";
    EXPECT_FALSE(sdl->musicPlaying()) << "not the single music stream";
    EXPECT_NEAR(player().Current()->volume, 0.2f, 0.01f);
    MusicManager::StopMusic();
    EXPECT_FALSE(sdl->sourcePlaying(id));
    // Clips go before their output does.
    for (auto& c : player().audioClips) c.reset();
    // sdl is destroyed at the end of this test, before the fixture's destructor runs, so the
    // fixture's own backend must be in place again by then.
    platform::setAudio(&audio);
}

}  // namespace
