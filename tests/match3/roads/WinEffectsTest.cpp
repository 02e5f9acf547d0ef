// The won level's effects on the level screen: the quarter of bonus gauge,
// the full gauge's new mode, the cups' flight, then the win; and the life
// effects: a life bought, lives received. Each hands the flow on once and
// leaves nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "app/KindOfPopup.h"
#include "app/PopUpDialogue.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/LocaleParser.h"
#include "app/PopUpTemplates.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Bonus25Jauge.h"
#include "match3/view/CheminScene.h"
#include "match3/view/FXCoupeEtCoeur.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/UITexts.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/Templates.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "social/ModelRanking.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;

constexpr const char* kCompteurVies = "HUD_Movable/layout/groupe_gauche/Vie/Bouton_Base/Texte";

class WinEffectsTest : public testing_support::EngineFixture {
protected:
    WinEffectsTest() {
        platform::setAudio(&audio);
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        ModelPartieMatch3::ResetToDefaults();
        ModelRanking::Reset();
        Match3Scene::Build(engine());
        // The bonus panel, shown in the bonus modes, holds the gauge the effects fly to.
        engine().find("Canvas/Match3_portrait/Always Show")->findChild("Fond Mauve (2)")->SetActive(true);
        // The screen's own opening (the piggy bank's amount popping in) plays out first.
        frames(90);
    }
    ~WinEffectsTest() override {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        ModelRanking::Reset();
        UITexts::ResetFlags();
        Match3ViewElements::ValueAmountFillActual = 0;
        platform::setAudio(nullptr);
    }
    void secondes(double s) { frames(static_cast<int>(std::lround(s * 60))); }
    GameObject* at(const std::string& chemin) { return engine().find("Canvas/Match3_portrait/" + chemin); }
    platform::ui::Image* jaugeHud() {
        return at("Always Show/Fond Mauve (2)/Champignons (1)/Jauge (1)/Jauge Jelly")->getComponent<platform::ui::Image>();
    }
    static std::string texte(GameObject* o) {
        auto* l = o ? o->getComponent<platform::ui::RichTextLabel>() : nullptr;
        return l ? l->text() : "<none>";
    }
    // The particle systems of the screen still playing or with particles alive.
    int particulesVivantes() {
        int n = 0;
        auto parcourir = [&](auto& self, GameObject* o) -> void {
            if (auto* p = o->getComponent<platform::ui::ParticleSystem>(); p && p->isAlive()) ++n;
            for (std::size_t i = 0; i < o->childCount(); ++i) self(self, o->child(i));
        };
        for (const char* r : {"Match3", "Canvas", "Canvas x2"})
            if (GameObject* o = engine().find(r)) parcourir(parcourir, o);
        return n;
    }
    struct Bilan {
        std::size_t objets, tweens, minuteries;
        int particules;
    };
    Bilan bilan() {
        return {engine().objectCount(), platform::tween::TweenEngine::of(engine()).activeCount(),
                SetTimeout::PendingCount(), particulesVivantes()};
    }
    void rienDeReste(const Bilan& avant) {
        const Bilan b = bilan();
        EXPECT_EQ(b.objets, avant.objets);
        EXPECT_EQ(b.tweens, avant.tweens);
        EXPECT_LE(b.minuteries, avant.minuteries);
        EXPECT_EQ(b.particules, avant.particules);
    }

    platform::NullAudioBackend audio;
};

