// The lives from friends through the real exchange against the local game
// server: the level display's lives and requests at the level start (the good
// news, then the requests pop-up, two friends given, FB_VIE "repond" and the
// share offer it brings), the 30 s poll that delivers lives mid-level, and
// two stand-in players' requests answered by a third.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "boot/AppBoot.h"
#include "GameServer.h"
#include "home/PopUpBonneNouvelle.h"
#include "InviteActions.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/HeadlessLevel.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Match3_Init.h"
#include "net/PHP_Match3_Vie.h"
#include "platform/ui/Input.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ComportementVies.h"
#include "social/FacebookController.h"
#include "social/ModelFBRequest.h"
#include "social/ModelSocial.h"
#include "social/PopupDemandesVies.h"
#include "support/DialogTaps.h"
#include "support/road/RoadFixture.h"
#include "ui/BoutonBase.h"

namespace localserver::testing {
namespace {

class LivesRoadTest : public RoadFixture {
protected:
    LivesRoadTest() : RoadFixture("device-lives") {
        const auto base = scratch("lives-road");
        std::filesystem::create_directories(base / "data");
        std::filesystem::copy(ZF_LOCALSERVER_FIXTURES, base / "fixtures", std::filesystem::copy_options::recursive);
        std::ofstream(base / "fixtures" / "lives.json")
            << R"({"active":true,"vies_recues":2,"demandes":["100001","100002","100003"]})";
        ServerOptions options;
        options.quiet = true;
        options.fixtures = base / "fixtures";
        options.dataDir = base / "data";
        startServer(options);
        connectClient();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        PopupDemandesVies::Register();
        ShellTemplates::BuildLoadingScene(engine());
        GameController::InitCanceled = false;
        ModelPartieMatch3::ResetToDefaults();
        ActionsServeurM3::ResetToDefaults();
        ControllerM3::ResetForTesting();
    }
    ~LivesRoadTest() override {
        level.reset();
        PopUpsManager::ResetForTesting();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        ModelSocial::feed_social = -1;
        FacebookController::IsConnected = false;
        ModelJoueur::IsFBuser = false;
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        ShellServices::Reset();
    }
    bool until(const std::function<bool()>& done, double seconds = 10) {
        return pumpUntil(done, HeadlessLevel::Frame, static_cast<int>(seconds / HeadlessLevel::Frame));
    }
    void waitFrames(int n) {
        for (int i = 0; i < n; ++i) frame(HeadlessLevel::Frame);
    }
    void enterLevel() {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>(), HeadlessLevel::Frame));
        level = std::make_unique<HeadlessLevel>(engine(), 11);
        level->PrepareForController();
        ControllerM3::Init();
        ControllerM3::start();
        // The level is on screen: the loader goes, as when the game opens it.
        ScreenLoader::HideLoader(false);
    }
    // A tap on a button where it stands on screen, then a frame.
    void taper(const BoutonBase& b) {
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(b.gameObject()));
        waitFrames(1);
    }
    // The shown pop-up's close button, tapped once it takes clicks.
    bool fermer() {
        return testing_support::tapPopUpClose([this] { frame(HeadlessLevel::Frame); });
    }
    template <class P>
    static P* affiche() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p && p->PopupReady() ? p->gameObject().template getComponent<P>() : nullptr;
    }
    std::vector<const RequestRecord*> of(const std::string& action) {
        records = server->requests();
        std::vector<const RequestRecord*> out;
        for (const auto& r : records)
            if (r.action == action) out.push_back(&r);
        return out;
    }

    void setServerLives(int n) {
        auto p = server->players().findByDevice("device-lives");
        ASSERT_TRUE(p);
        p->lives = n;
        server->players().put(*p);
    }
    int serverLives() {
        auto p = server->players().findByDevice("device-lives");
        return p ? p->lives : -1;
    }

    std::vector<RequestRecord> records;
    std::unique_ptr<HeadlessLevel> level;
};

