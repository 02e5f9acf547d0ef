// The piggy-bank reward on the level screen: the coin's way from the harvest
// panel to the HUD piggy bank on the hand-driven clock, the pop-up it opens
// at 3.30 s, and nothing of it left once it has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot/AppBoot.h"
#include "app/DataPopUp_Tirelire.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/FXGainTirelire.h"
#include "match3/view/Match3Scene.h"
#include "net/ModelPrincipal.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

// Plays the piggy-bank reward on a complete level screen and samples it at chosen times. The
// constructor builds the scene with a known amount won, next reward and mushroom count; run() then
// moves the clock in steps of 0.01 s, and the small helpers read where the coin hangs, how many
// objects the canvas holds and which pop-up was requested. Both tests count timers and tweens
// before an effect starts and compare after it has gone. The models, texts and controller are
// static state, so the destructor puts them back for the next test.
class FXGainTirelireTest : public testing_support::EngineFixture {
protected:
    FXGainTirelireTest() {
        platform::setAudio(&audio);
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        ModelPartieMatch3::ResetToDefaults();
        PopUpsManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        Match3Scene::Build(engine());
        frames(2);
        ControllerM3::ActualReward = "$5.00";
        ModelObjectifM3::reward = 700;
        ModelObjectifM3::champi = 40;
    }
    ~FXGainTirelireTest() override {
        PopUpsManager::ResetForTesting();
        // Roots are looked up by name and skipped when absent, so teardown copes with a scene that
        // is only partly there.
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
        ModelObjectifM3::reward = ModelObjectifM3::champi = 0;
        LocaleParser::SetLocale({}, "");
        // The backend is a member of this fixture and dies right after this body, so the global
        // pointer has to be cleared here or it would dangle.
        platform::setAudio(nullptr);
    }
    void run(double s) { engine().runFor(s, 0.01); }
    // The level screen's objects, the effect's included while it lives.
    static std::size_t compte(const GameObject* o) {
        // The object itself counts too: a canvas with two childless children gives 3.
        std::size_t n = 1;
        for (std::size_t i = 0; i < o->childCount(); ++i) n += compte(o->child(i));
        return n;
    }
    std::size_t ecran() { return compte(engine().find("Canvas")); }
    // An empty string stands for a coin already destroyed or without a parent, so a late check
    // fails on the comparison and not on a null pointer.
    std::string parent() {
        auto* fx = coin.get();
        return fx && fx->gameObject().parent() ? fx->gameObject().parent()->name() : "";
    }
    // Null covers both no request at all and a request whose data is of another type.
    std::shared_ptr<DataPopUp_Tirelire> demande() {
        return std::dynamic_pointer_cast<DataPopUp_Tirelire>(PopUpsManager::ActualPopUp_Data);
    }

    platform::NullAudioBackend audio;
    // Reads as null once the component is destroyed, which is how the test sees that the coin has
    // gone.
    platform::Ref<FXGainTirelire> coin;
};

