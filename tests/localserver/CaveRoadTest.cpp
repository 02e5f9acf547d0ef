// The gift cave through the real exchange against the local game server:
// every CAVERNE case with its fields in the server's request log, the client's
// gates that send nothing, the parse of each reply, and the server's modes.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "app/WWWLoader.h"
#include "cave/ActionsServeurCaverne.h"
#include "cave/ModelCaverne.h"
#include "foundation/SetTimeout.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Achat_PP.h"
#include "net/PHP_GetPaiements.h"
#include "net/PHP_Base.h"
#include "net/PHP_Cadeau_Base.h"
#include "net/PHP_Caverne_Init.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/CurlHttpClient.h"
#include "platform/PersistentData.h"
#include "platform/SavedPreferences.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

class CaveRoadTest : public RoadFixture {
protected:
    CaveRoadTest() : RoadFixture("device-cave") {
        auto options = serverOptions();
        options.clock = [] { return heure; };
        if (!startServer(options)) return;
        connectClient();
    }

    // The payloads of the CAVERNE requests the server received, in order.
    std::vector<platform::Json> Caverne() const {
        std::vector<platform::Json> v;
        for (const auto& r : server->requests())
            if (r.action == "CAVERNE") v.push_back(r.payload);
        return v;
    }
    // A cave request sent by an action that takes a completion: true once answered.
    template <class F>
    bool Action(F envoi) {
        auto answered = std::make_shared<bool>(false);
        const auto before = resets.size();
        if (!envoi(platform::Callback::lambda([answered] { *answered = true; }))) return false;
        pumpUntil([&] { return *answered || resets.size() > before; });
        return *answered;
    }
    bool Ouvrir() { return exchange(std::make_shared<PHP_Caverne_Init>()); }
    bool Echange(std::string_view cas, int choix = 0) {
        auto r = std::make_shared<PHP_Achat_PP>();
        r->cas = std::string(cas);
        r->choix = choix;
        return exchange(r);
    }
    // The server's cave mode, through its control address.
    bool Mode(const std::string& mode) {
        httplib::Client c("127.0.0.1", server->port());
        auto r = c.Post("/__control/cave_mode", "mode=" + mode, "application/x-www-form-urlencoded");
        EXPECT_TRUE(r) << httplib::to_string(r.error());
        if (r) { EXPECT_TRUE(r->status == 200 || mode == "nonsense") << r->status << " " << r->body; }
        return r && r->status == 200;
    }

};


