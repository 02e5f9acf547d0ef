// The level transition on the level screen.
#include <gtest/gtest.h>

#include <vector>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/Match3SFX.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/view/TransitionLevels.h"
#include "match3/view/UITexts.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using platform::GameObject;

namespace {

// Unlike the scene tests, this fixture does not build a board: each test chooses its own scene,
// since one of them needs a canvas without the transition's parent.
class Match3TransitionTest : public testing_support::EngineFixture {
protected:
    Match3TransitionTest() {
        platform::setAudio(&audio);
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        ModelPartieMatch3::ResetToDefaults();
        // The hook records the ids asked for, so the tests can check sounds without looking at
        // clips or sources.
        Match3SFX::PlayFXHook = platform::Delegate<int>::lambda([this](int id) { sons.push_back(id); });
    }
    ~Match3TransitionTest() override {
        // The hook captures this, so it is cleared before anything else; a sound asked for during
        // teardown would otherwise still be added to the list.
        Match3SFX::PlayFXHook = {};
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        GestionRayonsVertHori::Effects.reset();
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        UITexts::ResetFlags();
        platform::setAudio(nullptr);
    }
    platform::NullAudioBackend audio;
    std::vector<int> sons;
};

// A change of level plays the transition once: it swells, bursts and goes
// after 1.12 s; after a loss it plays its other look and sound, once.
TEST_F(Match3TransitionTest, ItPlaysOnceByVariantAndTakesEveryPartWithIt) {
    ASSERT_TRUE(Match3BoardScene::Build(engine(), 3));
    frames(2);
    struct Cas {
        bool perte;
        bool forcedBad, forcedTrue;
        int son;
    };
    // Without forcedBad the loss flag decides. With it, the loss flag is ignored and forcedTrue
    // decides: true gives the negative look, false the good one. The last two rows each contradict
    // their loss flag to prove it.
    for (const Cas c : {Cas{false, false, false, SonsMatch3::TransitionMonde},
                        Cas{true, false, false, SonsMatch3::TransitionNegative},
                        Cas{false, true, true, SonsMatch3::TransitionNegative},
                        Cas{true, true, false, SonsMatch3::TransitionMonde}}) {
        SCOPED_TRACE(std::to_string(c.perte) + std::to_string(c.forcedBad) + std::to_string(c.forcedTrue));
        ControllerM3::LooseTransition = c.perte;
        sons.clear();
        TransitionLevels* t = TransitionLevels::Creer();
        ASSERT_NE(t, nullptr);
        // The forced values are set between creation and the first frame, as the transition picks
        // its variant when it starts.
        t->ForcedBad = c.forcedBad;
        t->ForcedTrue = c.forcedTrue;
        // A Ref turns false once its object is destroyed, which is how the end of the transition
        // is seen below.
        platform::Ref<GameObject> o = &t->gameObject();
        frames(1);
        ASSERT_TRUE(t->Demarree());
        EXPECT_EQ(o->parent(), engine().find(TransitionLevels::CheminParent));
        EXPECT_EQ(sons, std::vector<int>{c.son});
        // The flag is used up even in the last case, where it was set but overridden, so a loss
        // cannot colour a later transition.
        EXPECT_FALSE(ControllerM3::LooseTransition);
        EXPECT_EQ(t->GoodOrBad, c.son == SonsMatch3::TransitionMonde);
        EXPECT_EQ(o->childCount(), 9u);
        engine().runFor(0.5);
        ASSERT_TRUE(o);
        EXPECT_GT(t->RectFond->localScale().x, 14);
        EXPECT_NEAR(t->ImageFond->color().a, 1, 1e-3);
        engine().runFor(0.55);
        ASSERT_TRUE(o) << "still fading at 1.05 s";
        // Brings the total to about 1.15 s, just past the 1.12 s at which the object removes
        // itself.
        engine().runFor(0.1);
        EXPECT_FALSE(o);
    }
}

// The controller plays it only after a change of level.
TEST_F(Match3TransitionTest, TheControllerPlaysItOnlyForANewLevel) {
    ASSERT_TRUE(Match3BoardScene::Build(engine(), 3));
    frames(2);
    auto compte = [&] {
        GameObject* p = engine().find(TransitionLevels::CheminParent);
        // A missing parent counts as no transition.
        return p ? p->childCount() : 0u;
    };
    ControllerM3::InstanciNewLevelOrNot = false;
    ControllerM3::InstanciationNewLevelFX();
    frames(2);
    EXPECT_EQ(compte(), 0u);
    ControllerM3::InstanciNewLevelOrNot = true;
    ControllerM3::InstanciationNewLevelFX();
    // The second call must do nothing: the first has already lowered the flag, so only one child
    // appears.
    ControllerM3::InstanciationNewLevelFX();
    frames(2);
    EXPECT_EQ(compte(), 1u);
    EXPECT_FALSE(ControllerM3::InstanciNewLevelOrNot);
}

// Without its parent the transition stays inert.
TEST_F(Match3TransitionTest, WithoutItsParentNothingPlays) {
    // A bare canvas, so the path to the transition's parent leads nowhere.
    engine().createObject("Canvas");
    TransitionLevels* t = TransitionLevels::Creer();
    ASSERT_NE(t, nullptr);
    frames(2);
    EXPECT_FALSE(t->Demarree());
    EXPECT_TRUE(sons.empty());
    // A transition that has not started does not remove itself, so the test does it.
    engine().destroyImmediate(&t->gameObject());
}

}  // namespace
