/*
 * Drives the home screen through simulated frames on a fixed server clock and checks what it
 * shows, what it sends and what it leaves behind when closed. The tests set static player state
 * first, open the screen, let part or all of its timed entry run, then tap and look at objects by
 * their path under ui_paysage. Requests pile up in remis until a test answers them, and links land
 * in a list instead of a browser. Since that state is static, the fixture restores it after each
 * test. One derived fixture adds the shop behind the screen and another runs the Play test with
 * and without the notification question.
 */
#include <gtest/gtest.h>

#include "app/ControllerChargement.h"
#include "platform/ui/UiSystem.h"
#include "shop/BoutiqueView.h"
#include "shop/ShopOnTheShell.h"
#include "app/roads/NavigationFixture.h"
#include "foundation/SetTimeout.h"
#include "home/ComportementNotifsMobile.h"
#include "home/DailyBonus.h"
#include "home/HomeView.h"
#include "home/ScreenGoingSide.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/SharedObjects.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Transform.h"
#include "ui/BoutonBase.h"
#include "ui/ButtonSimple.h"
#include "social/FacebookController.h"
#include "social/ModelSocial.h"
#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "net/ExternalURLs.h"
#include "net/ModelTexte.h"
#include <optional>
#include <string>
#include <vector>

using platform::GameObject;

namespace {

// Common ground of the tests below: French texts, the clock at T0, and the two link-opening hooks
// replaced by recorders for the length of a test.
class HomeViewTest : public NavigationFixture {
protected:
    static constexpr std::int32_t T0 = 1'800'000'000;
    HomeViewTest() {
        platform::Clock::setSeconds(T0);
        ModelPrincipal::_deltaTime = 0;
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("fr")), "");
        GameController::_txtLoaded = true;
        // The hooks are kept before they are replaced, and the destructor hands them back, so
        // later tests don't write into this list.
        cadre_ = ExternalURLs::AfficheIFrame;
        navigateur_ = ExternalURLs::OuvrirNavigateur;
        ExternalURLs::AfficheIFrame = [](const std::string& u, int, int) { ouvertures().push_back(u); };
        ExternalURLs::OuvrirNavigateur = [](const std::string& u) { ouvertures().push_back(u); };
        ouvertures().clear();
    }
    ~HomeViewTest() override {
        ModelJoueur::NewMail = 0;
        ModelJoueur::JoursVisite = 0;
        ModelPrincipal::bonus_du_jour.reset();
        HomeView::DecalleMonPlay = 0;
        ComportementNotifsMobile::ResetForTesting();
        platform::Clock::useSystem();
        ModelPrincipal::must_show_popup_notif = false;
        ViewManager::FirstSubView.clear();
        ExternalURLs::AfficheIFrame = cadre_;
        ExternalURLs::OuvrirNavigateur = navigateur_;
        LocaleParser::SetLocale({}, "");
    }
    // The hooks are plain function pointers, so their lambdas can't capture the fixture; the list
    // has to be reachable without an object.
    static std::vector<std::string>& ouvertures() {
        static std::vector<std::string> v;
        return v;
    }
    static std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
    // Calls the button's handlers directly, with no search for what lies under the finger, so a
    // covered button would still answer. Tests about covering use Input::tap instead. A
    // ButtonSimple gets the whole enter, down, up, click sequence; otherwise the first BoutonBase
    // found gets the click alone.
    static void taper(GameObject* o) {
        platform::ui::PointerEventData e;
        if (auto* b = o->getComponent<ButtonSimple>()) {
            b->OnPointerEnter(e);
            b->OnPointerDown(e);
            b->OnPointerUp(e);
            b->OnPointerClick(e);
        } else if (auto* bb = o->getComponentInChildren<BoutonBase>()) {
            bb->OnPointerClick(e);
        }
    }
    // Play grows in by its scale during the entry, so 0 means not yet arrived and 1 fully in.
    static float echelle(const char* chemin) { return platform::ui::Transform::of(*objet(chemin)).localScale().x; }
    void (*cadre_)(const std::string&, int, int) = nullptr;
    void (*navigateur_)(const std::string&) = nullptr;
    HomeView* ouvrir() {
        montrer(Scenes::Home);
        return HomeView::Instance;
    }
    // Finds hidden objects too, which lets a test check that something is there but inactive.
    static GameObject* objet(const char* chemin) { return HomeView::Instance->ui_paysage->findChild(chemin); }
    // Asks for visibility through all the parents; a wrong path gives false just as a hidden
    // object does.
    static bool actif(const char* chemin) {
        GameObject* o = objet(chemin);
        return o && o->activeInHierarchy();
    }
};

}  // namespace


