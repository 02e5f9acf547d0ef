// The level start drawn offscreen: the level-start panel, the moves message
// and the unfolded menu, each saved as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/FXNbCoups.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/UITexts.h"
#include "platform/AudioBackend.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Input.h"
#include "support/LevelScreenFixture.h"
#include "support/OffscreenPlayerFixture.h"
#include "support/ScratchDir.h"

using platform::GameObject;
using platform::PixelImage;

namespace {

// Plays one level start on an offscreen player and saves three pictures along the way. The fixture
// puts the static game state at its defaults before the test and again after it, since that state
// outlives the engine objects. The test then steps frames between taps, so each picture depends on
// the steps before it: panel, Play, opened play, menu unfolded and folded, message.
class Match3LevelStartRender : public testing_support::OffscreenPlayerFixture {
protected:
    Match3LevelStartRender() {
        platform::setAudio(&audio);
        ModelPartieMatch3::ResetToDefaults();
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    }
    ~Match3LevelStartRender() override {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        UITexts::ResetFlags();
        platform::setAudio(nullptr);
    }
    // Writes to the folder named by ZF_SHOT_DIR, or to a scratch folder when it is unset. A failed
    // write is reported without ending the test.
    void Sauver(const PixelImage& shot, const char* nom) {
        const char* dir = std::getenv("ZF_SHOT_DIR");
        const std::filesystem::path out = dir ? std::filesystem::path(dir) : testing_support::ScratchDir("zf-m3-start");
        std::filesystem::create_directories(out);
        std::string error;
        EXPECT_TRUE(platform::writePng(shot, (out / nom).string(), &error)) << error;
    }
    platform::NullAudioBackend audio;
};

}  // namespace

TEST_F(Match3LevelStartRender, ThePanelTheMovesMessageAndTheUnfoldedMenu) {
    ASSERT_TRUE(started);
    player->backend().resize(576, 1024);
    ModelPartieMatch3::niveau = 3;
    ModelPartieMatch3::SetMove(25);
    Match3Scene::Build(engine());
    run(1);
    ControllerM3::start();
    // At 60 frames a second this is three seconds, enough for Play to finish growing in before it
    // is tapped.
    run(180);
    ASSERT_TRUE(ControllerM3::MyElements);
    PixelImage panneau = drawFrame();
    Sauver(panneau, "match3-level-start-panel.png");

    // Play tapped where it stands on the panel.
    ASSERT_TRUE(ControllerM3::MyElements->ButtonPlay);
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*ControllerM3::MyElements->ButtonPlay));
    run(60);
    ASSERT_TRUE(testing_support::openPlayWithTheMovesMessage([this] { run(1); }));
    ASSERT_NE(MenuDefilantVertical::Current(), nullptr);
    ASSERT_TRUE(testing_support::tapLevelMenu());
    // 72 frames, or 1.2 seconds, also outlast the menu's safety gap; a second tap within it would
    // be ignored.
    run(72);
    ASSERT_TRUE(MenuDefilantVertical::bDeplie);
    Sauver(drawFrame(), "match3-menu-unfolded.png");
    ASSERT_TRUE(testing_support::tapLevelMenu());
    run(72);

    FXNbCoups::Creer("", true);
    // The message object goes when it lands, so the picture is taken while it is still up.
    run(54);
    PixelImage message = drawFrame();
    Sauver(message, "match3-moves-message.png");
    const platform::RectI ecran{0, 0, message.width(), message.height()};
    // At 576 by 1024 the screen has 589,824 pixels, so over 1000 is about 0.17 percent.
    EXPECT_GT(differing(panneau, message, ecran), 1000);
}
