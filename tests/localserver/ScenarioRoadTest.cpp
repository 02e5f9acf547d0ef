// The scenarios of tools/scenarios played on the game's boot against the local
// game server run as a child process, as `zanfora --scenario` plays them; the
// screenshot steps record what a player would see at that moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TextFiles.h"
#include "app/ComportementsIFramesMobile.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/HttpWebView.h"
#include "app/PopUpsManager.h"
#include "match3/view/MenuDefilantVertical.h"
#include "app/ScreenLoader.h"
#include "net/ModelJoueur.h"
#include "platform/SavedPreferences.h"
#include "net/SharedObjects.h"
#include "home/PopUpsSettings.h"
#include "ui/BoutonBase.h"
#include "home/HomeView.h"
#include "ui/ButtonSimple.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiSystem.h"
#include "home/MenuHome.h"
#include "shop/BoutiqueView.h"
#include "app/ShellServices.h"
#include "home/HomeView.h"
#include "foundation/Texte.h"
#include "platform/SavedPreferences.h"
#include "platform/StandInDeviceServices.h"
#include "social/AnimeGainSpin.h"
#include "social/FacebookController.h"
#include "social/ModelSocial.h"
#include "social/SocialController.h"
#include "social/SocialView.h"
#include "boot/Vues.h"
#include "net/ModelTexte.h"
#include "platform/Json.h"
#include "platform/ui/RichTextLabel.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/Proposition.h"
#include "match3/rules/UtilM3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/Shuffle.h"
#include "match3/view/Match3PieceView.h"
#include "match3/view/Match3View.h"
#include "match3/view/MessageDansVitre.h"
#include "support/road/GameRoadFixture.h"

namespace {

// What a screenshot step saw.
struct Vu {
    double temps = 0;
    std::string dialogue;  // the text of the dialog shown, "" when none
    bool page = false;     // a web page is open
    std::string textePage;
    Scenes ecran = Scenes::None;
    const HomeView* accueil = nullptr;  // the home screen up then, if any
    bool accueilDemarre = false;        // its entry began
    bool accueilEntre = false;          // its entry ended
    bool accueilSortant = false;        // it is leaving
    int boutiques = 0;                  // shop openings so far
    KindOfPopup popup = KindOfPopup::Vide;  // the pop-up on screen
    int nouveauMail = 0;
    std::string langue;
    bool voile = false;  // the input-blocking overlay
    bool menuLibre = false;  // the home menu's settings button answers
    bool jouerAtteint = false;  // a tap at the home's Play button reaches it: nothing covers it
    int tickets = 0;         // ticket deliveries the server has had so far
};

class ScenarioRoadTest : public localserver::testing::GameRoadFixture {
protected:
    ScenarioRoadTest() : GameRoadFixture("zf-scenario-road") {
        EXPECT_TRUE(startChild());
        eachFrame = [this](double) {
            if (pauseParImage_ > 0) std::this_thread::sleep_for(std::chrono::duration<double>(pauseParImage_));
        };
    }

    void armer(const std::string& form) { ASSERT_TRUE(control("fault", form)); }

    // Boots the game and plays the scenario file; answers its problems.
    // profil: a device profile of tools/scenarios for the service stand-ins.
    std::vector<std::string> jouer(const std::string& fichier, const std::string& profil = "") {
        Boot options;
        options.webPages = true;
        if (!profil.empty()) options.deviceProfile = std::string(ZF_SCENARIOS_DIR) + "/" + profil;
        if (auto error = boot(options); !error.empty()) return {"boot: " + error};
        // Counts the shop's openings, whoever shows it.
        auto boutique = ShellServices::Get().AfficherBoutique;
        ShellServices::Get().AfficherBoutique = [this, boutique](platform::Callback fermee, bool direct) {
            ++boutiques_;
            if (boutique) boutique(std::move(fermee), direct);
        };
        return playScenario(fichier, [this] {
            Vu v;
            v.temps = engine->time().time;
            if (auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data))
                v.dialogue = d->texte.value_or("");
            v.page = ComportementsIFramesMobile::HasIframe();
            if (auto* w = dynamic_cast<HttpWebView*>(ComportementsIFramesMobile::WebView()))
                v.textePage = w->TexteAffiche();
            v.ecran = GameController::_vueActuelleId;
            if (const HomeView* h = HomeView::Instance) {
                v.accueil = h;
                v.accueilDemarre = h->ViewStarted();
                v.accueilEntre = h->EntreeFinie();
                v.accueilSortant = h->EnSortie();
            }
            v.boutiques = boutiques_;
            if (PopUpsManager::ActualPopUp_Data) v.popup = PopUpsManager::ActualPopUp_Data->ID;
            v.nouveauMail = ModelJoueur::NewMail;
            v.langue = ModelJoueur::Langue;
            v.voile = ScreenLoader::OverlayShown();
            if (HomeView::Instance && HomeView::Instance->_menuDepliant)
                if (auto* o = HomeView::Instance->_menuDepliant->GO_boutonReglages.get())
                    if (auto* b = o->getComponent<BoutonBase>()) v.menuLibre = b->enabled();
            if (HomeView::Instance)
                if (const ButtonSimple* jouer = HomeView::Instance->BoutonPlay())
                    v.jouerAtteint = atteint(jouer->gameObject());
            v.tickets = static_cast<int>(demandes("LIVRAISON_TICKETS").size());
            vus.push_back(v);
            if (noter) noter();
        });
    }

    static std::string texte(int id) { return ModelTexte::GetTexte(id).value_or("?"); }

    // Whether what the pointer would hit at o's middle is o or one of its children.
    bool atteint(const platform::GameObject& o) {
        const auto touches = platform::ui::UiSystem::of(*engine).raycastAll(platform::ui::Input::screenPointOf(o));
        for (const platform::GameObject* h = touches.empty() ? nullptr : touches.front().gameObject; h; h = h->parent())
            if (h == &o) return true;
        return false;
    }

    // The server's record of the push answers and the level requests, in
    // order: "POPUP_NOTIFS <service>" with " [<notif_id>]" when the form has one.
    std::vector<std::string> suiteServeur() {
        std::vector<std::string> suite;
        for (const auto& r : requests()) {
            const std::string action = r.value("action", std::string());
            const platform::Json& f = r.value("fields", platform::Json::object());
            const platform::Json& p = r.value("payload", platform::Json());
            if (action == "POPUP_NOTIFS")
                suite.push_back(action + " " + f.value("service", std::string()) +
                                (f.contains("notif_id") ? " [" + f.value("notif_id", std::string()) + "]" : ""));
            if (action == "MATCH3")
                suite.push_back(action + " " + (p.is_object() ? p.value("cas", std::string()) : ""));
        }
        return suite;
    }

