// The home models through the real exchange against the local game server:
// the login's home parts, the opt-in's answers and the profile requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "foundation/SetTimeout.h"
#include "home/ActionsProfil.h"
#include "home/ModelNotifs.h"
#include "home/ModelPopups.h"
#include "home/ModelProfil.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Base.h"
#include "net/PHP_PopupNotifs.h"
#include "net/ParamServeur.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

// Drives the client's login, opt-in and profile exchanges against a game server started with the
// fixture, then reads the results from the static home models and the server's own records. The
// constructor starts the server and connects the client. Each test then checks `started` and calls
// StartUp() before it reads a model, because the login's reply fills them. `resets` stays empty as
// long as the exchange has not been broken off. The last test starts the server a second time, on
// a home part it has rewritten.
class HomeRoadTest : public RoadFixture {
protected:
    HomeRoadTest() : RoadFixture("device-home") {
        ServerOptions options;
        options.quiet = true;
        // The lambda captures nothing and reads `heure` at each call, so the server follows the
        // fixture's time rather than a copy taken here.
        options.clock = [] { return heure; };
        options.dataDir = scratch("home-road-data");
        startServer(options);
        connectClient();
        // The state of ActionsProfil is static and outlives a test, hence a reset here and another
        // in the destructor.
        ActionsProfil::ResetForTesting();
    }
    ~HomeRoadTest() override { ActionsProfil::ResetForTesting(); }
    // Neither the list nor the index is checked: assert that `notifications` is set and its size
    // before calling. After a new login the same index gives a new card.
    static ModelNotif& Carte(std::size_t i) { return *(*ModelNotifs::notifications)[i]; }
};

TEST_F(HomeRoadTest, LoginFillsTheHomeModelsAndASecondOneDropsTheOldCards) {
    ASSERT_TRUE(started);
    StartUp();
    ASSERT_TRUE(resets.empty());
    ASSERT_TRUE(ModelNotifs::notifications);
    ASSERT_EQ(ModelNotifs::notifications->size(), 3u);
    EXPECT_EQ(Carte(0).urlImage, ParamServeur::AvecPrefixe(ParamServeur::URL_IMAGES_NOTIFS + "news_1.png"));
    EXPECT_EQ(Carte(0).urlLink, "https://127.0.0.1/news");
    EXPECT_TRUE(Carte(1).PromoIsActive());
    // The client's clock runs on: a second may pass between the reply and this read.
    EXPECT_GE(Carte(1).TempsRestant(), 3599);
    EXPECT_LE(Carte(1).TempsRestant(), 3600);
    ASSERT_TRUE(ModelPopups::PopupCommercial);
    EXPECT_EQ(ModelPopups::PopupCommercial->type, "promo_offer");
    EXPECT_TRUE(ModelPopups::HasPopupCommercial());
    ASSERT_TRUE(ModelPrincipal::bonus_du_jour);
    EXPECT_EQ(ModelPrincipal::bonus_du_jour->gems, 5) << "the day's first visit";
    EXPECT_TRUE(ModelPrincipal::must_show_popup_notif) << "the first login asks for the opt-in";
    EXPECT_EQ(ModelJoueur::NewMail, 0);

    // The pictures: one arrives, one fails (a blank picture), in the order asked.
    int prets = 0;
    for (std::size_t i = 0; i < 3; ++i)
        Carte(i).LancerChargementImage(platform::Callback::lambda([&prets] { ++prets; }));
    // The failed picture calls back too, otherwise the count would stop short of 3. The wait must
    // succeed before the textures are read below.
    ASSERT_TRUE(pumpUntil([&] { return prets == 3; }, 0.05));
    EXPECT_EQ(Carte(0).texture->width(), 240);
    EXPECT_EQ(Carte(2).texture->width(), 1) << "a failed picture is blank";

    // A stalled picture and a promotion timer of the old cards...
    FaultRule bloque;
    bloque.target = "images";
    bloque.kind = FaultKind::Hang;
    bloque.remaining = -1;
    server->faults().add(bloque);
    // A copy of the pointer, not a reference into the list: it keeps the old card alive through
    // the next login, so that it can still be examined.
    auto ancienne = (*ModelNotifs::notifications)[1];
    // This card's picture has already come in above, so its flag is lowered before it is queued
    // again.
    ancienne->imageLoaded = false;
    ancienne->QueueImage();
    ancienne->LancerChargementImage(platform::Callback::lambda([&prets] { ++prets; }));
    ancienne->AddOnPromoComplete(platform::Callback::lambda([&prets] { ++prets; }));
    // A timer is found by its method and object, so a callback bound afresh to the same card
    // matches the one scheduled.
    ASSERT_TRUE(SetTimeout::IsScheduled(platform::Callback::bind<&ModelNotif::_CheckFinPromo>(ancienne.get())));
    // Five frames of 0.05 give the queue a quarter of a second to begin the download, which the
    // fault then holds open.
    for (int i = 0; i < 5; ++i) frame(0.05);
    ASSERT_TRUE(ModelNotifs::imageLoader().loaderActu);

    // ...are gone after the next login, which brings no second bonus and no opt-in.
    Login();
    // As `ancienne` is still held, no new card can have its address, and a match here could only
    // be the old timer.
    EXPECT_FALSE(SetTimeout::IsScheduled(platform::Callback::bind<&ModelNotif::_CheckFinPromo>(ancienne.get())));
    EXPECT_EQ(ModelNotifs::imageLoader().InQueue(), 3) << "only the new cards wait";
    EXPECT_FALSE(ModelNotifs::imageLoader().loaderActu) << "the stalled download is dropped";
    EXPECT_FALSE(ancienne->texture);
    EXPECT_FALSE(ModelPrincipal::bonus_du_jour);
    EXPECT_FALSE(ModelPrincipal::must_show_popup_notif);
    // Still the 3 of the first pictures: neither the stalled picture nor the old promotion called
    // back.
    EXPECT_EQ(prets, 3);
    server->faults().clear();
}