// The attention hint, decided at each start from the mail, the visit days, the
// pending bonus and the last chest opening, on a set server clock.
TEST_F(HomeViewTest, AttentionHintTable) {
    constexpr int J = 10;
    // The chest hint needs a pending bonus, more than three visit days, at least four days of
    // visits since the last opening and four full days on the clock. 4 * 86400 is 345600 s, so
    // 345599 fails and 345600 passes; J - 3 fails even with 999999 s gone. An opening day of 0
    // shows no hint but records today's visit day, which openKdoApres checks.
    const struct Cas {
        const char* quoi;
        int mail, jours;
        bool bonus;
        int openKdo, ecoule;  // visit day of the last opening, seconds since it
        bool focus, flecheKdo, playCache;
        int texteId, ordreFocus, ordreMenu, openKdoApres;
    } cas[] = {
        {"mail and bonus: the mail wins", 1, J, true, J - 4, 400000, true, false, true, ModelTexte::HOME_NEWMESSAGE, 16,
         17, J - 4},
        {"three visit days: no chest hint", 0, 3, true, 0, 400000, false, false, false, 0, 2, 1, 0},
        {"first qualifying visit: the day is recorded", 0, J, true, 0, 400000, false, false, false, 0, 2, 1, J},
        {"four days less a second", 0, J, true, J - 4, 345599, false, false, false, 0, 2, 1, J - 4},
        {"four days", 0, J, true, J - 4, 345600, true, true, true, ModelTexte::HOME_TONKDO, 2, 1, J - 4},
        {"opened three days ago", 0, J, true, J - 3, 999999, false, false, false, 0, 2, 1, J - 3},
        {"no bonus", 0, J, false, J - 4, 999999, false, false, false, 0, 2, 1, J - 4},
    };
    // Each row ends on another screen, so the next ouvrir makes a new start and the hint is
    // decided again.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ModelJoueur::NewMail = c.mail;
        ModelJoueur::JoursVisite = c.jours;
        if (c.bonus)
            ModelPrincipal::bonus_du_jour = BonusDuJour{5, 0, 0};
        else
            ModelPrincipal::bonus_du_jour.reset();
        SharedObjects::SetOpenKDO(c.openKdo);
        // The last opening is placed in the past from the same server clock that the view reads.
        SharedObjects::SetLastForceKDO(ModelPrincipal::GetTimeStamp() - c.ecoule);
        auto* v = ouvrir();
        ASSERT_NE(v, nullptr);
        GameObject* focus = objet("FondFocus");
        // The veil counts as shown only when it is active and not fully transparent.
        EXPECT_EQ(focus->activeSelf() && focus->getComponent<platform::ui::CanvasGroup>()->alpha() > 0, c.focus);
        if (c.focus) {
            EXPECT_FLOAT_EQ(focus->getComponent<platform::ui::CanvasGroup>()->alpha(), HomeView::ValueOpacite);
            EXPECT_EQ(v->TexteInfo->text(), texte(c.texteId));
        }
        // With mail the veil rises to 16 and the menu button to 17, just above it, so the menu
        // stays usable. The chest hint leaves both at their resting 2 and 1.
        EXPECT_EQ(focus->getComponent<platform::ui::Canvas>()->sortingOrder(), c.ordreFocus);
        EXPECT_EQ(objet("Button Menu")->getComponent<platform::ui::Canvas>()->sortingOrder(), c.ordreMenu);
        EXPECT_EQ(objet("Groupe/daily_bonus/Fleche")->activeSelf(), c.flecheKdo);
        // Either hint hides Play for as long as it lasts.
        EXPECT_EQ(!objet("Groupe/boutons_new/boutonPlay")->activeSelf(), c.playCache);
        EXPECT_EQ(SharedObjects::OpenKDO(), c.openKdoApres);
        run(1.5);
        EXPECT_EQ(actif("Button Menu/Fleche"), c.mail > 0) << "the mail arrow fades in at 1.55 s";
        EXPECT_EQ(actif("Groupe/daily_bonus"), c.bonus) << "the chest shows after the entry";
        // The chest's opening or the menu takes every hint away.
        HomeView::HideMessage();
        // The resting state is the same for every row, also for those that had no hint to remove.
        EXPECT_FALSE(focus->activeSelf());
        EXPECT_EQ(focus->getComponent<platform::ui::Canvas>()->sortingOrder(), 2);
        EXPECT_EQ(objet("Button Menu")->getComponent<platform::ui::Canvas>()->sortingOrder(), 1);
        EXPECT_FALSE(actif("Button Menu/Fleche"));
        EXPECT_FALSE(objet("Groupe/daily_bonus/Fleche")->activeSelf());
        EXPECT_TRUE(actif("Groupe/boutons_new/boutonPlay"));
        montrer(Scenes::Cadeaux);
    }
}

