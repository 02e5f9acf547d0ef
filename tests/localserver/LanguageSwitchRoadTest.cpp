// A language change as the player makes it (the settings' flag) on the game's
// boot against the local server: afterwards no label of the home screen, its
// menu, the settings, any registered pop-up or any screen still shows a text
// whose wording differs between the two languages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "app/ScreenScenes.h"
#include "boot/Vues.h"
#include "net/ModelJoueur.h"
#include "platform/GameObject.h"
#include "platform/ui/RichTextLabel.h"
#include "support/road/GameRoadFixture.h"
#include "support/road/ShownLabels.h"

namespace {

using platform::ui::RichTextLabel;

class LanguageSwitchRoadTest : public localserver::testing::GameRoadFixture {
protected:
    LanguageSwitchRoadTest() : GameRoadFixture("zf-language-switch") {}

    std::map<int, std::string> table(const std::string& langue) {
        localserver::Fixtures f;
        std::string error;
        EXPECT_TRUE(f.load(ZF_LOCALSERVER_FIXTURES, &error)) << error;
        const auto t = f.texts(langue);
        return t ? LocaleParser::Parse(*t) : std::map<int, std::string>{};
    }

    // Every shown label holding a text of the old language that the new one words otherwise.
    void regarder(const std::string& ou) {
        const std::vector<RichTextLabel*> labels = localserver::testing::shownLabels(*engine);
        for (RichTextLabel* l : labels) {
            const std::string& t = l->text();
            if (t.empty()) continue;
            for (const auto& [id, vieux] : ancien) {
                const auto n = nouveau.find(id);
                const std::string neuf = n != nouveau.end() ? n->second : std::string();
                if (vieux.size() < 6 || vieux == neuf || t.find(vieux) == std::string::npos) continue;
                if (!neuf.empty() && t.find(neuf) != std::string::npos) continue;
                restes.push_back(ou + ": " + l->gameObject().path() + " still shows text " + std::to_string(id) + " \"" +
                                 vieux + "\"");
            }
        }
    }

    std::map<int, std::string> ancien, nouveau;
    std::vector<std::string> restes;
};

TEST_F(LanguageSwitchRoadTest, NoLabelIsLeftInTheOldLanguage) {
    ASSERT_TRUE(startChild());
    ASSERT_EQ(boot(), "");
    std::string avant;
    int pas = 0;
    std::size_t avantLeChangement = 0;
    const auto etapes = playScenario("langue_partout.json", [&] {
        if (pas++ == 0) {
            avant = ModelJoueur::Langue;
            ancien = table(avant);
            nouveau = table("de");
            // Before the change the home screen shows the old language: the check bites.
            regarder("before");
            avantLeChangement = restes.size();
            restes.clear();
            return;
        }
        regarder("step " + std::to_string(pas));
    });
    EXPECT_EQ(etapes, std::vector<std::string>{});
    ASSERT_NE(avant, "de");
    ASSERT_FALSE(ancien.empty());
    EXPECT_EQ(ModelJoueur::Langue, "de");
    EXPECT_GE(avantLeChangement, 3u) << "the home screen's texts are found in the old language";
    PopUpsManager::CloseAllPopUp();
    until([] { return false; }, 1.0);
    // Every registered pop-up and every screen, shown after the change.
    int vus = 0;
    for (KindOfPopup kind : PopUpTemplates::Kinds()) {
        if (kind == KindOfPopup::Dialogue || kind == KindOfPopup::Dialogue_Invert) continue;
        PopUpsManager::InstancierPopUp(PopUpTemplates::NewRequest(kind));
        until([] { return false; }, 1.0);
        regarder("pop-up " + PopUpTemplates::Name(kind));
        ++vus;
        PopUpsManager::CloseAllPopUp();
        until([] { return false; }, 0.6);
    }
    EXPECT_GE(vus, 20) << "every registered pop-up";
    for (Scenes id : ScreenScenes::Screens()) {
        GameController::AfficherVue(id);
        until([] { return GameController::CanChangeView(); }, 5.0);
        until([] { return false; }, 0.5);
        regarder("screen " + std::string(ScenesName(id)));
    }
    EXPECT_EQ(restes, std::vector<std::string>{});
}

}  // namespace
