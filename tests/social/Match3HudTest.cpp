// The level screen's HUD: the registry's button states, the texts' refresh
// flags and the countdowns on a set clock.
#include <gtest/gtest.h>

#include "app/LocaleParser.h"
#include "app/ViewManager.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/Shuffle.h"
#include "match3/view/GoToChampi.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/UITexts.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/AudioBackend.h"
#include "platform/Clock.h"
#include "platform/DeviceInfo.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"
#include "support/EngineFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"

using platform::GameObject;

namespace {

constexpr std::int64_t kMaintenant = 1'700'000'000;

class Match3HudTest : public testing_support::EngineFixture {
protected:
    Match3HudTest() : horloge(kMaintenant) {
        platform::setAudio(&audio);
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::max = 5;
        ModelViesM3::SetDispo(5);
        Match3ViewElements::ActualAmountFill = -10;
        Match3ViewElements::EtatActuelReactiver = true;
    }
    ~Match3HudTest() override {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelObjectifM3::ResetToDefaults();
        ModelRanking::coupes = 0;
        ModelRanking::Setfin_concours(0);
        ModelJoueur::NbGems = 0;
        ModelJoueur::IsFBuser = false;
        FacebookController::IsConnected = false;
        UITexts::ResetFlags();
        Match3ViewElements::ActualAmountFill = -10;
        Match3ViewElements::ValueAmountFillActual = 0;
        Match3ViewElements::EtatActuelReactiver = true;
        Match3ViewElements::CanUpdateBonus = true;
        platform::setAudio(nullptr);
    }

    void Construire() {
        Match3Scene::Build(engine());
        frames(1);
        ASSERT_TRUE(ControllerM3::MyElements);
    }
    Match3ViewElements& hud() { return *ControllerM3::MyElements; }
    UITexts& textes() { return *engine().find("Canvas")->getComponent<UITexts>(); }
    std::string texte(const UITexts::Label& l) { return l ? l->text() : "(none)"; }
    static bool actif(const Match3ViewElements::Button& b) { return b && b->interactable(); }

