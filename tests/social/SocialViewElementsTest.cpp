// The hub screen's element sets on the hand-driven clock: the mushroom
// countdown only ever given an end still to come, its tooltip's text, and the
// spin button's blinking with the tokens held.
#include <gtest/gtest.h>

#include <string>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelChampisM3.h"
#include "net/ModelPrincipal.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "social/AnimeGainSpin.h"
#include "social/BoutonSpin.h"
#include "social/RouleauxSpin.h"
#include "social/ModelSocial.h"
#include "social/SocialController.h"
#include "social/SocialScene.h"
#include "social/SocialView.h"
#include "social/SocialViewElements.h"
#include "support/EngineFixture.h"
#include "ui/Infobulle.h"
#include "ui/Timer.h"

namespace {

// Near the top of a 32-bit int but still inside it (the limit is 2,147,483,647), so the casts to
// int below, such as MAINTENANT + 60, do not overflow.
constexpr long long MAINTENANT = 1'800'000'000;

// The clock, the mushroom and token models, the locale and the controller are static state shared
// by the whole process. The constructor therefore puts them in a known state, and the destructor
// puts them back so the next test does not inherit a frozen clock or leftover tokens.
class SocialViewElementsTest : public testing_support::EngineFixture {
protected:
    SocialViewElementsTest() {
        platform::Clock::setSeconds(MAINTENANT);
        ModelPrincipal::_deltaTime = 0;
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        SocialController::Reset();
        SocialView::graineRouleaux = 11;
    }
    ~SocialViewElementsTest() override {
        SocialController::Reset();
        SocialView::graineRouleaux.reset();
        LocaleParser::SetLocale({}, "");
        ModelChampisM3::quantite = 0;
        ModelChampisM3::next_mort = 0;
        ModelChampisM3::destruction = 0;
        ModelSocial::SetNbJetons(0);
        platform::Clock::useSystem();
    }
    // Builds the scene, runs one zero-length step, then reads the view from its static Instance.
    // Portrait is imposed so that ElementsActuels() has a known answer. EXPECT_NE does not stop
    // the test, so null can be returned and callers must assert on the result before using it.
    SocialView* Ecran() {
        SocialScene::Build();
        engine().step(0);
        auto* v = SocialView::Instance;
        EXPECT_NE(v, nullptr);
        if (v) v->SetOrientation(Views::AbsView::PORTRAIT);
        return v;
    }
};

TEST_F(SocialViewElementsTest, TooltipTextAndCountdownEnd) {
    struct Cas {
        int quantite, next_mort, destruction;
        const char* attendu;
    };
    // The minutes are whole ones, remainder dropped: 5400 / 60 gives 90, and 119 / 60 gives 1.
    // Either a zero quantity or a zero next_mort empties the text. A next_mort of 10 is long past
    // on this clock and still gives the text, so only zero matters here, not the date.
    const Cas cas[] = {{45, 10, 5400, "Your mushrooms disappear 90 minutes after your last harvest."},
                       {1, 10, 119, "Your mushrooms disappear 1 minutes after your last harvest."},
                       {0, 10, 5400, ""},
                       {45, 0, 5400, ""}};
    for (const Cas& c : cas)
        EXPECT_EQ(SocialViewElements::TexteInfoChampis(c.quantite, c.next_mort, c.destruction), c.attendu) << c.quantite;

    const int futur = static_cast<int>(MAINTENANT + 60), passe = static_cast<int>(MAINTENANT - 60);
    EXPECT_EQ(SocialViewElements::FinChampis(futur), futur);
    EXPECT_EQ(SocialViewElements::FinChampis(passe), 0) << "a past death time is no countdown";
    // The end must be strictly after now: an end equal to the current second already gives 0.
    EXPECT_EQ(SocialViewElements::FinChampis(static_cast<int>(MAINTENANT)), 0);
    EXPECT_EQ(SocialViewElements::FinChampis(0), 0);
}

// A death time the server left in the past must not poll at every refresh:
// the countdown stays hidden and never runs out; a time to come runs out once.
TEST_F(SocialViewElementsTest, APastDeathTimeNeverTurnsTheRefreshIntoAPollLoop) {
    ModelChampisM3::quantite = 12;
    ModelChampisM3::destruction = 3600;
    ModelChampisM3::next_mort = static_cast<int>(MAINTENANT - 30);
    auto* v = Ecran();
    ASSERT_NE(v, nullptr);
    auto* e = v->ElementsActuels();
    ASSERT_NE(e, nullptr);
    int fins = 0;
    // Both orientations' timers get the counter, so an expiry on the hidden set is caught too. The
    // assignment takes the place of the timer's handler, so here an expiry is counted and nothing
    // else.
    for (auto* set : {v->elements_portrait.get(), v->elements_paysage.get()})
        set->timerChampis->OnTimerComplete = platform::Callback::lambda(v, [&fins] { ++fins; });
    // Five refreshes against the same past time: a countdown started with that end would expire
    // during these frames and raise fins.
    for (int i = 0; i < 5; ++i) {
        v->UpdateView();
        v->SetChampis(12);
        engine().runFor(1, 0.1);
    }
    EXPECT_EQ(fins, 0);
    EXPECT_FALSE(e->timerChampis->gameObject().activeSelf());
    // 3600 / 60 gives 60. The text stays although the countdown is hidden, because it does not
    // depend on the end being still to come.
    EXPECT_EQ(e->infoChampi->texte->text(), "Your mushrooms disappear 60 minutes after your last harvest.");

    ModelChampisM3::next_mort = static_cast<int>(MAINTENANT + 3);
    v->UpdateView();
    EXPECT_TRUE(e->timerChampis->gameObject().activeSelf());
    // The clock is moved by hand to one second past the end; the frames that follow let the timer
    // notice it.
    platform::Clock::setSeconds(MAINTENANT + 4);
    engine().runFor(2, 0.1);
    EXPECT_EQ(fins, 1) << "the countdown's end polls once";
    // next_mort still holds the end that has just passed, so each refresh meets a past time again
    // and must not restart the countdown.
    for (int i = 0; i < 5; ++i) {
        v->UpdateView();
        engine().runFor(1, 0.1);
    }
    EXPECT_EQ(fins, 1);
}

TEST_F(SocialViewElementsTest, TheSpinButtonBlinksWhileATokenIsHeld) {
    ModelSocial::max_jetons = 5;
    ModelSocial::SetNbJetons(2);
    auto* v = Ecran();
    ASSERT_NE(v, nullptr);
    v->UpdateView();
    auto* b = v->ElementsActuels()->bouton_spin_clignote.get();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Clignote());
    auto* image = b->image.get();
    const auto premier = image->sprite();
    // The first period shows the first sprite again, the second the other one.
    engine().runFor(0.13, 1.0 / 60);
    EXPECT_EQ(image->sprite(), premier);
    // Together with the 0.13 s above this makes 0.23 s, which reaches the second blink period.
    engine().runFor(0.1, 1.0 / 60);
    EXPECT_EQ(image->sprite(), b->textureSpin2);
    ModelSocial::SetNbJetons(0);
    // The refresh alone stops the blinking and restores the resting sprite: no frame runs before
    // the two checks below.
    v->UpdateView();
    EXPECT_FALSE(b->Clignote());
    EXPECT_EQ(image->sprite(), b->textureSpin);
    engine().runFor(0.5, 1.0 / 60);
    EXPECT_EQ(image->sprite(), b->textureSpin);
}

