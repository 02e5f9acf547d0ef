#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "cave/AchatPPController.h"
#include "cave/AchatPPOffre.h"
#include "cave/AchatPPView.h"
#include "cave/KdoFX.h"
#include "cave/ModelCaverne.h"
#include "foundation/Texte.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Achat_PP.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "support/EngineFixture.h"
#include "ui/BoutonBase.h"
#include "ui/Timer.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

constexpr long long MAINTENANT = 1'800'000'000;

// The PP exchange's screen on the engine's clock, its requests caught as they queue.
class AchatPPViewTest : public testing_support::EngineFixture {
protected:
    AchatPPViewTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        AchatPPController::Reset();
        ModelCaverne::Reset();
        platform::Clock::setSeconds(MAINTENANT);
        ModelPrincipal::_deltaTime = 0;
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en"))), "");
        ShellTemplates::placeholderExit = 0;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        GameController::InitCanceled = false;
        ControllerExternalData::ResetForTesting();
        ControllerExternalData::LoginReady = true;
        ControllerExternalData::ModeInit = false;
        ControllerExternalData::OnActionQueued = platform::Callback::lambda([this] {
            if (auto r = std::dynamic_pointer_cast<PHP_Achat_PP>(ControllerExternalData::_queue.back().action))
                envois.push_back(r->cas + " " + std::to_string(r->choix));
        });
        // Bought, bought, on sale for both, waiting for the previous one, waiting for days.
        ModelCaverne::offresPP = std::vector<ModelOffrePP>{{0, 0, 0, 50},     {1, 100, 0, 150}, {2, 200, 30, 45},
                                                           {3, 0, 60, 600},   {4, 500, 80, 1200}, {5, 900, 120, 2500}};
        ModelCaverne::offre_achete = 2;
        ModelCaverne::offre_pp_max = 4;
        ModelCaverne::offresPP_joursRestants = {0, 0, 0, 0, 3, 1};
        ModelCaverne::couronnes = 40;
        ModelJoueur::Tirelire = 1200;
        ModelCaverne::pp_next = static_cast<std::int32_t>(MAINTENANT + 5400);
    }
    ~AchatPPViewTest() override {
        ControllerExternalData::OnActionQueued = {};
        ControllerExternalData::ResetForTesting();
        ControllerExternalData::LoginReady = false;
        ControllerExternalData::ModeInit = true;
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        AchatPPController::Reset();
        ModelCaverne::Reset();
        ModelJoueur::Tirelire = 0;
        LocaleParser::SetLocale({}, "");
        platform::Clock::useSystem();
    }
    void run(double s) { engine().runFor(s, 0.01); }
    AchatPPView* Ouvrir() {
        GameController::AfficherVue(Scenes::AchatPP);
        engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01);
        // Past the recentring, 0.5 s after the start.
        run(1);
        return AchatPPView::Instance;
    }
    static int Kdos(AchatPPView& v) {
        int n = 0;
        const GameObject& m = v.CanvasMaitre->gameObject();
        for (std::size_t i = 0; i < m.childCount(); ++i)
            if (m.child(i)->name() == "Kdo") ++n;
        return n;
    }
    std::vector<std::string> envois;
};

// Each offer shows the time left before the ladder's renewal, on the same
// server clock as the ladder's own countdown, and hides when it runs out.
TEST_F(AchatPPViewTest, EachOfferCountsDownToTheRenewal) {
    ModelCaverne::pp_next = static_cast<std::int32_t>(MAINTENANT + 3);
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->MesOffres.size(), 6u);
    for (auto& o : v->MesOffres) {
        ASSERT_TRUE(o->TimerNextOffre);
        EXPECT_EQ(o->TimerNextOffre->TimeEnd(), MAINTENANT + 3);
        EXPECT_TRUE(o->TimerNextOffre->modeDecompte);
        EXPECT_FALSE(o->TimerNextOffre->OnTimerComplete) << "only the ladder's countdown asks for the renewal";
    }
    // A bought offer shows it under its "sold" band.
    auto* vendu = v->MesOffres[0].get();
    EXPECT_TRUE(vendu->TimerNextOffre->gameObject().activeInHierarchy());
    EXPECT_EQ(vendu->TimerNextOffre->texte->text(), Texte::ToCoCTime(3, 2));
    platform::Clock::setSeconds(MAINTENANT + 2);
    run(1.1);
    EXPECT_EQ(vendu->TimerNextOffre->texte->text(), Texte::ToCoCTime(1, 2));

    platform::Clock::setSeconds(MAINTENANT + 4);
    run(1.1);
    for (auto& o : v->MesOffres) EXPECT_FALSE(o->TimerNextOffre->gameObject().activeInHierarchy());
    EXPECT_EQ(envois, (std::vector<std::string>{"affiche_popup_nain 0"})) << "one renewal, from the ladder's countdown";
}

