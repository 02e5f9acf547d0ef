// The game's start-up from launch to the home screen against the local game
// server, in-process: the boot of the game binary, a real HTTP client, and an
// engine whose clock steps a frame as soon as the previous one is computed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "GameServer.h"
#include "app/AppBoot.h"
#include "app/AppsFlyerIntegration.h"
#include "app/ComportementsPlateforme.h"
#include "app/ControllerChargement.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/InitAndroid.h"
#include "app/InitMobile_V2.h"
#include "app/LocaleParser.h"
#include "app/PopUpDialogue.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ViewManager.h"
#include "app/Vues.h"
#include "foundation/SetTimeout.h"
#include "home/ComportementNotifsMobile.h"
#include "net/ControllerExternalData.h"
#include "net/FromLogin.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Base.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/Settings.h"
#include "platform/CurlHttpClient.h"
#include "platform/DeviceInfo.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/PersistentData.h"
#include "platform/SavedPreferences.h"
#include "platform/StandInDeviceServices.h"
#include "shop/Boutique.h"
#include "social/FacebookController.h"

namespace localserver::testing {
namespace {

class StartupRoadTest : public ::testing::Test {
protected:
    StartupRoadTest() {
        static int n = 0;
        racine_ = std::filesystem::temp_directory_path() /
                  ("zf-startup-road-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::remove_all(racine_);
        demarrerServeur(20000);
    }
    // A held request is let go (the connection closed) after hangMs of real time.
    void demarrerServeur(int hangMs) {
        if (server_) server_->stop();
        ServerOptions options;
        options.quiet = true;
        options.hangLimitMs = hangMs;
        options.dataDir = racine_ / "server";
        server_ = std::make_unique<GameServer>(options);
        std::string error;
        started_ = server_->start(&error);
        EXPECT_TRUE(started_) << error;
    }
    ~StartupRoadTest() override {
        arreter();
        AppBoot::ResetForTesting();
        Settings::SetAutoriserHttpLoopback(false);
        platform::PersistentData::resetFolder();
        server_->stop();
        std::error_code ec;
        std::filesystem::remove_all(racine_, ec);
    }

    // A launch of the game binary's boot on the same device folder.
    void lancer(const std::string& profil = {}) {
        arreter();
        AppBoot::ResetForTesting();
        SetTimeout::ResetForTesting();
        engine_ = std::make_unique<platform::Engine>();
        SetTimeout::Install(*engine_);
        http_ = std::make_shared<platform::CurlHttpClient>();
        AppBoot::Options o;
        o.serverUrl = server_->baseUrl();
        o.dataDir = (racine_ / "device").string();
        if (!profil.empty()) {
            const auto chemin = racine_ / "profile.json";
            std::ofstream(chemin) << profil;
            o.deviceProfile = chemin.string();
        }
        std::string error;
        ASSERT_TRUE(AppBoot::Build(*engine_, o, http_, &error)) << error;
    }
    void arreter() {
        if (!engine_) return;
        AppBoot::Shutdown();
        engine_.reset();
        http_.reset();
        SetTimeout::ResetForTesting();
    }

    void frame(double dt) {
        if (http_->inFlight() > 0) http_->waitForActivity(20);
        engine_->step(dt);
    }
    bool jusqua(const std::function<bool()>& fait, double secondes, double dt = 1.0 / 60.0) {
        for (double t = 0; t < secondes; t += dt) {
            if (fait()) return true;
            frame(dt);
        }
        return fait();
    }
    static bool surHome() {
        return GameController::_vueActuelleId == Scenes::Home && GameController::_appReady && HomeView::Instance &&
               !GameController::changingView;
    }
    static std::shared_ptr<DataPopUp_Dialog> dialogue() {
        return std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    }
    static bool dialogueDeTexte(int id) {
        auto d = dialogue();
        return d && d->texte == ModelTexte::GetTexte(id).value_or("?");
    }
    // Clicks the first button of the dialog shown, once it can be clicked.
    void cliquer() {
        auto* p = dynamic_cast<PopUps::PopUpDialogue*>(PopUpsManager::ActifPopUpPortrait.get());
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(jusqua([p] { return p->PopupReady() && p->GuardPassed(); }, 3));
        p->OnButtonClicked(0);
    }
    int recus(const std::string& action) const {
        int n = 0;
        for (const auto& r : server_->requests()) n += r.action == action;
        return n;
    }
    void arm(const std::string& target, FaultKind kind, const std::string& marker = {}, int remaining = 1,
             int delayMs = 0) {
        FaultRule rule;
        rule.target = target;
        rule.kind = kind;
        rule.marker = marker;
        rule.remaining = remaining;
        rule.delayMs = delayMs;
        server_->faults().add(rule);
    }

    std::filesystem::path racine_;
    std::unique_ptr<GameServer> server_;
    bool started_ = false;
    std::unique_ptr<platform::Engine> engine_;
    std::shared_ptr<platform::CurlHttpClient> http_;
};

TEST_F(StartupRoadTest, NewPlayerLogsInWithTheFirstFlowAndComesBackWithTheSecond) {
    ASSERT_TRUE(started_);
    lancer();
    ASSERT_TRUE(jusqua(&surHome, 30));
    EXPECT_EQ(ComportementsPlateforme::Version(), IInit::Version::V1);
    EXPECT_EQ(recus("LOGIN"), 1);
    EXPECT_EQ(recus("LOGIN_V2"), 0);
    EXPECT_FALSE(GameController::InitCanceled);
    EXPECT_TRUE(ControllerExternalData::LoginReady);
    EXPECT_FALSE(ControllerExternalData::ModeInit);
    // 4 + 8 (INIT) + 1 + 1 + 1 + 10 + 2 + 4 + 1 + 1: every step of the start-up was counted.
    EXPECT_EQ(ScreenLoader::StepActuLoading(), 33);
    const int joueur = ModelJoueur::IDJoueur;
    EXPECT_GT(joueur, 0);
    EXPECT_EQ(platform::savedPreferences().GetInt("no_joueur", -1), joueur);
    EXPECT_EQ(platform::DeviceEventLog::Count("attribution.event af_login"), 1u);

    // The second launch of the same device folder is a returning player.
    lancer();
    ASSERT_TRUE(jusqua(&surHome, 30));
    EXPECT_EQ(ComportementsPlateforme::Version(), IInit::Version::V2);
    EXPECT_EQ(recus("LOGIN_V2"), 1);
    EXPECT_EQ(ModelJoueur::IDJoueur, joueur);
}

struct CasFaute {
    const char* nom;
    const char* target;
    FaultKind kind;
    const char* marker;
    int texte;       // the dialog's text id
    bool resets;     // its button starts the game again
};

class StartupFaultTest : public StartupRoadTest, public ::testing::WithParamInterface<CasFaute> {};

TEST_P(StartupFaultTest, TheFaultShowsItsDialogWhoseButtonActs) {
    ASSERT_TRUE(started_);
    const CasFaute& c = GetParam();
    arm(c.target, c.kind, c.marker);
    lancer();
    ASSERT_TRUE(jusqua([&] { return dialogueDeTexte(c.texte); }, 30)) << c.nom;
    EXPECT_FALSE(surHome());
    const int inits = recus("INIT");
    cliquer();
    if (c.resets) {
        ASSERT_TRUE(jusqua(&surHome, 30)) << c.nom;
        EXPECT_EQ(recus("INIT"), inits + 1);
    } else {
        jusqua([] { return false; }, 1);
        EXPECT_EQ(recus("INIT"), inits);
        EXPECT_FALSE(platform::Device::openedUrls().empty()) << "the store page opens";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StartupFaultTest,
    ::testing::Values(CasFaute{"site_ferme", "INIT", FaultKind::Marker, "ERREUR SITE FERME",
                               ModelTexte::POPUP_ERREURSERVEUR_FERME, true},
                      CasFaute{"version", "INIT", FaultKind::RefusedVersion, "", ModelTexte::POPUP_ERREUR_VERSION_TEXTE_DROID,
                               false},
                      CasFaute{"erreur_serveur", "LOGIN", FaultKind::Garbage, "", ModelTexte::POPUP_ERREUR_SERVEUR_TEXTE,
                               true},
                      CasFaute{"jeu_retire", "INIT", FaultKind::Marker, "ERREUR SITE DECO",
                               ModelTexte::POPUP_ERREURSERVEUR_JEUXOUT, true}),
    [](const ::testing::TestParamInfo<CasFaute>& i) { return std::string(i.param.nom); });

TEST_F(StartupRoadTest, TextsThatDoNotComeEndInTheNoInternetDialogAndItsButtonStartsAgain) {
    // The first text file is held (let go after 3 s of real time, far beyond
    // the 20 s of game time the start-up waits for it at 0.2 s a frame).
    demarrerServeur(3000);
    ASSERT_TRUE(started_);
    FaultRule rule;
    rule.target = "texts";
    rule.kind = FaultKind::Hang;
    server_->faults().add(rule);
    lancer();
    ASSERT_TRUE(jusqua([] { return dialogueDeTexte(ModelTexte::POPUP_INTERNET_NEEDED_TEXTE); }, 40, 0.2));
    EXPECT_TRUE(GameController::InitCanceled);
    EXPECT_TRUE(ControllerExternalData::IsDeco());
    EXPECT_FALSE(GameController::CanChangeView());
    EXPECT_FALSE(surHome());
    cliquer();
    // Small frames: the held file is let go long before the next time-out.
    ASSERT_TRUE(jusqua(&surHome, 15, 1.0 / 240));
    EXPECT_EQ(recus("INIT"), 2);
}

TEST_F(StartupRoadTest, AnUnreachableServerShowsTheNoInternetDialogWhoseButtonTriesAgain) {
    ASSERT_TRUE(started_);
    arm("ping", FaultKind::Close, "", -1);
    lancer();
    ASSERT_TRUE(jusqua([] { return dialogueDeTexte(ModelTexte::POPUP_INTERNET_NEEDED_TEXTE); }, 60, 0.05));
    EXPECT_EQ(recus("INIT"), 0);
    EXPECT_FALSE(ControllerExternalData::IsDeco()) << "the exchange waits for the player";
    server_->faults().clear();
    cliquer();
    ASSERT_TRUE(jusqua(&surHome, 30));
    EXPECT_EQ(recus("INIT"), 1);
}

}  // namespace
}  // namespace localserver::testing
