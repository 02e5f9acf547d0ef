// The won level's effects as a player sees them offscreen: the quarter of
// bonus gauge with its text over the hidden board, and the cups with their
// count on their way to the menu button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/Match3ViewElements.h"
#include "platform/AudioBackend.h"
#include "platform/ImageCodec.h"
#include "social/ModelRanking.h"
#include "support/OffscreenPlayerFixture.h"
#include "support/ScratchDir.h"

using platform::GameObject;
using platform::PixelImage;
using platform::RectI;

namespace {

class WinEffectsRender : public testing_support::OffscreenPlayerFixture {
protected:
    WinEffectsRender() {
        platform::setAudio(&audio);
        ModelPartieMatch3::ResetToDefaults();
        ModelRanking::Reset();
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        if (!started) return;
        player->backend().resize(576, 1024);
        Match3Scene::Build(engine());
        run(2);
    }
    ~WinEffectsRender() override {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        ModelRanking::Reset();
        Match3ViewElements::ValueAmountFillActual = 0;
        platform::setAudio(nullptr);
    }
    static bool inside(const RectI& a, const RectI& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
    }
    RectI ecran() const { return {0, 0, player->backend().width(), player->backend().height()}; }
    void ecrire(const PixelImage& image, const char* nom) {
        const char* dir = std::getenv("ZF_SHOT_DIR");
        const std::filesystem::path out = dir ? std::filesystem::path(dir) : testing_support::ScratchDir("zf-m3-shot");
        std::filesystem::create_directories(out);
        std::string error;
        EXPECT_TRUE(platform::writePng(image, (out / nom).string(), &error)) << error;
    }
    platform::NullAudioBackend audio;
};

TEST_F(WinEffectsRender, TheGaugeQuarterAndTheCupsShowOnScreen) {
    if (!started) GTEST_SKIP() << "no offscreen renderer";
    ControllerM3::ActualBonus = 1;
    ModelPartieMatch3::bonus_multiplicateur = 1;
    Match3ViewElements::ValueAmountFillActual = 0.5f;
    ModelRanking::coupes_gagne = 3;
    const PixelImage avant = drawFrame();
    ControllerM3::GestionBonusRemplissage();
    run(75);  // 1.25 s: up, the copy filled by a quarter
    GameObject* quart = engine().find("Canvas/Match3_portrait/fx/stFXBonus25");
    ASSERT_TRUE(quart);
    const PixelImage jauge = drawFrame();
    const RectI boite = windowRect(*quart);
    EXPECT_TRUE(inside(boite, ecran()));
    EXPECT_GT(differing(avant, jauge, boite), boite.w * boite.h / 10);
    ecrire(jauge, "m3_bonus_gauge_quarter.png");

    run(54);  // 2.15 s: the gauge handed on to the cups at 1.83 s
    GameObject* coupes = engine().find("Canvas/Match3_portrait/stfxcups/Coupe");
    ASSERT_TRUE(coupes);
    run(42);  // 0.9 s into the cups: popped with their count
    const PixelImage pop = drawFrame();
    const RectI texte = windowRect(*coupes->findChild("Texte"));
    EXPECT_TRUE(inside(texte, ecran()));
    ecrire(pop, "m3_cups_pop.png");
    run(27);  // 1.35 s: on their way to the menu button
    const PixelImage vol = drawFrame();
    EXPECT_TRUE(inside(windowRect(*coupes), ecran()));
    ecrire(vol, "m3_cups_flight.png");
}

}  // namespace
