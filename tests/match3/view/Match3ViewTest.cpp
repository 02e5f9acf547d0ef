// The level screen's preparation: what it preloads, when it is ready, the
// board's scale limit.
#include "match3/view/Match3View.h"

#include <gtest/gtest.h>

#include "app/MusicManager.h"
#include "match3/model/InfosOld.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3Scene.h"
#include "net/ParamServeur.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "support/EngineFixture.h"

using platform::GameObject;

namespace {

class Match3ViewTest : public testing_support::EngineFixture {
protected:
    Match3ViewTest() {
        platform::setAudio(&audio);
        ModelPartieMatch3::ResetToDefaults();
    }
    ~Match3ViewTest() override {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        ParamServeur::URL_IMAGES_MATCH3.clear();
        platform::setAudio(nullptr);
    }
    Match3View& vue() {
        Match3Scene::Build(engine());
        frames(1);
        return *Match3View::Instance;
    }
    platform::NullAudioBackend audio;
};

TEST(Match3ViewPieceSize, ThePieceSizeFollowsTheDiagonal) {
    const std::pair<float, float> cas[] = {{5, 1.2f},  {9.99f, 1.2f}, {10, 1.5f}, {12.9f, 1.5f}, {13, 1.8f},
                                           {20, 2.1f}, {30, 2.6f},    {40, 3.5f}, {50, 5.1f},    {60, 6.0f},
                                           {85, 6.0f}};
    for (auto [d, cm] : cas) EXPECT_FLOAT_EQ(Match3View::MaxTaillePiece(d), cm) << d;
}

// The tracks of a level: the four shared ones and its own, then its
// neighbours inside the track table only.
TEST(Match3ViewMusics, EachLevelPreloadsItsTracksAndItsNeighboursInTheTable) {
    struct Cas {
        int niveau;
        std::vector<int> siens, voisins;
    } cas[] = {{1, {19, 20, 21, 22, 1}, {2, 1}},
               {7, {19, 20, 21, 22, 7}, {8, 6}},
               {0, {19, 20, 21, 22, 1}, {1}},
               {14, {19, 20, 21, 22, 14}, {13}},
               {15, {19, 20, 21, 22}, {14}},
               {-1, {19, 20, 21, 22}, {1}}};
    for (const auto& c : cas) {
        EXPECT_EQ(Match3View::MusiquesAPrecharger(c.niveau), c.siens) << c.niveau;
        EXPECT_EQ(Match3View::MusiquesVoisines(c.niveau), c.voisins) << c.niveau;
    }
}

// A lost level shown again takes its old level's picture; the addresses
// stay inside the table.
TEST_F(Match3ViewTest, ThePictureOfTheLevelShownAndItsAddress) {
    ParamServeur::URL_IMAGES_MATCH3 = {"https://img.example/", "l1.png", "l2.png", "l3.png"};
    ModelPartieMatch3::niveau = 3;
    ModelPartieMatch3::SetMove(5);
    EXPECT_EQ(Match3View::NiveauImage(), 3);
    InfosOld old;
    old.niveau = 2;
    ModelPartieMatch3::infos_old = old;
    ModelPartieMatch3::plan = {ModelItemM3::MakeFromCode("121")};
    EXPECT_EQ(Match3View::NiveauImage(), 3);  // moves left: not a lost level
    ModelPartieMatch3::SetMove(0);
    EXPECT_EQ(Match3View::NiveauImage(), 2);
    EXPECT_EQ(Match3View::UrlImage(2), "https://img.example/l2.png");
    EXPECT_EQ(Match3View::UrlImage(0), "");
    EXPECT_EQ(Match3View::UrlImage(4), "");
    EXPECT_EQ(Match3View::UrlImage(-3), "");
}

// Ready one second after the later of the picture and the music, in either
// order; the progress is the mean of both.
TEST_F(Match3ViewTest, ReadyOneSecondAfterTheLaterCompletion) {
    for (bool musiqueDabord : {true, false}) {
        Match3View& v = vue();
        v.IsDone = false;
        v.complete_images = v.complete_musics = false;
        v.onProgressImages(1);
        v.onProgressMusics(0.5f);
        EXPECT_FLOAT_EQ(v.Progress, 0.75f);
        if (musiqueDabord) v.onCompleteMusics(); else v.ImageLoaded(nullptr);
        engine().runFor(2);
        EXPECT_FALSE(v.IsDone) << musiqueDabord;
        if (musiqueDabord) v.ImageLoaded(nullptr); else v.onCompleteMusics();
        engine().runFor(0.9);
        EXPECT_FALSE(v.IsDone) << musiqueDabord;
        engine().runFor(0.2);
        EXPECT_TRUE(v.IsDone) << musiqueDabord;
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
    }
}

// A level with no picture address does not hold the loading screen: without a
// music player either, the screen is ready a second after its preparation.
TEST_F(Match3ViewTest, ALevelWithoutAPictureGetsReady) {
    ASSERT_FALSE(MusicManager::manager);
    ModelPartieMatch3::niveau = 9;
    ParamServeur::URL_IMAGES_MATCH3 = {"https://img.example/", "l1.png"};
    Match3View& v = vue();
    engine().startTask(&v, v.PrepareView());
    engine().runFor(1.2);
    EXPECT_TRUE(v.complete_images);
    EXPECT_TRUE(v.complete_musics);
    EXPECT_TRUE(v.IsDone);
    EXPECT_FLOAT_EQ(v.Progress, 1);
}

}  // namespace
