// The cup contest's end during a level through the real exchange against the
// local game server: the end reached, "fin_concours" still past behind the
// closing pop-up and asked again 10 s later, the server's roll-over, the
// winners with their avatars, the cups-reset dialog, the level going on and
// the ranking opening again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/PopUpTemplates.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/ViewManager.h"
#include "boot/AppBoot.h"
#include "GameServer.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/HeadlessLevel.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Match3_Init.h"
#include "platform/Clock.h"
#include "platform/DeviceServices.h"
#include "platform/SocialSdkStandIn.h"
#include "platform/StandInDeviceServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ComportementRanking.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"
#include "social/PopupFinRanking.h"
#include "social/PopupRankingGagnant.h"
#include "support/DialogTaps.h"
#include "support/road/RoadFixture.h"
#include "ui/BoutonBase.h"

namespace localserver::testing {
namespace {

using FC = FacebookController;

class ContestRoadTest : public RoadFixture {
protected:
    // Static so that the server's clock callback can read it without capturing the fixture; the
    // constructor sets it again because its value survives from one test to the next.
    static inline long long horloge = 1'800'000'000;

    ContestRoadTest() : RoadFixture("device-contest") {
        horloge = 1'800'000'000;
        platform::Clock::setSeconds(horloge);
        const auto base = scratch("contest-road");
        std::filesystem::create_directories(base / "data");
        ServerOptions options;
        options.quiet = true;
        options.dataDir = base / "data";
        options.clock = [] { return horloge; };
        startServer(options);
        connectClient();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        PopupFinRanking::Register();
        PopupRankingGagnant::Register();
        ShellTemplates::BuildLoadingScene(engine());
        GameController::InitCanceled = false;
        ModelPartieMatch3::ResetToDefaults();
        ActionsServeurM3::ResetToDefaults();
        ControllerM3::ResetForTesting();
        ModelRanking::Reset();
        ComportementRanking::InstallHooks();
        FC::ResetForTesting();
        platform::DeviceProfile p;
        p.socialFixture = std::string(ZF_LOCALSERVER_FIXTURES) + "/social.json";
        platform::StandInDeviceServices::Install(p);
        platform::SocialSdkStandIn::SetGraphServer(http, server->baseUrl() + "graph/");
    }
    ~ContestRoadTest() override {
        level.reset();
        PopUpsManager::ResetForTesting();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
        ModelRanking::Reset();
        FC::ResetForTesting();
        platform::SocialSdkStandIn::SetGraphServer(nullptr, "");
        platform::SocialSdkStandIn::ResetForTesting();
        platform::DeviceServices::Reset();
        ModelJoueur::IsFBuser = false;
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        ShellServices::Reset();
        platform::Clock::useSystem();
    }
    bool until(const std::function<bool()>& done, double seconds = 10) {
        return pumpUntil(done, HeadlessLevel::Frame, static_cast<int>(seconds / HeadlessLevel::Frame));
    }
    // Both clocks move together: the server's by hand, the device's with it.
    void avancer(long long secondes) {
        horloge += secondes;
        platform::Clock::setSeconds(horloge);
    }
    void connecter() {
        bool fini = false;
        FC::Init(platform::Callback::lambda([&fini] { fini = true; }), true);
        ASSERT_TRUE(until([&] { return fini; }));
        ASSERT_TRUE(FC::IsConnected);
        ModelJoueur::IsFBuser = true;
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
    // The shown pop-up's close button, tapped once it takes clicks.
    bool fermer() {
        return testing_support::tapPopUpClose([this] { frame(HeadlessLevel::Frame); });
    }
    std::size_t count(const std::string& rankingAction) {
        std::size_t n = 0;
        for (const auto& r : server->requests())
            if (r.action == "RANKING" && r.form.Valeur("action") && *r.form.Valeur("action") == rankingAction) ++n;
        return n;
    }
    static KindOfPopup shown() {
        return PopUpsManager::ActualPopUp_Data ? PopUpsManager::ActualPopUp_Data->ID : KindOfPopup::Vide;
    }
    template <class P>
    static P* affiche() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p && p->PopupReady() ? p->gameObject().template getComponent<P>() : nullptr;
    }

