// Every text the built screens, dialogs and pop-ups show is a real sentence in
// each language: with the built-in start-up files, and with the local server's
// files as it serves them (completed with its stand-in sentences).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpDialogue.h"
#include "app/PopUpsManager.h"
#include "app/PopUpTemplates.h"
#include "app/Scenes.h"
#include "app/ScreenLoader.h"
#include "app/ScreenScenes.h"
#include "app/SFXManager.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "app/TypeFeed.h"
#include "app/ViewManager.h"
#include "boot/AppBoot.h"
#include "Fixtures.h"
#include "home/ComportementNotifsMobile.h"
#include "home/ModelPopups.h"
#include "home/ScreenGoingSide.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/RetourServeur.h"
#include "platform/Engine.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/RichTextLabel.h"
#include "social/AmiFB.h"
#include "social/DataPopup_FeedFacebook.h"
#include "social/DataPopup_InvitationsFacebook.h"
#include "social/ModelFBFeed.h"
#include "support/EngineFixture.h"
#include "TextFiles.h"
#include "ui/BoutonBase.h"

namespace {

using platform::GameObject;
using platform::ui::RichTextLabel;

// One stop of the walk: what is shown, and how to show it.
struct Montrer {
    // Names the stop in failure messages, so a bad text can be traced to the screen that showed
    // it.
    std::string quoi;
    std::function<void()> comment;
};

// The login reply's pop-up list the start-up pop-ups read (the local server's).
std::optional<std::vector<platform::Json>> popupsDeConnexion;

// The order matters in places: the menu stop opens the menu of the home screen that the stop
// before it has shown. The steps are only stored here and run later, so those made in loops
// capture their value by copy.
std::vector<Montrer> parcours() {
    std::vector<Montrer> p{
        {"loading screen at start-up", [] { ScreenLoader::ShowLoader(Scenes::Loading, true); }},
        {"loading screen between screens",
         [] {
             // The start-up loader is shown and hidden first, so that the second call brings up
             // the loader as it looks once the game is running.
             ScreenLoader::ShowLoader(Scenes::Loading, true);
             ScreenLoader::HideLoader(false);
             ScreenLoader::ShowLoader(Scenes::Home, false);
         }},
    };
    // Every screen: the features' registered scenes, placeholders for the others.
    for (Scenes id : ScreenScenes::Screens())
        p.push_back({"screen " + std::string(ScenesName(id)), [id] { GameController::AfficherVue(id); }});
    // Every other registered pop-up kind, as a fresh request of its record
    // shows it. The dialogs carry their callers' texts: they are walked below.
    for (KindOfPopup kind : PopUpTemplates::Kinds())
        if (kind != KindOfPopup::Dialogue && kind != KindOfPopup::Dialogue_Invert &&
            kind != KindOfPopup::InvitationFacebook && kind != KindOfPopup::FacebookFeed)
            p.push_back({"pop-up " + PopUpTemplates::Name(kind),
                     [kind] { PopUpsManager::InstancierPopUp(PopUpTemplates::NewRequest(kind)); }});
    // Every code of the table, and one the game does not know.
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 42})
        p.push_back({"error dialog of result code " + std::to_string(code),
                     [code] { GameController::ResetGameFromError(static_cast<RetourServeur>(code)); }});
    p.push_back({"no internet", [] { GameController::ShowPopupNoInternet({}); }});
    // The friend picker and the share preview carry their callers' titles and posts.
    p.push_back({"friend picker", [] {
                     // These requests are filled by hand because their titles and contents come
                     // from the caller; a bare request of the kind would have none to check.
                     auto d = std::make_shared<DataPopup_InvitationsFacebook>();
                     d->titre = ModelTexte::GetTexte(ModelTexte::POPUP_FB_INVITE_TITRE[1]).value_or("");
                     d->liste_amis = {nullptr, std::make_shared<AmiFB>("100002", "Louis Bernard", "", "male", true, false)};
                     PopUpsManager::InstancierPopUp(d);
                 }});
    p.push_back({"share preview", [] {
                     auto d = std::make_shared<DataPopup_FeedFacebook>();
                     d->titre = ModelTexte::GetTexte(ModelTexte::FACEBOOK_FEEDS_TITRES[1]).value_or("");
                     *d->feedData = ModelFBFeed::FromType(TypeFeed::FEED_HI_SCORE, {"{monde}", "{niveau}"}, {"2", "17"});
                     PopUpsManager::InstancierPopUp(d);
                 }});
    p.push_back({"disconnected", [] { GameController::ShowPopupDecoOK(); }});
    // The three standard dialogs, as their callers fill them.
    p.push_back({"dialog without button (VIP only)", [] { ViewManager::AfficheVIP(); }});
    // One past the limit is enough to trigger the dialog. The walk clears the warning and
    // disconnection flags before each stop, so an earlier dialog does not suppress this one.
    p.push_back({"dialog with one button (inactivity warning)",
                 [] { GameController::SetInactiveTime(GameController::TIME_BEFORE_WARNING + 1); }});
    p.push_back({"dialog with one button (inactivity disconnection)",
                 [] { GameController::SetInactiveTime(GameController::TIME_BEFORE_DECO + 1); }});
    p.push_back({"yes/no dialog (rating request)", [] { ViewManager::AffichePopupRating(); }});
    p.push_back({"yes/no dialog (push question)", [] {
                     // Set by hand so that the question is asked; the fixture's destructor clears
                     // it again.
                     ModelPrincipal::must_show_popup_notif = true;
                     ComportementNotifsMobile::AfficheDemandeNotif(platform::Callback::lambda([] {}));
                 }});
    // The home screen's hints and its menu, which start hidden.
    p.push_back({"home with unread mail and the chest", [] {
                     // The mail and the daily bonus are given values so that hints which stay
                     // hidden without them become active and have their texts collected.
                     ModelJoueur::NewMail = 1;
                     ModelPrincipal::bonus_du_jour = BonusDuJour{5, 0, 0};
                     GameController::AfficherVue(Scenes::Home);
                 }});
    p.push_back({"home menu out", [] {
                     // Takes back what the previous stop set, as the models are static and keep
                     // their values from one stop to the next.
                     ModelJoueur::NewMail = 0;
                     ModelPrincipal::bonus_du_jour.reset();
                     ScreenGoingSide::ToggleMenu();
                     // Inactive objects are skipped when labels are collected, so a menu that
                     // stayed closed would pass without its texts being read. This check rules
                     // that out.
                     EXPECT_TRUE(ScreenGoingSide::bDeplie) << "the home screen's menu is out";
                 }});
    p.push_back({"start-up pop-ups",
                 [] {
                     // Holds no list during the built-in walk, and the server's login list, when
                     // there is one, during the second.
                     ModelPopups::ListePopups = popupsDeConnexion;
                     ModelJoueur::JoursVisite = 3;
                     // Wiped before the pop-ups are asked for, so nothing saved by an earlier stop
                     // or by the first walk can influence which ones appear.
                     platform::savedPreferences().DeleteAll();
                     ViewManager::AfficheStartupPopups();
                 }});
    return p;
}

