/*
 * Checks the locked cave's page, with its carousel, layout and description bubbles, and the
 * countdown of the exchange screen. Some tests open a whole scene through GameController, others
 * put a bare carousel on an object and call Init themselves. Both read the catalogue from the
 * static ModelCaverne, so it has to be filled first. The carousel leaves out the gems and lays the
 * remaining gifts out twice in a row, which lets its strip wrap without a visible jump.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "cave/AchatPPController.h"
#include "cave/AchatPPView.h"
#include "cave/CadeauxLockView.h"
#include "net/ControllerExternalData.h"
#include "net/PHP_Achat_PP.h"
#include "platform/Clock.h"
#include "ui/Timer.h"
#include "cave/CaverneLockedCadeaux.h"
#include "cave/AchatPPOffre.h"
#include "cave/CaverneLockedLayout.h"
#include "cave/ModelCaverne.h"
#include "net/ModelJoueur.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Input.h"
#include "support/EngineFixture.h"
#include "ui/Infobulle.h"
#include "ui/UiKitServices.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

class CadeauxLockViewTest : public testing_support::EngineFixture {
protected:
    // The controllers keep static state, so they are reset before any scene is built. The scenes
    // are registered on this test's engine first, then the loading scene is made and given one
    // frame.
    CadeauxLockViewTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ModelCaverne::Reset();
        ModelJoueur::Tirelire = 320;
        LocaleParser::SetLocale(LocaleParser::Parse(std::string(TextesHorsLigne::Fichier("en"))), "");
        ShellTemplates::placeholderExit = 0;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        GameController::InitCanceled = false;
    }
    ~CadeauxLockViewTest() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        ModelCaverne::Reset();
        ModelJoueur::Tirelire = 0;
        LocaleParser::SetLocale({}, "");
    }
    // Steps of a hundredth of a second, so the moments checked below fall on a step.
    void run(double s) { engine().runFor(s, 0.01); }
    // A catalogue of n gifts, the ones listed in gemmes paying gems; with picture
    // addresses on request (their downloads never answer here).
    static void Catalogue(int n, std::vector<int> gemmes = {}, bool images = false) {
        ModelCaverne::Catalogue c;
        for (int i = 0; i < n; ++i) {
            auto g = std::make_shared<ModelCadeauCaverne>();
            // The listed numbers are indexes from 0, while positions start at 1: {1, 4} makes gems
            // of the gifts at positions 2 and 5.
            g->type = std::find(gemmes.begin(), gemmes.end(), i) != gemmes.end() ? 0 : 1;
            g->position = i + 1;
            g->prix = 100.0f + i;
            if (images) g->url = "http://127.0.0.1:9/images/cadeaux/g" + std::to_string(i) + ".png";
            c.push_back(g);
        }
        ModelCaverne::cadeauxCaverne = c;
    }
    // Waits at most 5 s for the scene change, then 0.4 s more for the page to settle. Callers
    // check the returned instance before using it.
    CadeauxLockView* Ouvrir() {
        GameController::AfficherVue(Scenes::CadeauxLock);
        engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01);
        run(0.4);
        return CadeauxLockView::Instance;
    }
};

TEST_F(CadeauxLockViewTest, ShowsTheThresholdsAndTheCarousel) {
    Catalogue(6, {1, 4});
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->IsDone);
    ASSERT_TRUE(v->texte);
    EXPECT_NE(v->texte->text().find("750.00"), std::string::npos) << v->texte->text();
    EXPECT_NE(v->texteFooter->text().find("7000000"), std::string::npos) << v->texteFooter->text();
    auto* c = v->carousel_cadeaux.get();
    ASSERT_NE(c, nullptr);
    // Six gifts less two of gems leave 4, and the two strips make 8 tiles.
    EXPECT_EQ(CaverneLockedCadeaux::NB_ITEMS, 4);
    EXPECT_EQ(c->_cadeaux.size(), 8u);
}

// Ready once half the real gifts (whole half) show their picture; at once
// when that half is 0, and a gift without an address counts as shown.
TEST_F(CadeauxLockViewTest, ReadyAtHalfThePictures) {
    // picturesNeeded is the number of pictures that must arrive before the carousel says it is
    // ready.
    struct Cas {
        int gifts;
        bool images;
        int picturesNeeded;
    };
    // The half is a whole division: 1 gift gives 0 and is ready at once, 6 gifts need 3. The last
    // case has the same 6 gifts without addresses, so nothing is waited for.
    for (const auto& c : std::vector<Cas>{{0, true, 0}, {1, true, 0}, {6, true, 3}, {6, false, 0}}) {
        SCOPED_TRACE(c.gifts);
        GameObject* o = engine().createObject("Carrousel");
        auto* car = o->addComponent<CaverneLockedCadeaux>();
        // The strip is an object of its own, not a child of the carousel, which is why both are
        // destroyed at the end of each case.
        car->container = engine().createObject("Bande");
        Catalogue(c.gifts, {}, c.images);
        int prets = 0;
        std::vector<float> progres;
        car->Init(platform::Callback::lambda([&prets] { ++prets; }),
                  platform::Delegate<float>::lambda([&progres](float p) { progres.push_back(p); }));
        EXPECT_EQ(car->_cadeaux.size(), static_cast<std::size_t>(2 * c.gifts));
        // When nothing has to be waited for, the ready call comes from within Init, so a caller
        // must be prepared for it before Init returns.
        EXPECT_EQ(prets, c.picturesNeeded == 0 ? 1 : 0);
        for (int i = 0; i < c.picturesNeeded; ++i) {
            // Checked before each picture: with 3 needed, the count is still 0 after the second
            // one and becomes 1 only with the third.
            EXPECT_EQ(prets, 0);
            car->_cadeaux[static_cast<std::size_t>(i)]->ImageLoaded(platform::ui::Texture::create(4, 4));
        }
        EXPECT_EQ(prets, 1);
        // The rest of the pictures, and the second strip's, call nothing more.
        for (auto& t : car->_cadeaux) t->ImageLoaded(platform::ui::Texture::create(4, 4));
        // The loop above repeats the first pictures and adds the second strip's, yet the ready
        // call is not made again.
        EXPECT_EQ(prets, 1);
        if (c.images && c.gifts == 6) {
            // Progress is measured over all 6 gifts, not over the 3 needed for readiness: it
            // starts at 1/6 and still climbs to 1 after the ready call.
            EXPECT_FLOAT_EQ(progres.front(), 1.0f / 6);
            EXPECT_FLOAT_EQ(progres.back(), 1.0f);
        }
        // Without a real gift the strip does not move (and nothing divides by zero).
        car->SetPosition(2.5f);
        // With 0 gifts a position has no strip length to wrap on; these frames make the carousel
        // move in that state too.
        engine().runFor(0.2, 0.02);
        GameObject* conteneur = car->container.get();  // read before the carousel goes with o
        engine().destroy(conteneur);
        engine().destroy(o);
        frames(1);
    }
}

TEST_F(CadeauxLockViewTest, CarouselPositionsAndWrap) {
    GameObject* o = engine().createObject("Carrousel");
    auto* car = o->addComponent<CaverneLockedCadeaux>();
    GameObject* bande = engine().createObject("Bande");
    RectTransform::of(*bande);
    car->container = bande;
    Catalogue(6, {1, 4});
    // Init accepts empty callbacks: nobody has to listen for readiness or progress.
    car->Init({}, {});
    ASSERT_EQ(car->_cadeaux.size(), 8u);
    EXPECT_EQ(CaverneLockedCadeaux::NB_ITEMS, 4);
    EXPECT_EQ(car->_cadeaux[4]->gameObject().name(), "CaverneLockCadeau 4");
    // Tiles stand 210 units apart across both strips, so the eighth is at 7 * 210 = 1470.
    EXPECT_FLOAT_EQ(RectTransform::of(car->_cadeaux[7]->gameObject()).anchoredPosition().x, 7 * 210.0f);
    EXPECT_EQ(car->_cadeaux[4]->Data, car->_cadeaux[0]->Data) << "the second strip repeats the first";
    // A position in tiles and the x the strip must take for it.
    struct Cas {
        float position, x;
    };
    // The position wraps on the 4 gifts of one strip, then x is minus 210 times the rest. 5.25
    // leaves 1.25, so -262.5; 4 and 8 leave 0; -0.5 comes round to 3.5, so -735, the same as 3.5
    // itself.
    for (const auto& c : std::vector<Cas>{{0, 0}, {5.25f, -262.5f}, {4, 0}, {3.5f, -735}, {-0.5f, -735}, {8, 0}}) {
        car->SetPosition(c.position);
        EXPECT_FLOAT_EQ(RectTransform::of(*bande).anchoredPosition().x, c.x) << c.position;
    }
    // Half a tile a second.
    car->SetPosition(0);
    engine().runFor(1, 0.02);
    // One second at half a tile a second; the margin allows for a frame or so more or less, each
    // being worth 0.01 tile.
    EXPECT_NEAR(car->position(), 0.5f, 0.03f);
}

TEST_F(CadeauxLockViewTest, LayoutGaps) {
    const auto p = CaverneLockedLayout::Calculer(1000, 100);
    // For a page of 1000 and a text of 100 high. The carousel lies one text and one gap below the
    // text's place: -318 - 100 - 143 = -561.
    EXPECT_NEAR(p.gap, 143, 0.01);
    EXPECT_NEAR(p.texteY, -318, 0.01);
    EXPECT_NEAR(p.carouselY, -561, 0.01);

    Catalogue(1);
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    auto* l = v->layout.get();
    ASSERT_NE(l, nullptr);
    frames(2);
    // Layouts() counts the layouts made so far. The count is taken after two quiet frames, so that
    // only the size changes below can add to it.
    const int avant = l->Layouts();
    auto& page = *l->container;
    const auto taille = page.sizeDelta();
    // Changes the height by half a unit, under the threshold for a new layout.
    page.setSizeDelta({taille.x, taille.y + 0.5f});
    frames(2);
    EXPECT_EQ(l->Layouts(), avant) << "less than a unit: no new layout";
    page.setSizeDelta({taille.x, taille.y + 40});
    frames(2);
    // Exactly one more over two frames: the layout does not keep repeating itself once the new
    // height has been taken in.
    EXPECT_EQ(l->Layouts(), avant + 1);
    // The expected places come from the height the layout last used and the text's own preferred
    // height, so the check holds whatever the font measures.
    const auto attendu = CaverneLockedLayout::Calculer(l->lastHeight, l->txt_texte->preferredHeight());
    EXPECT_FLOAT_EQ(l->carousel->anchoredPosition().y, attendu.carouselY);
    EXPECT_FLOAT_EQ(l->texte->anchoredPosition().y, attendu.texteY);
}

// Pressing a gift shows its description over its picture for 5 s and hides
// the carousel's other bubble; a gift without a description shows none.
TEST_F(CadeauxLockViewTest, PressingAGiftShowsItsDescription) {
    // As the start-up installs it.
    auto& services = UiKitServices::Get();
    // The hook is shared beyond this test, so the earlier one is kept here and put back at the
    // end.
    const auto avant = services.CaverneLockedCadeauxCloseAllIB;
    services.CaverneLockedCadeauxCloseAllIB = [] { CaverneLockedCadeaux::CloseAllIB(); };
    Catalogue(3);
    (*ModelCaverne::cadeauxCaverne)[0]->info.all = "A golden <b>watch</b>";
    (*ModelCaverne::cadeauxCaverne)[1]->info.all = "A red bicycle";
    auto* v = Ouvrir();
    ASSERT_NE(v, nullptr);
    auto* c = v->carousel_cadeaux.get();
    // Stopped and brought to the start, so that the tiles stay under the points that are tapped
    // during the long waits below.
    c->running = false;
    c->SetPosition(0);
    run(0.1);
    ASSERT_EQ(c->_cadeaux.size(), 6u);
    auto bulle = [&](std::size_t i) { return c->_cadeaux[i]->infobulle.get(); };
    // Three gifts in two strips make six tiles. Each has a bubble, even the one whose gift has no
    // description: it exists but must stay invisible.
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_NE(bulle(i), nullptr);
        EXPECT_TRUE(bulle(i)->CaverneLockedIB);
        EXPECT_FALSE(bulle(i)->CloseAllOthers);
        EXPECT_FLOAT_EQ(bulle(i)->Alpha()->alpha(), 0.0f) << "hidden at first";
    }
    EXPECT_EQ(bulle(0)->texte->text(), "A golden <b>watch</b>");
    EXPECT_EQ(bulle(3)->texte->text(), "A golden <b>watch</b>") << "the second copy too";
    // Taps the point where the bubble stands, then leaves 0.3 s for it to fade in and for the
    // others to fade out.
    auto presser = [&](std::size_t i) {
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(bulle(i)->gameObject()));
        run(0.3);
    };
    presser(0);
    EXPECT_FLOAT_EQ(bulle(0)->Alpha()->alpha(), 1.0f);
    presser(1);
    EXPECT_FLOAT_EQ(bulle(0)->Alpha()->alpha(), 0.0f) << "the other bubble closed";
    EXPECT_FLOAT_EQ(bulle(1)->Alpha()->alpha(), 1.0f);
    // With the 0.3 s of the press this makes 4.8 s, still inside the 5; the 0.5 s that follow
    // bring it to 5.3 s, past the end and the fade.
    run(4.5);
    EXPECT_FLOAT_EQ(bulle(1)->Alpha()->alpha(), 1.0f) << "shown 4.8 s";
    run(0.5);
    EXPECT_FLOAT_EQ(bulle(1)->Alpha()->alpha(), 0.0f) << "gone after 5 s";
    presser(2);
    EXPECT_FLOAT_EQ(bulle(2)->Alpha()->alpha(), 0.0f) << "no description, no bubble";
    // Closing them all at once, as the cave's other screens do.
    presser(0);
    CaverneLockedCadeaux::CloseAllIB();
    run(0.3);
    EXPECT_FLOAT_EQ(bulle(0)->Alpha()->alpha(), 0.0f);
    services.CaverneLockedCadeauxCloseAllIB = avant;
}

// The exchange's countdown ends: the ladder is asked again, once.
TEST_F(CadeauxLockViewTest, TheExchangeRenewsItsLadderWhenItsCountdownEnds) {
    // A fixed time is set so that pp_next lies exactly 3 s ahead, whatever the day the test runs.
    platform::Clock::setSeconds(1'800'000'000);
    ControllerExternalData::ResetForTesting();
    // The queue has to be open for the renewal to be seen in it. Both switches are turned back at
    // the end.
    ControllerExternalData::LoginReady = true;
    ControllerExternalData::ModeInit = false;
    std::vector<std::string> cas;
    // Looks at the action just queued and keeps it only if it is an exchange request. The lambda
    // writes into the local list, so it must be removed before the test returns.
    ControllerExternalData::OnActionQueued = platform::Callback::lambda([&cas] {
        if (auto r = std::dynamic_pointer_cast<PHP_Achat_PP>(ControllerExternalData::_queue.back().action))
            cas.push_back(r->cas);
    });
    // Two records for a ladder of six steps: steps 0 and 1 have data, and step 2 is the first
    // without any.
    ModelCaverne::offresPP = std::vector<ModelOffrePP>{{0, 0, 0, 50}, {1, 100, 0, 150}};
    ModelCaverne::offre_achete = 1;
    ModelCaverne::offre_pp_max = 4;
    ModelCaverne::pp_next = 1'800'000'003;
    GameController::AfficherVue(Scenes::AchatPP);
    engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01);
    run(0.5);
    ASSERT_NE(AchatPPView::Instance, nullptr);
    EXPECT_EQ(AchatPPView::Instance->MesOffres.size(), 6u);
    EXPECT_FALSE(AchatPPView::Instance->MesOffres[2]->gameObject().activeSelf()) << "no record: not shown";
    // Opening the screen asks for nothing by itself, so what is queued later comes from the
    // countdown.
    EXPECT_TRUE(cas.empty());
    auto* minuteur = AchatPPView::Instance->TimerNextOffer.get();
    ASSERT_NE(minuteur, nullptr);
    EXPECT_EQ(minuteur->TimeEnd(), 1'800'000'003);
    EXPECT_TRUE(minuteur->gameObject().activeInHierarchy());
    // The clock is moved by hand to one second past the end; the frames that follow let the timer
    // notice it.
    platform::Clock::setSeconds(1'800'000'004);
    run(1.5);
    // A single request in 1.5 s of frames: a countdown that has ended must not ask again on each
    // frame.
    EXPECT_EQ(cas, (std::vector<std::string>{"affiche_popup_nain"}));
    // The request gets no answer here, so the action is still under way and has to be cleared by
    // Reset below.
    EXPECT_TRUE(AchatPPController::ActionEnCours());
    ControllerExternalData::OnActionQueued = {};
    ControllerExternalData::ResetForTesting();
    ControllerExternalData::LoginReady = false;
    ControllerExternalData::ModeInit = true;
    AchatPPController::Reset();
    platform::Clock::useSystem();
}

}  // namespace
