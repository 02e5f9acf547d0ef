// The home screen's daily chest on a manual clock: its animator states, the
// opening and the claim, which goes out once whatever the taps.
#include <gtest/gtest.h>

#include "app/AnimeGainBonus.h"
#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/TextesHorsLigne.h"
#include "home/BoutonFBHome.h"
#include "home/DailyBonus.h"
#include "home/HomeView.h"
#include "match3/view/ChampiFX.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/SharedObjects.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RichTextLabel.h"

using platform::GameObject;

namespace {

// The visit days, pending bonus, play delay and token flag are static and outlive a test, so the
// constructor sets a known start and the destructor puts back what the tests change.
class DailyBonusTest : public NavigationFixture {
protected:
    // The claim test expects this exact second in LastForceKDO, although about two seconds of
    // frames run before the claim.
    static constexpr std::int32_t T0 = 1'800'000'000;
    DailyBonusTest() {
        platform::Clock::setSeconds(T0);
        ModelPrincipal::_deltaTime = 0;
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("fr")), "");
        GameController::_txtLoaded = true;
        AnimeGainBonus::ResetForTesting();
        BoutonFBHome::UpdateJetons = false;
    }
    ~DailyBonusTest() override {
        ModelJoueur::JoursVisite = 0;
        ModelPrincipal::bonus_du_jour.reset();
        HomeView::DecalleMonPlay = 0;
        BoutonFBHome::UpdateJetons = false;
        AnimeGainBonus::ResetForTesting();
        platform::Clock::useSystem();
        LocaleParser::SetLocale({}, "");
    }
    // The home screen with its entry done and the chest shown.
    DailyBonus& ouvrirAvecCoffre(BonusDuJour b) {
        // The days and the bonus are set before the screen is shown, since its start decides on
        // the hint and the chest. Two visit days stay below the chest hint, which is still absent
        // at three.
        ModelJoueur::JoursVisite = 2;
        ModelPrincipal::bonus_du_jour = b;
        montrer(Scenes::Home);
        run(1.5);
        GameObject* o = HomeView::Instance->ui_paysage->findChild("Groupe/daily_bonus");
        EXPECT_TRUE(o && o->activeInHierarchy());
        // The chest belongs to the screen being shown, so a test that changes screens must call
        // this again for a new reference.
        return *o->getComponent<DailyBonus>();
    }
    // One event serves for all the handler calls; the tests depend on which handler is called, not
    // on what the event holds.
    static platform::ui::PointerEventData& e() {
        static platform::ui::PointerEventData d;
        return d;
    }
};

}  // namespace

// The handlers are called directly and the state is read with no frame in between, so each change
// must happen inside the call itself.
TEST_F(DailyBonusTest, HoverAndOpeningStates) {
    DailyBonus& c = ouvrirAvecCoffre({5, 0, 0});
    ASSERT_TRUE(c.anim);
    EXPECT_EQ(c.anim->currentState(), DailyBonus::ETAT_REPOS);
    c.OnPointerEnter(e());
    EXPECT_EQ(c.anim->currentState(), DailyBonus::ETAT_SURVOL);
    c.OnPointerExit(e());
    EXPECT_EQ(c.anim->currentState(), DailyBonus::ETAT_REPOS);
    c.OnPointerEnter(e());
    c.OnPointerClick(e());
    EXPECT_TRUE(c.isOpen);
    EXPECT_EQ(c.anim->currentState(), DailyBonus::ETAT_OUVERTURE);
    // Before the opening these two calls moved the animator between rest and hover; with isOpen
    // set they must leave it alone.
    c.OnPointerExit(e());
    c.OnPointerEnter(e());
    EXPECT_EQ(c.anim->currentState(), DailyBonus::ETAT_OUVERTURE) << "an open chest keeps its opening";
    // The opening clip's events throw the particle bursts.
    run(0.6);
    for (ChampiFX* fx : {c.champiFX.get(), c.champiFX2.get(), c.champiFXOuverture2.get(), c.champiFXOuverture3.get()}) {
        ASSERT_TRUE(fx && fx->particules);
        EXPECT_GT(fx->particules->particleCount(), 0) << fx->gameObject().name();
    }
}