TEST_F(CaveRoadTest, EveryCaseWithItsFieldsAndTheGatesThatSendNothing) {
    ASSERT_TRUE(started);
    StartUp();
    ASSERT_TRUE(Ouvrir());
    ASSERT_TRUE(resets.empty());
    EXPECT_EQ(ModelCaverne::etat_caverne, "locked");
    ASSERT_TRUE(ModelCaverne::cadeauxCaverne);
    ASSERT_EQ(ModelCaverne::cadeauxCaverne->size(), 7u);
    EXPECT_EQ(ModelCaverne::NombreCadeauxReels(), 5);
    EXPECT_EQ(ModelCaverne::montant_acces_caverne, 750);
    EXPECT_EQ(ModelCaverne::pp_acces_caverne, 7000000);
    EXPECT_TRUE(ModelCaverne::affiche_pre_popup);
    EXPECT_EQ(ModelJoueur::Tirelire, 1200);
    const auto velo = (*ModelCaverne::cadeauxCaverne)[0];
    EXPECT_EQ(velo->GetURL(), server->baseUrl() + "images/cadeaux/puzzle/velo_E3.png");
    ModelJoueur::Langue = "en";
    EXPECT_EQ(velo->name.GetTexte(), "City bike");
    ModelJoueur::Langue = "fr";

    // One dollar short of a spend: nothing goes out.
    const int spend = ModelCaverne::bouton_spend;
    ASSERT_EQ(spend, 500);
    ModelJoueur::Tirelire = spend - 1;
    EXPECT_FALSE(Action([](platform::Callback cb) { return ActionsServeurCaverne::Caverne_DepenserTirelire(cb); }));
    ModelJoueur::Tirelire = 1200;
    ASSERT_TRUE(Action([](platform::Callback cb) { return ActionsServeurCaverne::Caverne_DepenserTirelire(cb); }));
    EXPECT_EQ(ModelJoueur::Tirelire, 700);
    EXPECT_EQ(velo->etat, "opened") << "the gift held in hand sees the refresh: its gauge filled";

    // The spend opened the bike, the tablet and paid a gem gift; the camera (index 6) stays locked.
    EXPECT_EQ((*ModelCaverne::cadeauxCaverne)[3]->etat, "opened");
    EXPECT_EQ((*ModelCaverne::cadeauxCaverne)[1]->etat, "won_sent");
    // One PP short of the camera, then exactly its price.
    const int prix = (*ModelCaverne::cadeauxCaverne)[6]->pp_prix;
    ASSERT_EQ(ModelCaverne::prize_points, 1500);
    ModelCaverne::prize_points = prix - 1;
    EXPECT_FALSE(Action([](platform::Callback cb) { return ActionsServeurCaverne::Caverne_DebloquerCadeauPP(6, cb); }));
    ModelCaverne::prize_points = prix;
    ASSERT_TRUE(Action([](platform::Callback cb) { return ActionsServeurCaverne::Caverne_DebloquerCadeauPP(6, cb); }));
    EXPECT_EQ((*ModelCaverne::cadeauxCaverne)[6]->etat, "opened");
    EXPECT_EQ(ModelCaverne::prize_points, 100);

    // The gift screen of the headphones (position 3): one piece bought, then too few PP for another.
    auto affiche = std::make_shared<PHP_Cadeau_Base>();
    affiche->cas = std::string(PHP_Cadeau_Base::CAS_AFFICHE);
    affiche->position = 3;
    ASSERT_TRUE(exchange(affiche));
    EXPECT_EQ(ModelCaverne::cadeau_actu, 3);
    ASSERT_TRUE(ModelCaverne::pp_map);
    EXPECT_EQ(ModelCaverne::pp_map->tableau, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(ModelCaverne::bouton_pp_couleur, "vert");
    ASSERT_TRUE(Action([](platform::Callback cb) { return ActionsServeurCaverne::Cadeau_DepensePP(cb); }));
    EXPECT_EQ(ModelCaverne::pp_map->tableau, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(ModelCaverne::prize_points, 20);
    EXPECT_EQ(ModelCaverne::bouton_pp_couleur, "gris");
    EXPECT_FALSE(Action([](platform::Callback cb) { return ActionsServeurCaverne::Cadeau_DepensePP(cb); }));

    // The PP exchange: shown, then the offer on sale bought.
    ASSERT_TRUE(Echange(PHP_Achat_PP::ACHAT_PP_INIT));
    ASSERT_TRUE(ModelCaverne::offresPP);
    ASSERT_EQ(ModelCaverne::offresPP->size(), 6u);
    EXPECT_EQ(ModelCaverne::offre_achete, 2);
    EXPECT_EQ(ModelCaverne::offre_pp_max, 4);
    EXPECT_EQ(ModelCaverne::offresPP_joursRestants, (std::vector<std::int32_t>{0, 0, 0, 0, 3, 1}));
    EXPECT_EQ((*ModelCaverne::offresPP)[2].StatusAchetable(), ModelOffrePP::TypeAchetable::ACHETABLE);
    ASSERT_TRUE(Echange(PHP_Achat_PP::ACHAT_PP_ACHAT, 2));
    EXPECT_EQ(ModelCaverne::offre_achete, 3);
    EXPECT_EQ(ModelCaverne::prize_points, 420);
    EXPECT_EQ(ModelJoueur::Tirelire, 500);
    EXPECT_EQ(ModelCaverne::couronnes, 10);
    EXPECT_EQ(ModelJoueur::PtsFidelite, 10);
    EXPECT_EQ((*ModelCaverne::offresPP)[3].StatusAchetable(), ModelOffrePP::TypeAchetable::PAS_ASSEZ_COURONNES);
    ASSERT_TRUE(resets.empty());

    // The server's log: each case with its own fields, in the common order.
    struct Attendu {
        const char* cas;
        std::vector<std::pair<const char*, platform::Json>> champs;
    };
    const std::vector<Attendu> attendus{
        {"affiche_caverne", {}},
        {"tirelire_spend", {{"position", 0}}},
        {"pp_unlock", {{"position", 7}}},
        {"affiche_cadeau", {{"onglet_choisi", "pp"}, {"position", 3}}},
        {"buy_piece", {{"onglet_choisi", "pp"}, {"position", 3}}},
        {"affiche_popup_nain", {}},
        {"achete_popup_nain", {{"choix", 2}}},
    };
    const auto log = Caverne();
    ASSERT_EQ(log.size(), attendus.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].value("cas", ""), attendus[i].cas) << i;
        for (const auto& [k, v] : attendus[i].champs) EXPECT_EQ(log[i][k], v) << attendus[i].cas << " " << k;
        std::vector<std::string> cles;
        for (auto it = log[i].begin(); it != log[i].end(); ++it) cles.push_back(it.key());
        for (const char* k : {"xml_id", "lid", "uid", "version_client", "plateforme", "session", "cas"})
            EXPECT_NE(std::find(cles.begin(), cles.end(), k), cles.end()) << attendus[i].cas << " " << k;
    }
}

