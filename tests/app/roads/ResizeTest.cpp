#include <gtest/gtest.h>

#include "EcranCompteur.h"

#include "NavigationFixture.h"
#include "boot/Vues.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/ResolutionUtils.h"

namespace {

using Utilities::ResolutionUtils;

class ResizeTest : public NavigationFixture {
protected:
    ResizeTest() { ResolutionUtils::ResetStatics(); }
    ~ResizeTest() override { ResolutionUtils::ResetStatics(); }

    static platform::ui::CanvasScaler* popupScaler() {
        auto* m = PopUpsManager::Instance;
        if (!m || !m->goCanvasPortrait) return nullptr;
        return m->goCanvasPortrait->getComponent<platform::ui::CanvasScaler>();
    }
};

// Every start-up subscribes the root controller to the screen metrics again: a
// window resize after two resets still reaches the screen and the pop-up
// canvas as one change, not one per start-up.
TEST_F(ResizeTest, AResizeReachesTheScreenAndThePopupCanvasOnceAfterResets) {
    GameController::Init();
    GameController::ResetGame();
    GameController::ResetGame();
    EXPECT_EQ(ResolutionUtils::OnResolutionChange.Count(), 1u);
    EXPECT_EQ(ResolutionUtils::OnOrientationChange.Count(), 1u);
    GameController::InitCanceled = false;
    EcranCompteur::Installe compteur;
    montrer(Scenes::Cadeau);
    run(0.5);
    auto* home = EcranCompteur::Instance();
    ASSERT_NE(home, nullptr);
    home->resolutions = 0;
    // A value the pop-up canvas never takes by itself: its handler must reset it.
    ASSERT_NE(popupScaler(), nullptr);
    popupScaler()->setMatchWidthOrHeight(0.5f);

    platform::ui::UiSystem::of(engine()).setScreenSize(1024, 768);
    platform::Device::info().screenWidth = 1024;
    platform::Device::info().screenHeight = 768;
    run(0.5);
    // One change gives the screen its four calls (at once, next frame, just
    // after it, and 0.05 s later) and the pop-up canvas its match for the
    // window; both come from the one handling of the change.
    EXPECT_EQ(home->resolutions, 4);
    // Wider than 3:4: fitted to the height, so a pop-up of the reference's
    // height stays on screen.
    EXPECT_FLOAT_EQ(popupScaler()->matchWidthOrHeight(), 1.0f);
    const auto taille = platform::ui::RectTransform::of(*PopUpsManager::goCanvasPortrait).rect();
    EXPECT_GT(taille.width, taille.height);  // the canvas fits the new window
    EXPECT_NEAR(taille.height, 1024, 1);

    run(2);
    EXPECT_EQ(home->resolutions, 4);  // nothing more without a change
}

}  // namespace
