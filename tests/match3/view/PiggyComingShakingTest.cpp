// The piggy bubble that comes out during play: when it tries, what holds it
// back, its showing, the cut by the unfolded menu and its tap.
#include <gtest/gtest.h>

#include "app/IronSourceIntegration.h"
#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3HudWidgets.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/PiggyComingShaking.h"
#include "match3/view/ShowGems.h"
#include "net/ModelJoueur.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"
#include "ui/SceneBuilding.h"

using platform::GameObject;

namespace {

// Builds the real HUD on a bare canvas for each test and keeps a pointer to its bubble. What holds
// the bubble back lives in static fields, so the constructor sets them all to let it come, and the
// destructor puts them back for the tests that follow.
class PiggyComingShakingTest : public testing_support::EngineFixture {
protected:
    PiggyComingShakingTest() {
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        ModelPartieMatch3::ResetToDefaults();
        ModelPartieMatch3::SetMove(10);
        ControllerM3::_isActive = true;
        ControllerM3::AnimLancementEnCours = false;
        BoardState::bCanAct = true;
        // Enough in the bank for a showing: the table further down has 10 holding the bubble back,
        // while 25 lets it come.
        ModelJoueur::Tirelire = 25;
        racine = GameObject::Create("Canvas");
        racine->addComponent<platform::ui::Canvas>();
        Match3HudWidgets::Build(racine, SceneBuilding::stretched(racine, "Match3_portrait"));
        piggy = racine->findChild("Match3_portrait/PiggyComingShaking")->getComponent<PiggyComingShaking>();
        // The first frame starts the component. It also uses up a little of the first wait, which
        // the 0.06 s margins absorb.
        frames(1);
    }
    ~PiggyComingShakingTest() override {
        engine().destroyImmediate(racine);
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        BoardState::bCanAct = true;
        ModelJoueur::Tirelire = 0;
        MenuDefilantVertical::bDeplie = false;
        IronSourceIntegration::IsOfferwallAvailable = false;
        IronSourceIntegration::OfferwallRequests = 0;
        ShowGems::Shown = false;
        LocaleParser::SetLocale({}, "");
    }
    float echelle() { return piggy->InfoEntiere->localScale().x; }
    float y() { return piggy->InfoEntiere->anchoredPosition().y; }
    // Seconds of play until the next showing starts (at most `max`).
    double jusquaShow(double max) {
        // Counts in steps of 0.05 s, so the result can run past the true moment by up to one step;
        // the 0.06 margins in the tests come from that. It returns 0 when a showing is already on,
        // and about max when none comes, so a caller must let the current showing end first.
        double t = 0;
        while (!piggy->IsPlaying && t < max) {
            engine().step(0.05);
            t += 0.05;
        }
        return t;
    }