// The server's modes as the client takes them: each ends in the error reset
// with its own code, and the model keeps what it had.
TEST_F(CaveRoadTest, ServerModes) {
    ASSERT_TRUE(started);
    StartUp();
    ASSERT_TRUE(Ouvrir());
    ASSERT_TRUE(Echange(PHP_Achat_PP::ACHAT_PP_INIT));
    struct Cas {
        const char* mode;
        std::int32_t code;  // 0: accepted
    };
    for (const auto& c : std::vector<Cas>{{"no_service", ModelPrincipal::RETOUR_ACTION_NON_VALIDE},
                                          {"xml_id_0", 1},
                                          {"offer_without_pp", ModelPrincipal::RETOUR_ACTION_NON_VALIDE},
                                          {"impossible_price", 0}}) {
        ASSERT_TRUE(Mode(c.mode)) << c.mode;
        resets.clear();
        const bool ok = Echange(PHP_Achat_PP::ACHAT_PP_INIT);
        EXPECT_EQ(ok, c.code == 0) << c.mode;
        if (c.code != 0) {
            ASSERT_EQ(resets.size(), 1u) << c.mode;
        }
        EXPECT_EQ(ModelCaverne::offresPP->size(), 6u) << c.mode;
        // A fresh exchange and session after each reset, as the game's restart does.
        if (!resets.empty()) {
            restartExchange();
            StartUp();
        }
    }
    // The price pair that means nothing reaches the model, where the offer reads as no state.
    EXPECT_FALSE((*ModelCaverne::offresPP)[static_cast<std::size_t>(ModelCaverne::offre_achete)].Etat());

    ASSERT_TRUE(Mode("unknown_state"));
    ASSERT_TRUE(Ouvrir());
    EXPECT_EQ(ModelCaverne::etat_caverne, "locked_unknown");
    // An empty piggy bank: the offer on sale for money and crowns lacks money
    // only, and stays so once the mode is off.
    ASSERT_TRUE(Mode("tirelire_vide"));
    ASSERT_TRUE(Echange(PHP_Achat_PP::ACHAT_PP_INIT));
    EXPECT_EQ(ModelJoueur::Tirelire, 0);
    EXPECT_EQ((*ModelCaverne::offresPP)[2].StatusAchetable(), ModelOffrePP::TypeAchetable::PAS_ASSEZ_TIRELIRE);
    ASSERT_TRUE(Mode(""));
    ASSERT_TRUE(Echange(PHP_Achat_PP::ACHAT_PP_INIT));
    EXPECT_EQ(ModelJoueur::Tirelire, 0);
    EXPECT_FALSE(Mode("nonsense"));
    ASSERT_TRUE(Mode(""));
}

// One crown balance: the login, the shop's catalogue and the PP exchange show
// the same crowns, and what one spends the other no longer shows.
TEST_F(CaveRoadTest, TheShopAndThePpExchangeShareOneCrownBalance) {
    ASSERT_TRUE(started);
    StartUp();
    EXPECT_EQ(ModelJoueur::PtsFidelite, 40) << "the login's";
    ASSERT_TRUE(Echange(PHP_Achat_PP::ACHAT_PP_INIT));
    EXPECT_EQ(ModelCaverne::couronnes, 40);
    ASSERT_TRUE(Echange(PHP_Achat_PP::ACHAT_PP_ACHAT, 2));  // 30 crowns
    EXPECT_EQ(ModelCaverne::couronnes, 10);
    ModelJoueur::PtsFidelite = -1;
    ASSERT_TRUE(exchange(std::make_shared<PHP_GetPaiements>()));
    EXPECT_EQ(ModelJoueur::PtsFidelite, 10) << "the shop's catalogue";
    const auto idj = server->players().findByDevice("device-cave")->idj;
    server->shop().addCrowns(idj, 50);
    ASSERT_TRUE(Echange(PHP_Achat_PP::ACHAT_PP_INIT));
    EXPECT_EQ(ModelCaverne::couronnes, 60) << "the shop's crowns on the exchange";
}

}  // namespace
}  // namespace localserver::testing