    platform::ScopedClock horloge;
    platform::NullAudioBackend audio;
};

// Which HUD buttons take taps, by the level's state.
TEST_F(Match3HudTest, EnableBoutonsFollowsTheLevelsState) {
    Construire();
    struct Cas {
        const char* nom;
        bool tuto, enCours, intro;
        int popupRanking;
        bool facebook, viesPleines;
        // Expected: home, fold, menu, lives; the cup's colour, icon and blinking.
        bool home, replie, menu, vies;
        int couleur, icone;
        bool clignote;
    };
    const Cas cas[] = {
        {"help playing", true, true, false, 0, true, false, false, false, false, false, -1, -1, false},
        {"no game in progress", false, false, false, 0, true, false, true, false, true, true, BoutonColors::JAUNE,
         BoutonIcones::COUPE, false},
        {"intro running", false, true, true, 0, true, false, true, true, false, true, BoutonColors::JAUNE,
         BoutonIcones::COUPE, false},
        {"ranking to show", false, true, false, 2, true, false, true, true, true, true, -7, BoutonIcones::COUPE, true},
        {"no social network", false, true, false, 2, false, false, true, true, true, true, BoutonColors::BLEU,
         BoutonIcones::FACEBOOK, false},
        {"lives at the maximum", false, true, false, 0, true, true, true, true, true, false, BoutonColors::JAUNE,
         BoutonIcones::COUPE, false},
    };
    for (const auto& c : cas) {
        hud().DisableBoutons();
        Match3ViewElements::CouleurRanking = Match3ViewElements::IconeRanking = -7;
        Match3ViewElements::ClignoteRanking = false;
        BoardState::PlayingTuto = c.tuto;
        ModelPartieMatch3::partie_dispo = c.enCours;
        ControllerM3::AnimLancementEnCours = c.intro;
        ModelPartieMatch3::popupRanking = c.popupRanking;
        ModelJoueur::IsFBuser = FacebookController::IsConnected = c.facebook;
        ModelViesM3::SetDispo(c.viesPleines ? 5 : 2);
        hud().EnableBoutons();
        EXPECT_EQ(actif(Match3ViewElements::bouton_home), c.home) << c.nom;
        EXPECT_EQ(actif(hud().bouton_Menu_Replie), c.replie) << c.nom;
        EXPECT_EQ(actif(Match3ViewElements::bouton_Menu), c.menu) << c.nom;
        EXPECT_EQ(actif(hud().bouton_AchatVie), c.vies) << c.nom;
        EXPECT_EQ(actif(hud().bouton_Ranking), !c.tuto) << c.nom;
        EXPECT_EQ(actif(hud().bouton_AchatGems), !c.tuto) << c.nom;
        if (c.tuto) continue;
        EXPECT_EQ(Match3ViewElements::CouleurRanking, c.couleur) << c.nom;  // -7: kept as it was
        EXPECT_EQ(Match3ViewElements::IconeRanking, c.icone) << c.nom;
        EXPECT_EQ(Match3ViewElements::ClignoteRanking, c.clignote) << c.nom;
        // The cup button's skin blinks red on the frames that follow, and keeps its colour otherwise.
        auto* cup = hud().bouton_Ranking->gameObject().getComponent<BoutonBase>();
        ASSERT_TRUE(cup) << c.nom;
        const int couleur = cup->color;
        if (c.couleur >= 0) {
            EXPECT_EQ(couleur, c.couleur) << c.nom;
        }
        int rouges = 0;
        for (int k = 0; k < 30; ++k) {
            frames(1);
            rouges += cup->AppliedColor() == BoutonColors::ROUGE;
        }
        EXPECT_EQ(rouges > 5, c.clignote) << c.nom << ": " << rouges << " red frames";
        if (!c.clignote) {
            EXPECT_EQ(rouges, 0) << c.nom;
        }
        // The flag drops with the ranking shown: the next switch stops the blinking.
        ModelPartieMatch3::popupRanking = 0;
        hud().EnableBoutons();
        frames(1);
        EXPECT_EQ(cup->AppliedColor(), ViewManager::IsFacebookDisponible() ? BoutonColors::JAUNE : BoutonColors::BLEU)
            << c.nom;
    }
    BoardState::PlayingTuto = false;
}

// The bonus gauge at creation: full in triple mode whatever the server's
// percentage; the harvest panel's burst plays once when it becomes active.
TEST_F(Match3HudTest, CreationFillsTheGaugeAndTheHarvestBurstPlaysOnce) {
    ModelPartieMatch3::bonus_multiplicateur = 3;
    ModelPartieMatch3::bonus_jauge = 40;
    ModelChampisM3::actif = false;
    Construire();
    ASSERT_TRUE(hud().Jauge);
    EXPECT_FLOAT_EQ(hud().Jauge->fillAmount(), 1);
    EXPECT_FLOAT_EQ(Match3ViewElements::ActualAmountFill, 1);
    EXPECT_FALSE(Match3ViewElements::EtatActuelReactiver);
    EXPECT_FALSE(Match3ViewElements::TirelireUI->activeSelf());
    EXPECT_TRUE(Match3ViewElements::ButtonAReact->activeSelf());
    // Not playing yet: the burst waits for the harvest to come back.
    ASSERT_TRUE(Match3ViewElements::ReactiveParticles);
    EXPECT_FALSE(Match3ViewElements::ReactiveParticles->isPlaying());
    Match3ViewElements::SwitchGameobjects(true);
    EXPECT_TRUE(Match3ViewElements::ReactiveParticles->isPlaying());
    Match3ViewElements::ReactiveParticles->Stop();
    Match3ViewElements::SwitchGameobjects(true);
    EXPECT_FALSE(Match3ViewElements::ReactiveParticles->isPlaying());
    EXPECT_TRUE(Match3ViewElements::TirelireUI->activeSelf());
    EXPECT_FALSE(Match3ViewElements::ButtonAReact->activeSelf());
    // A second registry with the same fill leaves the image alone.
    hud().Jauge->setFillAmount(0.3f);
    Match3ViewElements second;
    EXPECT_FLOAT_EQ(second.Jauge->fillAmount(), 0.3f);
}

// The harvest objective, checked at each harvest: reached past its count, or
// at its count while the mushrooms live more than 20 s more; the piggy bank
// is then to be paid and the pieces wait 3 s while the board is idle.
TEST_F(Match3HudTest, TheHarvestObjectiveReachedSendsThePiggyBankAndHoldsThePieces) {
    ModelChampisM3::actif = false;
    Construire();
    struct Cas {
        int recoltes, objectif, vie, coups;
        bool gagne, atteint;
    };
    const Cas table[] = {
        {4, 3, 0, 5, false, true},    // past the count
        {3, 3, 60, 5, false, true},   // at the count, long to live
        {3, 3, 20, 5, false, false},  // at the count, dying soon
        {2, 3, 60, 5, false, false},  // short of it
        {1, 0, 60, 5, false, false},  // a level with no objective
        {4, 3, 0, 0, false, false},   // no move left and not won
        {4, 3, 0, 0, true, true},     // the last move won
    };
    for (const auto& k : table) {
        SCOPED_TRACE(std::to_string(k.recoltes) + "/" + std::to_string(k.objectif) + " life " + std::to_string(k.vie));
        ControllerM3::EnvoiesLaCagnotte = false;
        ControllerM3::BlockControlsForCagnotteEnCour = false;
        ModelChampisM3::quantite = k.recoltes;
        ModelObjectifM3::champi = k.objectif;
        ModelChampisM3::next_mort = ModelPrincipal::GetTimeStamp() + k.vie;
        ModelPartieMatch3::SetMove(k.coups);
        ControllerM3::_isWin = k.gagne;
        ControllerM3::AddScore(false);
        EXPECT_EQ(ControllerM3::EnvoiesLaCagnotte, k.atteint);
        EXPECT_EQ(ControllerM3::BlockControlsForCagnotteEnCour, k.atteint);
    }
    ControllerM3::_isWin = false;
    ModelPartieMatch3::SetMove(5);
    BoardState::bCanAct = true;
    ControllerM3::AddScore(false);
    frames(170);
    EXPECT_TRUE(ControllerM3::BlockControlsForCagnotteEnCour) << "2.8 s on";
    frames(20);
    EXPECT_FALSE(ControllerM3::BlockControlsForCagnotteEnCour) << "3.2 s on";
}

// Requests raised within one fixed step cost one full refresh, plus the
// mushroom count once more.
TEST_F(Match3HudTest, FlagsRaisedInOneStepCoalesce) {
    Construire();
    ModelJoueur::NbGems = 42;
    ModelChampisM3::quantite = 7;
    for (int k = 0; k < 5; ++k) {
        UITexts::HaveToUpdate = true;
        UITexts::UpdateChampisOnly = true;
    }
    frames(2);
    EXPECT_EQ(texte(textes().Gems), "42");
    EXPECT_EQ(texte(textes().NombreDeChampis), "7");  // whichever face it showed
    EXPECT_FALSE(UITexts::HaveToUpdate);
    EXPECT_FALSE(UITexts::UpdateChampisOnly);
    // Lives: the maximum's text, else the stored count; one fewer while a life flies in.
    EXPECT_EQ(texte(textes().Vies), "Full");
    ModelViesM3::SetDispo(3);
    UITexts::HaveToUpdate = true;
    frames(2);
    EXPECT_EQ(texte(textes().Vies), "3");
    UITexts::NulifyVie = true;
    frames(2);
    EXPECT_EQ(texte(textes().Vies), "2");
}

// After a win a full refresh keeps the bonus labels, the count and the cups,
// unless the count or the cups are asked for.
TEST_F(Match3HudTest, AWonLevelKeepsItsCountAndCupsUnlessAskedFor) {
    Construire();
    ModelRanking::coupes = 3;
    ModelPartieMatch3::bonus_multiplicateur = 1;
    UITexts::HaveToUpdate = true;
    frames(2);
    // The count face: the label starts with the count for 4 s.
    ASSERT_FALSE(textes().ShowObjective());
    ControllerM3::_isWin = true;
    ModelRanking::coupes = 9;
    ModelChampisM3::quantite = 5;
    const std::string bonus = texte(textes().Bonus);
    ModelPartieMatch3::bonus_multiplicateur = 2;
    UITexts::HaveToUpdate = true;
    frames(2);
    EXPECT_EQ(texte(textes().Coupes), "3");
    EXPECT_EQ(texte(textes().NombreDeChampis), "0");
    EXPECT_EQ(texte(textes().Bonus), bonus);
    UITexts::OnlyCoupe = true;
    frames(2);
    EXPECT_EQ(texte(textes().Coupes), "9");
    UITexts::OnlyChampis = true;
    frames(2);
    EXPECT_EQ(texte(textes().NombreDeChampis), "5");
}

// The percentage: "100%" in triple mode and while forced; a multiplier the
// tables do not know reads as the normal mode.
TEST_F(Match3HudTest, ThePercentageAndTheModeNames) {
    Construire();
    struct Cas {
        int m, jauge;
        bool force;
        const char* attendu;
    } cas[] = {{1, 37, false, "37%"}, {3, 37, false, "100%"}, {2, 12, true, "100%"}, {7, 5, false, "5%"}};
    for (const auto& c : cas) {
        ModelPartieMatch3::bonus_multiplicateur = c.m;
        ModelPartieMatch3::bonus_jauge = c.jauge;
        UITexts::Affprct = c.force;
        UITexts::UpdateJaugePourcif();
        EXPECT_EQ(texte(textes().BonusPourcifTxt), c.attendu) << c.m;
    }
    ModelPartieMatch3::bonus_multiplicateur = 7;
    textes().GestionTexteModeBonus();
    EXPECT_EQ(texte(textes().BonusAlt), UITexts::Prefixe(1) + "BONUS");
}

// The BONUS word blinks on the screen's own timer from its start: the glow
// behind it for about a second, the veil over it for about a second and a
// half, never both, never neither, for as long as the screen lasts.
TEST_F(Match3HudTest, TheBonusWordBlinksBetweenItsGlowAndItsVeil) {
    Construire();
    GameObject* panneau = engine().find("Canvas")->findChild("Match3_portrait/Always Show/Fond Mauve (2)/Champignons (1)");
    GameObject* eclat = panneau->findChild("BonusGO");
    GameObject* voile = panneau->findChild("DoubletripleInactive");
    ASSERT_TRUE(eclat && voile);
    // Lengths of the runs each look held, in frames of 1/60 s.
    std::vector<std::pair<bool, int>> series;
    for (int k = 0; k < 60 * 10; ++k) {
        frames(1);
        ASSERT_NE(eclat->activeSelf(), voile->activeSelf()) << "frame " << k;
        if (series.empty() || series.back().first != eclat->activeSelf()) series.push_back({eclat->activeSelf(), 0});
        ++series.back().second;
    }
    ASSERT_GE(series.size(), 6u) << "it blinks";
    // The first and last runs are cut by the window of frames.
    for (std::size_t i = 1; i + 1 < series.size(); ++i) {
        const double s = series[i].second / 60.0;
        EXPECT_NEAR(s, series[i].first ? 1.0 : 1.5, 0.05) << "run " << i;
    }
}

// The countdowns end at the server's times on the set clock; the next life's
// end marks the life gain as pending, the contest's end asks for the ranking
// check at the end of the move while the board is busy.
TEST_F(Match3HudTest, CountdownsEndOnTheServerClock) {
    ModelViesM3::SetDispo(2);
    ModelViesM3::prochain = static_cast<int>(kMaintenant + 5);
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant + 30));
    ModelChampisM3::next_mort = 0;
    Construire();
    UITexts::HaveToUpdate = true;
    frames(2);
    ASSERT_TRUE(textes().TimeAvantRecupVie && textes().TimeBeforeEndConcours && textes().TimeBeforeChampiEat);
    EXPECT_EQ(textes().TimeAvantRecupVie->TimeEnd(), kMaintenant + 5);
    // The contest's countdown ends 10 s before the stored end.
    EXPECT_EQ(textes().TimeBeforeEndConcours->TimeEnd(), kMaintenant + 20);
    // No death time: that countdown hides.
    EXPECT_FALSE(textes().TimeBeforeChampiEat->gameObject().activeSelf());

    ControllerM3::GainVieTODO = false;
    platform::Clock::advance(std::chrono::seconds(6));
    frames(70);
    // The board waits for the player: the life's gain shows at once, nothing pending.
    EXPECT_TRUE(engine().find("Canvas/Match3_portrait/stGainVieX"));
    EXPECT_FALSE(ControllerM3::GainVieTODO);
    EXPECT_FALSE(ControllerM3::HasToCheckRanking);

    BoardState::bCanAct = false;  // a move under way
    platform::Clock::advance(std::chrono::seconds(15));
    frames(70);
    EXPECT_TRUE(ControllerM3::HasToCheckRanking);
}

