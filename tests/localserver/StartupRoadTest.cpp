// The game's start-up from launch to the home screen against the local game
// server, in-process: the boot of the game binary, a real HTTP client, and an
// engine whose clock steps a frame as soon as the previous one is computed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameServer.h"
#include "app/ComportementsPlateforme.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "boot/InitMobile_V2.h"
#include "app/PopUpDialogue.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ViewManager.h"
#include "boot/Vues.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "platform/DeviceInfo.h"
#include "platform/DeviceServices.h"
#include "platform/SavedPreferences.h"
#include "platform/StandInDeviceServices.h"
#include "support/road/GameRoadFixture.h"

namespace localserver::testing {
namespace {

class StartupRoadTest : public GameRoadFixture {
protected:
    StartupRoadTest() : GameRoadFixture("zf-startup-road") { demarrerServeur(20000); }
    // A held request is let go (the connection closed) after hangMs of real time.
    void demarrerServeur(int hangMs) {
        ServerOptions options = serverOptions();
        options.hangLimitMs = hangMs;
        started_ = startServer(options);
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
    // Taps the first button of the dialog shown, once it can be clicked.
    void cliquer() {
        auto* p = dynamic_cast<PopUps::PopUpDialogue*>(PopUpsManager::ActifPopUpPortrait.get());
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(until([p] { return p->PopupReady() && p->GuardPassed(); }, 3));
        ASSERT_FALSE(p->boutons.empty());
        tap(p->boutons[0].get());
    }
    int recus(const std::string& action) const {
        int n = 0;
        for (const auto& r : server->requests()) n += r.action == action;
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
        server->faults().add(rule);
    }

    bool started_ = false;
};

TEST_F(StartupRoadTest, NewPlayerLogsInWithTheFirstFlowAndComesBackWithTheSecond) {
    ASSERT_TRUE(started_);
    ASSERT_EQ(boot(), "");
    ASSERT_TRUE(until(&surHome, 30));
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
    ASSERT_EQ(boot(), "");
    ASSERT_TRUE(until(&surHome, 30));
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
    ASSERT_EQ(boot(), "");
    ASSERT_TRUE(until([&] { return dialogueDeTexte(c.texte); }, 30)) << c.nom;
    EXPECT_FALSE(surHome());
    // The dialog waits for the player: past the start-up's 20 s time-out, nothing replaces it.
    const auto montre = dialogue();
    EXPECT_FALSE(until([&] { return PopUpsManager::ActualPopUp_Data != montre || !PopUpsManager::ActifPopUpPortrait.get(); }, 30, 0.1))
        << c.nom;
    const int inits = recus("INIT");
    cliquer();
    if (c.resets) {
        ASSERT_TRUE(until(&surHome, 30)) << c.nom;
        EXPECT_EQ(recus("INIT"), inits + 1);
    } else {
        until([] { return false; }, 1);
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
    server->faults().add(rule);
    ASSERT_EQ(boot(), "");
    ASSERT_TRUE(until([] { return dialogueDeTexte(ModelTexte::POPUP_INTERNET_NEEDED_TEXTE); }, 40, 0.2));
    EXPECT_TRUE(GameController::InitCanceled);
    EXPECT_TRUE(ControllerExternalData::IsDeco());
    EXPECT_FALSE(GameController::CanChangeView());
    EXPECT_FALSE(surHome());
    cliquer();
    // Small frames: the held file is let go long before the next time-out.
    ASSERT_TRUE(until(&surHome, 15, 1.0 / 240));
    EXPECT_EQ(recus("INIT"), 2);
}

TEST_F(StartupRoadTest, AnUnreachableServerShowsTheNoInternetDialogWhoseButtonTriesAgain) {
    ASSERT_TRUE(started_);
    arm("ping", FaultKind::Close, "", -1);
    ASSERT_EQ(boot(), "");
    ASSERT_TRUE(until([] { return dialogueDeTexte(ModelTexte::POPUP_INTERNET_NEEDED_TEXTE); }, 60, 0.05));
    EXPECT_EQ(recus("INIT"), 0);
    EXPECT_FALSE(ControllerExternalData::IsDeco()) << "the exchange waits for the player";
    server->faults().clear();
    cliquer();
    ASSERT_TRUE(until(&surHome, 30));
    EXPECT_EQ(recus("INIT"), 1);
}

}  // namespace
}  // namespace localserver::testing
