// The mailbox, the reading pop-up and the settings drawn offscreen over the
// home screen, as a player meets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "app/ViewManager.h"
#include "home/ItemPopUpMessagerie.h"
#include "home/ModelMessages.h"
#include "home/PopUpMessagerie.h"
#include "home/PopUpsSettings.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/SharedObjects.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "social/FacebookController.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "platform/ui/PointerEventData.h"

namespace {

// Builds one mail as the server would describe it. The body goes in through SetMessageFromServer,
// not a plain field, so tests can pass it with its HTML tags.
std::shared_ptr<ModelMessage> mail(int id, int etat, const std::string& sujet, const std::string& heure,
                                   const std::string& corps) {
    auto m = std::make_shared<ModelMessage>();
    m->ID = id;
    m->Etat = etat;
    m->Sujet = sujet;
    m->Heure = heure;
    m->SetMessageFromServer(corps);
    return m;
}

class AccountPopUpsScreenshot : public testing_support::OffscreenPlayerFixture {
protected:
    // The static state of the controllers and models outlives a test, so it is reset before
    // anything is built. When the engine did not start, the constructor stops after the plain
    // settings and leaves the engine alone; each test then ends at its ASSERT on started.
    AccountPopUpsScreenshot() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellServices::Reset();
        ModelMessages::Reset();
        platform::setSavedPreferences(&prefs);
        // The clock is pinned and the server offset zeroed, so nothing drawn from the time changes
        // between runs.
        platform::Clock::setSeconds(1'800'000'000);
        ModelPrincipal::_deltaTime = 0;
        ModelJoueur::Langue = "en";
        ModelJoueur::IDJoueur = 1234;
        if (!started) return;
        ShellTemplates::Register(engine());
        ShellTemplates::BuildLoadingScene(engine());
        // The offline English texts are installed and flagged as loaded by hand before the first
        // frame runs, so no server reply is needed to reach the home screen.
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        GameController::_txtLoaded = true;
        engine().runFor(2, 1.0 / 60);
        GameController::InitCanceled = false;
        GameController::AfficherVue(Scenes::Home);
        // The wait ends as soon as the view may change, or fails after 5 simulated seconds. The 2
        // seconds that follow let the home screen settle before a pop-up covers it.
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(2, 1.0 / 60);
    }
    ~AccountPopUpsScreenshot() override {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        ShellServices::Reset();
        ModelMessages::Reset();
        LocaleParser::SetLocale({}, "");
        ModelJoueur::IsFBuser = false;
        ModelJoueur::IDJoueur = 0;
        FacebookController::IsConnected = false;
        SharedObjects::SetEtatMusic(true);
        // prefs is a member and dies after this body, so the global pointer to it is withdrawn
        // while it still exists.
        platform::setSavedPreferences(nullptr);
        platform::Clock::useSystem();
    }
    // Runs then, lets the pop-up settle and saves the frame.
    platform::PixelImage photo(const std::string& nom, const std::function<void()>& puis) {
        // The action runs first, then one simulated second at 60 frames a second, so the picture
        // shows the pop-up at rest and not in its opening.
        puis();
        engine().runFor(1.0, 1.0 / 60);
        platform::PixelImage px = drawFrame();
        const auto dossier = std::filesystem::absolute("screenshots/account");
        std::filesystem::create_directories(dossier);
        std::string erreur;
        EXPECT_TRUE(platform::writePng(px, (dossier / (nom + ".png")).string(), &erreur)) << erreur;
        return px;
    }
    // Looks the mailbox up afresh at each call, since closing and reopening replaces it. Gives
    // null when no portrait pop-up is active or when the active one is of another kind.
    static PopUpMessagerie* liste() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p ? p->gameObject().getComponent<PopUpMessagerie>() : nullptr;
    }
    platform::MemoryPreferences prefs;
};

}  // namespace

TEST_F(AccountPopUpsScreenshot, TheMailboxEmptyLockedAndReading) {
    ASSERT_TRUE(started);
    photo("1-messagerie-vide", [] {
        // emplace() gives a list that is present but has no mail, which is not the same as having
        // no list.
        ModelMessages::ListeMessages.emplace();
        ViewManager::InstanciePopupMessagerie();
    });
    ASSERT_NE(liste(), nullptr);
    EXPECT_TRUE(liste()->VousnavezpasdeMsgs->gameObject().activeInHierarchy());
    // The empty mailbox is closed and given a second to leave, so that the next liste() finds the
    // new one.
    liste()->OnClose();
    engine().runFor(1.0, 1.0 / 60);

    photo("2-messagerie-verrouillee", [] {
        ModelMessages::ListeMessages = ModelMessages::Liste{
            mail(1, 1, "Your gift is waiting", "27/12/2026 09:30", "Hello!<br><br>Thank you for playing <b>Zanfora</b>. Five gems are waiting for you in the shop.<br><br>See you soon,<br>The Zanfora team"),
            mail(2, 0, "Welcome to Zanfora", "20/12/2026 18:05", "Welcome!"),
            mail(3, 0, "New levels", "14/12/2026 11:42", "Ten new levels are open.")};
        ViewManager::InstanciePopupMessagerie();
    });
    ASSERT_NE(liste(), nullptr);
    ASSERT_EQ(liste()->MesItems->size(), 3u);
    // The first mail has Etat 1 and the two others 0; with such a list the player must not be
    // offered the close button.
    EXPECT_FALSE(liste()->boutonClose->activeInHierarchy());

    photo("3-lecture", [] {
        // The first row's handler is called directly, without going through a screen position. The
        // size check above makes index 0 valid.
        platform::ui::PointerEventData clic;
        (*liste()->MesItems)[0]->OnPointerClick(clic);
    });
}

TEST_F(AccountPopUpsScreenshot, TheSettingsInEnglishUkMusicOffConnected) {
    ASSERT_TRUE(started);
    // These settings come before the pop-up is opened, so its first display already has to reflect
    // them. The destructor puts music and the connection flags back.
    SharedObjects::SetEtatMusic(false);
    SharedObjects::SetEtatSon(true);
    ModelJoueur::IsFBuser = true;
    FacebookController::IsConnected = true;
    ShellServices::Get().FacebookName = [] { return std::string("Ann Doe"); };
    photo("4-reglages", [] { ViewManager::AfficherReglages(); });
    auto* p = PopUpsManager::ActifPopUpPortrait.get();
    ASSERT_NE(p, nullptr);
    auto* s = p->gameObject().getComponent<PopUpsSettings>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->selects[1]->activeSelf());
    EXPECT_EQ(s->bbMusic->color, BoutonColors::ROUGE);
}
