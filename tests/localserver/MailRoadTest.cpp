// The mailbox through the real exchange against the local game server: the
// list, the openings with their fetch and read-mark requests, the unread count
// the login and the replies carry, faulty bodies and the send checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "GameServer.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "home/ActionEnvoiMessage.h"
#include "home/ModelMessages.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Base.h"
#include "net/PHP_GetMessages.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

namespace fs = std::filesystem;

// Three mails: an unread one without its body in the list, an unread one with
// it, a read one.
constexpr const char* kMails = R"({"mails":[
  {"sujet":"Sans corps","heure_gain":"01/12 10:00","etat":1,"corps_dans_liste":false,"contenu":"Corps<br><b>un</b>"},
  {"sujet":"Avec corps","heure_gain":"02/12 11:00","etat":1,"contenu":"Corps deux &amp; fin"},
  {"sujet":"Lu","heure_gain":"03/12 12:00","etat":0,"contenu":"Corps trois"}]
 SWITCHES})";

class MailRoadTest : public RoadFixture {
protected:
    MailRoadTest() : RoadFixture("device-mail") {}
    void Demarrer(const std::string& interrupteurs = "") {
        racine = scratch("mail-road");
        fs::copy(ZF_LOCALSERVER_FIXTURES, racine / "fixtures", fs::copy_options::recursive);
        {
            std::ofstream(racine / "fixtures" / "home.json") << R"({"mail": 1})";
            std::string mails = kMails;
            mails.replace(mails.find("SWITCHES"), 8, interrupteurs);
            std::ofstream(racine / "fixtures" / "mail.json") << mails;
        }
        ServerOptions options;
        options.quiet = true;
        options.fixtures = racine / "fixtures";
        ASSERT_TRUE(startServer(options));
        // The loading screen carries the input-blocking overlay.
        ScreenLoader::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        engine().step(0);
        connectClient();
        ActionEnvoiMessage::ResetForTesting();
        StartUp();
    }
    ~MailRoadTest() override {
        ScreenLoader::ResetForTesting();
        ActionEnvoiMessage::ResetForTesting();
    }

    // Every request of the queue answered.
    void Calme() {
        pumpUntil([] { return ControllerExternalData::_queue.empty() && !ControllerExternalData::_actionEnCours; });
        frame();
    }
    void Liste() {
        auto r = std::make_shared<PHP_GetMessages>();
        ASSERT_TRUE(exchange(r));
        ASSERT_TRUE(ModelMessages::ListeMessages);
        ASSERT_EQ(ModelMessages::ListeMessages->size(), 3u);
    }
    // A fetch reply that leaves the body empty must not trap the player: the
    // next opening marks the mail read and the home lock lifts.
    void PasDePiege() {
        Liste();
        Ouvrir(1);  // only the first mail is left unread
        ASSERT_EQ(ModelJoueur::NewMail, 1);
        const auto premier = Ouvrir(0);
        ASSERT_EQ(premier.size(), 1u);
        EXPECT_FALSE(premier[0].empty());
        EXPECT_TRUE(Mail(0).NonLu());
        Ouvrir(0);
        EXPECT_FALSE(Mail(0).NonLu());
        EXPECT_EQ(ModelJoueur::NewMail, 0);
        EXPECT_TRUE(resets.empty());
    }
    static ModelMessage& Mail(std::size_t i) { return *(*ModelMessages::ListeMessages)[i]; }
    // The GET_MESSAGES requests the server saw, as "choix:id".
    std::vector<std::string> Demandes() const {
        std::vector<std::string> d;
        for (const auto& r : server->requests()) {
            if (r.action != "GET_MESSAGES") continue;
            const std::string* c = r.form.Valeur("choix");
            const std::string* id = r.form.Valeur("id");
            d.push_back((c ? *c : "?") + ":" + (id ? *id : "-"));
        }
        return d;
    }
    // Opens mail i and waits for the exchange to settle; the bodies it received.
    std::vector<std::string> Ouvrir(std::size_t i) {
        auto recus = std::make_shared<std::vector<std::string>>();
        Mail(i).GetMessageContent(ModelMessage::Receveur::lambda([recus](const std::string& b) { recus->push_back(b); }));
        Calme();
        return *recus;
    }

    std::vector<std::string> OuvrirEnNotantLeVoile(std::size_t i, bool& voile) {
        auto recus = std::make_shared<std::vector<std::string>>();
        Mail(i).GetMessageContent(ModelMessage::Receveur::lambda([recus](const std::string& b) { recus->push_back(b); }));
        voile = ScreenLoader::OverlayShown();
        Calme();
        return *recus;
    }

    fs::path racine;
};

