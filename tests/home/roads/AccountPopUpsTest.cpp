// The mailbox, reading and settings pop-ups on the shell's boot objects, driven
// by taps: the exchange keeps every request handed to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ControllerChargement.h"
#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/TextesHorsLigne.h"
#include "app/WWWLoader.h"
#include "platform/RecordingHttpClient.h"
#include "home/ItemPopUpMessagerie.h"
#include "home/ModelMessages.h"
#include "home/PopUpLectureMessage.h"
#include "home/PopUpMessagerie.h"
#include "home/PopUpsSettings.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "net/PHP_GetMessages.h"
#include "net/SharedObjects.h"
#include "platform/ui/Input.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/ButtonSimple.h"

namespace {

using platform::GameObject;
using platform::ui::Input;

// In these tests an etat of 1 makes an unread message and 0 a read one. An empty corps stands for
// a body not fetched yet: tapping such a row sends an OuvrirMessage request, as the forced-close
// test relies on.
std::shared_ptr<ModelMessage> mail(int id, int etat, std::string corps, std::string sujet = "Sujet") {
    auto m = std::make_shared<ModelMessage>();
    m->ID = id;
    m->Etat = etat;
    m->Message = std::move(corps);
    m->Sujet = std::move(sujet);
    m->Heure = "01/12 10:00";
    return m;
}

// An id the table lacks gives an empty string here. The lookup is done at each call, so the result
// follows the locale set at that moment, which the language test uses before and after its switch.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// The mailbox list, the language and the Facebook flags are static and outlive a test, so the
// destructor puts them back for the next one.
class AccountPopUpsTest : public NavigationFixture {
protected:
    AccountPopUpsTest() {
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        ModelMessages::Reset();
        ModelJoueur::Langue = "en";
        // Over the home screen, as in the game: the loading screen has gone.
        montrer(Scenes::Home);
    }
    ~AccountPopUpsTest() override {
        ModelMessages::Reset();
        LocaleParser::SetLocale({}, "");
        ModelJoueur::IsFBuser = false;
        FacebookController::IsConnected = false;
        ControllerChargement::ResetForTesting();
    }
    // The tap is aimed at the object's place on the screen instead of calling its handler, so it
    // goes through the input path. Two frames then run for the effects to show.
    void tap(GameObject& o) {
        Input::tap(Input::screenPointOf(o));
        frames(2);
    }
    // Null when no portrait pop-up is shown or when the one shown carries no P, so a test asserts
    // on the result before using it.
    template <class P>
    static P* affiche() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p && p->isShow ? p->gameObject().template getComponent<P>() : nullptr;
    }
    static PopUpMessagerie* liste() { return affiche<PopUpMessagerie>(); }
    // Looks the row up again at each call, so it stays right after the list has been closed and
    // reopened. The mailbox must be on screen and i within its rows, since neither is checked.
    static ItemPopUpMessagerie& ligne(std::size_t i) { return *(*liste()->MesItems)[i]; }
    // Counts over the whole test, not since the last call: a later check has to allow for the
    // requests already counted. Requests of other classes fail the cast and are passed over.
    std::size_t demandes(PHP_GetMessages::ChoixGetMessage c) const {
        std::size_t n = 0;
        for (const auto& r : remis)
            if (auto g = std::dynamic_pointer_cast<PHP_GetMessages>(r)) n += g->choix == c;
        return n;
    }
    // The model gets its list before the pop-up is built from it, then 0.6 s lets the opening
    // finish. It returns void because gtest's fatal assertions can only stand in a void function.
    void ouvrirListe(ModelMessages::Liste l) {
        ModelMessages::ListeMessages = std::move(l);
        ViewManager::InstanciePopupMessagerie();
        run(0.6);
        ASSERT_NE(liste(), nullptr);
    }
};

// With no unread message nothing is locked, so both the close and the write button are live from
// the start, the opposite of what the next test sees on opening.
TEST_F(AccountPopUpsTest, AnEmptyMailboxSaysSoAndCanBeClosedOrWrittenFrom) {
    ouvrirListe({});
    auto* p = liste();
    EXPECT_TRUE(p->MesItems->empty());
    ASSERT_TRUE(p->VousnavezpasdeMsgs);
    EXPECT_TRUE(p->VousnavezpasdeMsgs->gameObject().activeInHierarchy());
    EXPECT_EQ(p->VousnavezpasdeMsgs->text(), texte(2310));
    EXPECT_EQ(p->TexteTitre->text(), texte(37));
    EXPECT_TRUE(p->boutonClose->activeInHierarchy());
    EXPECT_TRUE(p->BoutonEcrire->enabled());
    EXPECT_EQ(p->BoutonEcrire->Texte()->text(), texte(2311));
}