TEST_F(HomeRoadTest, OptInAnswersAreKeptAndProfileRequestsGiveTheirResults) {
    ASSERT_TRUE(started);
    StartUp();
    auto un = std::make_shared<PHP_PopupNotifs>();
    un->cas = 1;
    ASSERT_TRUE(exchange(un));
    auto deux = std::make_shared<PHP_PopupNotifs>();
    deux->cas = 2;
    deux->notif_id = "token-1";
    ASSERT_TRUE(exchange(deux));
    const auto reponses = server->logic()->notifAnswers();
    ASSERT_EQ(reponses.size(), 2u);
    EXPECT_EQ(reponses[0].service, 1);
    // `un` left its notif_id unset, and the server sees no value.
    EXPECT_FALSE(reponses[0].notifId);
    EXPECT_EQ(reponses[1].service, 2);
    EXPECT_EQ(reponses[1].notifId, std::optional<std::string>("token-1"));

    using A = ActionsProfil;
    std::vector<int> r;
    // The argument serves only to deduce the enum E. Results of different enums are stored as
    // ints, so one list keeps them all in order of arrival.
    auto noter = [&r]<class E>(E) { return platform::Delegate<E>::lambda([&r](E e) { r.push_back(static_cast<int>(e)); }); };
    // A reset also ends the wait, so a broken exchange does not run to the time limit. It then
    // answers true with a result missing, which the comparison of the whole list and the check on
    // `resets` catch.
    auto attendre = [&](std::size_t n) { return pumpUntil([&] { return r.size() >= n || !resets.empty(); }); };
    A::ValidePage1({"", "Ann", "a@b.c"}, noter(A::EtatValidationPage1{}));
    ASSERT_TRUE(attendre(1));
    A::ValidePage1({"Doe", "Ann", "ann@example.org"}, noter(A::EtatValidationPage1{}));
    ASSERT_TRUE(attendre(2));
    A::ValidePage2({"1 rue", "", "75001", "Paris", 0, "", ""}, noter(A::EtatValidationPage2{}));
    ASSERT_TRUE(attendre(3));
    A::ValidePage3({7, 11, 1990, 1}, noter(A::EtatValidationPage3{}));
    ASSERT_TRUE(attendre(4));
    A::ValiderEmail(noter(A::EtatValidationMail{}));
    ASSERT_TRUE(attendre(5));
    A::ChangerMotDePasse("court", noter(A::EtatChangerMotDePasse{}));
    ASSERT_TRUE(attendre(6));
    // One result for each request, in the order sent, since each was awaited before the next.
    EXPECT_EQ(r, (std::vector<int>{static_cast<int>(A::EtatValidationPage1::ERREUR_NOM),
                                   static_cast<int>(A::EtatValidationPage1::SUCCESS_AND_EMAIL),
                                   static_cast<int>(A::EtatValidationPage2::ERREUR_PAYS),
                                   static_cast<int>(A::EtatValidationPage3::SUCCESS),
                                   static_cast<int>(A::EtatValidationMail::SUCCESS),
                                   static_cast<int>(A::EtatChangerMotDePasse::ERREUR_TAILLE)}));
    EXPECT_EQ(ModelProfil::Nom, "Doe");
    EXPECT_EQ(ModelProfil::Naissance_A, 1990);
    EXPECT_TRUE(resets.empty());
    for (const auto& e : log().entries) EXPECT_EQ(e.line.find("court"), std::string::npos) << e.line;
    const std::string journal = JournalServeur();
    // Proves that the journal did record the profile requests; without it, an empty journal would
    // pass the search below.
    ASSERT_NE(journal.find("PROFIL"), std::string::npos);
    for (const char* personnel : {"court", "ann@example.org", "Doe", "token-1", "75001"})
        EXPECT_EQ(journal.find(personnel), std::string::npos) << personnel;
}

