// The boot on its own: which server addresses it accepts, and that once it has
// run every hook with a default is installed or waits on the one list of hooks
// that features not built yet will install.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/ResetSteps.h"
#include "app/ScreenScenes.h"
#include "app/ScreenViews.h"
#include "boot/AppBoot.h"
#include "app/roads/AppBootFixture.h"
#include "boot/HookCensus.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "foundation/Texte.h"
#include "home/ComportementNotifsMobile.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ParamServeur.h"
#include "net/ShellEchange.h"
#include "net/Settings.h"
#include "platform/DeviceInfo.h"
#include "platform/PersistentData.h"
#include "platform/RecordingHttpClient.h"
#include "social/FacebookController.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"
#include "ui/UiKitServices.h"

namespace {

using AppBootTest = AppBootFixture;

TEST_F(AppBootTest, PlainHttpOnlyForALoopbackHostAsParsed) {
    for (const char* url : {"http://127.0.0.1:1@evil.example/", "http://127.0.0.1.evil.example/",
                            "http://localhost:80@evil.example:8080/", "http://evil.example/127.0.0.1/",
                            "http://[::1]@evil.example/", "ftp://127.0.0.1/"}) {
        std::string error;
        EXPECT_FALSE(boot(url, &error)) << url;
        EXPECT_FALSE(error.empty()) << url;
        EXPECT_FALSE(Settings::AutoriserHttpLoopback()) << url;
    }
    std::string error;
    EXPECT_TRUE(boot("http://127.0.0.1:8123/", &error)) << error;
    EXPECT_EQ(ParamServeur::URL_BASE, "http://127.0.0.1:8123/");
}

TEST_F(AppBootTest, EveryHookIsInstalledOrWaitsForItsFeature) {
    std::string error;
    ASSERT_TRUE(boot("", &error)) << error;
    frames(2);  // the boot scene wakes: its root controller installs the navigation's hooks

    std::map<std::string, bool> parDefaut;
    for (const auto& h : HookCensus::Tous()) {
        EXPECT_FALSE(parDefaut.count(h.name)) << "named twice: " << h.name;
        parDefaut[h.name] = h.atDefault;
    }
    std::map<std::string, std::string> aVenir;
    for (const auto& a : HookCensus::NonConstruits()) aVenir[std::string(a.hook)] = a.feature;

    for (const auto& [nom, defaut] : parDefaut) {
        if (defaut) { EXPECT_TRUE(aVenir.count(nom)) << nom << " keeps its default after the boot and is on no list"; }
    }
    for (const auto& [nom, feature] : aVenir) {
        ASSERT_TRUE(parDefaut.count(nom)) << nom << " (" << feature << ") is no hook";
        EXPECT_TRUE(parDefaut[nom]) << nom << " is installed now: take it off the list";
    }
}

// The shell finds every screen's live view, and runs every feature's reset
// step, through what the features gave the boot: a screen left out would keep
// the loading screen up for good, a step left out would carry a purchase or a
// Facebook flow over a restart.
TEST_F(AppBootTest, EveryScreenHasTheReaderOfItsViewAndEveryResetStepItsOwner) {
    std::string error;
    ASSERT_TRUE(boot("", &error)) << error;
    EXPECT_EQ(ScreenViews::Registered(), ScreenScenes::Screens());
    for (std::size_t i = 0; i < ResetSteps::kCount; ++i)
        EXPECT_TRUE(ResetSteps::Has(static_cast<ResetSteps::Step>(i))) << ResetSteps::Name(static_cast<ResetSteps::Step>(i));
    EXPECT_FALSE(ScreenViews::Register(Scenes::Loading, [] { return static_cast<Views::AbsView*>(nullptr); }));
    EXPECT_EQ(ScreenViews::Of(Scenes::Vip), nullptr);
}

// The share texts take the player's values from their owners once booted: the
// profile's names only while connected, the piggy bank as money, the language.
TEST_F(AppBootTest, TheShareTextsTakeThePlayersValues) {
    std::string error;
    ASSERT_TRUE(boot("", &error)) << error;
    ModelJoueur::Tirelire = 1234;
    ModelJoueur::Langue = "it";
    FacebookController::Fb_fname = "camille";
    FacebookController::Fb_lname = "martin";
    const std::string modele = "{prenom}|{NOM}|{montant_tirelire}|{lang}";
    const std::string argent = ModelPrincipal::FormatCurrency(1234, true);
    EXPECT_EQ(Texte::ReplaceFeed(modele, {}, {}, false), "||" + argent + "|it") << "not connected: no names";
    FacebookController::IsConnected = true;
    EXPECT_EQ(Texte::ReplaceFeed(modele, {}, {}, false), "Camille|MARTIN|" + argent + "|it");
    FacebookController::ResetForTesting();
}

TEST_F(AppBootTest, TheKitsHooksReadTheGamesOwnServices) {
    std::string error;
    ASSERT_TRUE(boot("", &error)) << error;
    auto& kit = UiKitServices::Get();
    kit.ShowHandCursor();
    EXPECT_EQ(platform::Device::pointerShape(), platform::PointerShape::Hand);
    kit.RemoveHandCursor();
    EXPECT_EQ(platform::Device::pointerShape(), platform::PointerShape::Arrow);

    // The server's clock, with its offset from the device's.
    ModelPrincipal::_deltaTime = 3600;
    const std::int32_t t = ModelPrincipal::GetTimeStamp() + 60;
    EXPECT_NEAR(static_cast<double>(kit.GetTempsRestantTo(t)), 60, 2);
    EXPECT_NEAR(static_cast<double>(kit.GetTempsPasseFrom(t - 120)), 60, 2);
    ModelPrincipal::_deltaTime = 0;

    // The player's currency.
    ModelJoueur::Devise = "EUR";
    ModelJoueur::TauxChange = 0.5f;
    EXPECT_EQ(kit.Devise(), "EUR");
    EXPECT_EQ(kit.FormatCurrencyUser(12, true), ModelPrincipal::FormatCurrencyUser(12, true));
    EXPECT_EQ(kit.FormatCurrencyTirelire(12345, true), ModelPrincipal::FormatCurrencyTirelire(12345, true));
    ModelJoueur::Devise = "USD";
    ModelJoueur::TauxChange = 1;

    // The device's network state and the low-end device rule.
    platform::Device::info().networkAvailable = false;
    EXPECT_FALSE(ShellEchange::ReseauDisponible());
    platform::Device::info().networkAvailable = true;
    EXPECT_TRUE(ShellEchange::ReseauDisponible());
    platform::Device::info().systemMemoryMB = 512;
    EXPECT_TRUE(ParamServeur::EstAppareilSD());
    platform::Device::reset();

    // A tapped notification reaches the navigation's link commands.
    ViewManager::FirstView = Scenes::Home;
    ComportementNotifsMobile::NotifClicked({{"type", "tirelire"}});
    EXPECT_EQ(ViewManager::FirstView, Scenes::Cadeaux);
}

TEST_F(AppBootTest, TheErrorReportGoesToItsSlotWithTheDevicesId) {
    std::string error;
    ASSERT_TRUE(boot("", &error)) << error;
    auto& slot = ParamServeur::ACTIONS_URLS[static_cast<std::size_t>(ActionsServeur::ERROR_LOGGER)];
    const std::size_t before = http_->requests().size();
    Logger::LogErrorToServer("[Test] boom");
    ASSERT_EQ(http_->requests().size(), before + 1);
    EXPECT_EQ(http_->last()->request.url, slot);
    EXPECT_EQ(http_->last()->request.form[0].value, platform::Device::uniqueId());

    // An address the game may not talk to gets nothing.
    slot = "http://reports.example/log.php";
    Logger::LogErrorToServer("[Test] boom");
    EXPECT_EQ(http_->requests().size(), before + 1);
}

}  // namespace