// A burst of taps on the chest, before and after its 0.4 s: one claim.
TEST_F(DailyBonusTest, TheClaimGoesOutOnceAndTheChestGoesWithTheGain) {
    DailyBonus& c = ouvrirAvecCoffre({5, 0, 0});
    ASSERT_TRUE(AnimeGainBonus::Instance) << "the home screen has its gain animation";
    // Only the first tap opens the chest; the next two fall on an open one.
    for (int i = 0; i < 3; ++i) c.OnPointerClick(e());
    run(0.3);
    c.OnPointerClick(e());
    EXPECT_EQ(nb(ActionsServeur::DAILY_BONUS), 0u) << "the claim waits for the opening";
    // 0.3 s and 0.15 s make 0.45 s, just past the 0.4 s after which the claim goes out.
    run(0.15);
    EXPECT_EQ(nb(ActionsServeur::DAILY_BONUS), 1u);
    // The bonus is taken at the claim, before any reply, so that a repeated action has nothing
    // left to send.
    EXPECT_FALSE(ModelPrincipal::bonus_du_jour);
    // The visit day set by ouvrirAvecCoffre, 2, is recorded as the day of the last opening.
    EXPECT_EQ(SharedObjects::OpenKDO(), 2);
    EXPECT_EQ(SharedObjects::LastForceKDO(), T0);
    AnimeGainBonus& a = *AnimeGainBonus::Instance;
    EXPECT_TRUE(a.EnCours());
    EXPECT_EQ(a.texteGain->text(), "+ 5");
    EXPECT_EQ(a.ico_anime, AnimeGainBonus::TypeGain::GEM);
    for (int i = 0; i < 4; ++i) c.OnPointerClick(e());
    // Even the chest's action run again finds nothing pending.
    HomeView::Instance->DailyBonusClicked();
    run(1);
    EXPECT_EQ(nb(ActionsServeur::DAILY_BONUS), 1u);
    EXPECT_TRUE(c.gameObject().activeSelf()) << "the chest stays while the gain plays";

    // The reply is given by hand and only to the claim, so the token flag can be tied to it and
    // not to the sending.
    for (const auto& r : remis)
        if (r->num_action == ActionsServeur::DAILY_BONUS) r->callback_empty();
    EXPECT_TRUE(BoutonFBHome::UpdateJetons) << "the reply recounts the tokens";
    // With the second already run, the gain has had 3.3 s, enough for it to end and hide the
    // chest.
    run(2.3);
    EXPECT_FALSE(a.EnCours());
    EXPECT_FALSE(c.gameObject().activeSelf()) << "the chest goes at the gain's end";
    EXPECT_EQ(nb(ActionsServeur::DAILY_BONUS), 1u);
}

TEST_F(DailyBonusTest, ThePiggyBankAndTokenBonusesShowTheirAmount) {
    const struct {
        BonusDuJour b;
        const char* texte;
        AnimeGainBonus::TypeGain icone;
    } cas[] = {
        {{0, 5, 0}, "+ $5", AnimeGainBonus::TypeGain::TIRELIRE},
        {{0, 0, 3}, "+ 3", AnimeGainBonus::TypeGain::JETON},
    };
    // Each round opens a new home screen; the field of the bonus that isn't zero picks both the
    // icon and the wording, so {0, 5, 0} reads "+ $5".
    for (const auto& k : cas) {
        SCOPED_TRACE(k.texte);
        DailyBonus& c = ouvrirAvecCoffre(k.b);
        c.Clic();
        run(0.45);
        ASSERT_TRUE(AnimeGainBonus::Instance);
        EXPECT_EQ(AnimeGainBonus::Instance->texteGain->text(), k.texte);
        EXPECT_EQ(AnimeGainBonus::Instance->ico_anime, k.icone);
        // The gain is given time to finish before the screen changes; the last test covers one
        // that is cut short.
        run(3);
        montrer(Scenes::Cadeaux);
    }
    // The count runs over both rounds, one claim for each.
    EXPECT_EQ(nb(ActionsServeur::DAILY_BONUS), 2u);
}

// A screen left while the chest opens still claims what the player opened,
// once, and the gain cut short by the screen's end harms nothing.
TEST_F(DailyBonusTest, NoBonusNoChestAndAChestOpenedAsTheScreenLeavesClaimsOnce) {
    ModelJoueur::JoursVisite = 2;
    // A bonus that is present but holds three zeros counts as none: the chest object exists and
    // stays hidden.
    ModelPrincipal::bonus_du_jour = BonusDuJour{0, 0, 0};
    montrer(Scenes::Home);
    run(1.5);
    EXPECT_FALSE(HomeView::Instance->ui_paysage->findChild("Groupe/daily_bonus")->activeInHierarchy());
    montrer(Scenes::Cadeaux);

    DailyBonus& c = ouvrirAvecCoffre({4, 0, 0});
    c.Clic();
    // No frame is run after Clic, so the screen is left well inside the 0.4 s and the claim has to
    // survive it.
    montrer(Scenes::Cadeaux);
    run(3);
    EXPECT_EQ(nb(ActionsServeur::DAILY_BONUS), 1u);
    EXPECT_FALSE(ModelPrincipal::bonus_du_jour);
    EXPECT_FALSE(AnimeGainBonus::Instance) << "the gain went with its screen";
}