// One unread and two read: the read ones are locked, the close is hidden and
// writing is off until the new mail is read; the row itself still opens.
TEST_F(AccountPopUpsTest, UnreadMailLocksTheOthersUntilItIsRead) {
    using C = PHP_GetMessages::ChoixGetMessage;
    // The first subject brings its own bold tag, to tell the markup added by the row from the
    // markup received with the message.
    ouvrirListe({mail(1, 1, "Premier corps", "<b>Nouveau</b>"), mail(2, 0, "Deuxieme"), mail(3, 0, "Troisieme")});
    auto* p = liste();
    ASSERT_EQ(p->MesItems->size(), 3u);
    EXPECT_FALSE(ligne(0).LockedMessage);
    EXPECT_TRUE(ligne(1).LockedMessage);
    EXPECT_TRUE(ligne(2).LockedMessage);
    EXPECT_FALSE(ligne(1).MonBoutonLire->enabled());
    EXPECT_TRUE(ligne(0).MonBoutonLire->_mustClignote);
    EXPECT_FALSE(p->boutonClose->activeInHierarchy());
    EXPECT_FALSE(p->BoutonEcrire->enabled());
    // A search from the end limited to position 0 matches only at the very start, so a result of 0
    // means that the text begins with the tag.
    EXPECT_EQ(ligne(0).titre->text().rfind("<b>", 0), 0u) << "an unread subject is bold";
    // Had the received tag been kept as it was, the text would begin "<b><b>Nouveau" and the
    // search would find "<b>N" at position 3.
    EXPECT_EQ(ligne(0).titre->text().find("<b>N"), std::string::npos) << "the subject's own markup is inert";
    EXPECT_EQ(ligne(1).titre->text(), "Sujet");

    // The locked row's read button does nothing; a tap on the row opens it.
    tap(ligne(1).MonBoutonLire->gameObject());
    EXPECT_EQ(kindAffiche(), KindOfPopup::Messagerie);
    tap(ligne(1).titre->gameObject());
    run(0.6);
    auto* lecture = affiche<PopUpLectureMessage>();
    ASSERT_NE(lecture, nullptr);
    // The body is shown with one line break before it and three after it, which the comparison has
    // to include.
    EXPECT_EQ(lecture->Message->text(), "<br>Deuxieme<br><br><br>");
    EXPECT_EQ(demandes(C::MarquerCommeLu), 0u) << "a read mail sends nothing";

    // Closing brings the list back, still locked.
    tap(*lecture->boutonClose);
    // Longer than the 0.6 s given to an opening, because the reading pop-up has to close before
    // the list comes back.
    run(1.0);
    // The list is looked up again instead of going through p, which was taken before the reading
    // pop-up replaced it.
    ASSERT_NE(liste(), nullptr);
    EXPECT_FALSE(liste()->boutonClose->activeInHierarchy());

    // The unread one: its read button opens it and marks it read at once.
    tap(ligne(0).MonBoutonLire->gameObject());
    run(0.6);
    lecture = affiche<PopUpLectureMessage>();
    ASSERT_NE(lecture, nullptr);
    // The count was 0 after the read message was opened, so this one request comes from the unread
    // row.
    EXPECT_EQ(demandes(C::MarquerCommeLu), 1u);
    // The test never calls repondre(), so the message turns read in the model without waiting for
    // the server's answer. That is what unlocks the list when it returns.
    EXPECT_FALSE((*ModelMessages::ListeMessages)[0]->NonLu());
    EXPECT_EQ(lecture->Titre->text().find("<b>"), std::string::npos);
    tap(*lecture->boutonClose);
    run(1.0);
    ASSERT_NE(liste(), nullptr);
    EXPECT_TRUE(liste()->boutonClose->activeInHierarchy()) << "unlocked";
    EXPECT_TRUE(liste()->BoutonEcrire->enabled());
    EXPECT_FALSE(ligne(1).LockedMessage);
    EXPECT_EQ(demandes(C::GetListe), 0u) << "the list came back without a reload";
}