// A won level in double mode with cups: the gauge's quarter hands on at
// 1.83 s (before it lands), the new mode's badge at 3.38 s of its own, the
// cups land 1.8 s later and the win goes on; nothing of the three is left.
TEST_F(WinEffectsTest, TheGaugeQuarterTheNewModeAndTheCupsEachHandTheWinOnOnce) {
    EXPECT_EQ(Bonus25Jauge::TexteBonus(), "+25 %\nBONUS");
    ControllerM3::ActualBonus = 1;
    ModelPartieMatch3::bonus_multiplicateur = 2;
    Match3ViewElements::ValueAmountFillActual = 0.75f;
    ModelRanking::coupes_gagne = 3;
    const Bilan avant = bilan();

    ControllerM3::GestionBonusRemplissage();
    secondes(0.1);
    GameObject* quart = at("fx/stFXBonus25");
    ASSERT_TRUE(quart);
    EXPECT_EQ(texte(quart->findChild("Bonus25%")), Bonus25Jauge::TexteBonus());
    secondes(1.68);  // 1.78 s: the flight has not handed on yet
    EXPECT_FALSE(at("stFXBonusCompleted"));
    secondes(0.12);  // 1.90 s
    ASSERT_TRUE(at("stFXBonusCompleted"));
    EXPECT_TRUE(UITexts::Affprct);
    secondes(0.4);  // 2.30 s: the copy landed, the HUD gauge holds its fill
    EXPECT_NEAR(jaugeHud()->fillAmount(), 1.0f, 1e-3f);
    EXPECT_TRUE(at("fx/stFXBonus25"));
    secondes(0.3);  // 2.60 s: the quarter went at 2.50 s
    EXPECT_FALSE(at("fx/stFXBonus25"));
    EXPECT_FALSE(at("stfxcups"));
    secondes(2.7);  // 5.30 s: the badge handed on to the cups
    GameObject* coupes = at("stfxcups");
    ASSERT_TRUE(coupes);
    EXPECT_EQ(texte(coupes->findChild("Coupe/Texte")), "+ 3");
    secondes(0.8);  // 6.10 s: the badge landed, the double mode empties the gauge
    EXPECT_FALSE(UITexts::Affprct);
    EXPECT_FALSE(ControllerM3::EntreDeuxPlateaux());
    secondes(0.6);  // 6.70 s
    EXPECT_NEAR(jaugeHud()->fillAmount(), 0.0f, 1e-3f);
    EXPECT_FALSE(at("stFXBonusCompleted"));
    EXPECT_FALSE(ControllerM3::EntreDeuxPlateaux());
    secondes(0.6);  // 7.30 s: the cups landed at 7.01 s, the win went on
    EXPECT_TRUE(ControllerM3::EntreDeuxPlateaux());
    secondes(5);  // the cups' objects go 3.5 s after the landing
    EXPECT_FALSE(at("stfxcups"));
    rienDeReste(avant);
}

TEST_F(WinEffectsTest, InTripleModeNoGaugeEffectPlaysAndTheWinGoesStraightOn) {
    ControllerM3::ActualBonus = 3;
    ModelPartieMatch3::bonus_multiplicateur = 3;
    ControllerM3::GestionBonusRemplissage();
    secondes(0.1);
    EXPECT_FALSE(at("fx/stFXBonus25"));
    EXPECT_FALSE(at("stFXBonusCompleted"));
    EXPECT_TRUE(ControllerM3::EntreDeuxPlateaux());
}

// The cups' end: the win on landing unless the effect is told not to go on;
// a ranking pop-up asked for but with no dialog to open does not hold the win.
TEST_F(WinEffectsTest, TheCupsGoOnToTheWinOnLandingUnlessToldNotTo) {
    ASSERT_FALSE(PopUpTemplates::Has(KindOfPopup::Dialogue)) << "this screen alone has no dialog";
    struct Cas {
        int popupRanking;
        bool continuer;
        bool gagne;
    };
    const Cas cas[] = {{0, true, true}, {1, true, true}, {2, true, true}, {3, true, true}, {0, false, false}};
    ModelRanking::Setfin_concours(ModelPrincipal::GetTimeStamp() + 3600);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.popupRanking);
        ControllerM3::ResetForTesting();
        ModelRanking::coupes_gagne = 2;
        ModelPartieMatch3::popupRanking = c.popupRanking;
        const Bilan avant = bilan();
        GameObject* fx = engine().templates().instantiate("stfxcups", engine().find("Canvas/Match3_portrait"));
        fx->findChild("Coupe")->getComponent<FXCoupeEtCoeur>()->GotoNewtLevel = c.continuer;
        // The cup counter glows as the cups reach it, once, before the landing.
        platform::ui::ParticleSystem* lueur = Match3ViewElements::LueurGainCoupes.get();
        ASSERT_TRUE(lueur);
        lueur->Stop();
        bool lueurVue = false;
        for (int k = 0; k < 102; ++k) {
            frames(1);
            lueurVue = lueurVue || lueur->isPlaying();
        }
        EXPECT_TRUE(lueurVue);
        EXPECT_FALSE(ControllerM3::EntreDeuxPlateaux());
        secondes(0.2);  // 1.9 s: landed at 1.8 s
        EXPECT_EQ(ControllerM3::EntreDeuxPlateaux(), c.gagne);
        // The menu button flashes where the cups landed, then the flash goes.
        auto* flash = Match3ViewElements::OverlayBouton->getComponent<platform::ui::Image>();
        secondes(0.35);
        EXPECT_GT(flash->alpha(), 0.6f);
        secondes(3.65);
        EXPECT_NEAR(flash->alpha(), 0.0f, 1e-3f);
        EXPECT_FALSE(at("stfxcups"));
        rienDeReste(avant);
    }
}

