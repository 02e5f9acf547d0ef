// Lives between stand-in players of the local game server through the real
// exchange: two friends ask a third for a life through the app-request
// dialog, his level display lists them, he gives both from the lives requests
// pop-up (FB_VIE "repond", the share offer for two friends helped), and each
// asker's next lives poll brings the life once.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "InviteActions.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ComportementVies.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/HeadlessLevel.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Match3_Init.h"
#include "net/PHP_Match3_Vie.h"
#include "platform/DeviceServices.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/ModelFBRequest.h"
#include "social/ModelSocial.h"
#include "social/PopupDemandesVies.h"
#include "support/RoadFixture.h"

namespace localserver::testing {
namespace {

using FC = FacebookController;
using TypeInvite = ModelFBRequest::TypeInvite;

class LivesTwoPlayersRoadTest : public RoadFixture {
protected:
    LivesTwoPlayersRoadTest() : RoadFixture("device-camille") {
        ServerOptions options;
        options.quiet = true;
        options.dataDir = scratch("lives-two-players");
        startServer(options);
        connectClient({});
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ShellTemplates::Register(engine());
        PopupDemandesVies::Register();
        ShellTemplates::BuildLoadingScene(engine());
        engine().step(0);
        ScreenLoader::HideLoader(false);
        GameController::InitCanceled = false;
        ModelPartieMatch3::ResetToDefaults();
        ActionsServeurM3::ResetToDefaults();
        ControllerM3::ResetForTesting();
    }
    ~LivesTwoPlayersRoadTest() override {
        leaveLevel();
        PopUpsManager::ResetForTesting();
        ModelViesM3::ResetToDefaults();
        ModelSocial::feed_social = -1;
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
    void askForALife(const std::string& to) {
        std::optional<bool> fin;
        const auto avant = server->invites().receivedBy(to).size();
        FC::SendInvites(TypeInvite::TYPE_VIE, std::nullopt, to,
                        platform::Delegate<bool>::lambda([&fin](bool ok) { fin = ok; }));
        ASSERT_TRUE(pumpUntil([&] { return fin.has_value() && !FC::ActionEnCours; }, 0.02)) << JournalServeur();
        ASSERT_TRUE(*fin);
        ASSERT_TRUE(pumpUntil([&] { return server->invites().receivedBy(to).size() == avant + 1; }, 0.02));
        // The dialog announcing the request sent goes with the device.
        PopUpsManager::CloseAllPopUp();
    }
    void enterLevel() {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>(), HeadlessLevel::Frame));
        level = std::make_unique<HeadlessLevel>(engine(), 11);
        level->PrepareForController();
        ControllerM3::Init();
        ControllerM3::start();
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
    template <class P>
    static P* affiche() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p && p->PopupReady() ? p->gameObject().template getComponent<P>() : nullptr;
    }
    std::vector<RequestRecord> of(const std::string& action) const {
        std::vector<RequestRecord> out;
        for (const auto& r : server->requests())
            if (r.action == action) out.push_back(r);
        return out;
    }

    std::unique_ptr<HeadlessLevel> level;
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
    ASSERT_NO_FATAL_FAILURE(enterLevel());
    ASSERT_TRUE(until([] { return affiche<PopupDemandesVies>() != nullptr; }))
        << JournalServeur();
    auto* p = affiche<PopupDemandesVies>();
    ASSERT_EQ(p->list_items.size(), 2u);
    EXPECT_EQ(p->list_items[0]->idfb(), "100001");
    EXPECT_EQ(p->list_items[1]->idfb(), "100003");
    ASSERT_TRUE(until([p] { return p->list_items[0]->texte->text() == "Camille Martin"; })) << "the asker's profile";
    waitFrames(40);
    p->list_items[0]->BoutonClicked();
    p->list_items[1]->BoutonClicked();
    p->OnClose();
    ASSERT_TRUE(until([this] { return !of("FB_VIE").empty() && *of("FB_VIE").back().form.Valeur("cas") == "repond"; }))
        << JournalServeur();
    const auto repond = of("FB_VIE").back();
    ASSERT_NE(repond.form.Valeur("reponse_recu"), nullptr);
    EXPECT_EQ(*repond.form.Valeur("reponse_recu"), "100001,100003");
    // Two friends helped: the reply counts them and the share is offered.
    ASSERT_TRUE(until([] {
        return std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data) != nullptr;
    })) << JournalServeur();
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