// Taps on the reading pop-up's close before its guard passes give one close,
// once the guard allows, and the list is queued once.
TEST_F(AccountPopUpsTest, AnEarlyDoubleCloseReopensTheListOnce) {
    ouvrirListe({mail(1, 0, "Corps")});
    tap(ligne(0).titre->gameObject());
    frames(3);
    auto* lecture = affiche<PopUpLectureMessage>();
    ASSERT_NE(lecture, nullptr);
    // Time for the pop-up to be up but not for its guard to pass: the three taps that follow, two
    // frames each, must all fall inside the guard.
    run(0.3);
    for (int i = 0; i < 3; ++i) tap(*lecture->boutonClose);
    EXPECT_EQ(kindAffiche(), KindOfPopup::LectureMessage) << "not before the guard";
    // Enough for the guard to run out, the remembered close to play and the list to open again.
    run(1.2);
    EXPECT_EQ(kindAffiche(), KindOfPopup::Messagerie);
    EXPECT_TRUE(PopUpsManager::MyQueue.empty()) << "one list, not two";
}

// Nine steps separate the first row at -25 from the tenth at -956.5, so the pitch is 931.5 / 9 =
// 103.5. Checking both ends catches a small error in the pitch, which would add up over the rows.
TEST_F(AccountPopUpsTest, TenRowsKeepTheirPitchAndTheContentHeight) {
    ModelMessages::Liste l;
    for (int i = 0; i < 10; ++i) l.push_back(mail(i + 1, 0, "x"));
    ouvrirListe(std::move(l));
    EXPECT_FLOAT_EQ(liste()->ParentScroll->sizeDelta().y, 1050);
    EXPECT_FLOAT_EQ(platform::ui::RectTransform::of(ligne(0).gameObject()).anchoredPosition().y, -25);
    EXPECT_FLOAT_EQ(platform::ui::RectTransform::of(ligne(9).gameObject()).anchoredPosition().y, -956.5f);
    EXPECT_FLOAT_EQ(platform::ui::RectTransform::of(ligne(9).gameObject()).anchoredPosition().x, -7.7f);
}

// The list closed by force while a body is on its way: the row's receiver
// goes with the row, the overlay still comes down with the request.
TEST_F(AccountPopUpsTest, AForcedCloseDuringAFetchLeavesNothingBehind) {
    // The test holds its own pointer to the message, so it can still be examined once its row has
    // been destroyed.
    auto m = mail(7, 1, "");
    ouvrirListe({m});
    // A Ref turns false when its object is destroyed, so it can be tested after the close, where a
    // plain pointer would dangle.
    platform::Ref<ItemPopUpMessagerie> rangee(&ligne(0));
    tap(ligne(0).titre->gameObject());
    ASSERT_EQ(demandes(PHP_GetMessages::ChoixGetMessage::OuvrirMessage), 1u);
    EXPECT_TRUE(m->ReceveurEnAttente());
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    PopUpsManager::CloseAllPopUp();
    frames(2);
    EXPECT_FALSE(rangee);
    EXPECT_FALSE(m->ReceveurEnAttente());
    // The body arrives for message 7 with no row left to receive it. The model still stores it, as
    // the last check shows, and repondre() then ends the request and brings the overlay down.
    ModelMessages::FromGetMessages(platform::Json::parse(R"({"message":{"num_message":7,"value":"corps"}})"));
    repondre();
    run(0.6);
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_EQ(kindAffiche(), KindOfPopup::Vide) << "nothing opened";
    EXPECT_EQ(m->Message, "corps");
}

class SettingsTest : public AccountPopUpsTest {
protected:
    // A text download stays under way until the test says the texts are read.
    SettingsTest() { WWWLoader::SetHttpClient(http); }
    ~SettingsTest() override { WWWLoader::SetHttpClient(nullptr); }
    // The initializer runs before the constructor body, so the client exists when it is handed to
    // WWWLoader. The destructor takes it back out before this member goes.
    std::shared_ptr<platform::RecordingHttpClient> http = std::make_shared<platform::RecordingHttpClient>();
    PopUpsSettings* ouvrir() {
        ViewManager::AfficherReglages();
        run(0.6);
        return affiche<PopUpsSettings>();
    }
    // One value per flag, in the order of selects: the test below finds US at 0, UK at 1 and
    // French at 2.
    static std::vector<bool> marques(PopUpsSettings& p) {
        std::vector<bool> v;
        for (auto& s : p.selects) v.push_back(s->activeSelf());
        return v;
    }
};

