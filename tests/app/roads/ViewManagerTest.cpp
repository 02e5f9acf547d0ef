/*
 * Drives the navigation code through its static entry points and checks what comes out: pages
 * opened, requests queued, the current screen and the pop-ups shown. Page openings go through two
 * replaced hooks into one shared list, while server actions are recorded and answered by hand with
 * repondre(), so a test can look at the state between a request and its reply. A screen change
 * takes time and blocks further ones, so tests that chain screens wait for idle() before the next
 * step. Addresses, models and hooks are static, which is why the fixture sets them before each
 * test and puts many of them back afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Boutons_Actions.h"
#include "NavigationFixture.h"
#include "cave/CaveScenes.h"
#include "cave/DataPopUp_Migration.h"
#include "cave/PopupMigrationCaverne.h"
#include "cave/ModelCaverne.h"
#include "home/ModelMessages.h"
#include "home/ModelPopups.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ExternalURLs.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_PreCaverne.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Input.h"
#include "social/FacebookController.h"
#include "social/PopupConnectFB.h"
#include "support/DialogTaps.h"

namespace {

// Equality covers the address and both sizes, so the right page opened in the wrong kind of window
// still fails.
struct Ouverture {
    std::string url;
    int largeur = -1, hauteur = -1;  // -1: the browser
    bool operator==(const Ouverture&) const = default;
};
// The two hooks below are free functions with no fixture to write to, so they share this list. It
// outlives each test, and the fixture's constructor empties it.
std::vector<Ouverture>& ouvertures() {
    static std::vector<Ouverture> v;
    return v;
}
void cadre(const std::string& u, int l, int h) { ouvertures().push_back({u, l, h}); }
void navigateur(const std::string& u) { ouvertures().push_back({u, -1, -1}); }

const std::string SITE = "https://site.test/";

// Sets up a player who may enter the cave, is not a Facebook user and has no messages waiting;
// each test changes only what it is about.
class ViewManagerTest : public NavigationFixture {
protected:
    ViewManagerTest() {
        ouvertures().clear();
        ExternalURLs::AfficheIFrame = &cadre;
        ExternalURLs::OuvrirNavigateur = &navigateur;
        ParamServeur::URL_BASE = SITE;
        // Remembers where each address lives and its present value. This has to come before the
        // assignments below, or the test values would be what gets restored.
        for (auto* u : {&ParamServeur::URL_LEARN_MORE, &ParamServeur::URL_WINNERS, &ParamServeur::URL_PRIZES,
                        &ParamServeur::URL_FGA_RULES, &ParamServeur::URL_GAME_RULES, &ParamServeur::URL_SWEEP_RULES,
                        &ParamServeur::URL_POLICIES, &ParamServeur::URL_AIDE, &ParamServeur::URL_AIDE_CAVERNE,
                        &ParamServeur::URL_AIDE_M3, &ParamServeur::URL_VALIDE_CADEAU,
                        &ParamServeur::URL_INFO_MIGRATION})
            sauves_.push_back({u, *u});
        sauves_.push_back({&ParamServeur::URL_COURONNES, ParamServeur::URL_COURONNES});
        sauves_.push_back({&ParamServeur::URL_BASE, ""});
        // Relative paths, each one different: the recorded address then shows both which setting
        // was used and that the site root was put in front.
        ParamServeur::URL_LEARN_MORE = "p/learn";
        ParamServeur::URL_AIDE = "p/aide";
        ParamServeur::URL_AIDE_CAVERNE = "p/aide_cav";
        ParamServeur::URL_AIDE_M3 = "p/aide_m3";
        ParamServeur::URL_WINNERS = "p/winners";
        ParamServeur::URL_COURONNES = "p/couronnes?t={textes}";
        // The shop is replaced by a counter, so a test sees that it was asked for without building
        // it.
        ShellServices::Get().AfficherBoutique = [this](platform::Callback, bool) { ++boutiques; };
        ModelJoueur::AccesCaverne = 2;
        // Below the two days from which the rating question may appear, so it does not get in the
        // way of other tests' pop-ups.
        ModelJoueur::JoursVisite = 0;
        ModelJoueur::IsFBuser = false;
        ModelCaverne::etat_caverne.reset();
        ModelPopups::Reset();
        ModelMessages::Reset();
        ModelPrincipal::url_google_store = "https://store.test/app";
        GameController::OnResetGameFromError =
            platform::Delegate<RetourServeur>::lambda([this](RetourServeur r) { resets.push_back(r); });
        // No loading screen over the pop-ups: taps reach them.
        ScreenLoader::HideLoader(false);
    }
    ~ViewManagerTest() override {
        for (auto& [u, v] : sauves_) *u = v;
        // The delegate captures this fixture, so it must be dropped before the fixture goes.
        GameController::OnResetGameFromError = {};
        ModelPopups::Reset();
        ModelMessages::Reset();
        ModelCaverne::etat_caverne.reset();
        ModelPrincipal::url_google_store.reset();
        ModelPartieMatch3::partie_dispo = false;
    }
    // Waits until a new screen change would be accepted, for at most five simulated seconds. False
    // means the change never finished, so callers assert on it.
    bool idle() { return engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01); }

    int boutiques = 0;
    std::vector<RetourServeur> resets;

private:
    // Pairs of an address setting and the text to put back into it.
    std::vector<std::pair<std::string*, std::string>> sauves_;
};

// --- links, cards, page messages, push types

TEST_F(ViewManagerTest, LinkIdsOpenTheirPages) {
    struct Cas {
        std::string id;
        std::optional<Ouverture> attendu;
    };
    // An empty expectation means refused, with nothing opened. "event:" is removed first: with a
    // known id behind it that page opens in the frame, otherwise the rest goes after the site root
    // and to the browser. "js:" is refused at the start, after "event:" or inside a word, yet it
    // is accepted inside a full web address.
    const Cas cas[] = {
        {"learn_more", Ouverture{SITE + "p/learn", 940, 0}},
        {"winners", Ouverture{SITE + "p/winners", 940, 0}},
        {"aide_m3", Ouverture{SITE + "p/aide_m3", 919, 450}},
        {"event:aide", Ouverture{SITE + "p/aide", 940, 0}},
        {"event:ailleurs", Ouverture{SITE + "ailleurs", -1, -1}},
        {"https://x.test/a?js:b", Ouverture{"https://x.test/a?js:b", 940, 0}},
        // "http" further on: no site root in front, and not a web address, so refused.
        {"page.html?u=http://x", std::nullopt},
        {"xjs:y", std::nullopt},
        {"event:js:aide", std::nullopt},
        {"mobile_rating", Ouverture{"https://store.test/app", -1, -1}},
    };
    for (const auto& c : cas) {
        ouvertures().clear();
        ViewManager::AfficheLink(c.id);
        if (!c.attendu) {
            EXPECT_TRUE(ouvertures().empty()) << c.id;
            continue;
        }
        // Exactly one opening is required, so a link that opened both the frame and the browser
        // would fail.
        ASSERT_EQ(ouvertures().size(), 1u) << c.id;
        EXPECT_EQ(ouvertures()[0], *c.attendu) << c.id << " -> " << ouvertures()[0].url;
    }
}

TEST_F(ViewManagerTest, CrownsPageGetsItsTextsEncoded) {
    ViewManager::AfficheLink("couronnes");
    ASSERT_EQ(ouvertures().size(), 1u);
    const std::string& u = ouvertures()[0].url;
    EXPECT_EQ(u.find("{textes}"), std::string::npos);
    // rfind with position 0 can only match at the start, so this is a "starts with" test.
    EXPECT_EQ(u.rfind(SITE + "p/couronnes?t=", 0), 0u) << u;
    // The JSON string of the record: no raw quote, brace, space or ampersand left.
    const std::string v = u.substr(u.find("?t=") + 3);
    EXPECT_EQ(v.find_first_of("\"{} &#"), std::string::npos) << v;
    // Some plain letters of the record must come through; otherwise an empty value would satisfy
    // the check on forbidden characters.
    EXPECT_NE(v.find("sconde"), std::string::npos);
}

TEST_F(ViewManagerTest, NotificationCardCommands) {
    // The command ends at the next "::", so "plus" is ignored and the shop opens.
    ViewManager::HandleNotifLinks("flash::buy::plus", std::nullopt);
    EXPECT_EQ(boutiques, 1);
    // None of these may do anything: an empty command, one with a capital letter, since case
    // counts, and an unknown one. A missing link is ignored as well.
    for (const char* rien : {"flash::", "flash::Buy", "flash::inconnu"}) ViewManager::HandleNotifLinks(rien, std::nullopt);
    ViewManager::HandleNotifLinks(std::nullopt, std::nullopt);
    EXPECT_EQ(boutiques, 1);
    EXPECT_TRUE(ouvertures().empty());
    ViewManager::HandleNotifLinks("flash::rules", std::nullopt);
    // The target decides the window: "_blank" sends the address to the browser, and without a
    // target the same address opens in the frame.
    ViewManager::HandleNotifLinks("https://x.test/n", std::string("_blank"));
    ViewManager::HandleNotifLinks("https://x.test/n", std::nullopt);
    EXPECT_EQ(ouvertures(), (std::vector<Ouverture>{{SITE + "p/learn", 940, 0},
                                                    {"https://x.test/n", -1, -1},
                                                    {"https://x.test/n", 940, 0}}));
    ViewManager::HandleNotifLinks("flash::match3", std::nullopt);
    EXPECT_EQ(nb(ActionsServeur::MATCH3), 1u);
}

TEST_F(ViewManagerTest, PageCommandsAreDelayedOnceOrAtOnce) {
    ViewManager::HandleDeepLink("goAideM3");
    run(0.3);
    // Repeats the command while the first is still waiting. Nothing is open 0.6 s after the first
    // call, and by 0.9 s there is one page, not two.
    ViewManager::HandleDeepLink("goAideM3");
    run(0.3);
    EXPECT_TRUE(ouvertures().empty());
    run(0.3);
    EXPECT_EQ(ouvertures(), (std::vector<Ouverture>{{SITE + "p/aide_m3", 919, 450}}));
    // Unlike the help page, the mailbox request leaves within the call, with no time run.
    ViewManager::HandleDeepLink("goMessagerie");
    EXPECT_EQ(nb(ActionsServeur::GET_MESSAGES), 1u);
    ViewManager::HandleDeepLink(std::nullopt);
    ViewManager::HandleDeepLink("autre");
    // Leaves room for a delayed opening, so the count that follows also covers one that would only
    // come later.
    run(1);
    EXPECT_EQ(ouvertures().size(), 1u);
}

TEST_F(ViewManagerTest, PushTypesChooseTheFirstScreen) {
    struct Cas {
        const char* type;
        Scenes vue;
        const char* sousVue;
    };
    for (const auto& c : {Cas{"champi", Scenes::Match3, ""}, Cas{"vie_temps", Scenes::Match3, ""},
                          Cas{"vie_ami", Scenes::Match3, ""}, Cas{"bonus", Scenes::Home, ""},
                          Cas{"jeton", Scenes::Social, ""}, Cas{"tirelire", Scenes::Cadeaux, ""},
                          Cas{"promo", Scenes::Home, "boutique"}}) {
        ViewManager::ResetForTesting();
        // The reset leaves Home as the first view. Starting from None makes the "bonus" and
        // "promo" rows prove that the handler really chose Home.
        ViewManager::FirstView = Scenes::None;
        ViewManager::HandleDeepLinkNotifFB(std::string(c.type));
        EXPECT_EQ(ViewManager::FirstView, c.vue) << c.type;
        EXPECT_EQ(ViewManager::FirstSubView, c.sousVue) << c.type;
    }
    ViewManager::ResetForTesting();
    ViewManager::HandleDeepLinkNotifFB(std::string("inconnu"));
    ViewManager::HandleDeepLinkNotifFB(std::nullopt);
    // An unknown type and no type at all keep the default, so a push that is not understood still
    // leads to a usable start.
    EXPECT_EQ(ViewManager::FirstView, Scenes::Home);
    // Not ready yet: the choice waits, no request leaves.
    EXPECT_TRUE(remis.empty());
}

TEST_F(ViewManagerTest, PromoClickedOnTheLevelScreenGoesHome) {
    // With a screen already up, the choice is acted on at once: the change to home is under way
    // when the call returns, and the sub-view records that the shop is wanted there.
    montrer(Scenes::Match3);
    ViewManager::HandleDeepLinkNotifFB(std::string("promo"));
    EXPECT_EQ(ViewManager::FirstViewActu, Scenes::Home);
    EXPECT_EQ(ViewManager::FirstView, Scenes::Home);
    EXPECT_EQ(ViewManager::FirstSubView, "boutique");
    EXPECT_TRUE(GameController::changingView);
    EXPECT_EQ(GameController::_vueActuelleId, Scenes::Home);
}

// --- first screen and start-up pop-ups

TEST_F(ViewManagerTest, FirstScreenFallsBackToHome) {
    struct Cas {
        Scenes choix;
        int acces;
        ActionsServeur requete;  // INIT: none, home at once
        Scenes vue;
    };
    // Without cave access, or for a choice that is no possible first screen, home comes at once
    // and no request leaves. The other two wait for their reply, and the last shows that the
    // "locked" state leads to the locked screen instead of the cave.
    for (const auto& c : {Cas{Scenes::Cadeaux, 0, ActionsServeur::INIT, Scenes::Home},
                          Cas{Scenes::Social, 2, ActionsServeur::INIT, Scenes::Home},
                          Cas{Scenes::Match3, 2, ActionsServeur::MATCH3, Scenes::Match3},
                          Cas{Scenes::Cadeaux, 2, ActionsServeur::CAVERNE, Scenes::CadeauxLock}}) {
        ViewManager::ResetForTesting();
        remis.clear();
        ModelJoueur::AccesCaverne = c.acces;
        ModelCaverne::etat_caverne = "locked";
        const Scenes avant = GameController::_vueActuelleId;
        ViewManager::FirstView = c.choix;
        ViewManager::AfficherFirstView();
        // The choice is used up: FirstView is already back to Home while FirstViewActu keeps what
        // was asked for, so the same choice is not applied a second time.
        EXPECT_EQ(ViewManager::FirstView, Scenes::Home);
        EXPECT_EQ(ViewManager::FirstViewActu, c.choix);
        EXPECT_TRUE(GameController::IsFirstView);
        if (c.requete == ActionsServeur::INIT) {
            EXPECT_TRUE(remis.empty());
        } else {
            EXPECT_EQ(GameController::_vueActuelleId, avant) << "the screen waits for the reply";
            ASSERT_EQ(nb(c.requete), 1u);
            repondre();
        }
        EXPECT_EQ(GameController::_vueActuelleId, c.vue) << static_cast<int>(c.choix);
        // The next row needs a finished change, since a request for a screen during one is
        // refused.
        ASSERT_TRUE(idle());
        run(0.5);
    }
}

TEST_F(ViewManagerTest, StartupPopupsQueueMessagesThenPromotionWithoutRating) {
    // Five visit days would make the rating question due, so its absence at the end is due to the
    // other pop-ups and not to the day count.
    ModelJoueur::JoursVisite = 5;
    // A record counts only if its type is "message" and it has both a title and a message. T2
    // lacks the message and T3 has another type, which leaves M1 and M4.
    ModelPopups::ListePopups = std::vector<platform::Json>{
        platform::Json{{"type", "message"}, {"titre", "T1"}, {"message", "M1"}},
        platform::Json{{"type", "message"}, {"titre", "T2"}},
        platform::Json{{"type", "autre"}, {"titre", "T3"}, {"message", "M3"}},
        platform::Json{{"type", "message"}, {"titre", "T4"}, {"message", "M4"}},
    };
    ModelPopupCommercial promo;
    promo.type = "promo_offer";
    promo.from = 0;
    // A window from 0 to a date far ahead keeps the offer valid whatever the current time is.
    promo.to = 2147483000;
    promo.url = "img/promo";
    ModelPopups::PopupCommercial = promo;
    ViewManager::AfficheStartupPopups();
    EXPECT_EQ(texteAffiche(), "M1");
    // M1 is on screen, so two remain waiting. The promotion stands before M4: it comes right after
    // the message being shown, not after the whole list.
    ASSERT_EQ(PopUpsManager::MyQueue.size(), 2u);
    EXPECT_EQ(PopUpsManager::MyQueue[0]->ID, KindOfPopup::PromoOffers);
    EXPECT_EQ(std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::MyQueue[1])->texte, "M4");
    EXPECT_EQ(prefs.GetInt("NBAskReview", 0), 0);
}

TEST_F(ViewManagerTest, ExpiredPromotionAndUncountedMessageLeaveTheRating) {
    ModelJoueur::JoursVisite = 2;
    ModelPopups::ListePopups = std::vector<platform::Json>{platform::Json{{"type", "message"}, {"titre", "T"}}};
    ModelPopupCommercial promo;
    promo.type = "promo_offer";
    promo.from = 0;
    // The offer ended one second after the start of the clock's count, so it is expired at any
    // real date. The only message has no text either, which leaves room for the rating.
    promo.to = 1;
    ModelPopups::PopupCommercial = promo;
    ViewManager::AfficheStartupPopups();
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->boutons);
    EXPECT_EQ(d->boutons->size(), 2u) << "the rating's yes and no";
    // The question is noted when it is shown, before any answer: the counter goes to 1 and the day
    // of visit, 2, is stored to space out the next one.
    EXPECT_EQ(prefs.GetInt("NBAskReview", 0), 1);
    EXPECT_EQ(prefs.GetInt("LastReview", 0), 2);
    // Yes: never again, and the store page a second later.
    ASSERT_TRUE(testing_support::answerDialog(0, [this] { frames(1); }));
    EXPECT_EQ(prefs.GetInt("Reviewed", 0), 1);
    // Nothing is open right after the answer; the store page must appear only after the delay,
    // which the 1.1 s below covers.
    EXPECT_TRUE(ouvertures().empty());
    run(1.1);
    EXPECT_EQ(ouvertures(), (std::vector<Ouverture>{{"https://store.test/app", -1, -1}}));
}

TEST_F(ViewManagerTest, RatingRule) {
    struct Cas {
        int jours, reviewed, last, nbAsk;
        bool demande;
    };
    // The question needs at least two visit days, two days since the last one and fewer than four
    // earlier questions. With the last on day 5, day 6 is too soon and day 7 is right; three
    // questions still allow a fourth, four do not. A player who has reviewed is not asked again.
    for (const auto& c : {Cas{1, 0, 0, 0, false}, Cas{2, 0, 0, 0, true}, Cas{6, 0, 5, 1, false},
                          Cas{7, 0, 5, 1, true}, Cas{7, 0, 5, 3, true}, Cas{9, 0, 5, 4, false},
                          Cas{5, 1, 0, 0, false}}) {
        // The previous row may have stored a new day and a higher count, so each row starts from
        // empty preferences.
        prefs.DeleteAll();
        prefs.SetInt("Reviewed", c.reviewed);
        prefs.SetInt("LastReview", c.last);
        prefs.SetInt("NBAskReview", c.nbAsk);
        ModelJoueur::JoursVisite = c.jours;
        ViewManager::GestionRating();
        // The counter serves as the witness: it grows by one exactly when the question was put.
        EXPECT_EQ(prefs.GetInt("NBAskReview", 0), c.nbAsk + (c.demande ? 1 : 0)) << c.jours << "/" << c.last;
        PopUpsManager::CloseAllPopUp();
        run(0.5);
    }
}

// --- cave entry

TEST_F(ViewManagerTest, CaveEntryOnceAtATimeAndItsAnswers) {
    // Without access the call ends at once and leaves the entry flag down, so it does not block a
    // later attempt.
    ModelJoueur::AccesCaverne = 0;
    ViewManager::AfficherCaverne();
    EXPECT_TRUE(remis.empty());
    EXPECT_FALSE(ViewManager::_openningCaverne);
    ModelJoueur::AccesCaverne = 2;
    ViewManager::AfficherCaverne();
    // The second call finds an entry already open and sends nothing. Two requests would bring two
    // replies, each trying to change the screen.
    ViewManager::AfficherCaverne();
    EXPECT_EQ(nb(ActionsServeur::CAVERNE), 1u);
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    ModelCaverne::etat_caverne = "opened";
    repondre();
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    // An opened cave also marks the player as having reviewed, which keeps the rating question
    // from coming.
    EXPECT_EQ(prefs.GetInt("Reviewed", 0), 1);
    EXPECT_EQ(GameController::_vueActuelleId, Scenes::Cadeaux);
    ASSERT_TRUE(idle());
    run(0.5);

    ViewManager::AfficherCaverne();
    // A reply that brings no usable state is treated as an error and ends in a disconnecting
    // reset, not in a screen.
    ModelCaverne::etat_caverne = "";
    repondre();
    EXPECT_EQ(resets, (std::vector<RetourServeur>{RetourServeur::DECO}));

    ViewManager::AfficherCaverne();
    ModelCaverne::etat_caverne = "locked_imel_perime";
    repondre();
    EXPECT_EQ(kindAffiche(), KindOfPopup::Dialogue);
    // The flag comes down on this path too; left up, it would make every later entry look like a
    // repeat.
    EXPECT_FALSE(ViewManager::_openningCaverne);
}

// The cave as the first screen, migration refused: home comes up rather than
// the start-up loading staying.
TEST_F(ViewManagerTest, RefusalNoButtonEndsTheEntryAndShowsHome) {
    // The migration question on its own pop-up, answered as a player does.
    CaveScenes::RegisterPopUps();
    // This level of access asks the migration question before any request, which is why no action
    // has been recorded by the end of the test.
    ModelJoueur::AccesCaverne = 1;
    ViewManager::FirstView = Scenes::Cadeaux;
    ViewManager::AfficherFirstView();
    ASSERT_NE(std::dynamic_pointer_cast<DataPopUp_Migration>(PopUpsManager::ActualPopUp_Data), nullptr);
    run(1);
    auto* m = dynamic_cast<PopupMigrationCaverne*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_NE(m, nullptr);
    // The order matters: the box is ticked first, then the No button is pressed. Both go through
    // simulated taps, so the objects must exist under these names and be reachable on screen.
    for (const char* nom : {"ChkNon/Boite", "BoutonNon"}) {
        auto* o = m->gameObject().findChild(nom);
        ASSERT_NE(o, nullptr) << nom;
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*o));
        run(0.2);
    }
    // The refusal's confirmation: its red button ends the entry.
    ASSERT_TRUE(engine().runUntil(
        [] {
            return PopUpsManager::ActualPopUp_Data && PopUpsManager::ActualPopUp_Data->ID == KindOfPopup::Dialogue_Invert;
        },
        5, 0.01));
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_NE(d, nullptr);
    // Confirms that button 1 is the red one before it is pressed, so a change in the order of the
    // buttons fails here and not as a puzzling result further down.
    EXPECT_EQ(d->boutons->at(1).color, BoutonColors::ROUGE);
    ASSERT_TRUE(testing_support::answerDialog(1, [this] { frames(1); }));
    EXPECT_FALSE(ViewManager::_openningCaverne);
    EXPECT_EQ(GameController::_vueActuelleId, Scenes::Home);
    EXPECT_TRUE(remis.empty());
}

// --- other screens

TEST_F(ViewManagerTest, WinnersShowcaseReturnsToItsScreen) {
    ViewManager::AffichePagePreCaverne(Scenes::Match3);
    ASSERT_EQ(nb(ActionsServeur::PRE_CAVERNE), 1u);
    auto* r = dynamic_cast<PHP_PreCaverne*>(remis.back().get());
    EXPECT_EQ(r->start, -1);
    EXPECT_EQ(r->gagnants, 1);
    repondre();
    ASSERT_TRUE(idle());
    EXPECT_EQ(GameController::_vueActuelleId, Scenes::Caverne_Vainqueurs);
    // The showcase remembers where it was opened from. Match3 needs fresh data, so going back
    // sends its request and the screen waits for the reply.
    ViewManager::FermerPreCaverne();
    EXPECT_EQ(nb(ActionsServeur::MATCH3), 1u);
    repondre();
    ASSERT_TRUE(idle());
    ViewManager::AffichePagePreCaverne();
    repondre();
    ASSERT_TRUE(idle());
    // Cleared so that the emptiness check covers only the way back: opened without an origin, the
    // showcase returns home with no request.
    remis.clear();
    ViewManager::FermerPreCaverne();
    EXPECT_TRUE(remis.empty());
    EXPECT_EQ(GameController::_vueActuelleId, Scenes::Home);
}

TEST_F(ViewManagerTest, RefusedGuardIsSilent) {
    // Starts a change and leaves it unfinished, so the four calls below all meet the guard.
    GameController::AfficherVue(Scenes::Home);
    const auto etape = ScreenLoader::StepActuLoading();
    ViewManager::AfficherMatch3();
    ViewManager::AfficherHome();
    ViewManager::AfficheEchangePP();
    ViewManager::AfficherCadeau(3);
    EXPECT_TRUE(remis.empty());
    // A refused call must not advance the loading either, since no reply would come to complete a
    // step begun here.
    EXPECT_EQ(ScreenLoader::StepActuLoading(), etape);
}

TEST_F(ViewManagerTest, MailboxReloadsUnlessAskedNotTo) {
    // A list is already loaded, so with false the mailbox can open on it at once. The default
    // argument asks the server again even so.
    ModelMessages::ListeMessages = ModelMessages::Liste{std::make_shared<ModelMessage>()};
    ViewManager::AfficherMessages(false);
    EXPECT_TRUE(remis.empty());
    EXPECT_EQ(kindAffiche(), KindOfPopup::Messagerie);
    ViewManager::AfficherMessages();
    EXPECT_EQ(nb(ActionsServeur::GET_MESSAGES), 1u);
}

TEST_F(ViewManagerTest, FacebookGateCancelAnswersOnce) {
    // The gate's own pop-up, over a screen already up.
    PopupConnectFB::Register();
    ScreenLoader::HideLoader(false);
    // A list of answers and not a single flag, so that a second answer to the same question is
    // seen.
    std::vector<bool> reponses;
    ViewManager::UseFacebook(platform::Delegate<bool>::lambda([&](bool ok) { reponses.push_back(ok); }));
    ASSERT_EQ(kindAffiche(), KindOfPopup::ConnectFB);
    // Runs a single short frame after the tap, so the pop-up is still closing and its button still
    // there for the second tap.
    ASSERT_TRUE(testing_support::tapPopUpPart<PopupConnectFB>(&PopupConnectFB::bouton_non, [this] { run(1.0 / 60, 1.0 / 60); }));
    // A second tap on it while it closes.
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(
        *PopUpsManager::ActifPopUpPortrait->gameObject().getComponent<PopupConnectFB>()->bouton_non));
    run(1);
    EXPECT_EQ(reponses, (std::vector<bool>{false}));
    // A connected Facebook user passes at once.
    ModelJoueur::IsFBuser = true;
    FacebookController::IsConnected = true;
    ViewManager::UseFacebook(platform::Delegate<bool>::lambda([&](bool ok) { reponses.push_back(ok); }));
    EXPECT_EQ(reponses, (std::vector<bool>{false, true}));
}

// --- scene buttons

TEST_F(ViewManagerTest, SceneButtons) {
    auto* go = engine().createObject("boutons");
    auto* b = go->addComponent<Boutons::Boutons_Actions>();
    // The hooks below write to these locals, so the test sees each service call as a changed value
    // or a higher count.
    bool aide = false;
    int sauvegardes = 0, replis = 0, parties = 0;
    auto& s = ShellServices::Get();
    s.DesactiveAideContextuelle = [&] { return aide; };
    s.SetDesactiveAideContextuelle = [&](bool v) { aide = v; };
    s.SaveNow = [&] { ++sauvegardes; };
    s.CanPlayButon = [] { return true; };
    s.Replier_Menu_Normal = [&] { ++replis; };
    s.Play = [&] { ++parties; };

    b->GestionAideContextuelle();
    EXPECT_TRUE(aide);
    // The switch is saved along with the change, as 1 or 0; the default -1 would show that nothing
    // was written.
    EXPECT_EQ(prefs.GetInt("DesactiveAide", -1), 1);
    b->GestionAideContextuelle();
    EXPECT_FALSE(aide);
    EXPECT_EQ(prefs.GetInt("DesactiveAide", -1), 0);

    // The same button does one of two things, depending on whether a game is available. One call
    // in each state leaves each counter at exactly 1.
    ModelPartieMatch3::partie_dispo = true;
    b->PlayControllerM3();
    ModelPartieMatch3::partie_dispo = false;
    b->PlayControllerM3();
    EXPECT_EQ(replis, 1);
    EXPECT_EQ(parties, 1);

    // A change under way: the save still goes, nothing else.
    GameController::AfficherVue(Scenes::Match3);
    // The save comes before the check on the screen change, so progress is kept even when the way
    // home is refused.
    b->GotoHome();
    EXPECT_EQ(sauvegardes, 1);
    EXPECT_EQ(GameController::_vueActuelleId, Scenes::Match3);

    // The result tells whether the name is known, not whether anything happened: "GotoHome" gives
    // true although the change under way still holds it back.
    EXPECT_TRUE(b->Action("GotoHome"));
    EXPECT_TRUE(b->Action("CloseIframe"));
    EXPECT_FALSE(b->Action("Inconnue"));
}

}  // namespace