// The server moves the contest's end in a level reply, with no refresh asked:
// the countdown follows it on the next step, and shows again for a later end.
TEST_F(Match3HudTest, TheContestCountdownFollowsAnEndTheServerMoves) {
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant + 30));
    Construire();
    UITexts::HaveToUpdate = true;
    frames(2);
    ASSERT_TRUE(textes().TimeBeforeEndConcours);
    EXPECT_EQ(textes().TimeBeforeEndConcours->TimeEnd(), kMaintenant + 20);
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant + 7200));
    frames(2);
    EXPECT_EQ(textes().TimeBeforeEndConcours->TimeEnd(), kMaintenant + 7190);
    EXPECT_TRUE(textes().TimeBeforeEndConcours->gameObject().activeSelf());
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant + 5));
    frames(2);
    EXPECT_FALSE(textes().TimeBeforeEndConcours->gameObject().activeSelf()) << "an end already passed hides it";
}

// A harvested mushroom counts once, shortly before it reaches the counter,
// and a flight ended early still counts it.
TEST_F(Match3HudTest, AHarvestedMushroomCountsOnce) {
    Construire();
    ModelChampisM3::actif = true;
    ModelChampisM3::quantite = 0;
    ModelPartieMatch3::bonus_multiplicateur = 1;
    GameObject* couche = engine().find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/FxFrontChampiUI");
    ASSERT_TRUE(couche);
    GameObject* vol = engine().templates().instantiate("stPieceChampiFX", couche);
    ASSERT_TRUE(vol);
    platform::ui::RectTransform::of(*vol).setAnchoredPosition({CreationTableau::DecalFXChampi + 600, CreationTableau::DecalFXChampiY});
    frames(1);
    auto* g = vol->getComponent<GoToChampi>();
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->Duree(), 0.6f, 0.05f);
    frames(10);  // 0.17 s: before duration - 0.28 s
    EXPECT_EQ(ModelChampisM3::quantite, 0);
    frames(20);
    EXPECT_EQ(ModelChampisM3::quantite, 1);
    frames(60);
    EXPECT_EQ(ModelChampisM3::quantite, 1);
    EXPECT_EQ(engine().find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/FxFrontChampiUI/stPieceChampiFX"),
              nullptr);

    GameObject* court = engine().templates().instantiate("stPieceChampiFX", couche);
    platform::ui::RectTransform::of(*court).setAnchoredPosition({CreationTableau::DecalFXChampi + 900, CreationTableau::DecalFXChampiY});
    frames(1);
    GoToChampi::Destroyme = true;
    frames(2);
    EXPECT_EQ(ModelChampisM3::quantite, 2);
    GoToChampi::Destroyme = false;
}