TEST_F(FXGainTirelireTest, TheCoinReachesThePiggyBankAndOpensThePopUpAt330) {
    run(2);  // the screen settled
    // These baselines must be read before JouerFX, otherwise the effect's own timers, tweens and
    // objects would be part of them.
    const std::size_t timers = SetTimeout::PendingCount();
    const std::size_t tweens = platform::tween::TweenEngine::of(engine()).activeCount();
    const std::size_t objets = ecran();
    ControllerM3::JouerFX(ControllerM3::FXTirelireGg);
    ASSERT_NE(ControllerM3::DernierFX.get(), nullptr);
    coin = ControllerM3::DernierFX->getComponent<FXGainTirelire>();
    ASSERT_NE(coin.get(), nullptr);
    run(0.05);
    EXPECT_EQ(parent(), "Fond Mauve (1)") << "it starts in the harvest panel";
    EXPECT_FLOAT_EQ(RectTransform::of(coin->gameObject()).localScale().x, FXGainTirelire::ScaleFinalTirelireJaune);
    EXPECT_EQ(coin->Cagnotte->text(), "+ $5.00") << "the amount just won";
    // By 0.05 s the effect has taken the old amount for its text and the static already holds the
    // formatted 700, so the order of these two steps matters.
    EXPECT_EQ(ControllerM3::ActualReward, ModelPrincipal::FormatCurrency(700, true)) << "the next one";
    EXPECT_FALSE(coin->Step2and3->activeSelf());
    run(0.15);  // 0.2 s
    EXPECT_EQ(parent(), "fx");
    run(0.4);  // 0.6 s: the texts and the pulse
    EXPECT_TRUE(coin->Step2and3->activeSelf());
    EXPECT_EQ(coin->ObjectifAtteint->text(), "Objective reached!");
    // Counts the ticks on which the scale differs from the tick before. A still text would give 0
    // and a single jump 1, so asking for 7 proves a continued pulse.
    int changes = 0;
    float avant = coin->Cagnotte->rectTransform().localScale().x;
    for (int i = 0; i < 80; ++i) {  // to 1.4 s
        run(0.01);
        const float s = coin->Cagnotte->rectTransform().localScale().x;
        if (s != avant) ++changes;
        avant = s;
    }
    EXPECT_GE(changes, 7);
    run(0.5);  // 1.9 s: on its way to the HUD piggy bank
    EXPECT_EQ(parent(), "Tirelire");
    EXPECT_FALSE(coin->_reading);
    // The checks at 3.25 s and 3.35 s bracket the opening at 3.30 s with five steps on either
    // side.
    run(1.35);  // 3.25 s
    EXPECT_EQ(demande(), nullptr);
    // Proves the coin still lives just before the opening, so its absence afterwards can be tied
    // to the pop-up.
    ASSERT_NE(coin.get(), nullptr);
    run(0.1);  // 3.35 s
    auto d = demande();
    ASSERT_NE(d, nullptr) << "the piggy-bank pop-up, kind 20";
    EXPECT_EQ(d->ID, KindOfPopup::TirelireGagnee);
    EXPECT_EQ(d->titre, "Piggy bank!");
    EXPECT_EQ(d->texte, "You harvested 40 mushrooms!");
    EXPECT_EQ(d->NextCagnotte, ModelPrincipal::FormatCurrency(700, true));
    EXPECT_EQ(d->Continue, "Collect");
    EXPECT_EQ(coin.get(), nullptr) << "the coin went when it opened the pop-up";

    // Nothing of the effect is left: the pop-up gone, counted as before.
    PopUpsManager::CloseAllPopUp();
    run(2);
    EXPECT_EQ(SetTimeout::PendingCount(), timers);
    EXPECT_EQ(platform::tween::TweenEngine::of(engine()).activeCount(), tweens);
    EXPECT_EQ(ecran(), objets);
}

// The level goes on also when the pop-up cannot open, and a screen left
// mid-effect leaves nothing running.
TEST_F(FXGainTirelireTest, WithoutItsPopUpTheFlowGoesOnAndLeavingMidwayLeavesNothing) {
    int sorties = 0;
    // The lambda refers to a local of this test, so the hook is emptied again below before that
    // local goes out of scope.
    ControllerM3::OutOfMoveHook = platform::Callback::lambda([&sorties] { ++sorties; });
    // Not won and no moves left: the state in which the end of the effect has to lead to the
    // out-of-moves path.
    ControllerM3::_isWin = false;
    ModelPartieMatch3::SetMove(0);
    PopUpsManager::ResetForTesting();  // no pop-up manager
    ControllerM3::JouerFX(ControllerM3::FXTirelireGg);
    run(3.5);
    EXPECT_EQ(sorties, 1) << "the last move's out-of-moves path";
    EXPECT_FALSE(ControllerM3::GaintirelireEnCours);
    ControllerM3::OutOfMoveHook = {};

    run(2);
    const std::size_t timers = SetTimeout::PendingCount();
    const std::size_t tweens = platform::tween::TweenEngine::of(engine()).activeCount();
    ControllerM3::JouerFX(ControllerM3::FXTirelireGg);
    // At this time the first test finds the coin under "Tirelire", so the destruction falls in the
    // middle of the flight.
    run(1.9);
    ASSERT_NE(ControllerM3::DernierFX.get(), nullptr);
    engine().destroy(ControllerM3::DernierFX.get());
    // Stops at 2.9 s of the effect, short of 3.30 s, so a pop-up timer left behind would still be
    // pending and show in the count.
    run(1);
    EXPECT_EQ(SetTimeout::PendingCount(), timers);
    EXPECT_EQ(platform::tween::TweenEngine::of(engine()).activeCount(), tweens);
}

}  // namespace
