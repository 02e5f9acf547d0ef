// The framed account pages of the home menu played by the scenarios of
// tools/scenarios on the game's boot, against the local game server run as a
// child process, in the language the player plays in (French): the profile
// typed into its form and saved, the game told of
// its changes and the gems a completed profile earns, the page showing them again; a mail written and sent from the
// mailbox, which comes back afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AnimeGainBonus.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "boot/Vues.h"
#include "home/ModelProfil.h"
#include "platform/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichTextLabel.h"
#include "support/road/GameRoadFixture.h"

namespace {

constexpr const char* kPage = "GameController/ScreenLoader/IFrame/PageWeb/Contenu";

struct Vu {
    Scenes ecran = Scenes::None;
    KindOfPopup popup = KindOfPopup::Vide;
    std::string page;    // the framed page's text ("" with no page open)
    std::string prenom;  // what the profile form's first-name field holds
    std::string gain;    // the gain over the screen ("" while none plays)
};

class AccountPagesRoadTest : public localserver::testing::GameRoadFixture {
protected:
    AccountPagesRoadTest() : GameRoadFixture("zf-account-pages") {}
    std::vector<std::string> jouer(const std::string& fichier) {
        Boot options;
        options.webPages = true;
        if (auto error = boot(options); !error.empty()) return {"boot: " + error};
        return playScenario(fichier, [this] {
            Vu v;
            v.ecran = GameController::_vueActuelleId;
            if (PopUpsManager::ActualPopUp_Data) v.popup = PopUpsManager::ActualPopUp_Data->ID;
            auto* texte = engine->find(std::string(kPage) + "/Texte");
            if (texte && texte->activeInHierarchy())
                if (auto* l = texte->getComponent<platform::ui::RichTextLabel>()) v.page = l->text();
            if (auto* c = engine->find(std::string(kPage) + "/Formulaire/Champ_prenom"))
                if (auto* f = c->getComponent<platform::ui::InputField>()) v.prenom = f->text();
            if (auto* a = AnimeGainBonus::Instance.get())
                if (a->gameObject().activeInHierarchy() && a->texteGain) v.gain = a->texteGain->text();
            vus.push_back(v);
        });
    }
    std::string journalServeur() {
        std::ifstream in(root() / "server" / "server.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::size_t envois(const std::string& chemin) {
        std::size_t n = 0;
        for (const auto& r : requests("pages sent")) n += r.value("path", std::string()) == chemin;
        return n;
    }
    std::vector<Vu> vus;
};

TEST_F(AccountPagesRoadTest, TheProfileTypedAndSavedReachesTheGameAndComesBackOnThePage) {
    ASSERT_TRUE(startChild());
    EXPECT_EQ(jouer("profil.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 5u);
    EXPECT_NE(vus[0].page.find("Mon profil"), std::string::npos) << vus[0].page;
    EXPECT_EQ(vus[1].prenom, "Marie") << "typed into its field";
    EXPECT_NE(vus[2].page.find("Profil enregistré"), std::string::npos) << vus[2].page;
    EXPECT_EQ(ModelProfil::Prenom, "Marie");
    EXPECT_EQ(ModelProfil::Nom, "Curie");
    EXPECT_EQ(ModelProfil::Email, "marie@example.com");
    EXPECT_EQ(ModelProfil::Ville, "Paris");
    EXPECT_EQ(envois("pages/profil.html"), 1u);
    const std::string journal = journalServeur();
    // The address completes the profile: the gems the locked cave promises come once.
    EXPECT_NE(journal.find("PROFIL page saved: prenom,nom,email,adresse_1,adresse_2,cp,ville,tel_mobile, bonus 20"),
              std::string::npos)
        << journal;
    EXPECT_EQ(vus[2].gain, "") << "not under the page";
    EXPECT_NE(vus[3].gain.find("+ 20"), std::string::npos) << "the gain plays on the home screen: " << vus[3].gain;
    EXPECT_EQ(vus[4].gain, "") << "once";
    EXPECT_EQ(journal.find("Curie"), std::string::npos) << "what the player wrote stays out of the log";
    EXPECT_EQ(vus[3].ecran, Scenes::Home);
    EXPECT_EQ(vus[3].page, "") << "closed by its close button";
    EXPECT_EQ(vus[4].prenom, "Marie") << "the page shows the saved profile";
}

TEST_F(AccountPagesRoadTest, AMailWrittenOnItsPageIsSentAndTheMailboxComesBack) {
    ASSERT_TRUE(startChild());
    EXPECT_EQ(jouer("courrier_ecrit.json"), std::vector<std::string>{});
    ASSERT_EQ(vus.size(), 4u);
    EXPECT_NE(vus[0].page.find("Nous écrire"), std::string::npos) << vus[0].page;
    EXPECT_NE(vus[2].page.find("Message envoyé"), std::string::npos) << vus[2].page;
    EXPECT_EQ(envois("pages/messagerie.html"), 1u);
    const std::string journal = journalServeur();
    EXPECT_NE(journal.find("SEND_MESSAGES taken (written on the page)"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("my gift arrive"), std::string::npos) << "what the player wrote stays out of the log";
    EXPECT_EQ(vus[3].page, "");
    EXPECT_EQ(vus[3].popup, KindOfPopup::Messagerie) << "the mailbox again once the page closes";
    EXPECT_EQ(requests("GET_MESSAGES").size(), 2u) << "reloaded for its return";
}

}  // namespace