TEST_F(HomeViewTest, APendingBonusDelaysPlayOnThatVisitOnly) {
    ModelJoueur::JoursVisite = 2;
    ModelPrincipal::bonus_du_jour = BonusDuJour{0, 0, 3};
    GameController::AfficherVue(Scenes::Home);
    // The delays count from the view's start, so the wait ends there; montrer would let an unknown
    // part of them pass.
    ASSERT_TRUE(engine().runUntil([] { return HomeView::Instance && HomeView::Instance->ViewStarted(); }, 5, 0.01));
    // 2.3 s is the usual 0.8 s with 1.5 s added for the chest. At 2.25 s Play is still at scale 0,
    // and at 2.65 s it has grown fully.
    run(2.25);
    EXPECT_FLOAT_EQ(echelle("Groupe/boutons_new/boutonPlay"), 0) << "Play arrives at 2.3 s";
    run(0.4);
    EXPECT_FLOAT_EQ(echelle("Groupe/boutons_new/boutonPlay"), 1);
    montrer(Scenes::Cadeaux);
    ModelPrincipal::bonus_du_jour.reset();
    GameController::AfficherVue(Scenes::Home);
    ASSERT_TRUE(engine().runUntil([] { return HomeView::Instance && HomeView::Instance->ViewStarted(); }, 5, 0.01));
    // Without a bonus Play must be fully in by 1.1 s, which fails if the first visit's added delay
    // is kept.
    run(1.1);
    EXPECT_FLOAT_EQ(echelle("Groupe/boutons_new/boutonPlay"), 1) << "0.8 s again";
}

// Play takes one tap: the level is asked for once, and with the opt-in the
// question is asked once and the level opens once, after it.
class PlayTest : public HomeViewTest, public testing::WithParamInterface<bool> {};