// With the dialog on hand the ranking pop-up opens on landing and the win
// waits for the player's close, then goes on half a second later.
TEST_F(WinEffectsTest, TheRankingDialogHoldsTheWinUntilThePlayerClosesIt) {
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    AppBoot::RegisterScenes(engine());
    ShellTemplates::BuildLoadingScene(engine());
    frames(1);
    GameController::PopupAutorise = true;
    ModelRanking::coupes_gagne = 1;
    ModelPartieMatch3::popupRanking = 1;
    ModelRanking::Setfin_concours(ModelPrincipal::GetTimeStamp() + 3600);
    engine().templates().instantiate("stfxcups", engine().find("Canvas/Match3_portrait"));
    secondes(2.5);
    auto* d = dynamic_cast<PopUps::PopUpDialogue*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->titre->text(), ModelTexte::GetTexte(ModelTexte::MATCH3_POPUP_RANKING_TITRE));
    EXPECT_EQ(d->texte->text(), ModelTexte::GetTexte(ModelTexte::MATCH3_POPUP_RANKING_TEXTE_1));
    EXPECT_FALSE(ControllerM3::EntreDeuxPlateaux());
    d->FermerQuandPermis();  // the player's close
    secondes(0.3);
    EXPECT_FALSE(ControllerM3::EntreDeuxPlateaux());
    // The dialog's close animation, then half a second.
    int n = 0;
    for (; n < 180 && !ControllerM3::EntreDeuxPlateaux(); ++n) frames(1);
    EXPECT_TRUE(ControllerM3::EntreDeuxPlateaux());
    EXPECT_FALSE(PopUpsManager::ActifPopUpPortrait && PopUpsManager::ActifPopUpPortrait->gameObject().activeInHierarchy());
    PopUpsManager::ResetForTesting();
    ScreenLoader::ResetForTesting();
    GameController::ResetForTesting();
    PopUpTemplates::Reset();
}

