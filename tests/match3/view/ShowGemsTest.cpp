// The gem panel over the level's pop-ups: one showing, one tap.
#include <gtest/gtest.h>

#include "match3/view/Match3HudWidgets.h"
#include "match3/view/ShowGems.h"
#include "net/ModelJoueur.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;

namespace {

// ShowGems works through static members, so the fixture builds a HUD to fill them and clears the
// flag and the tap's action afterwards.
class ShowGemsTest : public testing_support::EngineFixture {
protected:
    ShowGemsTest() {
        racine = GameObject::Create("Canvas");
        racine->addComponent<platform::ui::Canvas>();
        portrait = SceneBuilding::stretched(racine, "Match3_portrait");
        Match3HudWidgets::Build(racine, portrait);
        // Set after the HUD is built: the panel takes the count when it is shown, as the 37 that
        // stays after a change to 99 tells.
        ModelJoueur::NbGems = 37;
        frames(2);
    }
    ~ShowGemsTest() override {
        // The last test destroys the canvas itself and leaves this null.
        if (racine) engine().destroyImmediate(racine);
        ModelJoueur::NbGems = 0;
        ShowGems::Shown = false;
        ShowGems::onClick = {};
    }
    // Follows Myrect, so it may only be called while the panel exists.
    float y() { return ShowGems::Myrect->anchoredPosition().y; }
    // The callback is bound to the canvas and counts into the caller's variable, which must
    // outlive any tap.
    Callback compteur(int& n) { return Callback::lambda(racine, [&n] { ++n; }); }

    GameObject* racine = nullptr;
    GameObject* portrait = nullptr;
};

TEST_F(ShowGemsTest, ShowsTheGemsOnceAndItsTapRunsOncePerShowing) {
    ASSERT_NE(ShowGems::Myrect.get(), nullptr);
    EXPECT_FALSE(ShowGems::Shown);
    EXPECT_FLOAT_EQ(y(), ShowGems::Cache);

    int premier = 0, second = 0;
    ShowGems::ShowMyGems(compteur(premier), false);
    EXPECT_TRUE(ShowGems::Shown);
    EXPECT_EQ(ShowGems::NbGems->text(), "37");
    engine().runFor(0.5);
    EXPECT_NEAR(y(), ShowGems::Visible, 0.01);

    // A second showing while shown changes nothing, not even the tap's action.
    ModelJoueur::NbGems = 99;
    ShowGems::ShowMyGems(compteur(second), true);
    EXPECT_EQ(ShowGems::NbGems->text(), "37");
    ShowGems::ActionRecharger();
    // The first tap uses the action up, so this one finds nothing to run and the count stays at 1.
    ShowGems::ActionRecharger();
    EXPECT_EQ(premier, 1);
    EXPECT_EQ(second, 0);
    // Without the close on tap the panel stays.
    EXPECT_TRUE(ShowGems::Shown);

    ShowGems::HideMyGems();
    EXPECT_FALSE(ShowGems::Shown);
    engine().runFor(0.5);
    EXPECT_NEAR(y(), ShowGems::Cache, 0.01);
    // A hidden panel takes no tap.
    ShowGems::ShowMyGems(compteur(second), true);
    ShowGems::HideMyGems();
    ShowGems::ActionRecharger();
    EXPECT_EQ(second, 0);
}

TEST_F(ShowGemsTest, ATapThatClosesHidesThePanelBeforeItsActionRuns) {
    bool vuCache = false;
    // Reads the flag at the moment the action runs: it becomes true only if the panel was already
    // marked hidden by then.
    ShowGems::ShowMyGems(Callback::lambda(racine, [&vuCache] { vuCache = !ShowGems::Shown; }), true);
    engine().runFor(0.5);
    ShowGems::ActionRecharger();
    EXPECT_TRUE(vuCache);
    EXPECT_FALSE(ShowGems::Shown);
    engine().runFor(0.5);
    EXPECT_NEAR(y(), ShowGems::Cache, 0.01);
}

TEST_F(ShowGemsTest, APanelThatIsGoneIsNeitherShownNorTweened) {
    int n = 0;
    ShowGems::ShowMyGems(compteur(n), true);
    engine().destroyImmediate(racine);
    // Keeps the destructor from destroying the canvas a second time.
    racine = nullptr;
    // The screen went with the panel shown: what reads the flag sees it hidden.
    EXPECT_FALSE(ShowGems::Shown);
    ShowGems::ShowMyGems({}, true);
    EXPECT_FALSE(ShowGems::Shown);
    ShowGems::HideMyGems();
    ShowGems::ActionRecharger();
    // Half a second of frames, so that a tween left on the lost panel would have time to run.
    frames(30);
    EXPECT_EQ(n, 0);
}

}  // namespace