TEST_P(PlayTest, PlayTakesOneTap) {
    const bool optIn = GetParam();
    // The flag is set before the screen opens, and the fixture's destructor clears it for the
    // tests that follow.
    ModelPrincipal::must_show_popup_notif = optIn;
    auto* v = ouvrir();
    // ouvrir leaves the entry unfinished, so this tap must be dropped and not kept for later.
    taper(objet("Groupe/boutons_new/boutonPlay"));
    EXPECT_TRUE(remis.empty()) << "not before the entry ends";
    run(1.5);
    ASSERT_TRUE(v->EntreeFinie());
    taper(objet("Groupe/boutons_new/boutonPlay"));
    // The second tap follows with no frame between, before any screen change could have stopped
    // it.
    taper(objet("Groupe/boutons_new/boutonPlay"));
    if (optIn) {
        // With the question pending, neither tap may have sent the level request.
        EXPECT_EQ(nb(ActionsServeur::MATCH3), 0u) << "the question first";
        EXPECT_EQ(kindAffiche(), KindOfPopup::Dialogue);
        EXPECT_TRUE(ComportementNotifsMobile::FluxEnCours());
        // Declining the question sends the level request within the call, as the count is read
        // without running a frame.
        ComportementNotifsMobile::DOPasDemandeNotif();
    }
    EXPECT_EQ(nb(ActionsServeur::MATCH3), 1u);
    // Two more seconds would bring out a second request left on a timer.
    run(2);
    EXPECT_EQ(nb(ActionsServeur::MATCH3), 1u);
}

// Runs the test twice, first without the question and then with it.
INSTANTIATE_TEST_SUITE_P(OptIn, PlayTest, testing::Bool());

// A screen left before its entry ends runs none of its timed steps: no
// clickable buttons on a leaving screen, no shop opened over the next one.
TEST_F(HomeViewTest, LeftBeforeTheEntryEndsRunsNoStep) {
    // The mail arrow and the shop are two timed steps whose effects can be seen, so the test asks
    // for both.
    ModelJoueur::NewMail = 1;
    ViewManager::FirstViewActu = Scenes::Home;
    ViewManager::FirstSubView = "boutique";
    GameController::AfficherVue(Scenes::Home);
    ASSERT_TRUE(engine().runUntil([] { return HomeView::Instance && HomeView::Instance->ViewStarted(); }, 5, 0.01));
    run(0.5);
    // Begins the exit while the screen object still exists, which is when a leftover step could do
    // harm.
    GameController::PreparerFermetureDeVue();
    auto* v = HomeView::Instance;
    EXPECT_TRUE(v->EnSortie());
    EXPECT_FALSE(v->BoutonPlay()->clickable);
    // 0.5 s and 1.2 s make 1.7 s, past both the entry's usual end and the mail arrow's 1.55 s.
    run(1.2);
    EXPECT_FALSE(v->EntreeFinie());
    EXPECT_FALSE(v->BoutonPlay()->clickable);
    EXPECT_FALSE(actif("Button Menu/Fleche"));
    GameController::AfficherVue(Scenes::Cadeaux);
    ASSERT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01));
    EXPECT_EQ(HomeView::Instance, nullptr);
    run(3);
    // The entry's end uses up this request for the shop, so finding it untouched shows that step
    // didn't run.
    EXPECT_EQ(ViewManager::FirstSubView, "boutique") << "the entry's end never ran";
    HomeView::ConnectFBResult(true);  // a late answer of the social gate: no screen, nothing
    HomeView::HideMessage();
}

// The home screen with the shop behind it, as the game boots them: the shop's
// hooks, its panel and a store that answers at once.
class HomeShopEntryTest : public HomeViewTest {
protected:
    // As a member, it is built after the base fixture has set its state and destroyed before that
    // state is restored.
    ShopOnTheShell boutique{engine()};

    // Whether a tap at the object's centre reaches it (or one of its parts).
    bool sousLeDoigt(const GameObject& o) {
        // Only the first hit counts, as the topmost object takes the tap. A child is accepted
        // because a button is often hit on its label or picture; an empty result means nothing is
        // there.
        auto hits = platform::ui::UiSystem::of(engine()).raycastAll(platform::ui::Input::screenPointOf(o));
        GameObject* haut = hits.empty() ? nullptr : hits.front().gameObject;
        return haut && (haut == &o || haut->isChildOf(&o));
    }
    // Every request the shop's opening sends answered in turn, until its panel shows.
    bool repondreJusquaLaBoutique() {
        // Goes by index and reads the size again each time, because an answer can add requests to
        // remis while the loop runs. Each request is answered once, in order, and the loop stops
        // when the shop shows or nothing is left to answer.
        for (std::size_t vus = 0; vus < remis.size() && !BoutiqueView::IsShow(); ++vus) {
            remis[vus]->callback_empty();
            // Leaves time for the next request to be sent or the panel to open before the loop
            // tests again.
            run(0.6);
        }
        return BoutiqueView::IsShow();
    }
};