// An offer whose object goes mid-countdown takes its countdown with it; the
// ladder's own countdown goes on.
TEST_F(AchatPPViewTest, ACountdownDiesWithItsOfferOrItsScreen) {
    ModelCaverne::pp_next = static_cast<std::int32_t>(MAINTENANT + 3);
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    platform::Ref<ElementsCommuns::Timer> minuteur = v->MesOffres[0]->TimerNextOffre.get();
    engine().destroy(&v->MesOffres[0]->gameObject());
    run(0.1);
    EXPECT_FALSE(minuteur);
    platform::Clock::setSeconds(MAINTENANT + 4);
    run(1.1);
    EXPECT_EQ(envois.size(), 1u);
    ASSERT_NE(AchatPPView::Instance, nullptr);
    v->UpdateView();
    v->Recentrer();

    // The screen goes before its countdown ends: nothing is asked afterwards.
    AchatPPController::Reset();
    envois.clear();
    ModelCaverne::pp_next = static_cast<std::int32_t>(MAINTENANT + 10);
    v = Ouvrir();
    ASSERT_NE(v, nullptr);
    engine().destroy(&v->gameObject());
    run(0.1);
    platform::Clock::setSeconds(MAINTENANT + 20);
    run(2);
    EXPECT_TRUE(envois.empty());
    EXPECT_FALSE(AchatPPView::stFxkdopart);
}

// The burst at the PP counter: a landing starts it only when 0.2 s have gone
// since the last start and it is not still playing.
TEST_F(AchatPPViewTest, TheBurstStartsAtMostOnceEveryTwoTenths) {
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    auto* fx = v->FkKdoPart.get();
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(AchatPPView::stFxkdopart.get(), fx);
    EXPECT_TRUE(AchatPPView::JouerFX());
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_FLOAT_EQ(AchatPPView::DelaiActuelFX, AchatPPView::TempsEntreFX);
    EXPECT_FALSE(AchatPPView::JouerFX()) << "too soon";
    run(0.1);
    EXPECT_FALSE(AchatPPView::JouerFX()) << "0.1 s later";
    run(0.12);
    EXPECT_LE(AchatPPView::DelaiActuelFX, 0.0f);
    EXPECT_TRUE(AchatPPView::JouerFX()) << "0.22 s later, the last one over";
    // Still playing when the delay is over: not restarted.
    run(0.25);
    fx->main.duration = 5;
    EXPECT_TRUE(AchatPPView::JouerFX());
    run(0.25);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_FALSE(AchatPPView::JouerFX()) << "one still playing";
}

// A whole purchase: 45 PP fly 30 gifts; the controls are back at 0.89 s; the
// landings, spread over about 0.6 s, start a few bursts, never more than one
// per 0.2 s, and the last gift is gone by 1.4 s.
TEST_F(AchatPPViewTest, APurchaseShowerStartsTheBurstAsTheGiftsLand) {
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    AchatPPController::ItemClicked(2);
    ASSERT_EQ(envois.back(), "achete_popup_nain 2");
    int departs = 0;
    bool avant = false;
    AchatPPController::AchatComplete();
    EXPECT_EQ(Kdos(*v), 30);
    EXPECT_FALSE(v->MesOffres[2]->BoutonDeLoffre->enabled());
    double t = 0;
    double dernier = -1;
    for (; t < 1.4; t += 0.01) {
        run(0.01);
        const bool joue = v->FkKdoPart->isPlaying();
        if (joue && !avant) {
            ++departs;
            if (dernier >= 0) { EXPECT_GE(t - dernier, AchatPPView::TempsEntreFX - 0.011); }
            dernier = t;
        }
        avant = joue;
        if (t < 0.875) { EXPECT_TRUE(AchatPPController::ActionEnCours()) << t; }
        if (t > 0.9) { EXPECT_FALSE(AchatPPController::ActionEnCours()) << t; }
    }
    EXPECT_GE(departs, 2);
    EXPECT_LE(departs, 4);
    EXPECT_EQ(Kdos(*v), 0);
    EXPECT_TRUE(v->MesOffres[2]->BoutonDeLoffre->enabled());
}

