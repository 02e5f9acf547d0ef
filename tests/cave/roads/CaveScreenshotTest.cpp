/*
 * Renders the locked cave, its pop-ups and the PP exchange ladder, and takes a picture at each
 * stage. The models are filled by hand before a view opens, and the engine then runs in steps of
 * 1/60 s until the screen is at rest or at the chosen moment of an animation. Each picture comes
 * with checks on the same objects, so a wrong state fails the test without anyone looking at the
 * image. The order of the stages matters, as each starts from the screen the previous one left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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
#include "cave/CadeauxLockView.h"
#include "cave/KdoFX.h"
#include "cave/CaverneLockedCadeaux.h"
#include "cave/DataPopUp_Migration.h"
#include "cave/ModelCaverne.h"
#include "cave/PopupMigrationCaverne.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Input.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "support/ScreenshotFixture.h"
#include "ui/Infobulle.h"
#include "ui/Timer.h"
#include "ui/BoutonColors.h"

namespace {

// The locked cave and its pop-ups drawn offscreen as a player meets them.
class CaveScreenshot : public testing_support::ScreenshotFixture {
protected:
    // The shell is opened only if the base fixture started, and the tests assert started before
    // anything else. The savings are set first so that the shell comes up with them.
    CaveScreenshot() {
        ModelCaverne::Reset();
        ModelJoueur::Tirelire = 320;
        if (!started) return;
        openShell({}, false);
    }
    ~CaveScreenshot() override {
        ModelCaverne::Reset();
        AchatPPController::Reset();
        ModelJoueur::Tirelire = 0;
    }
    // Six gifts, the second and fifth of type 0, with prices rising by 55: 120, 175, 230, 285, 340
    // and 395. Descriptions alternate, watch on even indexes and bicycle on odd ones, so
    // neighbours can be told apart in a picture.
    static void Catalogue() {
        ModelCaverne::Catalogue c;
        for (int i = 0; i < 6; ++i) {
            auto g = std::make_shared<ModelCadeauCaverne>();
            g->type = (i == 1 || i == 4) ? 0 : 1;
            g->position = i + 1;
            g->prix = 120.0f + 55.0f * i;
            g->info.all = std::string(i % 2 ? "A red bicycle" : "A golden watch") + " to keep for life";
            c.push_back(g);
        }
        ModelCaverne::cadeauxCaverne = c;
    }
    // Waits for the change of view to end, then one second more, so that no transition is caught
    // in the picture.
    void Ouvrir() {
        GameController::AfficherVue(Scenes::CadeauxLock);
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(1, 1.0 / 60);
    }
    platform::PixelImage Photo(const std::string& nom) {
        platform::PixelImage px = ScreenshotFixture::photo("cave", nom);
        return px;
    }
};

TEST_F(CaveScreenshot, TheLockedCaveAndItsPopUps) {
    ASSERT_TRUE(started);
    Catalogue();
    Ouvrir();
    auto* v = CadeauxLockView::Instance;
    ASSERT_NE(v, nullptr);
    EXPECT_NE(v->texte->text().find("$750.00"), std::string::npos) << v->texte->text();
    EXPECT_NE(v->texteFooter->text().find("7000000"), std::string::npos) << v->texteFooter->text();
    // Mid-wrap: the last gift of the first strip and the first of the second side by side.
    auto* c = v->carousel_cadeaux.get();
    // The carousel is stopped first, otherwise it would move on from the chosen position before
    // the picture is taken.
    c->running = false;
    c->SetPosition(3.25f);
    engine().runFor(0.1, 1.0 / 60);
    Photo("1-locked-cave");

    // A gift pressed: its description over its picture.
    auto* tuile = c->_cadeaux[5].get();
    ASSERT_NE(tuile->infobulle.get(), nullptr);
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(tuile->infobulle->gameObject()));
    engine().runFor(0.4, 1.0 / 60);
    EXPECT_FLOAT_EQ(tuile->infobulle->Alpha()->alpha(), 1.0f);
    Photo("1b-locked-cave-tooltip");
    // The tooltip is closed and given 0.4 s, so that it does not show behind the pop-up in the
    // next picture.
    CaverneLockedCadeaux::CloseAllIB();
    engine().runFor(0.4, 1.0 / 60);

    // The pre-cave pop-up over it.
    ModelCaverne::affiche_pre_popup = true;
    // The flag is read when the view starts, so the view is started again for the pop-up to
    // appear.
    v->StartView();
    engine().runFor(1, 1.0 / 60);
    ASSERT_NE(PopUpsManager::ActifPopUpPortrait.get(), nullptr);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data->ID, KindOfPopup::PreCaverne);
    Photo("2-pre-cave-popup");
    // The first pop-up has to be gone before the next request, because the code below takes
    // whichever pop-up is active to be the migration one.
    PopUpsManager::ActifPopUpPortrait->ForceClose(true);
    engine().runFor(1, 1.0 / 60);

    // The migration pop-up, confirmed without its box ticked.
    auto d = std::make_shared<DataPopUp_Migration>();
    d->forceAffichage = true;
    PopUpsManager::InstancierPopUp(d);
    engine().runFor(1, 1.0 / 60);
    auto* m = dynamic_cast<PopupMigrationCaverne*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_NE(m, nullptr);
    m->OnOuiClicked();
    engine().runFor(0.2, 1.0 / 60);
    EXPECT_TRUE(m->erreur_oui->activeSelf());
    Photo("3-migration-error");
}

// The ladder in every state: bought, on sale for money and crowns, waiting
// for the previous offer, waiting for days (3 left, then 1); then the shower.
TEST_F(CaveScreenshot, ThePPExchangeLadderAndItsGiftShower) {
    ASSERT_TRUE(started);
    ModelCaverne::offresPP = std::vector<ModelOffrePP>{{0, 0, 0, 50}, {1, 100, 0, 150}, {2, 200, 30, 400},
                                                       {3, 0, 60, 600}, {4, 500, 80, 1200}, {5, 900, 120, 2500}};
    // With 2 here, offers 0 and 1 are bought, offer 2 is on sale and offer 3 waits for it. The
    // list of remaining days goes by offer index: 3 for offer 4 and 1 for offer 5, which gives
    // both the plural and the singular wording.
    ModelCaverne::offre_achete = 2;
    ModelCaverne::offre_pp_max = 4;
    ModelCaverne::offresPP_joursRestants = {0, 0, 0, 0, 3, 1};
    ModelCaverne::couronnes = 40;
    ModelCaverne::prize_points = 1500;
    // An absolute time in seconds, 5400 (an hour and a half) from now, so the countdown cannot run
    // out during the test.
    ModelCaverne::pp_next = static_cast<std::int32_t>(platform::Clock::nowSeconds() + 5400);
    ModelJoueur::Tirelire = 1200;
    GameController::AfficherVue(Scenes::AchatPP);
    ASSERT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
    engine().runFor(1.5, 1.0 / 60);
    auto* v = AchatPPView::Instance;
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->MesOffres.size(), 6u);
    Photo("4-pp-exchange-ladder");
    EXPECT_TRUE(v->MesOffres[0]->Bandeau->activeSelf());
    EXPECT_TRUE(v->MesOffres[2]->Bouton_AchatPP->activeSelf());
    EXPECT_TRUE(v->MesOffres[2]->Plush->activeSelf());
    EXPECT_TRUE(v->MesOffres[3]->Encart->activeSelf());
    EXPECT_EQ(v->MesOffres[4]->PourActiver->text(), "Play 3 more days");
    EXPECT_EQ(v->MesOffres[5]->PourActiver->text(), "Play one more day");

    // Back at the start by the bar: the bought offers with their countdowns;
    // the offer on sale made free by a renewal.
    v->BarreDefilement->setValue(0);
    (*ModelCaverne::offresPP)[2].prix_tirelire = 0;
    (*ModelCaverne::offresPP)[2].prix_couronne = 0;
    // The prices are changed in the model only; the ladder shows them once the view is updated.
    v->UpdateView();
    engine().runFor(0.2, 1.0 / 60);
    EXPECT_NEAR(v->ScrollContent->anchoredPosition().x, 0, 0.5f);
    EXPECT_TRUE(v->MesOffres[0]->TimerNextOffre->gameObject().activeInHierarchy());
    EXPECT_TRUE(v->MesOffres[2]->ElementGratuit->activeSelf());
    Photo("4b-pp-exchange-countdowns-free");

    v->LancerKdo(2, 30);
    engine().runFor(0.4, 1.0 / 60);
    Photo("5-pp-exchange-gift-shower");
    // The first gifts landing: the burst at the PP counter.
    ASSERT_TRUE(engine().runUntil([v] { return v->FkKdoPart->particleCount() > 0; }, 1, 1.0 / 60));
    engine().runFor(0.05, 1.0 / 60);
    Photo("5b-pp-exchange-burst");
    engine().runFor(1.5, 1.0 / 60);
    // The gifts hang under the main canvas while they fall and must remove themselves, or each
    // shower would leave objects behind.
    EXPECT_EQ(v->CanvasMaitre->gameObject().findChild("Kdo"), nullptr) << "every gift has gone";
}

}  // namespace