// The first entry of a start that asks for the shop opens it over the home
// screen, where it takes the taps meant for Play; closed, Play takes them
// again, and a later entry of the home screen opens no shop.
TEST_F(HomeShopEntryTest, FirstEntryOpensTheShopOnce) {
    ViewManager::FirstViewActu = Scenes::Home;
    ViewManager::FirstSubView = "boutique";
    ouvrir();
    run(1.5);
    ASSERT_TRUE(repondreJusquaLaBoutique()) << remis.size() << " requests";
    GameObject& play = HomeView::Instance->BoutonPlay()->gameObject();
    EXPECT_FALSE(sousLeDoigt(play)) << "the shop covers Play";
    // The panel isn't part of the home screen's tree, so it is looked up from the engine and not
    // through objet.
    auto* fermer = engine().find("BoutiqueView/Panneau/BoutonClose");
    ASSERT_TRUE(fermer && fermer->activeInHierarchy());
    EXPECT_TRUE(sousLeDoigt(*fermer));
    // A real tap by position, so it works only if the close button is on top there.
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*fermer));
    run(1.5);
    EXPECT_FALSE(BoutiqueView::IsShow());
    EXPECT_TRUE(sousLeDoigt(play)) << "Play under the finger again";

    // The requests so far are the baseline: the second visit must add none. The Play reference
    // above belongs to the first screen, so the last check fetches it again.
    const std::size_t demandes = remis.size();
    montrer(Scenes::Cadeaux);
    ouvrir();
    run(1.5);
    EXPECT_EQ(remis.size(), demandes) << "the shop is not asked for again";
    EXPECT_FALSE(BoutiqueView::IsShow());
    EXPECT_TRUE(sousLeDoigt(HomeView::Instance->BoutonPlay()->gameObject()));
}

TEST_F(HomeViewTest, TitleLinesAndTextLinks) {
    auto* v = ouvrir();
    // One title text with a line break fills two labels, the part before the break in the first
    // and the rest in the second.
    EXPECT_EQ(v->_titre->text(), "Bienvenue dans");
    EXPECT_EQ(v->_titre2->text(), "Zanfora");
    EXPECT_EQ(v->_texte->text(), texte(ModelTexte::HOME_SOUS_TITRE));
    // A title without a line break stands whole on the first line.
    LocaleParser::SetLocale(LocaleParser::Parse("<|>texte\n1395=Accueil\n"), "");
    // Both labels are filled again, so the second must be emptied and not keep its former words.
    v->UpdateView();
    EXPECT_EQ(v->_titre->text(), "Accueil");
    EXPECT_EQ(v->_titre2->text(), "");

    // Full http and https addresses open, and so do names with no scheme or with "event:". Other
    // schemes open nothing, and "httpx" shows that beginning with "http" isn't enough.
    const struct {
        const char* id;
        bool ouvre;
    } liens[] = {{"event:link", true},         {"https://site.test/page", true}, {"http://site.test/page", true},
                 {"javascript:alert(1)", false}, {"file:///etc/passwd", false},   {"intent://x#Intent;end", false},
                 {"httpx://site.test", false}, {"event:aide", true}, {"aide", true}};
    for (const auto& l : liens) {
        SCOPED_TRACE(l.id);
        // Emptied for each link, so that an earlier opening doesn't count for this one. Both hooks
        // write here, so it doesn't matter which way the link opens.
        ouvertures().clear();
        HomeView::OnTextLink(l.id, "");
        EXPECT_EQ(!ouvertures().empty(), l.ouvre);
    }
}