// The screen goes mid-shower: the gifts, their tweens and the burst go with
// it, and the end of the animation reaches no screen.
TEST_F(AchatPPViewTest, LeavingMidShowerLeavesNothingBehind) {
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    AchatPPController::ItemClicked(2);
    AchatPPController::AchatComplete();
    run(0.8);
    ASSERT_TRUE(v->FkKdoPart->isAlive());
    std::vector<platform::Ref<KdoFX>> kdos;
    for (std::size_t i = 0; i < v->CanvasMaitre->gameObject().childCount(); ++i)
        if (auto* k = v->CanvasMaitre->gameObject().child(i)->getComponent<KdoFX>()) kdos.emplace_back(k);
    engine().destroy(&v->gameObject());
    run(0.1);
    EXPECT_EQ(AchatPPView::Instance, nullptr);
    for (auto& k : kdos) EXPECT_FALSE(k);
    EXPECT_FALSE(AchatPPView::stFxkdopart);
    EXPECT_FALSE(AchatPPView::JouerFX());
    run(1);
    EXPECT_FALSE(AchatPPController::ActionEnCours()) << "the end step ran, to no screen";
}

// The bar under the ladder shows where the view is and moves it.
TEST_F(AchatPPViewTest, TheScrollBarFollowsTheLadderAndMovesIt) {
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    auto* barre = v->BarreDefilement.get();
    auto* defil = v->Defilement.get();
    ASSERT_TRUE(barre && defil);
    auto& contenu = *v->ScrollContent;
    const float vue = v->ScrollViewport->rect().width, largeur = contenu.rect().width;
    ASSERT_GT(largeur, vue);
    EXPECT_NEAR(barre->size(), vue / largeur, 1e-3);
    // Recentred on the second bought offer.
    EXPECT_NEAR(contenu.anchoredPosition().x, -350, 0.5f);
    EXPECT_NEAR(barre->value(), 350 / (largeur - vue), 1e-3);
    const float xPoignee = barre->handleRect()->rect().width;
    EXPECT_NEAR(xPoignee, barre->size() * RectTransform::of(barre->gameObject()).rect().width, 0.5f);

    barre->setValue(0);
    run(0.05);
    EXPECT_NEAR(contenu.anchoredPosition().x, 0, 0.5f);
    barre->setValue(1);
    run(0.05);
    EXPECT_NEAR(contenu.anchoredPosition().x, vue - largeur, 0.5f);
    // A tap on the track's left end brings the ladder back to its start.
    auto& piste = RectTransform::of(barre->gameObject());
    const auto gauche = platform::ui::Input::screenPointOf(barre->gameObject()) -
                        platform::ui::Vec2{piste.rect().width / 2 - 2, 0};
    platform::ui::Input::tap(gauche);
    run(0.05);
    EXPECT_NEAR(barre->value(), 0, 1e-3);
    EXPECT_NEAR(contenu.anchoredPosition().x, 0, 0.5f);
    // A recentring past the end (the fourth offer bought: -850) stays inside it.
    ModelCaverne::offre_achete = 4;
    ModelCaverne::offre_pp_max = 6;
    v->Recentrer();
    run(0.5);
    EXPECT_GE(contenu.anchoredPosition().x, vue - largeur - 0.5f);
    EXPECT_NEAR(barre->value(), 1, 1e-3);
}

// A free offer shows "Free" on its button, never a price left from before;
// it is bought at once.
TEST_F(AchatPPViewTest, AFreeOfferShowsFreeInPlaceOfAnyPrice) {
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    auto* o = v->MesOffres[2].get();
    EXPECT_TRUE(o->ElementPigButton->activeSelf());
    EXPECT_TRUE(o->ElementCrowButton->activeSelf());
    EXPECT_FALSE(o->ElementGratuit->activeSelf());
    // A renewal makes it free.
    (*ModelCaverne::offresPP)[2].prix_tirelire = 0;
    (*ModelCaverne::offresPP)[2].prix_couronne = 0;
    v->UpdateView();
    EXPECT_TRUE(o->Bouton_AchatPP->activeSelf());
    EXPECT_FALSE(o->ElementPigButton->activeSelf());
    EXPECT_FALSE(o->ElementCrowButton->activeSelf());
    EXPECT_FALSE(o->Plush->activeSelf());
    EXPECT_TRUE(o->ElementGratuit->activeSelf());
    EXPECT_EQ(o->TexteGratuit->text(), "Free");
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(o->Bouton_AchatPP.get()->findChild("ClickZone")
                                                                    ? *o->Bouton_AchatPP->findChild("ClickZone")
                                                                    : *o->Bouton_AchatPP.get()));
    run(0.1);
    EXPECT_EQ(envois, (std::vector<std::string>{"achete_popup_nain 2"}));
    // Back on sale for money: the caption goes.
    AchatPPController::Reset();
    (*ModelCaverne::offresPP)[2].prix_tirelire = 100;
    v->UpdateView();
    EXPECT_FALSE(o->ElementGratuit->activeSelf());
    EXPECT_TRUE(o->ElementPigButton->activeSelf());
}

}  // namespace