// On a notched phone the menu button stands 20 units right and higher, the
// fold button 20 units right.
TEST_F(Match3HudTest, TheMenuButtonsMoveAwayFromTheNotch) {
    platform::DeviceInfo& d = platform::Device::info();
    const platform::DeviceInfo avant = d;
    d.screenWidth = 1080;
    d.screenHeight = 2400;
    d.safeAreaTop = 90;
    ASSERT_TRUE(platform::AspectRatioKeeper::instance().current().notched);
    Construire();
    d = avant;
    auto pos = [](const Match3ViewElements::Button& b) {
        return platform::ui::RectTransform::of(b->gameObject()).anchoredPosition();
    };
    EXPECT_FLOAT_EQ(pos(Match3ViewElements::bouton_Menu).x, 56 + 20);
    EXPECT_FLOAT_EQ(pos(Match3ViewElements::bouton_Menu).y, 20);
    EXPECT_FLOAT_EQ(pos(hud().bouton_Menu_Replie).x, 56 + 20);
    // The fold button keeps its height: the menu button's row, which the slide raises.
    EXPECT_FLOAT_EQ(pos(hud().bouton_Menu_Replie).y, 0);
}

}  // namespace

// The piggy bank of an empty harvest stands a little higher from the screen's
// start, without sliding; the first mushroom a flight harvests brings it and
// its gauge down to their places in 0.2 s.
TEST_F(Match3HudTest, ThePiggyBankComesDownWithTheFirstMushroomHarvested) {
    ModelChampisM3::actif = true;
    ModelChampisM3::quantite = 0;
    ModelObjectifM3::champi = 10;
    ModelPartieMatch3::bonus_multiplicateur = 1;
    Construire();
    auto y = [](const Match3ViewElements::Objet& o) { return platform::ui::RectTransform::of(*o).anchoredPosition().y; };
    ASSERT_TRUE(Match3ViewElements::TirelireUI && Match3ViewElements::JaugeUI);
    EXPECT_NEAR(y(Match3ViewElements::TirelireUI), hud().yTirelireBas + 12.7f, 1e-3f);
    EXPECT_NEAR(y(Match3ViewElements::JaugeUI), hud().yJaugeBas + 13.2f, 1e-3f);
    GameObject* couche = engine().find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/FxFrontChampiUI");
    ASSERT_TRUE(couche);
    GameObject* vol = engine().templates().instantiate("stPieceChampiFX", couche);
    platform::ui::RectTransform::of(*vol).setAnchoredPosition({CreationTableau::DecalFXChampi + 600, CreationTableau::DecalFXChampiY});
    frames(30);  // the flight counts its mushroom 0.28 s before it lands
    ASSERT_EQ(ModelChampisM3::quantite, 1);
    const float pendant = y(Match3ViewElements::TirelireUI);
    frames(20);
    EXPECT_NEAR(y(Match3ViewElements::TirelireUI), hud().yTirelireBas, 1e-3f);
    EXPECT_NEAR(y(Match3ViewElements::JaugeUI), hud().yJaugeBas, 1e-3f);
    EXPECT_GT(pendant, hud().yTirelireBas - 1e-3f) << "it slides, not jumps";
}
