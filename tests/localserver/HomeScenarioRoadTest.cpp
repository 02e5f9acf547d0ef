// The home screen's chest and news cards played by the scenarios of
// tools/scenarios on the game's boot, against the local game server run as a
// child process: what the player sees at each screenshot step, and what the
// server received.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/AnimeGainBonus.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ViewManager.h"
#include "boot/Vues.h"
#include "home/ModelNotif.h"
#include "home/Notification.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/Clock.h"
#include "platform/DeviceInfo.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "shop/BoutiqueView.h"
#include "social/ModelSocial.h"
#include "support/road/GameRoadFixture.h"

namespace {

struct Vu {
    Scenes ecran = Scenes::None;
    bool coffre = false;     // the chest is on screen
    bool gain = false;       // the gain animation plays
    int gemmes = 0;
    bool bonusEnAttente = false;
    std::size_t urlsOuvertes = 0;
    bool portailFb = false;  // the Facebook gate waits for the player
    std::string lienCarte;   // the link of the news card shown ("" between two)
    KindOfPopup popup = KindOfPopup::Vide;
    bool boutique = false;   // the shop's panel is shown
};

class HomeScenarioRoadTest : public localserver::testing::GameRoadFixture {
protected:
    HomeScenarioRoadTest() : GameRoadFixture("zf-home-scenario") {}
    ~HomeScenarioRoadTest() override { platform::Clock::useSystem(); }
    void arreter() {
        platform::Clock::useSystem();
        shutdown();
        stopServer();
    }
    // The server on a copy of the fixtures whose home part is changed by `modifier`.
    void demarrer(const std::function<void(platform::Json&)>& modifier = {}) {
        if (modifier) editFixture("home.json", modifier);
        // Noon on the server: the chest's "once a day" never meets a midnight mid-run.
        ASSERT_TRUE(startChild({"--start-time", "1800014400"}));
    }
    std::vector<std::string> jouer(const std::string& fichier) {
        Boot options;
        options.webPages = true;
        if (auto error = boot(options); !error.empty()) return {"boot: " + error};
        // The frames run faster than the real clock: the game's wall clock
        // follows them, as it would in paced play, so promotions end on time.
        platform::Clock::set(platform::Clock::now());
        eachFrame = [](double dt) { platform::Clock::advance(std::chrono::duration<double>(dt)); };
        return playScenario(fichier, [this] {
            Vu v;
            v.ecran = GameController::_vueActuelleId;
            if (auto* c = engine->find("zanfora_view/ui_paysage/Groupe/daily_bonus")) v.coffre = c->activeInHierarchy();
            v.gain = AnimeGainBonus::Instance && AnimeGainBonus::Instance->EnCours();
            v.gemmes = ModelJoueur::NbGems;
            v.bonusEnAttente = ModelPrincipal::bonus_du_jour && ModelPrincipal::bonus_du_jour->hasGain();
            v.urlsOuvertes = platform::Device::openedUrls().size();
            v.portailFb = static_cast<bool>(ViewManager::_OnUseFBCompleteAction);
            if (PopUpsManager::ActualPopUp_Data) v.popup = PopUpsManager::ActualPopUp_Data->ID;
            v.boutique = BoutiqueView::IsShow();
            auto* g1 = engine->find("zanfora_view/ui_paysage/carousel_notifs/groupe1");
            auto* g2 = engine->find("zanfora_view/ui_paysage/carousel_notifs/groupe2");
            if ((g1 != nullptr) != (g2 != nullptr))
                if (auto* n = (g1 ? g1 : g2)->getComponent<Notification>(); n && n->notif) v.lienCarte = n->notif->urlLink;
            vus.push_back(v);
        });
    }

    std::vector<Vu> vus;
};

// A new player's first day: the chest, a burst of taps, one claim, the gems
// in the wallet, the chest gone; the restart that day brings no chest.
TEST_F(HomeScenarioRoadTest, TheDailyChestIsClaimedOnceAndComesBackNoMoreThatDay) {
    demarrer();
    EXPECT_EQ(jouer("coffre_du_jour.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 4u);
    EXPECT_EQ(vus[0].ecran, Scenes::Home);
    EXPECT_TRUE(vus[0].coffre);
    EXPECT_TRUE(vus[0].bonusEnAttente);
    const int avant = vus[0].gemmes;
    EXPECT_TRUE(vus[1].gain) << "the gain plays";
    EXPECT_FALSE(vus[1].bonusEnAttente);
    EXPECT_EQ(vus[1].gemmes, avant + 5) << "the claim's reply fills the wallet";
    EXPECT_FALSE(vus[2].coffre) << "the chest goes with the gain";
    EXPECT_FALSE(vus[2].gain);
    EXPECT_EQ(vus[3].ecran, Scenes::Home);
    EXPECT_FALSE(vus[3].coffre) << "no second chest that day";
    EXPECT_FALSE(vus[3].bonusEnAttente);
    EXPECT_EQ(vus[3].gemmes, avant + 5);
    EXPECT_EQ(requests("DAILY_BONUS").size(), 1u);
    EXPECT_EQ(requests("INIT").size(), 2u) << "the long pause restarted the start-up";
}

// Three cards on the stock fixtures: the http card opens the browser, the
// promotion's card turns to "flash::social", which asks the Facebook gate;
// with unread mail the same taps do nothing.
TEST_F(HomeScenarioRoadTest, NewsCardsOpenTheirLinksAndNothingWhileMailIsUnread) {
    for (int courrier : {0, 1}) {
        SCOPED_TRACE(courrier);
        vus.clear();
        platform::Device::reset();
        demarrer([courrier](platform::Json& home) { home["mail"] = courrier; });
        EXPECT_EQ(jouer("carrousel_notifs.json"), std::vector<std::string>{});
        ASSERT_EQ(vus.size(), 4u);
        EXPECT_EQ(vus[0].ecran, Scenes::Home);
        EXPECT_EQ(vus[0].lienCarte, "https://127.0.0.1/news");
        EXPECT_EQ(vus[1].lienCarte, "flash::buy");
        EXPECT_EQ(vus[2].lienCarte, "flash::social");
        if (courrier == 0) {
            EXPECT_EQ(vus[1].urlsOuvertes, 1u);
            ASSERT_FALSE(platform::Device::openedUrls().empty());
            EXPECT_EQ(platform::Device::openedUrls().front(), "https://127.0.0.1/news");
            EXPECT_TRUE(vus[3].portailFb) << "the social card asks for Facebook";
        } else {
            EXPECT_EQ(vus[1].urlsOuvertes, 0u);
            EXPECT_FALSE(vus[3].portailFb);
        }
        EXPECT_EQ(requests("SOCIAL").size(), 0u);
        arreter();
        ViewManager::_OnUseFBCompleteAction = {};
        freshScratch();
    }
}

// The promotion's card of the carousel opens the shop behind the running
// promotion; its panel closes by its close button and Play then starts a level.
TEST_F(HomeScenarioRoadTest, ThePromotionCardOpensTheShopWhichClosesBackHome) {
    demarrer();
    EXPECT_EQ(jouer("carrousel_boutique.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 5u);
    EXPECT_EQ(vus[0].lienCarte, "flash::buy");
    EXPECT_EQ(vus[1].popup, KindOfPopup::PromoOffers) << "the running promotion before the shop";
    EXPECT_TRUE(vus[2].boutique);
    EXPECT_FALSE(vus[3].boutique) << "closed by its close button";
    EXPECT_EQ(vus[3].ecran, Scenes::Home);
    EXPECT_EQ(vus[4].ecran, Scenes::Match3) << "Play on home then starts a level";
}

}  // namespace