TEST_F(HomeViewTest, PlayAndTheHelpLinkFollowALanguageChange) {
    ouvrir();
    auto label = [](const char* chemin) { return objet(chemin)->getComponent<platform::ui::RichTextLabel>()->text(); };
    // Copies of the French words, kept because the table they come from is about to be replaced.
    const std::string jouer = texte(ModelTexte::ACCUEIL_BTN_PLAY), aide = texte(ModelTexte::HOME_LIEN_AIDE);
    EXPECT_EQ(label("Groupe/boutons_new/boutonPlay/Text"), jouer);
    ControllerChargement::PreloadOfflineTexts(std::string(TextesHorsLigne::Fichier("en")), platform::Callback::lambda([] {}));
    // The new texts arrive over some frames, so the wait is on the table itself.
    ASSERT_TRUE(engine().runUntil([&] { return texte(ModelTexte::ACCUEIL_BTN_PLAY) != jouer; }, 5, 0.01));
    // The labels are given two frames to follow the table.
    frames(2);
    // Were the words the same in both languages, an unchanged label would pass the next checks.
    ASSERT_NE(texte(ModelTexte::HOME_LIEN_AIDE), aide) << "the two languages word the link differently";
    EXPECT_EQ(label("Groupe/boutons_new/boutonPlay/Text"), texte(ModelTexte::ACCUEIL_BTN_PLAY));
    // The label holds more than the bare words, so the text is searched for and not compared
    // whole.
    EXPECT_NE(label("LienAide").find(texte(ModelTexte::HOME_LIEN_AIDE)), std::string::npos) << label("LienAide");
}

TEST_F(HomeViewTest, SocialButtonFollowsTheConnection) {
    ModelJoueur::IsFBuser = true;
    FacebookController::IsConnected = true;
    ModelSocial::affichage_bouton = 2;
    auto* v = ouvrir();
    EXPECT_TRUE(actif("Button FB/Bouton/Spin"));
    EXPECT_FALSE(actif("Button FB/Bouton/FB"));
    FacebookController::IsConnected = false;
    // Changing the static flag alone isn't relied on; UpdateView picks the face again from the
    // current connection.
    v->UpdateView();
    EXPECT_FALSE(actif("Button FB/Bouton/Spin"));
    EXPECT_TRUE(actif("Button FB/Bouton/FB"));
    EXPECT_EQ(objet("Button FB/_ConnectedCenter")->getComponent<platform::ui::RichTextLabel>()->text(),
              texte(ModelTexte::HOME_FBDECONNECTED));
    // The fixture's destructor doesn't reset these two, so the test does it here; IsConnected is
    // already false.
    ModelJoueur::IsFBuser = false;
    ModelSocial::affichage_bouton = 0;
}

TEST_F(HomeViewTest, TheMenuTakesTheHintsAway) {
    ModelJoueur::NewMail = 1;
    auto* v = ouvrir();
    // Long enough for the entry to end and the menu button to answer.
    run(1.6);
    ASSERT_TRUE(objet("FondFocus")->activeSelf());
    taper(objet("Button Menu/Bouton_Base"));
    EXPECT_FALSE(objet("FondFocus")->activeSelf());
    EXPECT_TRUE(ScreenGoingSide::bDeplie);
    EXPECT_TRUE(actif("MenuDefilant"));
    (void)v;
}

// A tapped level notification leaves the home screen during its entry: the
// exit stops the entry's steps and the level opens over a gone screen.
TEST_F(HomeViewTest, APushTapDuringTheEntryLeavesNoStepBehind) {
    ModelJoueur::NewMail = 1;
    GameController::AfficherVue(Scenes::Home);
    ASSERT_TRUE(engine().runUntil([] { return HomeView::Instance && HomeView::Instance->ViewStarted(); }, 5, 0.01));
    run(0.5);
    auto* v = HomeView::Instance;
    ViewManager::HandleDeepLinkNotifFB(std::string("champi"));  // the tapped notification's handler
    // The level is asked for at once, but its reply is held back in remis, which keeps the leaving
    // screen alive for the checks below.
    ASSERT_EQ(nb(ActionsServeur::MATCH3), 1u);
    EXPECT_TRUE(v->EnSortie());
    // With the first half second this makes 1.7 s on a screen that is on its way out.
    run(1.2);  // past the entry's end and the mail arrow's time
    EXPECT_FALSE(v->EntreeFinie());
    EXPECT_FALSE(v->BoutonPlay()->clickable);
    EXPECT_FALSE(actif("Button Menu/Fleche"));
    // Only the reply lets the change to the level go through.
    repondre();
    ASSERT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01));
    EXPECT_EQ(HomeView::Instance, nullptr);
    EXPECT_EQ(GameController::_vueActuelleId, Scenes::Match3);
    // A timer left over from the entry would fire in these seconds, with its screen gone.
    run(3);
}