TEST_F(LivesRoadTest, TheLevelStartShowsTheLivesThenTheRequestsAndTwoFriendsAreGiven) {
    StartUp();
    setServerLives(3);  // room for the two lives sent
    ModelJoueur::IsFBuser = true;
    FacebookController::IsConnected = true;
    enterLevel();
    ASSERT_TRUE(until([] { return affiche<PopUpBonneNouvelle>() != nullptr; })) << JournalServeur();
    EXPECT_EQ(ComportementVies::NbVies, 2);
    EXPECT_EQ(ModelPartieMatch3::viesDemande.size(), 3u) << "the requests wait for the good news";
    waitFrames(40);
    ASSERT_TRUE(fermer());
    ASSERT_TRUE(until([] { return affiche<PopupDemandesVies>() != nullptr; }));
    auto* p = affiche<PopupDemandesVies>();
    ASSERT_EQ(p->list_items.size(), 3u);
    taper(*p->list_items[1]->bouton);
    taper(*p->list_items[0]->bouton);
    waitFrames(40);
    ASSERT_TRUE(fermer());
    ASSERT_TRUE(until([this] { return !of("FB_VIE").empty(); })) << JournalServeur();
    const RequestRecord* vie = of("FB_VIE").back();
    ASSERT_NE(vie->form.Valeur("cas"), nullptr);
    EXPECT_EQ(*vie->form.Valeur("cas"), "repond");
    ASSERT_NE(vie->form.Valeur("reponse_recu"), nullptr);
    EXPECT_EQ(*vie->form.Valeur("reponse_recu"), "100002,100001");
    // Two friends helped: the share is offered, and the offer took the count.
    ASSERT_TRUE(until([] {
        return std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data) != nullptr;
    })) << JournalServeur();
    EXPECT_EQ(ModelSocial::feed_social, -1);
    EXPECT_TRUE(resets.empty());
}

// A player linked to the network is never among the friends who ask her,
// even when the server's list names her.
TEST_F(LivesRoadTest, ALinkedPlayerIsNotAmongTheFriendsWhoAskHer) {
    server->lives().set(0, {"100001", "100002", "100003"});
    ASSERT_NO_FATAL_FAILURE(SocialPlayer("device-lives", "100001", true));
    enterLevel();
    ASSERT_TRUE(until([] { return affiche<PopupDemandesVies>() != nullptr; })) << JournalServeur();
    auto* p = affiche<PopupDemandesVies>();
    ASSERT_EQ(p->list_items.size(), 2u);
    EXPECT_EQ(p->list_items[0]->idfb(), "100002");
    EXPECT_EQ(p->list_items[1]->idfb(), "100003");
    EXPECT_TRUE(resets.empty());
}

TEST_F(LivesRoadTest, ThePollDeliversLivesSentDuringTheLevel) {
    server->lives().set(0, {});
    StartUp();
    enterLevel();
    ASSERT_TRUE(until([] { return ControllerM3::BeginningOver(); }));
    setServerLives(ModelViesM3::max - 1);
    ModelViesM3::SetDispo(ModelViesM3::max - 1);
    server->lives().set(1, {});
    const auto avant = of("RECEPTION_VIE").size();
    ASSERT_TRUE(until([] { return affiche<PopUpBonneNouvelle>() != nullptr; }, 32)) << JournalServeur();
    EXPECT_EQ(of("RECEPTION_VIE").size(), avant + 1);
    EXPECT_EQ(ComportementVies::NbVies, 1);
    EXPECT_EQ(serverLives(), 5) << "the life sent joined the balance";
    EXPECT_TRUE(resets.empty());
}

