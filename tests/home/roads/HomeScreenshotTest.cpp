#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "home/HomeView.h"
#include "home/MenuHome.h"
#include "home/ScreenGoingSide.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/SharedObjects.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/ModelSocial.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonColors.h"

namespace {

// The home screen drawn offscreen in the states a player meets, once its entry is over.
class HomeScreenshot : public testing_support::ScreenshotFixture {
protected:
    HomeScreenshot() {
        if (!started) return;
        openShell({}, false, "fr");
    }
    ~HomeScreenshot() override {
        ModelJoueur::NewMail = ModelJoueur::JoursVisite = 0;
        ModelJoueur::IsFBuser = false;
        FacebookController::IsConnected = false;
        ModelSocial::affichage_bouton = ModelSocial::max_jetons = 0;
        ModelSocial::SetNbJetons(0);
        ModelPrincipal::bonus_du_jour.reset();
    }
    // Shows the home screen, lets its entry end, runs then and saves the frame.
    platform::PixelImage photo(const std::string& nom, const std::function<void()>& puis = {}) {
        GameController::AfficherVue(Scenes::Home);
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(2, 1.0 / 60);
        if (puis) {
            puis();
            engine().runFor(1.2, 1.0 / 60);
        }
        platform::PixelImage px = ScreenshotFixture::photo("home", nom);
        return px;
    }
};

}  // namespace

TEST_F(HomeScreenshot, TheHomeScreenAsAPlayerMeetsIt) {
    ASSERT_TRUE(started);
    // A connected player with 3 of 5 tokens: the slot face and its counter, no hint.
    ModelJoueur::IsFBuser = true;
    FacebookController::IsConnected = true;
    ModelJoueur::JoursVisite = 2;
    ModelSocial::affichage_bouton = 1;
    ModelSocial::max_jetons = 5;
    ModelSocial::SetNbJetons(3);
    photo("1-connecte");
    EXPECT_TRUE(HomeView::Instance->ui_paysage->findChild("Button FB/Bouton/Spin")->activeInHierarchy());

    // Unread mail and a pending bonus: the mail hint, the menu button above it, the chest.
    ModelJoueur::NewMail = 1;
    ModelJoueur::JoursVisite = 10;
    ModelPrincipal::bonus_du_jour = BonusDuJour{5, 0, 0};
    photo("2-courrier");
    EXPECT_TRUE(HomeView::Instance->ui_paysage->findChild("FondFocus")->activeSelf());

    // The chest hint.
    ModelJoueur::NewMail = 0;
    SharedObjects::SetOpenKDO(5);
    SharedObjects::SetLastForceKDO(ModelPrincipal::GetTimeStamp() - 400000);
    photo("3-coffre");
    EXPECT_TRUE(HomeView::Instance->ui_paysage->findChild("Groupe/daily_bonus/Fleche")->activeInHierarchy());

    // Not connected, on a first day: the Facebook face and its caption.
    ModelPrincipal::bonus_du_jour.reset();
    FacebookController::IsConnected = false;
    ModelJoueur::IsFBuser = false;
    ModelJoueur::JoursVisite = 1;
    ModelSocial::SetNbJetons(0);
    photo("4-non-connecte");

    // The menu slid out, then with unread mail (only the messages button works).
    photo("5-menu", [] { ScreenGoingSide::ToggleMenu(); });
    ModelJoueur::NewMail = 1;
    photo("5-menu-courrier", [] { HomeView::Instance->_menuDepliant->ShowMenu(); });
    EXPECT_TRUE(ScreenGoingSide::bDeplie);
    // Disabled while mail waits, and drawn so: the state set while the menu was hidden reached its buttons.
    auto* menu = HomeView::Instance->ui_paysage->findChild("MenuDefilant/Boutons");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->findChild("Boutique")->getComponent<platform::ui::Button>()->interactable());
    EXPECT_TRUE(menu->findChild("Messages")->getComponent<platform::ui::Button>()->interactable());
    // Its labels in one size, each inside its button, the longest word ("Déconnexion") included.
    std::vector<float> tailles;
    for (auto* l : menu->getComponentsInChildren<platform::ui::RichTextLabel>()) {
        if (!l->gameObject().activeInHierarchy() || l->text().empty()) continue;
        SCOPED_TRACE(l->layout().plainText);
        tailles.push_back(l->shownFontSize());
        EXPECT_LE(l->preferredWidth(), platform::ui::RectTransform::of(l->gameObject()).rect().width + 0.5f);
    }
    ASSERT_GE(tailles.size(), 6u);
    EXPECT_EQ(*std::min_element(tailles.begin(), tailles.end()), *std::max_element(tailles.begin(), tailles.end()));
}