// A loader over the home screen that ends without a screen change gives the chest back.
TEST_F(HomeViewTest, TheChestComesBackAfterALoader) {
    ModelJoueur::JoursVisite = 2;
    ModelPrincipal::bonus_du_jour = BonusDuJour{0, 2, 0};
    auto* v = ouvrir();
    run(1.5);
    ASSERT_TRUE(actif("Groupe/daily_bonus"));
    // The loader's two notices are called by hand, with no loader shown, to test the view's answer
    // alone.
    v->OnLoaderShow();
    run(0.3);  // the chest shrinks away first
    EXPECT_FALSE(actif("Groupe/daily_bonus"));
    v->OnLoaderHide();
    // No frame is run after OnLoaderHide, so the chest must be active again at once, whatever its
    // shrinking did to it.
    EXPECT_TRUE(actif("Groupe/daily_bonus"));
    ModelPrincipal::bonus_du_jour.reset();  // claimed meanwhile: it stays away
    // Hidden and released with no frame between, so the shrinking has no time to finish before the
    // chest's return is decided.
    v->OnLoaderShow();
    v->OnLoaderHide();
    run(0.3);
    EXPECT_FALSE(actif("Groupe/daily_bonus"));
}

namespace {

// Unread mail dims the home screen: the help link and the social button under
// the dimming take no tap, the menu lifted above it still does. Without mail
// the same tap on the help link opens it.
TEST_F(HomeViewTest, TheMailLocksDimmingTakesTheTapsItCovers) {
    // The round without mail is the control: the same tap at the same place must open the link,
    // which shows that the veil stopped it in the first round.
    for (const int mail : {1, 0}) {
        SCOPED_TRACE(mail);
        ModelJoueur::NewMail = mail;
        ouvertures().clear();
        ouvrir();
        run(1.6);
        EXPECT_EQ(objet("FondFocus")->activeSelf(), mail == 1);
        auto* lien = objet("LienAide")->getComponentInChildren<platform::ui::RichTextLabel>();
        ASSERT_NE(lien, nullptr);
        // Makes sure the label really holds a link, or a tap without effect would prove nothing.
        ASSERT_NE(lien->link(0), nullptr);
        // The tap goes to whatever is on top at that point, which taper would bypass.
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(*objet("LienAide")));
        run(0.3);
        EXPECT_EQ(ouvertures().size(), mail == 1 ? 0u : 1u) << "the help link";
        if (mail == 1) {
            platform::ui::Input::tap(platform::ui::Input::screenPointOf(*objet("Button FB/Bouton")));
            run(0.3);
            // No popup and no change of screen together show that the social button did nothing.
            EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr) << "the social button";
            EXPECT_EQ(GameController::_vueActuelleId, Scenes::Home);
            // The menu button stands at 17 over the veil's 16, so the same kind of tap reaches it.
            platform::ui::Input::tap(platform::ui::Input::screenPointOf(*objet("Button Menu/Bouton_Base")));
            run(0.3);
            EXPECT_TRUE(ScreenGoingSide::bDeplie) << "the menu answers";
        }
        // Closes what a tap may have opened, so that it doesn't cover the next round.
        PopUpsManager::CloseAllPopUp(true);
        run(0.3);
    }
}

}  // namespace