TEST_F(MailRoadTest, OpeningsFetchThenMarkReadAndTheUnreadCountFollows) {
    Demarrer();
    EXPECT_EQ(ModelJoueur::NewMail, 1) << "the login's flag says unread mail is waiting";
    Liste();
    EXPECT_EQ(Mail(0).Message, "");
    EXPECT_TRUE(Mail(0).NonLu());
    EXPECT_EQ(Mail(1).Message, "Corps deux & fin") << "entities decoded";
    EXPECT_FALSE(Mail(2).NonLu());
    EXPECT_EQ(ModelJoueur::NewMail, 2);

    struct Cas {
        std::size_t mail;
        std::vector<std::string> demandes;  // what this opening sent
        bool nonLuApres;
        int nouveauMail;
    };
    const std::string id0 = std::to_string(Mail(0).ID), id1 = std::to_string(Mail(1).ID);
    const std::vector<Cas> table{
        {1, {"3:" + id1}, false, 1},  // body there and unread: one read mark, the body at once
        {1, {}, false, 1},            // read: nothing sent
        {0, {"2:" + id0}, true, 1},   // no body: one fetch, still unread
        {0, {"3:" + id0}, false, 0},  // the body is there now: the read mark
        {2, {}, false, 0},
    };
    for (std::size_t k = 0; k < table.size(); ++k) {
        SCOPED_TRACE(k);
        const auto avant = Demandes().size();
        bool voile = false;
        const auto recus = OuvrirEnNotantLeVoile(table[k].mail, voile);
        EXPECT_EQ(voile, table[k].demandes.size() == 1 && table[k].demandes[0][0] == '2')
            << "the overlay stands only while a body is fetched";
        ASSERT_EQ(recus.size(), 1u);
        EXPECT_FALSE(recus[0].empty());
        const auto apres = Demandes();
        EXPECT_EQ(std::vector<std::string>(apres.begin() + static_cast<long>(avant), apres.end()), table[k].demandes);
        EXPECT_EQ(Mail(table[k].mail).NonLu(), table[k].nonLuApres);
        EXPECT_EQ(ModelJoueur::NewMail, table[k].nouveauMail);
        EXPECT_FALSE(ScreenLoader::OverlayShown());
    }
    EXPECT_NE(Mail(0).Message.find("<b>un</b>"), std::string::npos);
    EXPECT_TRUE(resets.empty());

    // The next login's flag follows the read marks.
    auto login = std::make_shared<PHP_Login_Mobile_V2>();
    login->UID = "device-mail";
    login->no_joueur = static_cast<int>(ModelJoueur::IDJoueur);
    ASSERT_TRUE(exchange(login));
    EXPECT_EQ(ModelJoueur::NewMail, 0);
}

TEST_F(MailRoadTest, ANewListDropsTheReceiverOfAPendingFetch) {
    Demarrer();
    Liste();
    auto ancien = (*ModelMessages::ListeMessages)[0];
    std::vector<std::string> recus;
    // The list goes first in the queue, the fetch after it.
    ControllerExternalData::SendAction(std::make_shared<PHP_GetMessages>(), false);
    ancien->GetMessageContent(ModelMessage::Receveur::lambda([&recus](const std::string& b) { recus.push_back(b); }));
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    std::weak_ptr<ModelMessage> trace = ancien;
    ancien.reset();
    Calme();
    EXPECT_TRUE(recus.empty()) << "the old message's receiver was dropped";
    EXPECT_TRUE(trace.expired());
    EXPECT_FALSE(ScreenLoader::OverlayShown()) << "the overlay comes down with the request";
    EXPECT_FALSE(Mail(0).Message.empty()) << "the body reached the message of the new list";
    EXPECT_TRUE(resets.empty());
}

// A fetch reply that leaves the body empty must not trap the player: the next
// opening marks the mail read and the home lock lifts.
TEST_F(MailRoadTest, AnEmptyBodyDoesNotTrapThePlayer) {
    Demarrer(R"(,"corps_vide":true)");
    PasDePiege();
    EXPECT_EQ(Mail(0).Message.find_first_not_of(' '), std::string::npos) << "an empty mail shows no stand-in text";
}

TEST_F(MailRoadTest, ABodyAboutAnotherMailDoesNotTrapThePlayer) {
    Demarrer(R"(,"corps_autre_id":true)");
    PasDePiege();
}

TEST_F(MailRoadTest, SendChecksCountCharactersAndTheServerKeepsTheMail) {
    Demarrer();
    using C = ActionEnvoiMessage::CasRetour;
    struct Cas {
        std::string sujet, message;
        C attendu;
    };
    const std::vector<Cas> table{
        {"abc", "0123456789", C::ErreurSujet},
        {"abcd", "012345678", C::ErreurMessage},
        {"éééé", "ééééééééé", C::ErreurMessage},  // 9 characters in 18 bytes
        {"éééé", "éééééééééé", C::Success},
        {"abcd", "0123456789", C::Success},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.sujet + " / " + c.message);
        std::vector<std::pair<C, std::string>> r;
        ActionEnvoiMessage::EnvoyerMessage(
            c.sujet, c.message,
            ActionEnvoiMessage::Retour::lambda([&r](C cas, const std::string& t) { r.emplace_back(cas, t); }));
        Calme();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].first, c.attendu);
        EXPECT_FALSE(r[0].second.empty());
        EXPECT_FALSE(ScreenLoader::OverlayShown());
    }
    const auto envoyes = server->logic()->sentMails();
    ASSERT_EQ(envoyes.size(), 2u);
    EXPECT_EQ(envoyes[0].sujet, "éééé");
    EXPECT_EQ(envoyes[1].message, "0123456789");
}

}  // namespace
}  // namespace localserver::testing