    GameObject* racine = nullptr;
    PiggyComingShaking* piggy = nullptr;
};

TEST_F(PiggyComingShakingTest, TheFirstShowingComes15sInAndTheNext12AndAHalfAfterItEnds) {
    EXPECT_FLOAT_EQ(echelle(), 0);
    EXPECT_FLOAT_EQ(y(), PiggyComingShaking::ValueBasse);
    EXPECT_NEAR(jusquaShow(30), 15, 0.06);
    engine().runFor(0.6, 0.01);
    EXPECT_NEAR(y(), PiggyComingShaking::ValueHaute, 0.5);
    EXPECT_NEAR(echelle(), 1, 0.01);
    // The pink rain on the piggy face, then home at 3.9 s.
    engine().runFor(1.7, 0.01);
    EXPECT_TRUE(piggy->MapluieRose->isPlaying());
    EXPECT_FALSE(piggy->MaPluie->isPlaying());
    // 0.6 + 1.7 + 1.62 = 3.92 s into the showing, just past the going home at 3.9 s. IsPlaying
    // drops there, while the shrinking still needs the 0.7 s that follow.
    engine().runFor(1.62, 0.01);
    EXPECT_FALSE(piggy->IsPlaying);
    engine().runFor(0.7, 0.01);
    EXPECT_NEAR(echelle(), 0, 0.01);
    // The wait counts from 3.9 s, not from the end of the shrinking. By now 3.92 + 0.7 = 4.62 s
    // have gone, 0.72 s of them in the wait, which leaves 11.78 s.
    EXPECT_NEAR(jusquaShow(30), 12.5 - 0.72, 0.06);
}

TEST_F(PiggyComingShakingTest, EachHoldBackWaitsItsOwnTime) {
    struct Cas {
        const char* nom;
        void (*poser)();
        double attente;
    };
    // Each row sets one hold and gives the seconds until the next try. The holds are static
    // fields, so lambdas without captures fit the plain function pointer.
    const Cas cas[] = {
        {"level not started", [] { ControllerM3::_isActive = false; }, 8.5},
        {"board busy", [] { BoardState::bCanAct = false; }, 1.5},
        {"no move left", [] { ModelPartieMatch3::SetMove(0); }, 1.5},
        {"level intro", [] { ControllerM3::AnimLancementEnCours = true; }, 1.5},
        {"gem panel shown", [] { ShowGems::Shown = true; }, 1.5},
        {"menu unfolded", [] { MenuDefilantVertical::bDeplie = true; }, 12.5},
        {"piggy bank of 10", [] { ModelJoueur::Tirelire = 10; }, 10},
    };
    for (const Cas& k : cas) {
        k.poser();
        // Goes just past the first try at 15 s, so that the try meets the hold and sets its own
        // delay. The hold is lifted right after, and the time measured next is that delay.
        engine().runFor(15.01, 0.01);
        EXPECT_FALSE(piggy->IsPlaying) << k.nom;
        // Set free, the bubble comes at the next try, the hold's own time later.
        ControllerM3::_isActive = true;
        BoardState::bCanAct = true;
        ModelPartieMatch3::SetMove(10);
        ControllerM3::AnimLancementEnCours = false;
        ShowGems::Shown = false;
        MenuDefilantVertical::bDeplie = false;
        ModelJoueur::Tirelire = 25;
        EXPECT_NEAR(jusquaShow(20), k.attente, 0.06) << k.nom;
        // Back to the start for the next case.
        engine().destroyImmediate(racine);
        // A new bubble starts again with its 15 s first wait; the old one would carry on with the
        // delays of the case before.
        racine = GameObject::Create("Canvas");
        racine->addComponent<platform::ui::Canvas>();
        Match3HudWidgets::Build(racine, SceneBuilding::stretched(racine, "Match3_portrait"));
        piggy = racine->findChild("Match3_portrait/PiggyComingShaking")->getComponent<PiggyComingShaking>();
        frames(1);
    }
}

TEST_F(PiggyComingShakingTest, TheUnfoldedMenuCutsAShowingAndTheNextTryStillComesAfterTheGoingHome) {
    jusquaShow(30);
    engine().runFor(1, 0.01);
    // One second into the showing the bubble is at full size, so the scale of 0 a frame later
    // comes from the cut and not from a showing barely begun.
    MenuDefilantVertical::bDeplie = true;
    frames(1);
    EXPECT_FALSE(piggy->IsPlaying);
    EXPECT_FLOAT_EQ(echelle(), 0);
    // Folded again before the next try, otherwise that try would be held for another 12.5 s.
    MenuDefilantVertical::bDeplie = false;
    // The going-home step at 3.9 s still sets the next try 12.5 s after it.
    EXPECT_NEAR(jusquaShow(30), 2.9 + 12.5, 0.1);
}

TEST_F(PiggyComingShakingTest, WithAnOfferWallEveryOtherShowingIsTheGemOffer) {
    IronSourceIntegration::IsOfferwallAvailable = true;
    jusquaShow(30);
    EXPECT_TRUE(piggy->GemShake);
    EXPECT_TRUE(piggy->goGemsOffres->activeSelf());
    EXPECT_FALSE(piggy->goCochonTirelire->activeSelf());
    EXPECT_TRUE(piggy->TexteGems->gameObject().activeSelf());
    // The gem face's tap opens the offer wall.
    piggy->OpenMonMenu();
    EXPECT_EQ(IronSourceIntegration::OfferwallRequests, 1);
    engine().runFor(2.3, 0.01);
    EXPECT_TRUE(piggy->MaPluie->isPlaying());
    // 2.3 + 1.7 = 4 s takes this showing past its end at 3.9 s. Without it the next call would
    // find IsPlaying still true, return at once, and the checks would read the same gem face
    // again.
    engine().runFor(1.7, 0.01);
    jusquaShow(30);
    EXPECT_FALSE(piggy->GemShake);
    EXPECT_TRUE(piggy->goCochonTirelire->activeSelf());
    EXPECT_TRUE(piggy->TexteValue->gameObject().activeSelf());
}

TEST_F(PiggyComingShakingTest, ATapOnTheBusyBoardDoesNothing) {
    IronSourceIntegration::IsOfferwallAvailable = true;
    jusquaShow(30);
    BoardState::bCanAct = false;
    piggy->OpenMonMenu();
    EXPECT_EQ(IronSourceIntegration::OfferwallRequests, 0);
    // The showing is at most one 0.05 s step old, so the scale is still close to 0 from its own
    // growth. The request count is what tells that the tap was ignored.
    EXPECT_NEAR(echelle(), 0, 0.2);
    BoardState::bCanAct = true;
    // Without an offer wall the tap hides the bubble for the menu.
    IronSourceIntegration::IsOfferwallAvailable = false;
    // Lets the bubble reach full size first, so that the scale of 0 below can only come from the
    // tap.
    engine().runFor(0.6, 0.01);
    // The tap goes by the offer wall flag as it is now: this showing began with the wall
    // available, yet no request is made.
    piggy->OpenMonMenu();
    EXPECT_EQ(IronSourceIntegration::OfferwallRequests, 0);
    EXPECT_FLOAT_EQ(echelle(), 0);
}

}  // namespace
