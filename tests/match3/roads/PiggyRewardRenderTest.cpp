// The piggy-bank reward as a player sees it offscreen: the coin with its
// texts in the middle of the level screen, its flight to the HUD piggy bank,
// and the piggy-bank-won pop-up it opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "boot/AppBoot.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/FXGainTirelire.h"
#include "match3/view/Match3Scene.h"
#include "platform/AudioBackend.h"
#include "platform/ImageCodec.h"
#include "support/OffscreenPlayerFixture.h"
#include "support/ScratchDir.h"

using platform::GameObject;
using platform::RectI;

namespace {

// Plays the piggy-bank reward on an offscreen renderer, checks that its texts lie inside the
// window and saves a picture of each of its three stages. The constructor builds the level screen
// only if the renderer started, and the test skips itself otherwise. Here run() takes a number of
// frames, 60 to the second, so the times in the test are sums of frames since JouerFX. The static
// models and texts are reset by the destructor.
class PiggyRewardRender : public testing_support::OffscreenPlayerFixture {
protected:
    PiggyRewardRender() {
        platform::setAudio(&audio);
        ModelPartieMatch3::ResetToDefaults();
        PopUpsManager::ResetForTesting();
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        // Without a renderer there is no player to resize or draw with, so only the global
        // settings above are made.
        if (!started) return;
        player->backend().resize(576, 1024);
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        Match3Scene::Build(engine());
        // The level screen as it is seen once the loader has gone.
        if (GameObject* l = engine().find("GameController/ScreenLoader/Loader")) l->SetActive(false);
        run(2);
    }
    ~PiggyRewardRender() override {
        PopUpsManager::ResetForTesting();
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        ModelObjectifM3::reward = ModelObjectifM3::champi = 0;
        LocaleParser::SetLocale({}, "");
        platform::setAudio(nullptr);
    }
    void photo(const platform::PixelImage& px, const std::string& nom) {
        // The environment variable picks a folder to keep the pictures in; without it they go to a
        // scratch directory.
        const char* dir = std::getenv("ZF_SHOT_DIR");
        const std::filesystem::path out = dir ? std::filesystem::path(dir) : testing_support::ScratchDir("zf-m3-shot");
        std::filesystem::create_directories(out);
        std::string error;
        EXPECT_TRUE(platform::writePng(px, (out / (nom + ".png")).string(), &error)) << error;
    }
    // Touching edges count as inside: in a window 576 wide, a label at x 500 with width 76 ends at
    // 576 and passes.
    static bool inside(const RectI& a, const RectI& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
    }
    platform::NullAudioBackend audio;
};

TEST_F(PiggyRewardRender, TheCoinItsFlightAndThePopUp) {
    if (!started) GTEST_SKIP() << "no offscreen renderer";
    ControllerM3::ActualReward = "$5.00";
    ModelObjectifM3::reward = 700;
    ModelObjectifM3::champi = 40;
    ControllerM3::JouerFX(ControllerM3::FXTirelireGg);
    ASSERT_TRUE(ControllerM3::DernierFX);
    platform::Ref<FXGainTirelire> fx = ControllerM3::DernierFX->getComponent<FXGainTirelire>();
    ASSERT_TRUE(fx);
    run(60);  // 1 s: the coin in the middle with its texts
    const RectI ecran{0, 0, player->backend().width(), player->backend().height()};
    // The names of the labels differ but the check is one, and a failure prints the text that
    // stuck out.
    for (auto* l : {fx->ObjectifAtteint.get(), fx->VousGGdeLargent.get(), fx->Cagnotte.get()})
        EXPECT_TRUE(inside(windowRect(l->gameObject()), ecran)) << l->text();
    photo(drawFrame(), "m3_piggy_reward_centre");
    // 60 + 57 = 117 frames, which is 1.95 s.
    run(57);  // 1.95 s: on its way to the HUD piggy bank
    ASSERT_TRUE(fx);
    photo(drawFrame(), "m3_piggy_reward_flight");
    // 217 frames in all, about 3.62 s, so the opening at 3.30 s is well past and the coin's
    // reference must be empty.
    run(100);  // 3.6 s: the pop-up
    EXPECT_FALSE(fx);
    ASSERT_TRUE(PopUpsManager::ActualPopUp_Data);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data->ID, KindOfPopup::TirelireGagnee);
    // Two thirds of a second more for the pop-up to show itself before its picture is taken.
    run(40);
    photo(drawFrame(), "m3_piggy_reward_popup");
}

}  // namespace
