// The ways out of the shop's offers, played by the scenarios of
// tools/scenarios on the game's boot against the local game server run as a
// child process, on the shipped fixtures: not enough gems in a level, the
// recharge, the shop and its close back in the level; not enough crowns on
// the PP exchange, left by its close or through the shop and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "boot/Vues.h"
#include "net/ModelTexte.h"
#include "platform/Json.h"
#include "shop/BoutiqueView.h"
#include "support/road/GameRoadFixture.h"

namespace {

struct Vu {
    Scenes ecran = Scenes::None;
    KindOfPopup popup = KindOfPopup::Vide;
    std::string dialogue;
    bool boutique = false;
    bool voile = false;
    bool attente = false;  // the overlay's waiting mark
};

class WaysOutRoadTest : public localserver::testing::GameRoadFixture {
protected:
    WaysOutRoadTest() : GameRoadFixture("zf-ways-out-road") {}

    std::vector<std::string> jouer(const std::string& fichier, const std::string& profil = "") {
        Boot options;
        if (!profil.empty()) options.deviceProfile = std::string(ZF_SCENARIOS_DIR) + "/" + profil;
        if (auto error = boot(options); !error.empty()) return {"boot: " + error};
        return playScenario(fichier, [this] {
            Vu v;
            v.ecran = GameController::_vueActuelleId;
            if (PopUpsManager::ActualPopUp_Data) v.popup = PopUpsManager::ActualPopUp_Data->ID;
            if (auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data))
                v.dialogue = d->texte.value_or("");
            v.boutique = BoutiqueView::IsShow();
            v.voile = ScreenLoader::OverlayShown();
            v.attente = ScreenLoader::AttenteShown();
            vus.push_back(v);
        });
    }
    static std::string texte(int id) { return ModelTexte::GetTexte(id).value_or("?"); }

    std::vector<Vu> vus;
};

// On a copy of the fixtures whose first level has two moves and no coloured
// cell, and whose moves cost more than a new player's 50 gems, so the level is
// lost and its offer finds too few gems.
TEST_F(WaysOutRoadTest, NotEnoughGemsInALevelRechargesInTheShopAndComesBack) {
    unwinnableLevel(1, 2);
    editFixture("match3.json", [](platform::Json& m3) { m3["service_m3"]["achat_coup"]["prix"] = 60; });
    ASSERT_TRUE(startChild());
    EXPECT_EQ(jouer("niveau_sans_gemmes.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 5u);
    EXPECT_EQ(vus[0].ecran, Scenes::Match3);
    EXPECT_EQ(vus[0].popup, KindOfPopup::Plus_De_Coups);
    EXPECT_EQ(vus[1].popup, KindOfPopup::PasAssezDeGems);
    EXPECT_EQ(vus[2].popup, KindOfPopup::PromoOffers) << "the running promotion before the shop";
    EXPECT_TRUE(vus[3].boutique);
    EXPECT_FALSE(vus[4].boutique) << "closed by its close button";
    EXPECT_EQ(vus[4].ecran, Scenes::Match3);
    EXPECT_EQ(vus[4].popup, KindOfPopup::Plus_De_Coups) << "back on the level's offer";
}

TEST_F(WaysOutRoadTest, NotEnoughCrownsIsLeftByItsCloseOrThroughTheShop) {
    ASSERT_TRUE(startChild());
    EXPECT_EQ(jouer("echange_sans_couronnes.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 5u);
    EXPECT_EQ(vus[0].dialogue, texte(2066));
    EXPECT_EQ(vus[1].popup, KindOfPopup::Vide) << "its close leaves the player on the exchange";
    EXPECT_EQ(vus[1].ecran, Scenes::AchatPP);
    EXPECT_EQ(vus[2].popup, KindOfPopup::PromoOffers);
    EXPECT_TRUE(vus[3].boutique);
    EXPECT_FALSE(vus[4].boutique) << "closed by its close button";
    EXPECT_EQ(vus[4].ecran, Scenes::AchatPP);
    EXPECT_FALSE(vus[4].voile);
}

// A push service that never answers the opt-in: while the game waits for it
// the player sees the overlay's waiting mark, gone once the level shows.
TEST_F(WaysOutRoadTest, WaitingOnTheSilentPushServiceShowsTheWaitingMark) {
    ASSERT_TRUE(startChild());
    EXPECT_EQ(jouer("jouer_notifs_muet.json", "pousse_muette.profil.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 3u);
    EXPECT_EQ(vus[1].ecran, Scenes::Home) << "still waiting for the registration";
    EXPECT_TRUE(vus[1].voile);
    EXPECT_TRUE(vus[1].attente) << "the wait shows";
    EXPECT_EQ(vus[2].ecran, Scenes::Match3);
    EXPECT_FALSE(vus[2].attente);
}

}  // namespace
