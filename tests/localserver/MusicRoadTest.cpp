// The game's music as a player hears it, on the game's boot against the local
// game server run as a child process: the home track on the home screen and
// the level's track on the level, each from the server's music files; and the
// interface sounds, ready from the boot, heard as the pop-ups open.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/AudioClip.h"
#include "app/AudioSource.h"
#include "app/GameController.h"
#include "app/MusicManager.h"
#include "app/SFXManager.h"
#include "boot/ScenarioRunner.h"
#include "boot/Vues.h"
#include "platform/AudioBackend.h"
#include "support/road/GameRoadFixture.h"

namespace {

// One of the music player's two sources in one frame.
struct Voix {
    std::string piste;  // the track file the source holds ("" without a clip)
    float volume = 0;
    bool joue = false;
    bool audible() const { return joue && volume > 0.001f; }
};

struct Instant {
    Scenes ecran = Scenes::None;
    std::array<Voix, 2> voix;
    // The sources that sound the track.
    int entend(const std::string& piste) const {
        int n = 0;
        for (const auto& v : voix) n += v.audible() && v.piste == piste;
        return n;
    }
    int audibles() const { return voix[0].audible() + voix[1].audible(); }
};

Voix voix(const AudioSource* s) {
    Voix v;
    if (!s) return v;
    if (s->clip) {
        const std::string& nom = s->clip->name();
        v.piste = nom.substr(nom.rfind('/') + 1);
    }
    v.volume = s->volume;
    v.joue = s->clipPlaying();
    return v;
}

Instant maintenant() {
    Instant i;
    i.ecran = GameController::_vueActuelleId;
    if (auto* m = MusicManager::instance) i.voix = {voix(m->source_0), voix(m->source_1)};
    return i;
}

class MusicRoadTest : public localserver::testing::GameRoadFixture {
protected:
    MusicRoadTest() : GameRoadFixture("zf-music-road") {}
};

// A new player taps Play on the home screen (the push question answered "no")
// and the first level opens, then goes home through the menu: each screen
// plays its own track, one at a time.
TEST_F(MusicRoadTest, HomeAndLevelEachPlayTheirOwnTrack) {
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(), "");
    std::vector<Instant> vus;
    // Every frame: whether both tracks sound at once, and the level track's loudest volume so far.
    int ensemble = 0, montee = 0;
    float plusFort = 0;
    eachFrame = [&](double) {
        const Instant i = maintenant();
        ensemble += i.entend("track_15.wav") && i.entend("track_01.wav");
        for (const auto& v : i.voix)
            if (v.piste == "track_01.wav" && v.audible()) {
                montee += v.volume > plusFort + 1e-4f;
                plusFort = std::max(plusFort, v.volume);
            }
    };
    EXPECT_EQ(playScenario("jouer_notifs_non.json", [&] { vus.push_back(maintenant()); }), std::vector<std::string>{});
    eachFrame = {};
    // Leaving home ends its track at once; the level's, from the cache, fades in.
    EXPECT_EQ(ensemble, 0) << "the home track stops with its screen";
    EXPECT_GE(montee, 20) << "the level's track rises over its two-second fade";
    ASSERT_EQ(vus.size(), 3u);

    const std::string accueil = "track_15.wav", niveau = "track_01.wav";
    EXPECT_EQ(vus[0].ecran, Scenes::Home);
    EXPECT_EQ(vus[0].entend(accueil), 1) << "the home screen plays its track";
    EXPECT_EQ(vus[0].audibles(), 1) << "and only it";
    EXPECT_EQ(vus[2].ecran, Scenes::Match3);
    EXPECT_EQ(vus[2].entend(niveau), 1) << "the level plays its own track";
    EXPECT_EQ(vus[2].audibles(), 1) << "the home track has gone quiet";

    // Back home through the menu: the home track again, and only it.
    until([] { return false; }, 3.0);
    tap(engine->find("Canvas")->findChild("Match3_portrait/HUD_Movable/Bouton_Menu"));
    until([] { return false; }, 1.5);
    tap(engine->find("Canvas")->findChild("Match3_portrait/HUD_Movable/MenuDefilantm3/Bouton_Home"));
    EXPECT_TRUE(until([] { return GameController::_vueActuelleId == Scenes::Home; }, 30.0));
    until([] { return false; }, 3.0);
    const Instant fin = maintenant();
    EXPECT_EQ(fin.entend(accueil), 1) << "home again, its track";
    EXPECT_EQ(fin.audibles(), 1);
}

// The welcome level won by its one swap: the level's track fades out while
// the victory track fades in, both heard at once for a while, rather than the
// level's track cut before the victory's starts.
TEST_F(MusicRoadTest, AWonLevelCrossFadesIntoTheVictoryTrack) {
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(), "");
    EXPECT_EQ(playScenario("jouer_notifs_non.json", {}), std::vector<std::string>{});
    until([] { return false; }, 3.0);
    const std::string niveau = "track_01.wav", victoire = "track_22.wav";
    ASSERT_EQ(maintenant().entend(niveau), 1) << "the level plays its track before the move";
    std::vector<Instant> vus;
    eachFrame = [&vus](double) { vus.push_back(maintenant()); };
    ScenarioRunner runner(*engine);
    runner.stepper = [this](double dt) {
        frame(dt);
        return true;
    };
    EXPECT_EQ(runner.RunText(R"([{"do":"play_move","cells":[0,2,1,2],"dt":0.02},{"do":"advance","seconds":6}])"),
              std::vector<std::string>{});
    eachFrame = {};
    int ensemble = 0;
    float plusFort = 0;
    for (const auto& i : vus) {
        if (i.entend(niveau) && i.entend(victoire)) ++ensemble;
        for (const auto& v : i.voix)
            if (v.piste == victoire && v.audible()) plusFort = std::max(plusFort, v.volume);
    }
    EXPECT_GT(plusFort, 0.2f) << "the victory track is heard";
    // A two-second fade at 50 frames a second.
    EXPECT_GE(ensemble, 20) << "the two tracks overlap while they cross-fade, in " << vus.size() << " frames";
}

// Every interface sound is decoded for the output while the game boots, before
// the first pop-up plays one; the start-up pop-ups and taps are then heard.
TEST_F(MusicRoadTest, InterfaceSoundsAreReadyFromTheBootAndPlayedByThePopUps) {
    auto* sortie = dynamic_cast<platform::NullAudioBackend*>(&platform::audio());
    ASSERT_NE(sortie, nullptr) << "the headless game sounds through the recording output";
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(), "");
    ASSERT_NE(SFXManager::instance, nullptr) << "the boot scene carries the interface sounds";
    std::vector<platform::ClipId> clips;
    for (const auto& c : SFXManager::instance->clips) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(sortie->prepared(c->id())) << c->name() << " is decoded at the boot";
        clips.push_back(c->id());
    }
    const std::size_t avant = sortie->calls.size();
    EXPECT_EQ(playScenario("jouer_notifs_non.json", {}), std::vector<std::string>{});
    int entendus = 0;
    for (std::size_t k = avant; k < sortie->calls.size(); ++k) {
        const auto& c = sortie->calls[k];
        entendus += c.op == "sound" && std::find(clips.begin(), clips.end(), c.clip) != clips.end() && c.value > 0;
    }
    EXPECT_GE(entendus, 2) << "the start-up pop-ups play their sounds";
}

}  // namespace