    // The server again, over a copy of the fixtures whose home part gives mail.
    void serveurAvecCourrier() {
        editFixture("home.json", [](platform::Json& home) { home["mail"] = 1; });
        ASSERT_TRUE(startChild());
    }
    // The server again, over a copy of the fixtures that opens every new player's cave.
    void serveurCaverneOuverte() {
        editFixture("cave_open.json", [](platform::Json& cave) { cave["active"] = true; });
        ASSERT_TRUE(startChild());
    }
    // The server's record of the requests of one action: its form fields.
    std::vector<platform::Json> demandes(const std::string& action) {
        std::vector<platform::Json> d;
        for (const auto& r : requests(action)) d.push_back(r.value("fields", platform::Json::object()));
        return d;
    }
    // The deciphered payloads of the cave's requests, an empty object for one without.
    std::vector<platform::Json> chargesCaverne() {
        std::vector<platform::Json> d;
        for (const auto& r : requests("CAVERNE")) {
            const platform::Json& p = r.value("payload", platform::Json());
            d.push_back(p.is_object() ? p : platform::Json::object());
        }
        return d;
    }
    static bool enJeu() {
        return BoardState::Cases() && BoardState::bCanAct && !ControllerM3::InPause && ControllerM3::BeginningOver() &&
               !ClickOnACase::HasMoved && BoardState::Actualdelaibeforenextaction <= -0.05f;
    }
    static std::string coups() {
        return MessageDansVitre::CoupsRestants ? MessageDansVitre::CoupsRestants->text() : std::string("?");
    }

    std::vector<Vu> vus;
    // What a test notes of its own at each screenshot step.
    std::function<void()> noter;
    int boutiques_ = 0;
    // Wall seconds each frame also takes, for a server whose clock must move on.
    double pauseParImage_ = 0;
};