// The column laid out by the screen's height: a short wide window keeps the
// whole column (the canvas fits its height), a tall phone spreads its extra
// height, and so does a tall phone with a notch, with its own places.
TEST_F(HomeScreenshot, TheColumnFollowsTheScreenHeight) {
    ASSERT_TRUE(started);
    ModelJoueur::JoursVisite = 2;
    ModelPrincipal::bonus_du_jour = BonusDuJour{5, 0, 0};  // the chest shows, and its place with it
    struct Cas {
        const char* nom;
        int largeur, hauteur;
        float hauteurColonne, logoY;
        bool encoche;
    };
    const Cas cas[] = {
        {"6-court", 1024, 633, 1024, -(1024.f - 633) / 3, false},
        {"6-hauteur-1266", 768, 1266, 1266, -211, false},
        {"6-encoche", 720, 1560, 1664, -(1664.f - 633) / 3, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        player->backend().resize(c.largeur, c.hauteur);
        run(2);  // the player hands the new size to the interface
        photo(c.nom, [] {});  // past Play's entry, which the chest delays
        EXPECT_TRUE(HomeView::Instance->EntreeFinie());
        EXPECT_NEAR(platform::ui::Transform::of(*HomeView::Instance->_lBoutonPlay).localScale().x, 1, 1e-3);
        ASSERT_NE(HomeView::Instance, nullptr);
        EXPECT_EQ(platform::AspectRatioKeeper::instance().current().notched, c.encoche);
        auto* paysage = HomeView::Instance->ui_paysage.get();
        auto* groupe = paysage->findChild("Groupe");
        EXPECT_NEAR(platform::ui::RectTransform::of(*groupe).rect().height, c.hauteurColonne, 1);
        EXPECT_NEAR(platform::ui::RectTransform::of(*paysage->findChild("Groupe/logo")).anchoredPosition().y, c.logoY, 1);
        // Every part of the column and the top bar stands inside the screen,
        // the chest and Play side by side and the help link below Play.
        const platform::RectI ecran{0, 0, c.largeur, c.hauteur};
        auto dedans = [&](const char* chemin) {
            const platform::RectI r = windowRect(*paysage->findChild(chemin));
            EXPECT_TRUE(r.x >= ecran.x && r.y >= ecran.y && r.x + r.w <= ecran.w && r.y + r.h <= ecran.h)
                << chemin << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
            return r;
        };
        const auto logo = dedans("Groupe/logo"), textes = dedans("Groupe/textes");
        const auto play = dedans("Groupe/boutons_new/boutonPlay"), coffre = dedans("Groupe/daily_bonus");
        const auto aide = dedans("LienAide");
        dedans("Button FB");
        dedans("Button Menu");
        EXPECT_LE(logo.y + logo.h, textes.y + 2);
        EXPECT_LE(textes.y + textes.h, play.y);
        EXPECT_LE(play.y + play.h, aide.y);
        EXPECT_TRUE(coffre.x + coffre.w <= play.x || coffre.x >= play.x + play.w) << "the chest beside Play";
    }
    player->backend().resize(768, 1024);
    run(2);
}
