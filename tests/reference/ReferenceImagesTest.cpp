// Reference pictures of the screens a player meets most (the level start, a
// cascade in play, home), drawn offscreen and compared pixel for pixel with
// the ones kept in tests/reference/images. A change meant to draw the same
// must leave them equal; a change of art or layout makes them again with
//   ZF_UPDATE_REFERENCES=1 ctest --test-dir build -R '^ReferenceImages\.'
// (or `make reference-images`), and the new pictures are looked at and committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/Match3PieceView.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/UITexts.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/AudioBackend.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/Random.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/Input.h"
#include "social/FacebookController.h"
#include "social/ModelSocial.h"
#include "support/LevelScreenFixture.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonColors.h"

using platform::GameObject;
using platform::PixelImage;

namespace {

class ReferenceImages : public testing_support::LevelScreenFixture<testing_support::OffscreenPlayerFixture> {
protected:
    ReferenceImages() {
        platform::setSavedPreferences(&prefs);
        platform::Clock::setSeconds(1'800'000'000);
        platform::Random::InitState(7);
        platform::Random::looks().reseed(7);
        ModelPrincipal::_deltaTime = 0;
        ModelViesM3::max = 5;
        ModelViesM3::SetDispo(3);
        ModelJoueur::NbGems = 120;
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    }
    ~ReferenceImages() override {
        endLevelScreen();
        ModelViesM3::ResetToDefaults();
        ModelJoueur::NbGems = 0;
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        LocaleParser::SetLocale({}, "");
        ModelJoueur::JoursVisite = 0;
        ModelJoueur::IsFBuser = false;
        FacebookController::IsConnected = false;
        ModelSocial::affichage_bouton = ModelSocial::max_jetons = 0;
        ModelSocial::SetNbJetons(0);
        platform::setSavedPreferences(nullptr);
        platform::Clock::useSystem();
    }

    // Compares the frame with the kept picture of that name, or keeps it when
    // asked to make the pictures again.
    void matches(const PixelImage& shot, const std::string& name) {
        const std::filesystem::path kept = std::filesystem::path(ZF_REFERENCE_DIR) / (name + ".png");
        std::string error;
        if (const char* update = std::getenv("ZF_UPDATE_REFERENCES"); update && *update && *update != '0') {
            std::filesystem::create_directories(kept.parent_path());
            EXPECT_TRUE(platform::writePng(shot, kept.string(), &error)) << error;
            return;
        }
#if defined(__SANITIZE_ADDRESS__)
        // The pictures are drawn by the optimised build; the unoptimised
        // sanitizer build may round a blend differently, so only the plain
        // build compares them (it still draws every frame here).
        GTEST_SKIP() << "compared in the plain build";
#endif
        if (const char* dir = std::getenv("ZF_SHOT_DIR")) {
            std::filesystem::create_directories(dir);
            platform::writePng(shot, (std::filesystem::path(dir) / (name + ".png")).string());
        }
        const auto ref = platform::loadImageFile(kept.string(), &error);
        ASSERT_TRUE(ref) << kept << ": " << error << " (make it with ZF_UPDATE_REFERENCES=1)";
        ASSERT_EQ(ref->width(), shot.width()) << name;
        ASSERT_EQ(ref->height(), shot.height()) << name;
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!(ref->at(x, y) == shot.at(x, y)) && differ++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        EXPECT_EQ(differ, 0) << name << ": " << differ << " pixels differ from " << kept << ", the first at (" << firstX
                             << ", " << firstY << "); ZF_SHOT_DIR=folder keeps the frames drawn";
    }

    // A tap on a board piece where the screen shows it, through the pointer.
    void touch(int i, int j) {
        auto* v = dynamic_cast<Match3PieceView*>(BoardState::Cases()->at(i, j).MyGo.get());
        ASSERT_TRUE(v && v->object());
        const auto p = platform::ui::Input::screenPointOf(*v->object());
        platform::ui::Input::pointerDown(p);
        run(1);
        platform::ui::Input::pointerUp(p);
        run(1);
    }
    // Frames stepped and drawn one by one, the last one returned: each frame
    // starts from what the frames before it kept, and must look the same.
    PixelImage drawnFrames(int frames) {
        for (int i = 1; i < frames; ++i) {
            run(1);
            drawFrame();
        }
        run(1);
        return drawFrame();
    }
    static bool settled() {
        return BoardState::bCanAct && !ClickOnACase::HasMoved && !ControllerM3::InPause && ControllerM3::BeginningOver() &&
               BoardState::Actualdelaibeforenextaction <= -0.05f;
    }

    platform::MemoryPreferences prefs;
};

}  // namespace

// The level-start panel over the board, once its entry has played.
TEST_F(ReferenceImages, LevelStart) {
    ASSERT_TRUE(started);
    player->backend().resize(768, 1024);
    ModelPartieMatch3::niveau = 3;
    ModelPartieMatch3::SetMove(25);
    Match3Scene::Build(engine());
    run(1);
    ControllerM3::start();
    run(170);
    matches(drawnFrames(10), "level-start");
}

// The fixture level in play: the swap that fires the line clearer, its beams
// and sparks over the row, then the emptied row refilling from above.
TEST_F(ReferenceImages, Cascade) {
    ASSERT_TRUE(started);
    player->backend().resize(768, 1024);
    run(1);
    ASSERT_TRUE(Match3BoardScene::Build(engine(), 3));
    Match3BoardScene::OpenPlay();
    run(2);
    for (int k = 0; k < 180 && !settled(); ++k) run(1);
    ASSERT_TRUE(settled());
    touch(4, 2);
    touch(5, 2);
    run(16);
    matches(drawnFrames(8), "cascade-rays");
    run(28);
    matches(drawnFrames(8), "cascade-refill");
}

// Home as a connected player meets it, in portrait and on a landscape desktop window.
TEST_F(ReferenceImages, Home) {
    ASSERT_TRUE(started);
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    SFXManager::ResetForTesting();
    BoutonColors::ResetForTesting();
    AppBoot::RegisterScenes(engine());
    ShellTemplates::BuildLoadingScene(engine());
    GameController::_txtLoaded = true;
    engine().runFor(2, 1.0 / 60);
    GameController::InitCanceled = false;
    ModelJoueur::IsFBuser = true;
    FacebookController::IsConnected = true;
    ModelJoueur::JoursVisite = 2;
    ModelSocial::affichage_bouton = 1;
    ModelSocial::max_jetons = 5;
    ModelSocial::SetNbJetons(3);
    player->backend().resize(768, 1024);
    run(1);
    GameController::AfficherVue(Scenes::Home);
    ASSERT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
    engine().runFor(2, 1.0 / 60);
    matches(drawFrame(), "home");
    player->backend().resize(1280, 800);
    run(60);
    matches(drawFrame(), "home-landscape");
}