    std::unique_ptr<HeadlessLevel> level;
};

TEST_F(ContestRoadTest, TheContestEndsDuringTheLevelAndTheNextOneComesWithItsWinners) {
    StartUp();
    connecter();
    // The contest ends 30 s from now; the server rolls it over 25 s after.
    ASSERT_TRUE(server->contest().setMode("fin", 30, 25, 3));
    enterLevel();
    ASSERT_EQ(ModelRanking::fin_concours(), horloge + 30 - 10) << "the level's reply carries the contest end";
    ASSERT_TRUE(until([] { return ControllerM3::BeginningOver() && BoardState::bCanAct; })) << JournalServeur();
    EXPECT_EQ(count("fin_concours"), 0u);

    // The end reached (10 s early): the periodic check asks the server.
    avancer(20);
    ASSERT_TRUE(until([this] { return count("fin_concours") == 1; }, 11)) << JournalServeur();
    ASSERT_TRUE(until([] { return affiche<PopupFinRanking>() != nullptr; })) << "still past: the closing pop-up";
    EXPECT_EQ(PopupFinRanking::Instance, affiche<PopupFinRanking>());
    EXPECT_FALSE(PopUpsManager::ActualPopUp_Data->showClose);

    // 10 s later, asked again: the server still closes the contest.
    avancer(10);
    ASSERT_TRUE(until([this] { return count("fin_concours") == 2; }, 10.5));
    engine().runFor(0.5);
    EXPECT_EQ(shown(), KindOfPopup::FinRanking) << "one closing pop-up, kept";
    EXPECT_EQ(server->contest().bascules(), 0);

    // The roll-over: a future end, every pop-up of the flow closed, the winners.
    avancer(30);
    ASSERT_TRUE(until([this] { return count("fin_concours") == 3; }, 10.5));
    ASSERT_TRUE(until([] { return shown() == KindOfPopup::RankingGagnant; })) << JournalServeur();
    EXPECT_EQ(server->contest().bascules(), 1);
    EXPECT_EQ(PopupFinRanking::Instance, nullptr);
    EXPECT_GT(ModelPrincipal::GetTempsRestantTo(ModelRanking::fin_concours()), 0);
    EXPECT_FALSE(ModelRanking::last_gagnant) << "shown once";
    auto* g = PopUpsManager::ActifPopUpPortrait->gameObject().getComponent<PopupRankingGagnant>();
    ASSERT_NE(g, nullptr);
    // A tap on the close during the show does nothing.
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(g->bouton_close->gameObject()));
    ASSERT_TRUE(until([] { return affiche<PopupRankingGagnant>() != nullptr; }));
    // The three places: names from the social network, avatars loaded, jackpots.
    ASSERT_TRUE(until([g] {
        for (int k = 0; k < 3; ++k)
            if (g->loading[k]->activeSelf()) return false;
        return true;
    })) << "every avatar comes";
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(g->nomJoueur[k]->text().empty());
        ASSERT_NE(g->ami[k], nullptr);
        EXPECT_EQ(g->ami[k]->idfb, "10000" + std::to_string(k + 1));
        ASSERT_NE(g->image[k]->sprite(), nullptr);
        EXPECT_NE(g->image[k]->sprite()->texture(), nullptr);
    }
    ASSERT_TRUE(fermer());

    // The cups-reset dialog, then the level goes on.
    ASSERT_TRUE(until([] {
        auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
        return d && affiche<PopUps::AbsPopUp2>() && d->texte == ModelTexte::GetTexte(ModelTexte::POPUP_COUPES_RESET_TEXTE);
    }));
    ASSERT_TRUE(fermer());
    ASSERT_TRUE(until([] { return shown() == KindOfPopup::Vide; }));
    EXPECT_FALSE(ComportementRanking::_modeFinConcoursRanking);
    EXPECT_FALSE(ComportementRanking::_mustShowFinConcoursRanking);
    EXPECT_FALSE(ControllerM3::InPause);
    engine().runFor(25);
    EXPECT_EQ(count("fin_concours"), 3u) << "no request once the next contest runs";

    // The ranking opens again.
    ViewManager::AfficherRanking();
    ASSERT_TRUE(until([this] { return count("affiche") == 1; })) << JournalServeur();
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