TEST_F(SettingsTest, FlagsSaveThePreferenceAndMoveTheMark) {
    auto* p = ouvrir();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(marques(*p), (std::vector<bool>{false, true, false, false, false})) << "en without a choice is UK";
    EXPECT_EQ(p->Titre->text(), texte(1848));

    // The US flag while in English: saved, no request, the mark moves.
    tap(p->flags[0]->gameObject());
    EXPECT_EQ(prefs.GetString("langue"), "en_US");
    EXPECT_EQ(nb(ActionsServeur::CHANGE_LANGE), 0u);
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_EQ(marques(*p), (std::vector<bool>{true, false, false, false, false}));

    // French: the overlay while the texts come, the server told, the overlay
    // down once they are read.
    tap(p->flags[2]->gameObject());
    EXPECT_EQ(prefs.GetString("langue"), "fr_FR");
    EXPECT_EQ(ModelJoueur::Langue, "fr");
    EXPECT_EQ(nb(ActionsServeur::CHANGE_LANGE), 1u);
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    // Plays the end of the download by hand. The French table is installed first, so that when
    // LocaleLoaded() announces it the pop-up finds the new texts to show.
    LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("fr")), "");
    ControllerChargement::LocaleLoaded();
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_EQ(marques(*p), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(p->Titre->text(), texte(1848));
    // A literal, because the title above is compared with the same table it is filled from. This
    // one proves that the table is really the French one.
    EXPECT_EQ(p->Musique->text(), "Musique");

    // The flag of the language in use only saves.
    tap(p->flags[2]->gameObject());
    // Still the one request from the change to French: a second tap on the same flag adds none.
    EXPECT_EQ(nb(ActionsServeur::CHANGE_LANGE), 1u);
    EXPECT_FALSE(ScreenLoader::OverlayShown());
}

TEST_F(SettingsTest, SwitchesShowTheirStateAndTheSocialButtonFollowsTheConnection) {
    // The switches are set before the opening so that the first state shown is known: green with
    // text 1500 for on, red with text 1501 for off.
    SharedObjects::SetEtatMusic(true);
    SharedObjects::SetEtatSon(true);
    auto* p = ouvrir();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->bbMusic->color, BoutonColors::VERT);
    EXPECT_EQ(p->bbMusic->Texte()->text(), texte(1500));
    tap(*p->btnMusic);
    EXPECT_FALSE(SharedObjects::EtatMusic());
    EXPECT_EQ(p->bbMusic->color, BoutonColors::ROUGE);
    EXPECT_EQ(p->bbMusic->Texte()->text(), texte(1501));
    EXPECT_EQ(p->bbSound->color, BoutonColors::VERT) << "the sound stays on";
    tap(*p->btnSound);
    EXPECT_FALSE(SharedObjects::EtatSon());
    EXPECT_EQ(p->bbSound->Texte()->text(), texte(1501));

    int connexions = 0, deconnexions = 0;
    // This login answers at once, inside the tap, and sets the connected flag before calling back.
    // The button's text can therefore be read straight after the tap.
    ShellServices::Get().CallFacebookLogin = [&](platform::Delegate<bool> fini) {
        ++connexions;
        FacebookController::IsConnected = true;
        fini(true);
    };
    ShellServices::Get().CallFacebookLogout = [&] { ++deconnexions; };
    ShellServices::Get().FacebookName = [] { return std::string("Ann <i>Doe</i>"); };
    ModelJoueur::IsFBuser = true;
    // The flag was changed while the pop-up was already open, so the view has to be refreshed by
    // hand.
    p->UpdateView();
    EXPECT_EQ(p->bbDecoFacebook->Texte()->text(), texte(1766)) << "linked but not connected";
    tap(*p->ButtonSedecoFB);
    EXPECT_EQ(connexions, 1);
    const std::string nom = p->bbDecoFacebook->Texte()->text();
    EXPECT_EQ(nom.rfind("Ann ", 0), 0u) << nom;
    EXPECT_EQ(nom.find("<i>"), std::string::npos) << "the name's markup is inert";
    EXPECT_NE(nom.find(texte(2211)), std::string::npos);
    tap(*p->ButtonSedecoFB);
    EXPECT_EQ(deconnexions, 1);
    EXPECT_EQ(connexions, 1) << "connected, the button disconnects";
    EXPECT_FALSE(p->BoutonLinkAccount->activeSelf());
    EXPECT_EQ(p->Version->text().rfind("VERSION: ", 0), 0u);
}

}  // namespace
