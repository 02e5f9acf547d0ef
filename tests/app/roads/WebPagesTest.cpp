/*
 * Exercises web pages shown inside the game: how an address is built, which messages a page may
 * send and how it closes. A recording web view stands in for a real one, so a case opens a page,
 * ends its load with FinishLoad, plays the page's part through SendMessage or scripted answers,
 * then checks the scripts run, the requests in remis and the frame's state. Whether the load has
 * ended matters, since a page still loading closes at once. The inactivity watch is suspended
 * while a page is open and restarts on closing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/IframeZN.h"
#include "NavigationFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "ui/BoutonBase.h"
#include "home/ModelProfil.h"
#include "net/ModelJoueur.h"

namespace {

using Type = ComportementsIFramesMobile::FrameType;
using platform::RecordingWebView;

// Sets the addresses and hooks that the pages depend on, and collects gem animations and error
// resets in gains and resets instead of letting them happen. The profile address is relative and
// carries {lang}, while the message address is absolute.
class WebPagesTest : public NavigationFixture {
protected:
    WebPagesTest() {
        ParamServeur::URL_BASE = "https://site.test/";
        ParamServeur::URL_FRAME_PROFIL = "profil.php?l={lang}";
        ParamServeur::URL_FRAME_MESSAGERIE = "https://site.test/ecrire.php";
        ModelJoueur::Langue = "fr";
        ShellServices::Get().AnimeGainGems = [this](const std::string& t) { gains.push_back(t); };
        // As the start-up installs it.
        ShellServices::Get().FromProfilHTMLValide = &ModelProfil::FromProfilHTMLValide;
        GameController::OnResetGameFromError =
            platform::Delegate<RetourServeur>::lambda([this](RetourServeur r) { resets.push_back(r); });
    }
    ~WebPagesTest() override {
        // The delegate's lambda captures this, so it must not outlive the fixture.
        GameController::OnResetGameFromError = {};
        ParamServeur::URL_BASE.clear();
        ParamServeur::URL_FRAME_PROFIL.clear();
        ParamServeur::URL_FRAME_MESSAGERIE.clear();
        ModelProfil::Reset();
    }
    // Null when no page is open. Fetch the pointer again after each opening, since closing a page
    // drops its view.
    static RecordingWebView* vue() { return dynamic_cast<RecordingWebView*>(ComportementsIFramesMobile::WebView()); }
    static bool ouverte() { return ComportementsIFramesMobile::HasIframe(); }

    std::vector<std::string> gains;
    std::vector<RetourServeur> resets;
};

TEST_F(WebPagesTest, AddressGetsTheGameParametersBeforeAnyFragment) {
    struct Cas {
        const char* url;
        const char* attendu;
    };
    // The parameters join with ? on a bare address and with & when a query exists. They go ahead
    // of #haut because whatever follows # is not sent to the server.
    for (const auto& c : {Cas{"https://a.test/p", "https://a.test/p?isTavraMobile=1&hideClose=1"},
                          Cas{"https://a.test/p?x=1", "https://a.test/p?x=1&isTavraMobile=1&hideClose=1"},
                          Cas{"https://a.test/p#haut", "https://a.test/p?isTavraMobile=1&hideClose=1#haut"}})
        EXPECT_EQ(ComportementsIFramesMobile::AvecParametres(c.url), c.attendu);
}

TEST_F(WebPagesTest, ProfilePageOpensWithItsSuffixAndClosesThroughItsHandshake) {
    GameController::StartInactivityCheck();
    ViewManager::AfficherProfil();
    auto* v = vue();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->loads, (std::vector<std::string>{"https://site.test/profil.php?l=fr&isTavraMobile=1&hideClose=1"}));
    EXPECT_EQ(v->cacheCleanings, 1);
    EXPECT_FALSE(v->backButton);
    EXPECT_TRUE(v->shown);
    EXPECT_TRUE(ouverte());
    EXPECT_EQ(ComportementsIFramesMobile::typeActu, Type::PROFIL);
    EXPECT_FALSE(GameController::_mustCheckInactivity);
    EXPECT_TRUE(GameController::isPaused());
    EXPECT_TRUE(ScreenLoader::OverlayLoadingShown());

    v->FinishLoad(true);
    EXPECT_TRUE(v->linksExternal);
    EXPECT_EQ(v->scripts, (std::vector<std::string>{"screenRotated();"}));
    run(0.25);
    EXPECT_EQ(v->scripts.back(), "getTitle();");

    // The close button asks the page; the frame stays until it answers.
    ComportementsIFramesMobile::CloseIFrame(false);
    // No answer is set for closeme(); yet, so the profile frame stays open and can be asked again.
    // Once the page answers close_profil, the same call closes it.
    EXPECT_EQ(v->scripts.back(), "closeme();");
    EXPECT_TRUE(ouverte());
    v->answers["closeme();"] = "close_profil";
    ComportementsIFramesMobile::CloseIFrame(false);
    EXPECT_FALSE(ouverte());
    EXPECT_EQ(ComportementsIFramesMobile::WebView(), nullptr);
    EXPECT_EQ(ComportementsIFramesMobile::typeActu, Type::AUCUN);
    EXPECT_TRUE(GameController::_mustCheckInactivity);
    EXPECT_FALSE(GameController::isPaused());
    EXPECT_FALSE(ScreenLoader::OverlayLoadingShown());
}

TEST_F(WebPagesTest, MessageFromAForeignHostIsDropped) {
    ComportementsIFramesMobile::AfficheIFrame("https://site.test/aide.php");
    auto* v = vue();
    v->FinishLoad(true);
    v->SendMessageFrom("https://evil.test/x", "goMessagerie");
    // Same host but http instead of https: the scheme counts as part of the sender's site, so this
    // is dropped like the foreign host and makes the second logged line.
    v->SendMessageFrom("http://site.test/aide.php", "goMessagerie");
    EXPECT_TRUE(remis.empty());
    EXPECT_TRUE(ouverte());
    EXPECT_EQ(lignes("message from another site dropped"), 2u);
    v->SendMessage("goMessagerie");
    EXPECT_EQ(nb(ActionsServeur::GET_MESSAGES), 1u);
    EXPECT_FALSE(ouverte()) << "a loaded framed page closes at once";
}

TEST_F(WebPagesTest, ProfileMessages) {
    struct Cas {
        const char* data;
        std::vector<std::string> gains;
        const char* ville;
    };
    // A bonus of 5 becomes the gain "+ 5", while 0 or a missing bonus gives none, though the town
    // is still updated. An array, or text that is not JSON, changes nothing and leaves the page
    // open.
    for (const auto& c : {Cas{R"({"bonus_recu":5,"maj":{"ville":"Lyon"}})", {"+ 5"}, "Lyon"},
                          Cas{R"({"bonus_recu":0,"maj":{"ville":"Nice"}})", {}, "Nice"},
                          Cas{R"({"maj":{"ville":"Metz"}})", {}, "Metz"},
                          Cas{R"([1,2])", {}, ""}, Cas{"pas du json", {}, ""}}) {
        // Profile and gains persist between rows, so both are cleared; otherwise the town Metz
        // from the third row would still be there when the fourth expects an empty one.
        ModelProfil::Reset();
        gains.clear();
        ViewManager::AfficherProfil();
        vue()->FinishLoad(true);
        vue()->SendMessage("maj", {{"data", c.data}});
        // The town is applied as soon as the message arrives, but the gain animation is held back
        // until the page that would cover it has closed.
        EXPECT_TRUE(gains.empty()) << "not under the page: " << c.data;
        EXPECT_EQ(ModelProfil::Ville, c.ville) << c.data;
        EXPECT_TRUE(ouverte());
        vue()->SendMessage("fermer");
        EXPECT_FALSE(ouverte());
        EXPECT_EQ(gains, c.gains) << "once the page has closed: " << c.data;
    }
    ViewManager::AfficherProfil();
    vue()->FinishLoad(true);
    vue()->SendMessage("", {{"data", "fail"}});
    EXPECT_FALSE(ouverte());
    EXPECT_EQ(resets, (std::vector<RetourServeur>{RetourServeur::ACTION_NON_VALIDE}));
}

TEST_F(WebPagesTest, ProfileMessagesComeOnlyFromTheOpenedPage) {
    ModelProfil::Reset();
    ViewManager::AfficherProfil();
    vue()->FinishLoad(true);
    auto* v = vue();
    v->SendMessageFrom("https://evil.test/profil.php", "maj", {{"data", R"({"bonus_recu":900,"maj":{"ville":"X","type":1}})"}});
    v->SendMessageFrom("http://site.test/profil.php", "", {{"data", "fail"}});
    EXPECT_EQ(ModelProfil::Ville, "");
    EXPECT_EQ(ModelProfil::typeEligible, 0);
    EXPECT_TRUE(gains.empty());
    EXPECT_TRUE(resets.empty()) << "a foreign \"fail\" resets nothing";
    EXPECT_TRUE(ouverte());
    v->SendMessage("fermer");
    EXPECT_FALSE(ouverte());
}

TEST_F(WebPagesTest, MessagePageCallbackRunsOnceAfterTheCloseNotOnAFailedLoad) {
    ViewManager::EcritureMessage();
    vue()->FinishLoad(true);
    // Another path on the same host is accepted, so the sender check compares the site and not the
    // whole address.
    vue()->SendMessageFrom("https://site.test/autre.php", "closeSendMessage");
    EXPECT_FALSE(ouverte());
    EXPECT_EQ(nb(ActionsServeur::GET_MESSAGES), 1u) << "the mailbox reloads";
    vue();
    ViewManager::EcritureMessage();
    vue()->FinishLoad(false, "404");
    EXPECT_FALSE(ouverte());
    // remis is not cleared between the two openings, so a count still at 1 means the failed load
    // closed the page without running the callback.
    EXPECT_EQ(nb(ActionsServeur::GET_MESSAGES), 1u);
}

TEST_F(WebPagesTest, CacheCleanedOnTheFirstPageAndOnFormsOnly) {
    ComportementsIFramesMobile::AfficheIFrame("https://site.test/a");
    EXPECT_EQ(vue()->cacheCleanings, 1);
    EXPECT_FALSE(vue()->linksExternal);
    ComportementsIFramesMobile::CloseIFrame(false);  // still loading: closes at once
    EXPECT_FALSE(ouverte());
    ComportementsIFramesMobile::AfficheIFrame("https://site.test/b");
    // The count belongs to the view just opened: this second ordinary page shows 0, while the
    // message form further down cleans again although it is not the first page.
    EXPECT_EQ(vue()->cacheCleanings, 0);
    ComportementsIFramesMobile::CloseIFrame(true);
    ViewManager::EcritureMessage();
    EXPECT_EQ(vue()->cacheCleanings, 1);
}

TEST_F(WebPagesTest, SidewaysPageMovesTheBarAndAsksForAResize) {
    ComportementsIFramesMobile::AfficheIFrame("https://site.test/a");
    auto* v = vue();
    const auto droits = v->insets;
    // The answer must be set before FinishLoad, which is when the page is asked screenRotated();.
    // That question is script 0, so forceResize(); follows as script 1.
    v->answers["screenRotated();"] = "rotate_screen";
    v->FinishLoad(true);
    EXPECT_EQ(v->insets, ComportementsIFramesMobile::InsetsCouches());
    EXPECT_NE(v->insets, droits);
    EXPECT_EQ(v->scripts[1], "forceResize();");
}

// The frame's chrome: drawn above the loading overlay that goes up with the
// page, its upright or sideways bar shown as the page is turned, and either
// close button returning to the game with the inactivity watch restarted.
TEST_F(WebPagesTest, TheFrameCoversTheLoadingOverlayAndItsCloseButtonsReturnToTheGame) {
    auto* chrome = ScreenLoader::GetIframe();
    ASSERT_NE(chrome, nullptr);
    auto ordre = [this](const char* nom) {
        auto* o = engine().find(std::string("GameController/ScreenLoader/") + nom);
        return o ? o->getComponent<platform::ui::Canvas>()->sortingOrder() : -1;
    };
    for (const bool cote : {false, true}) {
        GameController::StartInactivityCheck();
        // Five idle seconds give the final check on InactiveTime its meaning: a value under 0.1 s
        // then shows that closing restarted the count.
        run(5);
        ComportementsIFramesMobile::AfficheIFrame("https://site.test/aide.html");
        auto* v = vue();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->host.get(), &chrome->gameObject());
        if (cote) v->answers["screenRotated();"] = "rotate_screen";
        v->FinishLoad(true);
        frames(1);
        ASSERT_TRUE(ScreenLoader::OverlayLoadingShown());
        EXPECT_GT(ordre("IFrame"), ordre("OverlayLoading"));
        EXPECT_EQ(chrome->groupeHaut->activeSelf(), !cote);
        EXPECT_EQ(chrome->groupeRotated->activeSelf(), cote);
        EXPECT_FALSE(GameController::_mustCheckInactivity);  // no warning over a page
        run(1);

        auto* bouton = cote ? chrome->boutonCloseBas.get() : chrome->boutonCloseHaut.get();
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(bouton->gameObject()));
        frames(2);
        EXPECT_FALSE(ouverte()) << cote;
        EXPECT_FALSE(ScreenLoader::OverlayLoadingShown());
        EXPECT_FALSE(chrome->gameObject().activeSelf());
        EXPECT_TRUE(GameController::_mustCheckInactivity);
        EXPECT_LT(GameController::InactiveTime(), 0.1f);
    }
}

TEST_F(WebPagesTest, LongPageRestartsTheGameWhenItCloses) {
    GameController::StartInactivityCheck();
    ComportementsIFramesMobile::AfficheIFrame("https://site.test/a");
    vue()->FinishLoad(true);
    // 601 s is past both the 180 s warning and the 600 s disconnection. No popup appears while the
    // page is open, but the time still counts on closing, which restarts the game with one INIT
    // request.
    run(601, 0.5);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr) << "no warning while a page is open";
    ComportementsIFramesMobile::CloseIFrame(false);
    EXPECT_EQ(nb(ActionsServeur::INIT), 1u) << "restarted";
}

}  // namespace
