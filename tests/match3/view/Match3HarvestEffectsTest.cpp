// The harvest's effects on the level screen: the mushroom counter's pulse
// and the score pops.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/BoardViews.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/ChampiFX.h"
#include "match3/view/GoToChampi.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/UITexts.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"
#include "support/LevelScreenFixture.h"

using platform::GameObject;

namespace {

// Checks the mushroom counter's pulse and the score pop by stepping the engine and reading scales,
// positions and lifetimes. Effects are created through the board's views, as objects that end by
// themselves or on a static flag. A pulse is measured as the peak scale over a run of frames, so
// the measuring itself moves the clock on.
class Match3HarvestEffectsTest : public testing_support::LevelScreenFixture<testing_support::EngineFixture> {
protected:
    Match3HarvestEffectsTest() {
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    }
    ~Match3HarvestEffectsTest() override {
    }
    // The counter must exist before the scale helpers are used, since they follow its pointer
    // without a check.
    void Construire() {
        ASSERT_TRUE(Match3BoardScene::Build(engine(), 3));
        frames(2);
        ASSERT_NE(ChampiFX::Compteur.get(), nullptr);
    }
    float echelle() { return ChampiFX::Compteur->gameObject().transformOrNull()->localScale().x; }
    // The counter's largest scale over the next half second.
    float pic() {
        float m = 0;
        for (int k = 0; k < 30; ++k) {
            frames(1);
            m = std::max(m, echelle());
        }
        return m;
    }

};

// Flights arriving within 0.2 s pulse the counter once; an asleep harvest
// pulses smaller, with no burst.
TEST_F(Match3HarvestEffectsTest, TheCounterPulsesOnceForArrivalsCloseTogether) {
    struct Cas {
        bool actif;
        float pic;
        bool burst;
    };
    for (const Cas c : {Cas{true, 1.5f, true}, Cas{false, 1.2f, false}}) {
        SCOPED_TRACE(c.actif ? "active" : "asleep");
        Construire();
        ModelChampisM3::actif = c.actif;
        ChampiFX& fx = *ChampiFX::Compteur;
        engine().runFor(0.3);
        // The delay counts down, and a value below zero means the counter is ready to pulse again.
        ASSERT_LT(fx.DelaiBeforeFXing, 0);
        fx.JoueMonFX();
        EXPECT_FLOAT_EQ(fx.DelaiBeforeFXing, 0.2f);
        frames(3);
        fx.JoueMonFX();  // too soon: nothing
        // An accepted call would have put the delay back to 0.2; finding it lower shows that the
        // second call was ignored.
        EXPECT_LT(fx.DelaiBeforeFXing, 0.2f);
        EXPECT_NEAR(pic(), c.pic, 0.02);
        EXPECT_NEAR(echelle(), 1, 1e-3);
        ASSERT_TRUE(fx.particules);
        EXPECT_EQ(fx.particules->isPlaying(), c.burst);
        // Both cases run inside one fixture, so the first screen has to be removed by hand before
        // the next one is built.
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
    }
}

// A harvested mushroom's flight pulses the counter when it arrives.
TEST_F(Match3HarvestEffectsTest, AnArrivingFlightPulsesTheCounter) {
    Construire();
    ModelChampisM3::actif = true;
    engine().runFor(0.3);
    GameObject* vol = CreationTableau::Instance()->Views->CreateEffect("stPieceChampiFX", CreationTableau::FXFrontChampi, 50, -70);
    ASSERT_NE(vol, nullptr);
    platform::Ref<GameObject> r = vol;
    frames(1);
    // Ends the flight through its static flag instead of waiting for it to travel.
    GoToChampi::Destroyme = true;
    frames(2);
    EXPECT_FALSE(r);
    // The bound stays below the full 1.5 peak of an active harvest but above the 1.2 of an asleep
    // one.
    EXPECT_GT(pic(), 1.3f);
    // The flag is static and would otherwise stay raised for flights created later.
    GoToChampi::Destroyme = false;
}

// The score pop rises 35 units, says its multiplier and is gone after 0.55 s.
TEST_F(Match3HarvestEffectsTest, AScorePopRisesAndGoes) {
    Construire();
    GameObject* pop = CreationTableau::Instance()->Views->CreateEffect("Scorechmpist1", CreationTableau::FXFrontScore, 100, -200);
    ASSERT_NE(pop, nullptr);
    // The pop destroys itself, so its end is read through this reference; the raw pointers are
    // valid only until then.
    platform::Ref<GameObject> r = pop;
    EXPECT_EQ(pop->getComponent<platform::ui::RichTextLabel>()->text(), "+2");
    auto* rt = pop->getComponent<platform::ui::RectTransform>();
    const float y = rt->anchoredPosition().y;
    frames(1);
    // On its first frame the pop has no size yet, so it does not flash at full scale.
    EXPECT_EQ(rt->localScale().x, 0);
    engine().runFor(0.42);
    ASSERT_TRUE(r);
    EXPECT_NEAR(rt->anchoredPosition().y, y + 35, 0.5);
    // This makes about 0.62 s in all, past the 0.55 s life.
    engine().runFor(0.2);
    EXPECT_FALSE(r);
}

}  // namespace