TEST_F(HomeRoadTest, OddShownValuesInTheHomePartsNeverRefuseTheLogin) {
    ASSERT_TRUE(started);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server starts again.
    std::ofstream(fixtures() / "home.json") << R"({"mail": 0,
 "notif": [
  {"urlImage": "news_1.png", "titre": 3500, "texte": 3501, "urlLink": "flash::buy", "promo": "yes", "duree": 3600},
  {"urlImage": ["x"], "titre": "title", "texte": {"id": 1}, "urlLink": 7, "urlTarget": false, "promo": [1],
   "from": "soon", "to": "later"}
 ],
 "popup_commercial": [{"type": "promo_offer", "base": "lots", "promo": 50, "id_pay": ["p"], "reste": "x",
                       "prix": [1], "url": {"u": 1}, "duree": 3600}],
 "bonus_du_jour": {"gems": "five", "tirelire": [2], "jetons": 3}})";
    ServerOptions options = serverOptions();
    options.clock = [] { return heure; };
    ASSERT_TRUE(startServer(options));
    StartUp();
    EXPECT_TRUE(resets.empty()) << "the login goes through";
    ASSERT_TRUE(ModelNotifs::notifications);
    ASSERT_EQ(ModelNotifs::notifications->size(), 2u) << "no card is left out";
    EXPECT_FALSE(Carte(0).promo) << "anything but 1 is not a promotion";
    EXPECT_EQ(Carte(0).titre, 3500);
    EXPECT_EQ(Carte(0).urlLink, "flash::buy");
    EXPECT_FALSE(Carte(1).promo);
    EXPECT_TRUE(Carte(1).urlImage.empty()) << "an unreadable value is passed over";
    // A number is taken as text, while the list given for urlImage leaves that field empty.
    EXPECT_EQ(Carte(1).urlLink, "7");
    ASSERT_TRUE(ModelPopups::PopupCommercial);
    EXPECT_EQ(ModelPopups::PopupCommercial->gain_promo, 50);
    // "lots" is no number and gives 0, while the 50 beside it is kept: one bad value does not
    // spoil its neighbours.
    EXPECT_EQ(ModelPopups::PopupCommercial->gain_base, 0);
    EXPECT_TRUE(ModelPopups::PopupCommercial->prix.empty());
    EXPECT_TRUE(ModelPopups::HasPopupCommercial());
    ASSERT_TRUE(ModelPrincipal::bonus_du_jour);
    EXPECT_EQ(ModelPrincipal::bonus_du_jour->gems, 0);
    EXPECT_EQ(ModelPrincipal::bonus_du_jour->jetons, 3);
    EXPECT_GT(ModelJoueur::IDJoueur, 0) << "the rest of the login is taken";
}

}  // namespace
}  // namespace localserver::testing