// The id's name made readable, as an older stand-in wrote it ("Popup rating titre").
std::string nomLisible(std::string_view nom) {
    // The first character is kept and the others are lowered, while a run of underscores gives one
    // space and leading ones give none: POPUP_RATING_TITRE becomes Popup rating titre, and A__B
    // becomes A b.
    std::string out;
    for (char c : nom) {
        if (c == '_') {
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
        } else {
            // The cast is needed because tolower is undefined for negative values, which a plain
            // char can hold.
            out.push_back(out.empty() ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return out;
}

void collecter(GameObject& o, std::vector<RichTextLabel*>& out) {
    // An inactive object hides its whole subtree, so the walk stops there. A disabled label hides
    // just itself: its children are still visited. The collected pointers are not owned and must
    // be used before the scene changes.
    if (!o.activeSelf()) return;
    if (auto* l = o.getComponent<RichTextLabel>(); l && l->enabled()) out.push_back(l);
    for (std::size_t i = 0; i < o.childCount(); ++i) collecter(*o.child(i), out);
}

class ShownTextsTest : public testing_support::EngineFixture, public testing::WithParamInterface<const char*> {
protected:
    ShownTextsTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        ShellTemplates::placeholderExit = 0;
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        GameController::InitCanceled = false;
    }
    ~ShownTextsTest() override {
        ComportementNotifsMobile::ResetForTesting();
        ModelPrincipal::must_show_popup_notif = false;
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        LocaleParser::SetLocale({}, "");
        ModelJoueur::JoursVisite = 0;
        ModelJoueur::NewMail = 0;
        ModelPrincipal::bonus_du_jour.reset();
        platform::savedPreferences().DeleteAll();
    }
    void run(double s) { engine().runFor(s, 0.01); }

    // Why a shown text lets the player down, or "" when it reads well.
    std::string defaut(const std::string& t) const {
        const std::string langue = GetParam();
        if (t.empty()) return "empty";
        if (t.find("NOT DEFINED") != std::string::npos) return "not defined";
        const std::string standIn = localserver::standInText(langue, 0);
        if (t.find(standIn.substr(0, standIn.find('0'))) != std::string::npos) return "stand-in";
        for (int i = 0; i <= 10; ++i) {
            const auto scene = ScenesName(static_cast<Scenes>(i));
            // Some scene names are words ("Social"): those only as the whole text.
            const bool word = scene.find_first_of("_0123456789") == std::string_view::npos;
            if (!scene.empty() && (t == scene || (!word && t.find(scene) != std::string::npos))) return "scene name";
        }
        // A search limited to position 0, so it tests whether the text starts this way.
        if (t.rfind("ecran ", 0) == 0) return "screen number";
        // Names of one word ("RETRY") are words a sentence may use.
        for (const auto& id : ModelTexte::Ids())
            if (std::string_view(id.nom).find('_') != std::string_view::npos &&
                (t == nomLisible(id.nom) || t.find(id.nom) != std::string::npos))
                return "id name";
        return "";
    }

    // Walks every stop with one text file and reports each text that lets the player down.
    void marcher(std::string_view fichier, const std::string& source) {
        // Set before parcours() is called and before any stop runs, since labels and requests take
        // their texts from the current locale.
        LocaleParser::SetLocale(LocaleParser::Parse(fichier), "");
        GameController::_txtLoaded = true;
        for (const Montrer& m : parcours()) {
            // Clears what the last stop left: its pop-ups, its loader and the flags that could
            // keep the next dialog from opening. The half second after that lets closings finish,
            // so old labels are not read as part of the new stop.
            PopUpsManager::CloseAllPopUp();
            ScreenLoader::HideLoader(false);
            GameController::PopupAutorise = true;
            GameController::_isDeco = false;
            GameController::_alerteDeco = false;
            run(0.5);
            m.comment();
            run(0.6);
            // A change of screen can take longer than the fixed wait, so this goes on for up to 5
            // seconds until the view may change again. The short run after it lets the last
            // movements end.
            engine().runUntil([] { return GameController::CanChangeView(); }, 5, 0.01);
            run(0.4);
            std::vector<RichTextLabel*> labels;
            for (std::size_t i = 0; i < engine().rootCount(); ++i) collecter(*engine().root(i), labels);
            int shown = 0;
            for (RichTextLabel* l : labels) {
                // A label without text shows nothing to the player, so it is not an error here.
                // Dialogs, where an empty text is a fault, are checked separately below.
                if (l->text().empty()) continue;
                ++shown;
                const std::string d = defaut(l->text());
                EXPECT_EQ(d, "") << source << ", " << m.quoi << ": " << l->gameObject().path() << " shows \""
                                 << l->text() << "\"";
            }
            // A dialog shows its main text and a label on every button it shows.
            if (auto* p = dynamic_cast<PopUps::PopUpDialogue*>(PopUpsManager::ActifPopUpPortrait.get());
                p && p->gameObject().activeInHierarchy()) {
                // The label loop passes over empty texts, so this is the check that catches a
                // dialog with no message.
                EXPECT_EQ(defaut(p->texte->text()), "") << source << ", " << m.quoi << ": main text";
                // A dialog may go without a title, in which case its group is hidden and there is
                // nothing to check.
                if (p->groupeTitre->activeSelf()) {
                    EXPECT_EQ(defaut(p->titre->text()), "") << source << ", " << m.quoi << ": title";
                }
                for (auto& slot : p->boutons) {
                    // The slots of unused buttons are hidden; only the visible ones must have a
                    // label.
                    if (!slot->activeSelf()) continue;
                    EXPECT_EQ(defaut(slot->getComponent<BoutonBase>()->Texte()->text()), "")
                        << source << ", " << m.quoi << ": " << slot->name();
                }
            }
            // Without this a stop that failed to open would pass, as there would be no label to
            // object to.
            EXPECT_GE(shown, 1) << source << ", " << m.quoi << ": nothing shown";
        }
        // The texts the crowns page is handed in its address.
        for (int id : {ModelTexte::POPUP_COURONNES_TITRE, ModelTexte::POPUP_COURONNES_TXT1S,
                       ModelTexte::POPUP_COURONNES_TXT1P, ModelTexte::POPUP_COURONNES_TXT2S,
                       ModelTexte::POPUP_COURONNES_TXT2P, ModelTexte::POPUP_COURONNES_JOURS,
                       ModelTexte::POPUP_COURONNES_JOUR, ModelTexte::POPUP_COURONNES_HEURES,
                       ModelTexte::POPUP_COURONNES_HEURE, ModelTexte::POPUP_COURONNES_MINUTES,
                       ModelTexte::POPUP_COURONNES_MINUTE, ModelTexte::POPUP_COURONNES_SECONDES,
                       ModelTexte::POPUP_COURONNES_SECONDE, ModelTexte::POPUP_COURONNES_VIDE})
            EXPECT_EQ(defaut(ModelTexte::GetTexte(id).value_or("")), "") << source << ", crowns page text " << id;
    }
};

TEST_P(ShownTextsTest, EveryShownTextIsARealSentence) {
    const std::string langue = GetParam();
    // What the walk refuses: the server's stand-in, an id's name, nothing.
    EXPECT_EQ(defaut(localserver::standInText(langue, ModelTexte::POPUP_RATING_TITRE)), "stand-in");
    EXPECT_EQ(defaut("Popup rating titre"), "id name");
    EXPECT_EQ(defaut("POPUP_RATING_TITRE"), "id name");
    EXPECT_EQ(defaut(""), "empty");
    EXPECT_EQ(defaut("zanfora_view"), "scene name");
    EXPECT_EQ(defaut("ecran 1"), "screen number");
    // The built-in file goes first, while popupsDeConnexion is still empty, as it is for a game
    // that has had no login reply.
    marcher(TextesHorsLigne::Fichier(langue), "built-in " + langue);
    localserver::Fixtures fixtures;
    std::string error;
    ASSERT_TRUE(fixtures.load(ZF_LOCALSERVER_FIXTURES, &error)) << error;
    auto served = fixtures.texts(langue);
    ASSERT_TRUE(served);
    // The login record, its pop-up entry and the array type are checked one after the other. If
    // one is missing, the walk goes on without a list and the start-up stop is still run.
    if (const auto* login = fixtures.login().contains("login") ? &fixtures.login()["login"] : nullptr;
        login && login->contains("popup") && (*login)["popup"].is_array())
        popupsDeConnexion = (*login)["popup"].get<std::vector<platform::Json>>();
    marcher(*served, "local server " + langue);
    // The list is a global that outlives this test; left in place, it would feed the built-in walk
    // of the next language.
    popupsDeConnexion.reset();
}

INSTANTIATE_TEST_SUITE_P(Langues, ShownTextsTest, testing::Values("fr", "en", "de", "it"));

}  // namespace