// A rotation while the gain flies starts its step again towards the counter
// of the orientation now shown; the gain still ends once.
TEST_F(SocialViewElementsTest, ARotationMidFlightRetargetsTheGain) {
    auto* v = Ecran();
    ASSERT_NE(v, nullptr);
    auto* anime = v->animeGainSpin.get();
    ASSERT_NE(anime, nullptr);
    int fins = 0;
    v->StartGain({1}, "+ 5", ModelSocial::PHP_GEM,
                 platform::Delegate<std::int32_t>::lambda(v, [&fins](std::int32_t) { ++fins; }), true, 0);
    // Stops inside step 2 of the animation. The assertion that follows is fatal because the rest
    // means nothing if the rotation falls in another step.
    engine().runFor(0.85, 0.01);
    ASSERT_EQ(anime->stepActu, 2);
    v->SetOrientation(Views::AbsView::LANDSCAPE);
    EXPECT_EQ(anime->stepActu, 2) << "the same step, again";
    // The root controller follows a change with resolution calls once laid out.
    engine().step(0.01);
    v->ResolutionChanged();
    EXPECT_EQ(anime->stepActu, 2);
    auto* parent = anime->gameObject().parent();
    // The counter's position is asked for in the space of the gain's own parent, so it can be
    // compared with _targets and with the anchored position of groupeGain.
    const auto cible = v->elements_paysage->GetTGems(*parent);
    EXPECT_EQ(anime->_targets[ModelSocial::PHP_GEM].x, cible.x);
    EXPECT_EQ(anime->_targets[ModelSocial::PHP_GEM].y, cible.y);
    // Long enough for the restarted step to arrive, hence the tolerance of one unit around the
    // landscape counter.
    engine().runFor(0.42, 0.01);
    const auto pos = platform::ui::RectTransform::of(*anime->groupeGain).anchoredPosition();
    EXPECT_NEAR(pos.x, cible.x, 1);
    EXPECT_NEAR(pos.y, cible.y, 1);
    EXPECT_EQ(v->Go_rouleaux->parent(), v->containerRouleauxPaysage.get());
    engine().runFor(2, 0.01);
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(anime->IsPlaying);
    // Item 1, the index given to StartGain, must end up under its own slot.
    EXPECT_EQ(v->rouleaux->getItem(1)->parent(), &v->rouleaux->Slot(1)->gameObject());
}

}  // namespace