// Lives sent join the balance on the server up to the maximum; those beyond
// it wait there until a life was spent, and the client's count follows.
TEST_F(LivesRoadTest, LivesSentJoinTheBalanceUpToTheMaximumAndTheRestWait) {
    server->lives().set(0, {});
    StartUp();
    setServerLives(2);
    server->lives().set(4, {});
    enterLevel();
    ASSERT_TRUE(until([] { return affiche<PopUpBonneNouvelle>() != nullptr; })) << JournalServeur();
    EXPECT_EQ(ComportementVies::NbVies, 3) << "three lives fill the balance";
    EXPECT_EQ(serverLives(), 5);
    EXPECT_EQ(ModelViesM3::max, 5);
    waitFrames(40);
    ASSERT_TRUE(fermer());
    ASSERT_TRUE(until([] { return ControllerM3::BeginningOver(); })) << JournalServeur();
    EXPECT_EQ(ModelViesM3::Dispo(), 5);

    // A full balance: the poll never asks, and the fourth life waits.
    const auto avant = of("RECEPTION_VIE").size();
    waitFrames(static_cast<int>(31 / HeadlessLevel::Frame));
    EXPECT_EQ(of("RECEPTION_VIE").size(), avant);

    // A life spent elsewhere: the next poll brings the fourth.
    setServerLives(4);
    ModelViesM3::SetDispo(4);
    ASSERT_TRUE(until([] { return affiche<PopUpBonneNouvelle>() != nullptr; }, 32)) << JournalServeur();
    EXPECT_EQ(ComportementVies::NbVies, 1);
    EXPECT_EQ(serverLives(), 5);
    // Nothing is left to hand over.
    setServerLives(3);
    ModelViesM3::SetDispo(3);
    ASSERT_TRUE(fermer());
    const auto apres = of("RECEPTION_VIE").size();
    ASSERT_TRUE(until([this, apres] { return of("RECEPTION_VIE").size() > apres; }, 32)) << JournalServeur();
    waitFrames(20);
    EXPECT_EQ(serverLives(), 3);
    EXPECT_EQ(ModelPartieMatch3::viesRecues, 0);
    EXPECT_TRUE(resets.empty());
}

// Lives between stand-in players: two friends ask a third for a life through
// the app-request dialog, his level display lists them, he gives both from
// the lives requests pop-up, and each asker's next lives poll brings the life
// once. Nobody starts with lives or requests of the fixture's.
class LivesTwoPlayersRoadTest : public LivesRoadTest {
protected:
    void SetUp() override {
        server->lives().set(0, {});
        engine().step(0);
        ScreenLoader::HideLoader(false);
    }
    void TearDown() override {
        leaveLevel();
        LocaleParser::SetLocale({}, "");
        ModelJoueur::IsFBuser = false;
    }
    void askForALife(const std::string& to) {
        std::optional<bool> fin;
        const auto avant = server->invites().receivedBy(to).size();
        FacebookController::SendInvites(ModelFBRequest::TypeInvite::TYPE_VIE, std::nullopt, to,
                                        platform::Delegate<bool>::lambda([&fin](bool ok) { fin = ok; }));
        ASSERT_TRUE(pumpUntil([&] { return fin.has_value() && !FacebookController::ActionEnCours; }, 0.02))
            << JournalServeur();
        ASSERT_TRUE(*fin);
        ASSERT_TRUE(pumpUntil([&] { return server->invites().receivedBy(to).size() == avant + 1; }, 0.02));
        // The dialog announcing the request sent goes with the device.
        PopUpsManager::CloseAllPopUp();
    }
    void leaveLevel() {
        PopUpsManager::CloseAllPopUp();
        ComportementVies::ResetForTesting();
        level.reset();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
    }
    // The player's lives on the server, two short of the maximum and no refill due.
    void twoLivesShort(long long idj) {
        auto p = server->players().find(idj);
        ASSERT_TRUE(p);
        p->lives = p->livesMax - 2;
        p->nextLifeAt = unixNow() + 3600;
        server->players().put(*p);
    }
    int livesOf(long long idj) const { return server->players().find(idj).value_or(PlayerState{}).lives; }
};

