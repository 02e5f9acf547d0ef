// An unlinked player links her account from the home screen's social button,
// as the social_connexion scenario plays it on the game's boot: right after
// the link, without leaving home, the button shows the slot machine with its
// token counter and the share links carry her social id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameController.h"
#include "boot/Vues.h"
#include "net/ModelJoueur.h"
#include "platform/GameObject.h"
#include "platform/ui/TextGraphic.h"
#include "social/ModelFBFeed.h"
#include "social/ModelSocial.h"
#include "support/road/GameRoadFixture.h"

namespace {

class SocialLinkRoadTest : public localserver::testing::GameRoadFixture {
protected:
    SocialLinkRoadTest() : GameRoadFixture("zf-social-link") {}
    bool actif(const std::string& chemin) {
        auto* o = engine->find("zanfora_view/ui_paysage/Button FB/" + chemin);
        return o && o->activeInHierarchy();
    }
};

TEST_F(SocialLinkRoadTest, RightAfterTheLinkTheButtonShowsTheMachineAndItsTokens) {
    ASSERT_TRUE(startChild());
    Boot options;
    options.webPages = true;
    ASSERT_EQ(boot(options), "");
    struct Vu {
        Scenes ecran;
        bool lie, machine, logo, compteur;
        std::string jetons;
    };
    std::vector<Vu> vus;
    EXPECT_EQ(playScenario("social_connexion.json",
                           [&] {
                               auto* nb = engine->find("zanfora_view/ui_paysage/Button FB/GroupeJetons/Jetons/Nb");
                               auto* t = nb ? nb->getComponent<platform::ui::TextGraphic>() : nullptr;
                               vus.push_back({GameController::_vueActuelleId, ModelJoueur::IsFBuser,
                                              actif("Bouton/Spin"), actif("Bouton/FB"),
                                              actif("GroupeJetons/Jetons"), t ? t->text() : ""});
                           }),
              std::vector<std::string>{});
    // The scenario's last step closes the gems dialog: the home screen is still there.
    for (int i = 0; i < 30; ++i) frame(1.0 / 60.0);
    ASSERT_EQ(vus.size(), 2u);
    EXPECT_FALSE(vus[0].lie);
    EXPECT_TRUE(vus[0].logo) << "before: the social network's face";
    EXPECT_EQ(GameController::_vueActuelleId, Scenes::Home);
    EXPECT_TRUE(ModelJoueur::IsFBuser);
    EXPECT_TRUE(actif("Bouton/Spin")) << "after: the slot machine";
    EXPECT_FALSE(actif("Bouton/FB"));
    EXPECT_TRUE(actif("GroupeJetons/Jetons")) << "never an empty bar";
    auto* nb = engine->find("zanfora_view/ui_paysage/Button FB/GroupeJetons/Jetons/Nb");
    ASSERT_TRUE(nb && nb->getComponent<platform::ui::TextGraphic>());
    EXPECT_EQ(nb->getComponent<platform::ui::TextGraphic>()->text(),
              std::to_string(ModelSocial::NbJetons()) + "/" + std::to_string(ModelSocial::max_jetons));
    EXPECT_EQ(ModelJoueur::IDFB, "100001");
    EXPECT_NE(ModelFBFeed().link().find("cpidfb=100001&"), std::string::npos);
}

}  // namespace
