/*
 * Opens the home screen through the navigation fixture, with the clock pinned, and checks that its
 * entrance runs to the end. The view is reached by its static Instance, and objects are looked up
 * by path under its landscape root. The home models are static too, so the destructor clears what
 * a test may have left in them.
 */
#include <gtest/gtest.h>

#include "app/NavigationFixture.h"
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
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Transform.h"
#include "ui/BoutonBase.h"
#include "ui/ButtonSimple.h"

using platform::GameObject;

namespace {

class HomeViewTest : public NavigationFixture {
protected:
    static constexpr std::int32_t T0 = 1'800'000'000;
    HomeViewTest() {
        platform::Clock::setSeconds(T0);
        ModelPrincipal::_deltaTime = 0;
    }
    ~HomeViewTest() override {
        ModelJoueur::NewMail = 0;
        ModelJoueur::JoursVisite = 0;
        ModelPrincipal::bonus_du_jour.reset();
        HomeView::DecalleMonPlay = 0;
        ComportementNotifsMobile::ResetForTesting();
        platform::Clock::useSystem();
    }
    HomeView* ouvrir() {
        montrer(Scenes::Home);
        return HomeView::Instance;
    }
    // Needs the home view open, as Instance is dereferenced unchecked.
    static GameObject* objet(const char* chemin) { return HomeView::Instance->ui_paysage->findChild(chemin); }
    static bool actif(const char* chemin) {
        GameObject* o = objet(chemin);
        return o && o->activeInHierarchy();
    }
};

}  // namespace

TEST_F(HomeViewTest, Debug) {
    auto* v = ouvrir();
    ASSERT_NE(v, nullptr);
    run(2);
    EXPECT_TRUE(v->ViewStarted());
    EXPECT_TRUE(v->EntreeFinie());
    auto* logo = objet("Groupe/logo");
    // Two seconds in, the entrance must have left the logo opaque and the play button at full
    // scale.
    EXPECT_NEAR(logo->getComponent<platform::ui::CanvasGroup>()->alpha(), 1, 1e-3);
    EXPECT_NEAR(platform::ui::Transform::of(*objet("Groupe/boutons_new/boutonPlay")).localScale().x, 1, 1e-3);
}
