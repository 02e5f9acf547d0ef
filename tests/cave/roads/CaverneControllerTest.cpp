/*
 * Drives the cave controller with no real screen or server: requests handed to the exchange pile
 * up in remis, and a view that writes down its calls takes the screen's place. A test clicks,
 * looks at what went out, plays the reply with Repondre, then ends the animation by calling
 * vue.fin, checking the busy flag and the order of view calls on the way. Controller and models
 * are static, so the fixture and the tests set the values they depend on before acting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cave/ActionsServeurCaverne.h"
#include "cave/CaverneController.h"
#include "cave/ModelCaverne.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Cadeau_Base.h"
#include "net/PHP_Caverne_Base.h"
#include "net/roads/ReplyFixture.h"
#include "platform/Trackable.h"

using nettest::ReplyFixture;

namespace {

// The open cave screen as the controller sees it: every call recorded.
class VueEnregistree : public CaverneVue, public platform::Trackable {
public:
    // Kept in call order and compared whole, so an extra, missing or misplaced call fails the
    // test.
    std::vector<std::string> appels;
    // The end-of-animation callback of the last animation started; both launchers overwrite it,
    // and nothing runs it until a test does.
    platform::Callback fin;
    void UpdateView() override { appels.push_back("UpdateView"); }
    void UpdateTirelire() override { appels.push_back("UpdateTirelire"); }
    void DisableBoutons() override { appels.push_back("DisableBoutons"); }
    void EnableBoutons() override { appels.push_back("EnableBoutons"); }
    // Storing the callback instead of running it leaves the animation open, so a test can look at
    // the state between its start and its end.
    void LancerAnimeDepense(platform::Callback f) override {
        appels.push_back("LancerAnimeDepense");
        fin = std::move(f);
    }
    // The index goes into the recorded text, so a test also sees which gift opens.
    void LancerAnimeOuverture(int index, platform::Callback f) override {
        appels.push_back("LancerAnimeOuverture " + std::to_string(index));
        fin = std::move(f);
    }
    void RetourAudebutScrollBar() override { appels.push_back("RetourAudebutScrollBar"); }
};

class CaverneControllerTest : public ReplyFixture {
protected:
    // The member vue is built before this body runs, so its address and life token can already be
    // given out. Slot 1 is never assigned and stays a null pointer.
    CaverneControllerTest() {
        CaverneController::Reset();
        CaverneController::Init(&vue, vue.lifeToken());
        // Gift 0: a gem gift; 1: empty; 2: locked at 300 PP, position 12; 3: opened, position 13.
        ModelCaverne::cadeauxCaverne = ModelCaverne::Catalogue(4);
        auto& cat = *ModelCaverne::cadeauxCaverne;
        cat[0] = std::make_shared<ModelCadeauCaverne>();
        cat[2] = std::make_shared<ModelCadeauCaverne>();
        cat[2]->type = 1;
        // Differs from the index 2, so a request that sent the index instead would be noticed.
        cat[2]->position = 12;
        cat[2]->pp_prix = 300;
        cat[2]->etat = "locked";
        cat[3] = std::make_shared<ModelCadeauCaverne>();
        cat[3]->type = 1;
        cat[3]->position = 13;
        cat[3]->etat = "opened";
    }
    // This body runs before vue is destroyed, so the controller is reset while the view it was
    // given still exists.
    ~CaverneControllerTest() override { CaverneController::Reset(); }

    // The ciphered payload of the last request handed to the exchange.
    platform::Json Dernier() const {
        // Needs at least one request, since back() on an empty list is undefined; the tests check
        // the size first. An action of neither base type gives a null Json.
        const auto& a = remis.back().action;
        if (auto c = std::dynamic_pointer_cast<PHP_Caverne_Base>(a)) return c->toDico();
        if (auto c = std::dynamic_pointer_cast<PHP_Cadeau_Base>(a)) return c->toDico();
        return nullptr;
    }
    void Repondre() {
        // The callback is copied out first, so it stays alive even if running it changes remis or
        // releases the action.
        auto cb = remis.back().action->callback_empty;
        cb();
    }

    VueEnregistree vue;
};

TEST_F(CaverneControllerTest, SpendGoesOutFromExactlyOneSpend) {
    // The price of one spend is 5: a purse of 4 is refused and only refreshes the view, a purse of
    // 5 goes out.
    ModelCaverne::bouton_spend = 5;
    ModelJoueur::Tirelire = 4;
    CaverneController::DepenserTirelire();
    EXPECT_TRUE(remis.empty()) << "one dollar short sends nothing";
    EXPECT_EQ(vue.appels, (std::vector<std::string>{"UpdateView"}));
    EXPECT_FALSE(CaverneController::ActionEnCours());

    // A gift click right after it works normally.
    ModelCaverne::prize_points = 300;
    CaverneController::CliqueCadeau(2);
    ASSERT_EQ(remis.size(), 1u);
    EXPECT_EQ(Dernier()["cas"], "pp_unlock");
    EXPECT_EQ(Dernier()["position"], 12) << "the request names the gift by its position, not its index";
    // Ends the unlock directly, without its reply or animation, so it is over before the spend
    // starts.
    CaverneController::CadeauDebloquePP_AnimeComplete();

    vue.appels.clear();
    ModelJoueur::Tirelire = 5;
    CaverneController::DepenserTirelire();
    ASSERT_EQ(remis.size(), 2u);
    const auto d = Dernier();
    EXPECT_EQ(d["cas"], "tirelire_spend");
    EXPECT_EQ(d["position"], 0);
    std::vector<std::string> cles;
    for (auto it = d.begin(); it != d.end(); ++it) cles.push_back(it.key());
    // Only the presence of these keys is checked, so their order and any further keys don't
    // matter.
    for (const char* k : {"xml_id", "lid", "uid", "version_client", "plateforme", "session", "cas", "position"})
        EXPECT_NE(std::find(cles.begin(), cles.end(), k), cles.end()) << k;
    EXPECT_FALSE(CaverneController::ActionEnCours()) << "cleared as soon as the request is handed over";
    EXPECT_EQ(vue.appels, (std::vector<std::string>{"DisableBoutons"}));

    // The purse is redrawn before the animation starts, and the buttons stay disabled until the
    // animation reports its end.
    Repondre();
    EXPECT_EQ(vue.appels, (std::vector<std::string>{"DisableBoutons", "UpdateTirelire", "LancerAnimeDepense"}));
    vue.fin();
    EXPECT_EQ(vue.appels, (std::vector<std::string>{"DisableBoutons", "UpdateTirelire", "LancerAnimeDepense",
                                                     "RetourAudebutScrollBar", "UpdateView", "EnableBoutons"}));
}

TEST_F(CaverneControllerTest, GiftClicks) {
    struct Cas {
        const char* nom;
        int id;
        int pp;
        std::size_t requetes;
    };
    // The catalogue has four slots, so 4 is the first index past it. The refused rows with 999 PP
    // can't be blamed on the price; 299 and 300 sit on both sides of it. The row that sends must
    // stay last, because the checks after the loop go on from its pending unlock.
    for (const auto& c : std::vector<Cas>{{"a negative index", -1, 999, 0},
                                          {"past the catalogue", 4, 999, 0},
                                          {"a gem gift", 0, 999, 0},
                                          {"an empty slot", 1, 999, 0},
                                          {"one PP short", 2, 299, 0},
                                          {"exactly the price", 2, 300, 1}}) {
        remis.clear();
        // A fresh controller for each row keeps a busy flag from one click from hiding the result
        // of the next.
        CaverneController::Reset();
        CaverneController::Init(&vue, vue.lifeToken());
        ModelCaverne::prize_points = c.pp;
        CaverneController::CliqueCadeau(c.id);
        EXPECT_EQ(remis.size(), c.requetes) << c.nom;
    }
    // The unlock holds the busy flag until its animation ends.
    EXPECT_TRUE(CaverneController::ActionEnCours());
    EXPECT_EQ(CaverneController::IndexEnOuverture(), 2);
    CaverneController::CliqueCadeau(2);
    EXPECT_EQ(remis.size(), 1u) << "a second click while busy does nothing";
    vue.appels.clear();
    // The request named position 12, yet the animation gets index 2: the controller has to keep
    // the index between click and reply.
    Repondre();
    EXPECT_EQ(vue.appels, (std::vector<std::string>{"LancerAnimeOuverture 2"}));
    vue.fin();
    EXPECT_FALSE(CaverneController::ActionEnCours());
    EXPECT_EQ(vue.appels.back(), "EnableBoutons");
}

TEST_F(CaverneControllerTest, RepliesAfterTheScreenWentReachNothing) {
    ModelCaverne::prize_points = 300;
    {
        // The view dies at the end of this block with its request still pending. The life token
        // given to Init outlives it, which is how the reply can tell that the raw pointer must not
        // be used.
        auto morte = std::make_unique<VueEnregistree>();
        CaverneController::Init(morte.get(), morte->lifeToken());
        CaverneController::CliqueCadeau(2);
    }
    Repondre();
    EXPECT_FALSE(CaverneController::ActionEnCours()) << "the flag does not stay stuck";
}

TEST_F(CaverneControllerTest, GiftScreenSpendCases) {
    struct Cas {
        std::optional<std::string> type, couleur;
        const char* cas;
    };
    // The gift screen works on this position, and it is what each sent request must carry.
    ModelCaverne::cadeau_actu = 13;
    // A null cas means nothing may be sent. The type buy depends on the colour: vert sends
    // buy_piece, gris is refused. The types upgrade and autre both give upgrade_map, with no
    // colour or with jaune.
    for (const auto& c : std::vector<Cas>{{"buy", "vert", "buy_piece"},
                                          {"upgrade", std::nullopt, "upgrade_map"},
                                          {"autre", "jaune", "upgrade_map"},
                                          {"buy", "gris", nullptr}}) {
        remis.clear();
        ModelCaverne::bouton_pp_type = c.type;
        ModelCaverne::bouton_pp_couleur = c.couleur;
        const bool envoye = ActionsServeurCaverne::Cadeau_DepensePP({});
        EXPECT_EQ(envoye, c.cas != nullptr);
        // Dernier needs a request to read, so the refused row stops here.
        if (!c.cas) {
            EXPECT_TRUE(remis.empty());
            continue;
        }
        ASSERT_EQ(remis.size(), 1u);
        EXPECT_EQ(Dernier()["cas"], c.cas);
        EXPECT_EQ(Dernier()["onglet_choisi"], "pp");
        EXPECT_EQ(Dernier()["position"], 13);
    }
}

}  // namespace