// A server that takes every request and never answers: the no-internet dialog
// comes with the start-up time-out, not after the minute of pings.
TEST_F(ScenarioRoadTest, AServerThatNeverAnswersGivesTheNoInternetDialogWithinTheStartupTimeOut) {
    ASSERT_TRUE(child.running());
    armer("target=*&kind=hang&count=-1&ms=5000");
    armer("target=ping&kind=hang&count=-1&ms=5000");
    EXPECT_EQ(jouer("serveur_muet.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 2u);
    EXPECT_LT(vus[0].temps, GameController::TIMEOUT_INIT);
    EXPECT_EQ(vus[0].dialogue, "");
    EXPECT_LT(vus[1].temps, GameController::TIMEOUT_INIT + 1);
    EXPECT_EQ(vus[1].dialogue, texte(ModelTexte::POPUP_INTERNET_NEEDED_TEXTE));
}

// The help link of the home screen opens the framed help page with its text;
// the frame's close button brings the home screen back.
TEST_F(ScenarioRoadTest, TheHelpPageOpensFromHomeAndItsCloseButtonReturns) {
    ASSERT_TRUE(child.running());
    EXPECT_EQ(jouer("page_aide.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 3u);
    EXPECT_EQ(vus[0].ecran, Scenes::Home);
    EXPECT_FALSE(vus[0].page);
    EXPECT_TRUE(vus[1].page);
    EXPECT_NE(vus[1].textePage.find("Zanfora help"), std::string::npos) << vus[1].textePage;
    EXPECT_NE(vus[1].textePage.find("Line up three or more stones"), std::string::npos);
    EXPECT_FALSE(vus[2].page);
    EXPECT_EQ(vus[2].ecran, Scenes::Home);
    EXPECT_EQ(vus[2].dialogue, "");
}

// The main road: home, Play tapped twice, the push question answered "yes",
// the registration reported, and the level's screen, once.
TEST_F(ScenarioRoadTest, PlayAsksForPushOnceThenOpensTheLevel) {
    EXPECT_EQ(jouer("jouer_notifs.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 3u);
    EXPECT_EQ(vus[0].ecran, Scenes::Home);
    EXPECT_EQ(vus[1].ecran, Scenes::Home);
    EXPECT_EQ(vus[1].dialogue, texte(ModelTexte::POPUP_DEMANDE_NOTIFS_TEXTE));
    EXPECT_EQ(vus[2].ecran, Scenes::Match3);
    EXPECT_EQ(vus[2].dialogue, "");
    EXPECT_NE(Match3View::Instance, nullptr);
    // The server's record: the answer, then the registration, then the level, once each.
    EXPECT_EQ(suiteServeur(),
              (std::vector<std::string>{"POPUP_NOTIFS 1", "POPUP_NOTIFS 2 [local-push-token]", "MATCH3 affiche"}));
}

// "No" to the push question: one answer with no id, and the level at once.
TEST_F(ScenarioRoadTest, NoToPushSendsOneAnswerAndOpensTheLevel) {
    EXPECT_EQ(jouer("jouer_notifs_non.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 3u);
    EXPECT_EQ(vus[0].ecran, Scenes::Home);
    EXPECT_EQ(vus[1].dialogue, texte(ModelTexte::POPUP_DEMANDE_NOTIFS_TEXTE));
    EXPECT_EQ(vus[2].ecran, Scenes::Match3);
    EXPECT_EQ(vus[2].dialogue, "");
    EXPECT_EQ(suiteServeur(), (std::vector<std::string>{"POPUP_NOTIFS 1", "MATCH3 affiche"}));
}

// "Yes" on a device whose push service never reports: the wait is bounded,
// the server hears an empty id and the level opens.
TEST_F(ScenarioRoadTest, ASilentPushServiceStillLeadsToTheLevel) {
    EXPECT_EQ(jouer("jouer_notifs_muet.json", "pousse_muette.profil.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 3u);
    EXPECT_EQ(vus[0].dialogue, texte(ModelTexte::POPUP_DEMANDE_NOTIFS_TEXTE));
    EXPECT_EQ(vus[1].ecran, Scenes::Home) << "still waiting for the registration";
    EXPECT_EQ(vus[2].ecran, Scenes::Match3);
    EXPECT_EQ(suiteServeur(), (std::vector<std::string>{"POPUP_NOTIFS 1", "POPUP_NOTIFS 2 []", "MATCH3 affiche"}));
}

// Tapped push notifications on the road: an unknown type or none changes
// nothing; "promo" brings the home screen back with the shop opened once;
// "jeton" without the social network gives the home screen; a level notification
// tapped during the home screen's entry leaves it before its entry ends, and
// the level opens.
TEST_F(ScenarioRoadTest, TappedPushNotificationsChooseTheScreen) {
    EXPECT_EQ(jouer("pousses_tapees.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 7u);
    const Vu &accueil = vus[0], &inconnu = vus[1], &promo = vus[2], &jeton = vus[3], &bonus = vus[4],
             &champi = vus[5], &niveau = vus[6];
    EXPECT_EQ(accueil.ecran, Scenes::Home);
    EXPECT_TRUE(accueil.accueilEntre);
    EXPECT_EQ(inconnu.accueil, accueil.accueil) << "the same home screen";
    EXPECT_FALSE(inconnu.accueilSortant);
    EXPECT_EQ(inconnu.boutiques, 0);
    EXPECT_EQ(promo.ecran, Scenes::Home);
    EXPECT_TRUE(promo.accueilEntre);
    EXPECT_EQ(promo.boutiques, 1);
    EXPECT_EQ(jeton.ecran, Scenes::Home);
    EXPECT_TRUE(jeton.accueilEntre);
    EXPECT_EQ(jeton.boutiques, 1) << "the shop opens this way once";
    EXPECT_EQ(bonus.ecran, Scenes::Home);
    ASSERT_NE(bonus.accueil, nullptr);
    EXPECT_TRUE(bonus.accueilDemarre);
    EXPECT_FALSE(bonus.accueilEntre) << "tapped during the entry";
    // 1.4 s later, past the entry's end and still in the 1.5 s exit: the screen
    // left during its entry never ends it.
    EXPECT_EQ(champi.accueil, bonus.accueil);
    EXPECT_TRUE(champi.accueilSortant);
    EXPECT_FALSE(champi.accueilEntre);
    EXPECT_EQ(niveau.ecran, Scenes::Match3);
    EXPECT_EQ(niveau.accueil, nullptr);
    EXPECT_EQ(niveau.boutiques, 1);
    EXPECT_EQ(suiteServeur(), (std::vector<std::string>{"MATCH3 affiche"}));
}

}  // namespace

namespace {

// The server's record of the social network: the account link's steps and the
// graph requests, in order.
std::vector<std::string> traceSociale(const std::vector<platform::Json>& records) {
    std::vector<std::string> suite;
    for (const auto& r : records) {
        const std::string action = r.value("action", std::string());
        const platform::Json& f = r.value("fields", platform::Json::object());
        if (action == "CONNECT_FB_MOBILE") suite.push_back(action + " " + f.value("etape", std::string()));
        if (action.rfind("graph ", 0) == 0) suite.push_back(action + " " + r.value("path", std::string()));
    }
    return suite;
}

}  // namespace

namespace {

// An unlinked player links from the home screen's social button through the
// connect pop-up and gets the gems; the next start, with the saved Facebook
// id, logs in at once and lists the received requests again.
TEST_F(ScenarioRoadTest, SocialButtonLinksTheAccountThenAColdStartLogsInAtOnce) {
    EXPECT_EQ(jouer("social_connexion.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 2u);
    EXPECT_EQ(vus[0].ecran, Scenes::Home);
    const std::string gemmes = ModelTexte::GetTexte(ModelTexte::POPUP_CONNECT_FB_MOBILE_CONFIRM_CAS3).value_or("?");
    EXPECT_EQ(vus[1].dialogue, Texte::Replace(gemmes, {"{nb_gem}"}, {"5"}));
    auto trace = traceSociale(requests());
    ASSERT_GE(trace.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 2),
              (std::vector<std::string>{"graph GET graph/me", "graph GET graph/me/apprequests"}));
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& s) { return s.rfind("graph POST graph/500", 0) == 0; }),
              3);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "CONNECT_FB_MOBILE 1"), 1);
    EXPECT_EQ(platform::savedPreferences().GetString("FBUID", ""), "100001");

    // A new start of the game on the same device.
    vus.clear();
    shutdown();
    EXPECT_EQ(jouer("social_retour.json"), std::vector<std::string>{});
    trace = traceSociale(requests());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "graph GET graph/me/apprequests"), 2)
        << "the forced login of the cold start lists the requests again";
    EXPECT_TRUE(FacebookController::IsConnected);
    EXPECT_EQ(FacebookController::FB_ID, "100001");
}

// Unread mail locks the home menu: the mailbox opens, the new mail is fetched
// and shown, closed, opened again and marked read; the list and then the home
// screen are free again.
TEST_F(ScenarioRoadTest, UnreadMailIsReadThroughTheMailboxAndTheLockLifts) {
    serveurAvecCourrier();
    ASSERT_TRUE(child.running());
    EXPECT_EQ(jouer("courrier.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 6u);
    EXPECT_EQ(vus[0].nouveauMail, 1) << "the login says mail waits";
    EXPECT_FALSE(vus[1].menuLibre) << "the home menu is locked";
    EXPECT_EQ(vus[1].popup, KindOfPopup::Messagerie);
    EXPECT_EQ(vus[2].popup, KindOfPopup::LectureMessage);
    EXPECT_EQ(vus[3].popup, KindOfPopup::Messagerie);
    EXPECT_EQ(vus[3].nouveauMail, 1) << "still unread after the first opening";
    EXPECT_EQ(vus[4].popup, KindOfPopup::Messagerie);
    EXPECT_EQ(vus[4].nouveauMail, 0);
    EXPECT_EQ(vus[5].popup, KindOfPopup::Vide);
    EXPECT_EQ(vus[5].ecran, Scenes::Home);
    EXPECT_FALSE(vus[5].voile);
    EXPECT_TRUE(vus[5].menuLibre) << "the home menu is free again";
    std::vector<std::string> suite;
    for (const auto& f : demandes("GET_MESSAGES")) suite.push_back(f.value("choix", std::string()));
    EXPECT_EQ(suite, (std::vector<std::string>{"1", "2", "3"})) << "one list, one fetch, one read mark";
}

// The settings: the UK flag turns the game to English, the US flag then asks
// nothing of the server, the French one turns it back; both switches go off.
TEST_F(ScenarioRoadTest, TheSettingsChangeTheLanguageAndTheSwitches) {
    ASSERT_TRUE(child.running());
    // What the settings pop-up shows at each picture: its title, the music
    // line's words and its button's; then the home's Play label.
    struct Montre {
        std::string titre, musique, boutonMusique, boutonSon, jouer;
        bool titreAtteint = false;  // a tap on the title reaches the pop-up: it is on top
    };
    std::vector<Montre> montres;
    noter = [this, &montres] {
        Montre m;
        const auto libelle = [](platform::GameObject* o) {
            auto* l = o ? o->getComponentInChildren<platform::ui::RichTextLabel>() : nullptr;
            return l && o->activeInHierarchy() ? l->text() : std::string();
        };
        if (auto* o = engine->find("GameController/goCanvasPopupsPortrait/PopUpsSettings");
            o && o->activeInHierarchy())
            if (auto* p = o->getComponent<PopUpsSettings>()) {
                if (p->Titre) {
                    m.titre = p->Titre->text();
                    m.titreAtteint = atteint(*o) || atteint(p->Titre->gameObject());
                }
                if (p->Musique) m.musique = p->Musique->text();
                m.boutonMusique = libelle(p->btnMusic.get());
                m.boutonSon = libelle(p->btnSound.get());
            }
        if (HomeView::Instance)
            if (const ButtonSimple* j = HomeView::Instance->BoutonPlay()) m.jouer = libelle(&j->gameObject());
        montres.push_back(m);
    };
    EXPECT_EQ(jouer("reglages.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 6u);
    ASSERT_EQ(montres.size(), 6u);
    EXPECT_EQ(montres[1].titre, "Settings") << "the pop-up on screen speaks English";
    EXPECT_EQ(montres[1].musique, "Music");
    EXPECT_EQ(montres[3].titre, "Réglages") << "and French again";
    EXPECT_EQ(montres[3].musique, "Musique");
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(montres[i].titreAtteint) << "picture " << i << ": covered";
    EXPECT_NE(montres[4].boutonMusique, montres[3].boutonMusique) << "the music button shows it is off";
    EXPECT_NE(montres[4].boutonSon, montres[3].boutonSon) << "so does the sound button";
    EXPECT_EQ(montres[4].boutonMusique, montres[4].boutonSon);
    EXPECT_EQ(montres[5].titre, "") << "closed";
    EXPECT_EQ(montres[5].jouer, texte(ModelTexte::ACCUEIL_BTN_PLAY));
    EXPECT_TRUE(vus[5].jouerAtteint) << "the home screen takes the taps again";
    EXPECT_EQ(vus[0].popup, KindOfPopup::Settings);
    EXPECT_EQ(vus[1].langue, "en");
    EXPECT_FALSE(vus[1].voile) << "the English texts came";
    EXPECT_EQ(vus[2].langue, "en");
    EXPECT_EQ(vus[3].langue, "fr");
    EXPECT_FALSE(vus[3].voile);
    std::vector<std::string> langues;
    for (const auto& f : demandes("CHANGE_LANGE")) langues.push_back(f.value("lang", std::string()));
    EXPECT_EQ(langues, (std::vector<std::string>{"en", "fr"})) << "none for the US flag";
    EXPECT_EQ(platform::savedPreferences().GetString("langue"), "fr_FR");
    EXPECT_EQ(texte(ModelTexte::SETTINGS_TITRE), "Réglages") << "the texts are French";
    EXPECT_FALSE(SharedObjects::EtatMusic());
    EXPECT_FALSE(SharedObjects::EtatSon());
    EXPECT_EQ(vus[5].ecran, Scenes::Home);
    EXPECT_EQ(vus[5].popup, KindOfPopup::Vide);
}

// The level's road as a player takes it: from the home screen into the
// level, moves played with the pointer on the pieces (the moves counter on
// the glass panel counts down, the harvested mushrooms counted on the
// harvest panel), then the menu's home button back to the home screen.
TEST_F(ScenarioRoadTest, APlayerEntersALevelPlaysMovesAndGoesBackHome) {
    ASSERT_EQ(jouer("jouer_notifs.json"), std::vector<std::string>{});
    ASSERT_EQ(GameController::_vueActuelleId, Scenes::Match3);
    ASSERT_TRUE(Match3View::Instance);
    // A level without a game in progress shows its Play button first.
    if (!ModelPartieMatch3::partie_dispo)
        if (auto* play = engine->find("Canvas/Match3_portrait/fx/ParentPlay/Play")) tap(play);
    ASSERT_TRUE(until(enJeu, 20)) << "the level never opened its input";
    const int avant = ModelPartieMatch3::Move();
    ASSERT_GT(avant, 2);
    EXPECT_EQ(coups(), std::to_string(avant));

    // Three moves, while the level goes on (its goal may be met first).
    int coup = 0;
    // At most three, and never the last ones: out of moves, the level would end.
    const int aJouer = std::min(3, avant - 2);
    while (coup < aJouer && ControllerM3::CanMove() && !ControllerM3::_isWin) {
        ++coup;
        Shuffle::CopyMyArrayOfCasesInMyArray();
        UtilM3::lignes = Shuffle::MyArray.rows();
        UtilM3::colonnes = Shuffle::MyArray.cols();
        std::vector<Proposition> propositions;
        UtilM3::ListPropositions(UtilM3::plan2D_to_plan1D(Shuffle::MyArray), propositions);
        ASSERT_FALSE(propositions.empty()) << "no move on the board";
        auto piece = [](int id) -> platform::GameObject* {
            auto* v = dynamic_cast<Match3PieceView*>(
                BoardState::Cases()->at(UtilM3::getLI(id), UtilM3::getCO(id)).MyGo.get());
            return v ? v->object() : nullptr;
        };
        // As a player would: a pair the board turns down is followed by another.
        bool joue = false;
        for (std::size_t k = 0; k < propositions.size() && k < 6 && !joue; ++k) {
            if (!piece(propositions[k].id1) || !piece(propositions[k].id2)) continue;  // not a piece one can tap
            tap(piece(propositions[k].id1));
            tap(piece(propositions[k].id2));
            joue = until([&] { return ModelPartieMatch3::Move() == avant - coup; }, 2);
            if (!joue) { ASSERT_TRUE(until(enJeu, 5)); }
        }
        ASSERT_TRUE(joue) << "no swap accepted for move " << coup;
        if (ControllerM3::_isWin) break;  // this move met the level's goal
        ASSERT_TRUE(until([] { return enJeu() || ControllerM3::_isWin; }, 30)) << "the board never settled after move " << coup;
        if (ControllerM3::_isWin) break;
        EXPECT_EQ(coups(), std::to_string(avant - coup));
    }
    EXPECT_GE(coup, 1);
    // The moves' grouped save waits for its quiet period; losing focus sends it at once.
    if (ControllerM3::CanMove() && !ControllerM3::_isWin) {
        ASSERT_TRUE(ActionsServeurM3::SavePrete());
        engine->sendApplicationFocus(false);
        EXPECT_FALSE(ActionsServeurM3::SavePrete());
        EXPECT_GE(ActionsServeurM3::SavesEnVol(), 1u);
        engine->sendApplicationFocus(true);
        EXPECT_TRUE(until([] { return ActionsServeurM3::SavesEnVol() == 0; }, 10));
    }
    // The harvest panel's count face shows what the harvest holds (the label
    // turns between the count and the objective).
    auto* champis = engine->find("Canvas")->findChild("Match3_portrait/Always Show/Fond Mauve (1)/Champignons/Nombre");
    ASSERT_TRUE(champis);
    const auto* label = champis->getComponent<platform::ui::RichTextLabel>();
    EXPECT_TRUE(until([&] { return label->text() == std::to_string(ModelChampisM3::quantite); }, 6));

    // A level these moves ended (its goal met: the moves left turn into
    // mushrooms; or out of moves) goes through the win and loss flows, which
    // their own tests drive; the road home through the menu is for a level
    // still in play.
    const auto niveauFini = [] {
        return ControllerM3::_isWin || ControllerM3::PauseOutOfMove || ModelPartieMatch3::Move() <= 0;
    };
    if (niveauFini() || !until(enJeu, 10) || niveauFini()) return;
    // The menu may still be open from the level's start: then its buttons show already.
    if (!MenuDefilantVertical::bDeplie) tap(engine->find("Canvas/Match3_portrait/HUD_Movable/Bouton_Menu"));
    // The menu's buttons pop in as it unfolds: the player taps home once it shows.
    const bool menuOuvert = until([&] {
        auto* h = engine->find("Canvas/Match3_portrait/HUD_Movable/MenuDefilantm3/Bouton_Home");
        return h && h->activeInHierarchy() && h->transformOrNull()->localScale().x > 0.99f;
    }, 2);
    if (!menuOuvert && niveauFini()) return;
    ASSERT_TRUE(menuOuvert);
    tap(engine->find("Canvas/Match3_portrait/HUD_Movable/MenuDefilantm3/Bouton_Home"));
    ASSERT_TRUE(until([] { return GameController::_vueActuelleId == Scenes::Home && GameController::CanChangeView(); }, 20));
    EXPECT_EQ(Match3View::Instance, nullptr);
}

// The cave from a notification: the locked cave with its pre-cave pop-up, the
// PP exchange from its button, a purchase, too few crowns and the crowns
// information leading to the shop; ticket deliveries every 84 s meanwhile.
TEST_F(ScenarioRoadTest, TheLockedCaveLeadsToThePPExchangeAndItsPurchases) {
    EXPECT_EQ(jouer("caverne.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 7u);
    EXPECT_EQ(vus[0].ecran, Scenes::CadeauxLock);
    EXPECT_EQ(vus[1].ecran, Scenes::CadeauxLock);
    EXPECT_EQ(vus[2].ecran, Scenes::AchatPP);
    EXPECT_EQ(vus[3].ecran, Scenes::AchatPP);
    EXPECT_EQ(vus[4].dialogue, texte(2066));
    EXPECT_EQ(vus[5].dialogue, texte(2069));
    EXPECT_EQ(vus[6].ecran, Scenes::AchatPP);
    std::vector<std::string> cave;
    int tickets = 0;
    bool caveOuverte = false;
    for (const auto& r : requests()) {
        const std::string action = r.value("action", std::string());
        const platform::Json& p = r.value("payload", platform::Json());
        if (action == "CAVERNE") {
            caveOuverte = true;
            std::string c = p.is_object() ? p.value("cas", std::string()) : "";
            if (c == "achete_popup_nain") c += " " + p.value("choix", platform::Json()).dump();
            cave.push_back(c);
        }
        if (action == "LIVRAISON_TICKETS" && caveOuverte) ++tickets;
    }
    EXPECT_EQ(cave, (std::vector<std::string>{"affiche_caverne", "affiche_popup_nain", "achete_popup_nain 2"}));
    EXPECT_GE(tickets, 1) << "ticket deliveries go on on the cave screens";
}

// The same road with the cave's piggy bank empty: the offer on sale for money
// and crowns says there is too little money (2067) and nothing is bought.
TEST_F(ScenarioRoadTest, ThePPExchangeRefusesAnOfferWithTooLittleMoney) {
    ASSERT_TRUE(control("cave_mode", "mode=tirelire_vide"));
    EXPECT_EQ(jouer("caverne_sans_argent.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 4u);
    EXPECT_EQ(vus[0].ecran, Scenes::CadeauxLock);
    EXPECT_EQ(vus[1].ecran, Scenes::AchatPP);
    EXPECT_EQ(vus[1].dialogue, "");
    EXPECT_EQ(vus[2].dialogue, texte(2067));
    EXPECT_EQ(vus[2].boutiques, 0);
    EXPECT_EQ(vus[3].ecran, Scenes::AchatPP);
    EXPECT_EQ(vus[3].dialogue, "");
    EXPECT_EQ(ModelJoueur::Tirelire, 0);
    std::vector<std::string> cas;
    for (const auto& p : chargesCaverne()) cas.push_back(p.value("cas", std::string()));
    EXPECT_EQ(cas, (std::vector<std::string>{"affiche_caverne", "affiche_popup_nain"})) << "nothing bought";
}

}  // namespace

namespace {

// The winners' road: the home menu's gifts button, the showcase, its invitation
// to the list paged across blocks, the list's cave button into the (locked)
// cave, and home; ticket deliveries every 84 s on these screens, none at home.
// Then the level's gifts button: the showcase and back to the level.
TEST_F(ScenarioRoadTest, TheShowcaseLeadsToTheWinnersListAndTheCave) {
    EXPECT_EQ(jouer("vitrine.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 12u);
    EXPECT_EQ(vus[0].ecran, Scenes::Caverne_Vainqueurs);
    EXPECT_EQ(vus[1].ecran, Scenes::Caverne_Vainqueurs);
    EXPECT_EQ(vus[2].ecran, Scenes::PreCaverne);
    EXPECT_EQ(vus[3].ecran, Scenes::PreCaverne);
    EXPECT_EQ(vus[4].ecran, Scenes::PreCaverne);
    EXPECT_EQ(vus[5].ecran, Scenes::CadeauxLock);
    EXPECT_EQ(vus[6].ecran, Scenes::CadeauxLock);
    EXPECT_EQ(vus[7].ecran, Scenes::Home);
    EXPECT_EQ(vus[8].ecran, Scenes::Home);
    EXPECT_EQ(vus[0].tickets, 0) << "none on the home screen before";
    EXPECT_GE(vus[1].tickets - vus[0].tickets, 1) << "the showcase";
    EXPECT_GE(vus[4].tickets - vus[3].tickets, 1) << "the list";
    EXPECT_GE(vus[6].tickets - vus[5].tickets, 1) << "the cave";
    EXPECT_EQ(vus[8].tickets, vus[7].tickets) << "none on the home screen";
    // The showcase's block, the list's first block, page 11 in block 30, page 10 back in block 0;
    // the showcase again from the level.
    std::vector<std::string> starts;
    for (const auto& f : demandes("PRE_CAVERNE"))
        starts.push_back(f.value("start", std::string()) + (f.value("gagnants", std::string()) == "1" ? " showcase" : ""));
    EXPECT_EQ(starts, (std::vector<std::string>{"-1 showcase", "0", "30", "0", "-1 showcase"}));
    EXPECT_EQ(demandes("CAVERNE").size(), 1u);
    // From the level, the showcase comes back to the level.
    EXPECT_EQ(vus[9].ecran, Scenes::Match3);
    EXPECT_EQ(vus[10].ecran, Scenes::Caverne_Vainqueurs);
    EXPECT_EQ(vus[11].ecran, Scenes::Match3);
}

}  // namespace

namespace {

// The open cave from the showcase's cave button: a PP unlock, one short of PP
// (text 187, nothing sent), the piggy-bank spend, ticket deliveries while on
// the cave, and home.
TEST_F(ScenarioRoadTest, TheShowcaseOpensTheOpenCaveForAnUnlockAndASpend) {
    serveurCaverneOuverte();
    EXPECT_EQ(jouer("caverne_ouverte.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 7u);
    EXPECT_EQ(vus[0].ecran, Scenes::Caverne_Vainqueurs);
    EXPECT_EQ(vus[1].ecran, Scenes::Cadeaux);
    EXPECT_EQ(vus[2].ecran, Scenes::Cadeaux);
    EXPECT_EQ(vus[3].dialogue, texte(187));
    EXPECT_EQ(vus[4].ecran, Scenes::Cadeaux);
    EXPECT_EQ(vus[4].dialogue, "");
    EXPECT_GE(vus[5].tickets - vus[1].tickets, 1) << "ticket deliveries go on on the cave";
    EXPECT_EQ(vus[6].ecran, Scenes::Home);
    std::vector<std::string> cave;
    for (const auto& p : chargesCaverne()) {
        std::string c = p.value("cas", std::string());
        if (c == "pp_unlock") c += " " + p.value("position", platform::Json()).dump();
        cave.push_back(c);
    }
    // The bike (position 2) unlocked with PP; the tablet, short of PP, sent nothing.
    EXPECT_EQ(cave, (std::vector<std::string>{"affiche_caverne", "pp_unlock 2", "tirelire_spend"}));
}

// From the open cave's opened gift into its PP board: five pieces fill row 0,
// then its upgrade regroups it into a piece of the row above.
TEST_F(ScenarioRoadTest, TheOpenedGiftsBoardFillsARowAndRegroupsIt) {
    serveurCaverneOuverte();
    EXPECT_EQ(jouer("cadeau_pp.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 5u);
    EXPECT_EQ(vus[0].ecran, Scenes::Cadeaux);
    for (std::size_t i = 1; i < vus.size(); ++i) EXPECT_EQ(vus[i].ecran, Scenes::Cadeau) << i;
    std::vector<std::string> cave;
    for (const auto& p : chargesCaverne()) {
        std::string c = p.value("cas", std::string());
        if (c != "affiche_caverne") c += " " + p.value("position", platform::Json()).dump();
        cave.push_back(c);
    }
    EXPECT_EQ(cave, (std::vector<std::string>{"affiche_caverne", "affiche_cadeau 4", "buy_piece 4", "buy_piece 4",
                                              "buy_piece 4", "buy_piece 4", "buy_piece 4", "upgrade_map 4"}));
}

}  // namespace

namespace {

// The server's record of the social requests: "<action> <cas> [<invite_recu>]",
// the shared preferences' "invitable_page" and the share reports' type.
std::vector<std::string> traceInvitations(const std::vector<platform::Json>& records) {
    std::vector<std::string> suite;
    for (const auto& r : records) {
        const std::string action = r.value("action", std::string());
        const platform::Json& f = r.value("fields", platform::Json::object());
        if (action == "SOCIAL" || action == "FB_VIE")
            suite.push_back(action + " " + f.value("cas", std::string()) +
                            (f.contains("invite_recu") ? " [" + f.value("invite_recu", std::string()) + "]" : ""));
        if (action == "FB_FEED") suite.push_back(action + " " + f.value("type", std::string()));
        if (action == "SHARED_OBJECT") suite.push_back(action + " " + f.dump());
    }
    return suite;
}

// A linked player asks friends for tokens through the picker (the filter, three
// friends ticked, the stand-in's dialog completed, the report with their ids,
// the count shown and the page flushed), then shares a record and collects its
// reward.
TEST_F(ScenarioRoadTest, ATokenRequestThroughThePickerThenARewardedShare) {
    EXPECT_EQ(jouer("social_invitation.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 6u);
    EXPECT_EQ(vus[0].popup, KindOfPopup::InvitationFacebook);
    EXPECT_EQ(vus[1].dialogue, texte(ModelTexte::FACEBOOK_INVITES_SENT));
    EXPECT_EQ(vus[2].dialogue, Texte::Replace(texte(ModelTexte::FACEBOOK_FEEDS_POPUPS[1]), {"{monde}", "{niveau}"},
                                              {"1", "3"}));
    EXPECT_EQ(vus[3].dialogue, Texte::Replace(texte(ModelTexte::POPUP_GAIN_FEED_TEXTE_S), {"{nb_jetons}"}, {"1"}));
    EXPECT_EQ(vus[5].popup, KindOfPopup::Vide);
    EXPECT_FALSE(vus[5].voile);
    EXPECT_FALSE(FacebookController::ActionEnCours);
    EXPECT_EQ(platform::DeviceEventLog::Count("social.app_request to 100002,100003,100004 -> accept"), 1u);

    const auto trace = traceInvitations(requests());
    const auto ou = [&](const std::string& quoi) {
        return std::find_if(trace.begin(), trace.end(), [&](const std::string& t) { return t.find(quoi) == 0; });
    };
    const auto filtre = ou("SOCIAL filtre"), invite = ou("SOCIAL invite [100002,100003,100004]"), feed = ou("FB_FEED 1");
    ASSERT_NE(filtre, trace.end());
    ASSERT_NE(invite, trace.end());
    ASSERT_NE(feed, trace.end());
    EXPECT_LT(filtre, invite);
    EXPECT_LT(invite, feed);
    EXPECT_TRUE(std::any_of(invite, feed, [](const std::string& t) {
        return t.rfind("SHARED_OBJECT", 0) == 0 && t.find("invitable_page\\\":-1") != std::string::npos;
    })) << "the flow's end flushes the page";
}

// The social hub (run 3): entered from the home screen's social button once
// linked, polled about every 10 s, a scripted draw [1,3,1] paying gems then a
// token, each counter changing only once its own gain has landed; home stops
// the polls; a spin reply without a draw resets with the server-error dialog.
TEST_F(ScenarioRoadTest, TheSocialHubPollsSpinsPaysEachGainInTurnAndStopsWithHome) {
    for (const char* tirage : {"1,3,1", "none"}) ASSERT_TRUE(control("social_draw", std::string("draw=") + tirage));
    struct Hub {
        std::size_t polls = 0;
        bool ecran = false, tourne = false;
        int gain = 0;  // the symbol of the gain flying, 0 for none
        std::string gems, jetons;
        int nbGems = 0;
    };
    std::vector<Hub> hub;
    noter = [this, &hub] {
        Hub h;
        for (const auto& f : demandes("SOCIAL")) h.polls += f.value("cas", std::string()) == "jackpot_affiche";
        if (auto* v = SocialView::Instance) {
            h.ecran = true;
            h.tourne = SocialController::IsSpinning();
            if (auto* a = v->animeGainSpin.get(); a && a->IsPlaying) h.gain = a->ico_anime;
            if (auto* e = v->ElementsActuels()) {
                h.gems = e->texte_gems ? e->texte_gems->text() : "?";
                h.jetons = e->texte_jetons ? e->texte_jetons->text() : "?";
            }
        }
        h.nbGems = ModelJoueur::NbGems;
        hub.push_back(h);
    };
    EXPECT_EQ(jouer("social_hub.json"), std::vector<std::string>{});
    ASSERT_EQ(hub.size(), 2u + 28u + 3u);
    ASSERT_EQ(vus[0].ecran, Scenes::Social);
    EXPECT_TRUE(hub[0].ecran);
    const std::size_t polls = hub[1].polls - hub[0].polls;
    EXPECT_GE(polls, 3u) << "about one every 10 s over 35 s";
    EXPECT_LE(polls, 4u);
    const std::string gemsAvant = hub[1].gems;
    EXPECT_EQ(hub[1].jetons, "5/5") << "a new player's machine is filled";

    // The spin: the token spent at once, then the gem gain, then the token's.
    const auto spin = std::vector<Hub>(hub.begin() + 2, hub.begin() + 30);
    EXPECT_TRUE(spin.front().tourne);
    EXPECT_EQ(spin.front().jetons, "4/5");
    std::vector<int> ordre;
    for (const Hub& h : spin) {
        if (h.gain && (ordre.empty() || ordre.back() != h.gain)) ordre.push_back(h.gain);
        if (h.gain == ModelSocial::PHP_GEM) { EXPECT_EQ(h.gems, gemsAvant) << "the gems wait for their gain"; }
        if (h.gain == ModelSocial::PHP_JETON) {
            EXPECT_EQ(h.gems, Texte::ToSpacedString(h.nbGems, 0)) << "the gems landed first";
            EXPECT_EQ(h.jetons, "4/5") << "the token waits for its gain";
        }
    }
    EXPECT_EQ(ordre, (std::vector<int>{ModelSocial::PHP_GEM, ModelSocial::PHP_JETON}));
    EXPECT_FALSE(spin.back().tourne);
    EXPECT_EQ(spin.back().jetons, "5/5");
    EXPECT_NE(spin.back().gems, gemsAvant);

    // Home: no poll afterwards.
    EXPECT_EQ(vus[30].ecran, Scenes::Home);
    EXPECT_FALSE(hub[30].ecran);
    EXPECT_EQ(hub[31].polls, hub[30].polls);

    // A reply without a draw: the server-error dialog of a reset.
    EXPECT_EQ(vus[32].dialogue, texte(ModelTexte::POPUP_ERREUR_SERVEUR_TEXTE));
}

}  // namespace

namespace {

// The shop from the home menu: the running promotion first, its buy button to
// the panel, a pack bought through the stand-in store (one validation, one
// credit), the panel closed back to the home screen.
TEST_F(ScenarioRoadTest, TheHomeMenusShopSellsAPackOnce) {
    std::vector<bool> boutiqueOuverte;
    noter = [&boutiqueOuverte] { boutiqueOuverte.push_back(BoutiqueView::IsShow()); };
    EXPECT_EQ(jouer("boutique.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 5u);
    EXPECT_EQ(vus[0].popup, KindOfPopup::PromoOffers) << "the promotion before the shop";
    EXPECT_EQ(vus[0].boutiques, 1);
    EXPECT_EQ(vus[1].popup, KindOfPopup::Vide);
    EXPECT_EQ(boutiqueOuverte, (std::vector<bool>{false, true, true, false, false})) << "closed by its close button";
    EXPECT_EQ(vus[3].ecran, Scenes::Home);
    EXPECT_FALSE(vus[3].voile);
    EXPECT_FALSE(vus[1].jouerAtteint) << "the shop covers the home screen";
    EXPECT_TRUE(vus[3].jouerAtteint) << "the shop closed: the home's Play takes the tap";
    EXPECT_EQ(vus[4].ecran, Scenes::Match3) << "Play on the home screen after the shop";
    EXPECT_EQ(requests("VALIDE_PAIEMENT_MOBILE").size(), 1u);
    EXPECT_EQ(requests("UPDATE_INFOS_PACKS_PAYMENTS").size(), 1u);
    EXPECT_EQ(suiteServeur(), (std::vector<std::string>{"POPUP_NOTIFS 1", "MATCH3 affiche"}));
}

// Friends' tokens in the hub: two senders collected, then the second of
// three asking friends answered, the share offered, and the pay-table help.
TEST_F(ScenarioRoadTest, TheHubCollectsSentTokensAnswersARequestAndShowsTheHelp) {
    ASSERT_TRUE(control("token_requests",
                        "demandes=100002,100003,100004&recus=100005,100006&premiere_reponse=-10&gain=2&partage=1"));
    std::vector<KindOfPopup> montres;
    noter = [&montres] {
        montres.push_back(PopUpsManager::ActualPopUp_Data ? PopUpsManager::ActualPopUp_Data->ID : KindOfPopup::Vide);
    };
    EXPECT_EQ(jouer("social_demandes.json"), std::vector<std::string>{});
    EXPECT_EQ(montres, (std::vector<KindOfPopup>{KindOfPopup::Social_JetonsRecus, KindOfPopup::Social_DemandesJetons,
                                                 KindOfPopup::Dialogue, KindOfPopup::Social_Aide}));
    std::vector<std::string> cas;
    for (const auto& f : demandes("SOCIAL")) {
        const std::string c = f.value("cas", std::string());
        if (c == "repond") cas.push_back(c + " " + f.value("reponse_recu", std::string()));
        if (c == "jackpot_lu") cas.push_back(c);
    }
    EXPECT_EQ(cas, (std::vector<std::string>{"jackpot_lu", "repond 100003"}));
}

// The contest ends while the level is shown: the closing pop-up stays while
// the server still closes it, and the server's roll-over comes, then the
// cups-reset dialog.
TEST_F(ScenarioRoadTest, TheContestEndsDuringTheLevelAndTheServerRollsItOver) {
    // The contest ends 12 s from now on the server's clock and rolls over then:
    // the level's reply finds it over already (10 s early), the server not yet.
    ASSERT_TRUE(control("contest_mode", "mode=fin&dans=12&bascule=0"));
    std::vector<KindOfPopup> montres;
    noter = [this, &montres] {
        montres.push_back(PopUpsManager::ActualPopUp_Data ? PopUpsManager::ActualPopUp_Data->ID : KindOfPopup::Vide);
        // From the level on, frames take wall time too, so that the server's clock reaches its roll-over.
        pauseParImage_ = 0.012;
    };
    EXPECT_EQ(jouer("fin_concours.json"), std::vector<std::string>{});
    ASSERT_EQ(montres.size(), 3u);
    EXPECT_EQ(montres[1], KindOfPopup::FinRanking) << "the server still closes the contest";
    EXPECT_EQ(vus[2].dialogue, texte(ModelTexte::POPUP_COUPES_RESET_TEXTE)) << "the roll-over came";
    const auto fins = demandes("RANKING");
    ASSERT_GE(fins.size(), 2u);
    for (const auto& f : fins) EXPECT_EQ(f.value("action", std::string()), "fin_concours");
}

}  // namespace


namespace {
void textesMontres(platform::GameObject& o, std::vector<platform::ui::RichTextLabel*>& out) {
    if (!o.activeSelf()) return;
    if (auto* l = o.getComponent<platform::ui::RichTextLabel>(); l && l->enabled() && !l->text().empty())
        out.push_back(l);
    for (std::size_t i = 0; i < o.childCount(); ++i) textesMontres(*o.child(i), out);
}
}  // namespace

// Several levels in a row as a person plays them with the pointer: the first
// won by its one winning swap, the next lost out of moves (a copy of the
// fixtures gives it two and no coloured cell), then the level after it started. Every text on
// screen along the road is a real sentence: no stand-in, no id, no name.
TEST_F(ScenarioRoadTest, LevelsInARowWonAndLostWithThePointer) {
    unwinnableLevel(2, 2);
    editFixture("levels/level_1.json", [](platform::Json& u) {
        // The first level's cells all coloured but its corner: the one winning
        // swap's line colours it, whatever the refill brings.
        for (auto& ligne : u["plan"])
            for (auto& c : ligne) c = "2" + c.get<std::string>().substr(1);
        u["plan"][0][0] = "1" + u["plan"][0][0].get<std::string>().substr(1);
    });
    ASSERT_TRUE(startChild());
    struct Etape {
        int niveau = 0, coups = 0;
        bool gagne = false, perdu = false;
        bool partie = false;  // a board in play, as the server last said
    };
    std::vector<Etape> etapes;
    std::vector<std::string> defauts;
    noter = [&] {
        etapes.push_back({ModelPartieMatch3::niveau, ModelPartieMatch3::Move(), ControllerM3::_isWin,
                          ControllerM3::PauseOutOfMove || ControllerM3::LooseTransition,
                          ModelPartieMatch3::partie_dispo});
        std::vector<platform::ui::RichTextLabel*> labels;
        for (std::size_t i = 0; i < engine->rootCount(); ++i) textesMontres(*engine->root(i), labels);
        const std::string standIn = localserver::standInText(ModelJoueur::Langue.empty() ? "fr" : ModelJoueur::Langue, 0);
        for (auto* l : labels) {
            const std::string& t = l->text();
            if (!l->gameObject().activeInHierarchy()) continue;
            std::string d;
            if (t.find("NOT DEFINED") != std::string::npos) d = "not defined";
            else if (t.find(standIn.substr(0, standIn.find('0'))) != std::string::npos) d = "stand-in";
            else if (t == l->gameObject().name()) d = "its object's name";
            for (const auto& id : ModelTexte::Ids())
                if (d.empty() && std::string_view(id.nom).find('_') != std::string_view::npos &&
                    t.find(id.nom) != std::string::npos)
                    d = "id name";
            if (!d.empty()) defauts.push_back(l->gameObject().path() + " shows \"" + t + "\" (" + d + ")");
        }
    };
    const auto problemes = jouer("niveaux_enchaines.json");
    std::string casRecus;  // what the server was asked, to read a failure by
    for (const auto& r : requests("MATCH3")) {
        const platform::Json& p = r.value("payload", platform::Json());
        casRecus += (p.is_object() ? p.value("cas", std::string("?")) : std::string("?")) + " ";
    }
    EXPECT_EQ(problemes, std::vector<std::string>{}) << "MATCH3: " << casRecus;
    EXPECT_EQ(defauts, std::vector<std::string>{});
    ASSERT_EQ(etapes.size(), 9u);
    EXPECT_EQ(etapes[1].niveau, 1);
    EXPECT_EQ(etapes[1].coups, 10);
    // The winning swap dragged on the first level: won, then the second level.
    EXPECT_TRUE(etapes[2].gagne);
    EXPECT_EQ(etapes[2].niveau, 1);
    EXPECT_EQ(etapes[3].niveau, 2);
    // The next level's panel: no board in play, so its Play asks for one.
    EXPECT_FALSE(etapes[3].partie);
    // Out of moves: the moves offer, declined, then the harvest question, answered no.
    EXPECT_TRUE(etapes[4].perdu);
    EXPECT_EQ(vus[4].popup, KindOfPopup::Plus_De_Coups);
    EXPECT_EQ(vus[5].popup, KindOfPopup::CollecteInactive);
    EXPECT_EQ(vus[6].popup, KindOfPopup::Vide);
    // The level again, and a move played on it.
    EXPECT_EQ(etapes[8].niveau, 2);
    EXPECT_FALSE(etapes[8].perdu);
    EXPECT_EQ(etapes[8].coups, 1);
}