// A life bought with 0, 1 or 2 lives left: the heart flies into the lives
// counter while play is held; with one life now the level is asked for again
// and the menu folds 0.8 s later, with more the play button comes back.
TEST_F(WinEffectsTest, ALifeBoughtStartsTheLevelAgainOrShowsItsPlayButton) {
    for (int avant : {0, 1, 2}) {
        SCOPED_TRACE(avant);
        ControllerM3::ResetForTesting();
        UITexts::ResetFlags();
        ModelViesM3::SetDispo(avant + 1);  // the purchase's reply counted the life
        int replis = 0;
        ControllerM3::ReplierMenuRapideHook = platform::Callback::lambda([&replis] { ++replis; });
        GameObject* play = CheminScene::Trouver(engine(), "Canvas/Match3_portrait/fx/ParentPlay/Play");
        ASSERT_TRUE(play);
        play->transformOrNull()->setLocalScale({1, 1, 1});
        const Bilan debut = bilan();

        ControllerM3::AchatCompleted(true);
        secondes(0.3);
        ASSERT_TRUE(at("fx/stCoeurGagne"));
        EXPECT_TRUE(ControllerM3::InPause);
        // The counter shows one life short until the heart lands in it.
        EXPECT_EQ(texte(at(kCompteurVies)), std::to_string(avant));
        EXPECT_NEAR(play->transformOrNull()->localScale().x, 0, 1e-3f);
        // Frame by frame to 3.05 s (the heart reaches the counter at 2.905 s):
        // the menu's fast unfold has raised the lives counter into the window
        // by the time the heart comes closest to it.
        GameObject* cible = at("HUD_Movable/layout/groupe_gauche/Vie/Coeur/Target");
        ASSERT_TRUE(cible);
        float auPlusPres = 1e9f;
        platform::ui::Vec2 cibleVue{-1, -1};
        for (int k = 0; k < 165; ++k) {
            frames(1);
            GameObject* coeur = at("fx/stCoeurGagne");
            if (!coeur) continue;
            const auto a = coeur->transformOrNull()->position(), b = cible->transformOrNull()->position();
            if (const float d = std::hypot(a.x - b.x, a.y - b.y); d < auPlusPres) {
                auPlusPres = d;
                cibleVue = {b.x, b.y};
            }
        }
        EXPECT_LT(auPlusPres, 40.0f) << "the heart reached the lives counter";
        const platform::ui::Vec2 fenetre = platform::ui::Screen::size();
        EXPECT_TRUE(cibleVue.x >= 0 && cibleVue.y >= 0 && cibleVue.x <= fenetre.x && cibleVue.y <= fenetre.y)
            << "the lives counter stood at " << cibleVue.x << "," << cibleVue.y;
        EXPECT_EQ(texte(at(kCompteurVies)), std::to_string(avant + 1));
        EXPECT_FALSE(ControllerM3::InPause);
        EXPECT_EQ(replis, 0);
        secondes(1.0);  // 4.05 s
        EXPECT_FALSE(at("fx/stCoeurGagne"));
        EXPECT_EQ(replis, avant == 0 ? 1 : 0);
        EXPECT_NEAR(play->transformOrNull()->localScale().x, avant == 0 ? 0 : 1.3f, 1e-3f);
        ControllerM3::ReplierMenuRapideHook = {};
        rienDeReste(debut);
    }
}

TEST_F(WinEffectsTest, LivesReceivedShowAtMostThreeAndTheDarkeningGoesWithThem) {
    struct Cas {
        int vies;
        const char* texte;
    };
    for (const auto& c : {Cas{5, "+3"}, Cas{2, "+2"}, Cas{0, "+1"}}) {
        SCOPED_TRACE(c.vies);
        const Bilan avant = bilan();
        ControllerM3::InstanciationPlusXCoeurs(c.vies);
        secondes(0.4);
        GameObject* fx = at("stGainVieX");
        ASSERT_TRUE(fx);
        EXPECT_EQ(texte(fx->findChild("TexteCoeurs")), c.texte);
        GameObject* voile = engine().find("Canvas/overlay");
        ASSERT_TRUE(voile);
        EXPECT_NEAR(voile->getComponent<platform::ui::Image>()->alpha(), 50.0f / 255, 1e-3f);
        secondes(1.2);  // 1.6 s: gone at 1.46 s
        EXPECT_FALSE(at("stGainVieX"));
        EXPECT_FALSE(engine().find("Canvas/overlay"));
        rienDeReste(avant);
    }
}

// Each effect destroyed half-way takes all it made with it.
TEST_F(WinEffectsTest, AnEffectDestroyedHalfWayLeavesNothingBehind) {
    struct Cas {
        const char* modele;
        double apres;
    };
    ModelRanking::coupes_gagne = 1;
    for (const auto& c : {Cas{"stFXBonus25", 1.0}, Cas{"stFXBonusCompleted", 2.0}, Cas{"stfxcups", 0.6},
                          Cas{"stfxcoeur", 0.6}, Cas{"stCoeurGagne", 1.0}, Cas{"stGainVieX", 0.5}}) {
        SCOPED_TRACE(c.modele);
        const Bilan avant = bilan();
        GameObject* fx = engine().templates().instantiate(c.modele, engine().find("Canvas/Match3_portrait"));
        platform::Ref<GameObject> ref = fx;
        secondes(c.apres);
        ASSERT_TRUE(ref);
        engine().destroy(ref.get());
        secondes(6);
        ControllerM3::StopPause();
        rienDeReste(avant);
    }
}

}  // namespace