TEST_F(LivesTwoPlayersRoadTest, TwoFriendsAskTheThirdGivesBothAndEachOfTheirPollsBringsTheLife) {
    // Camille and Emma, each linked to the network, ask Louis for a life.
    ASSERT_NO_FATAL_FAILURE(SocialPlayer("device-camille", "100001", true));
    const long long camille = ModelJoueur::IDJoueur;
    ASSERT_NO_FATAL_FAILURE(askForALife("100002"));
    ASSERT_NO_FATAL_FAILURE(SocialPlayer("device-emma", "100003", true));
    const long long emma = ModelJoueur::IDJoueur;
    ASSERT_NO_FATAL_FAILURE(askForALife("100002"));
    EXPECT_NE(camille, emma);

    // Louis opens a level: its display lists both, in the order they asked.
    ASSERT_NO_FATAL_FAILURE(SocialPlayer("device-louis", "100002", true));
    // The login's text download is not run here: the built-in texts stand in.
    LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    ASSERT_NO_FATAL_FAILURE(enterLevel());
    ASSERT_TRUE(until([] { return affiche<PopupDemandesVies>() != nullptr; }))
        << JournalServeur();
    auto* p = affiche<PopupDemandesVies>();
    ASSERT_EQ(p->list_items.size(), 2u);
    EXPECT_EQ(p->list_items[0]->idfb(), "100001");
    EXPECT_EQ(p->list_items[1]->idfb(), "100003");
    ASSERT_TRUE(until([p] { return p->list_items[0]->texte->text() == "Camille Martin"; })) << "the asker's profile";
    waitFrames(40);
    taper(*p->list_items[0]->bouton);
    taper(*p->list_items[1]->bouton);
    ASSERT_TRUE(fermer());
    ASSERT_TRUE(until([this] { return !of("FB_VIE").empty() && *of("FB_VIE").back()->form.Valeur("cas") == "repond"; }))
        << JournalServeur();
    const RequestRecord* repond = of("FB_VIE").back();
    ASSERT_NE(repond->form.Valeur("reponse_recu"), nullptr);
    EXPECT_EQ(*repond->form.Valeur("reponse_recu"), "100001,100003");
    // Two friends helped: the reply counts them and the share is offered.
    ASSERT_TRUE(until([] {
        return std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data) != nullptr;
    })) << JournalServeur();
    auto offre = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(offre->texte);
    EXPECT_NE(offre->texte->find("helped: 2!"), std::string::npos) << *offre->texte;
    EXPECT_NE(JournalServeur().find("lives given to friends: 2"), std::string::npos);
    EXPECT_EQ(ModelSocial::feed_social, -1) << "the offer took the count";
    ASSERT_NO_FATAL_FAILURE(leaveLevel());

    // His next display lists nobody: both were answered.
    ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>(), HeadlessLevel::Frame));
    EXPECT_TRUE(ModelPartieMatch3::viesDemande.empty());

    // Camille, two lives short, finds Louis's life with her next lives poll, once.
    ASSERT_NO_FATAL_FAILURE(SocialPlayer("device-camille", "100001"));
    ASSERT_NO_FATAL_FAILURE(twoLivesShort(camille));
    ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Vie>()));
    EXPECT_EQ(ModelPartieMatch3::viesRecues, 1);
    EXPECT_EQ(livesOf(camille), server->players().find(camille)->livesMax - 1) << "the life is hers";
    EXPECT_EQ(ModelViesM3::Dispo(), livesOf(camille) - 1) << "counted once announced";
    ModelPartieMatch3::viesRecues = 0;  // as the good news does
    EXPECT_EQ(ModelViesM3::Dispo(), livesOf(camille));
    ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Vie>()));
    EXPECT_EQ(ModelPartieMatch3::viesRecues, 0) << "handed over once";
    EXPECT_EQ(livesOf(camille), server->players().find(camille)->livesMax - 1);

    // Emma finds hers with her level display.
    ASSERT_NO_FATAL_FAILURE(SocialPlayer("device-emma", "100003"));
    ASSERT_NO_FATAL_FAILURE(twoLivesShort(emma));
    ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>(), HeadlessLevel::Frame));
    EXPECT_EQ(ModelPartieMatch3::viesRecues, 1);
    EXPECT_EQ(ModelViesM3::Dispo(), livesOf(emma) - 1);
    EXPECT_EQ(livesOf(emma), server->players().find(emma)->livesMax - 1);
    EXPECT_TRUE(resets.empty());
    EXPECT_EQ(JournalServeur().find("local-token-"), std::string::npos) << "no token in the server's log";
}

}  // namespace
}  // namespace localserver::testing
