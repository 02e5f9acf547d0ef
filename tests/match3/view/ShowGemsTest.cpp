// The gem panel over the level's pop-ups: one showing, one tap.
#include <gtest/gtest.h>

#include "match3/view/Match3HudWidgets.h"
#include "match3/view/ShowGems.h"
#include "net/ModelJoueur.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"
#include "ui/BoutonBase.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;

namespace {

class ShowGemsTest : public testing_support::EngineFixture {
protected:
    ShowGemsTest() {
        racine = GameObject::Create("Canvas");
        racine->addComponent<platform::ui::Canvas>();
        portrait = SceneBuilding::stretched(racine, "Match3_portrait");
        Match3HudWidgets::Build(racine, portrait);
        ModelJoueur::NbGems = 37;
        frames(2);
    }
    ~ShowGemsTest() override {
        if (racine) engine().destroyImmediate(racine);
        ModelJoueur::NbGems = 0;
        ShowGems::Shown = false;
        ShowGems::onClick = {};
    }
    // The top-up button's place on screen, and a tap there with the frame that reads it.
    static platform::ui::Vec2 bouton() { return platform::ui::Input::screenPointOf(ShowGems::stBoutonRecharger->gameObject()); }
    void taper(platform::ui::Vec2 point) {
        platform::ui::Input::tap(point);
        frames(1);
    }
    void taper() { taper(bouton()); }
    float y() { return ShowGems::Myrect->anchoredPosition().y; }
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
    taper();
    taper();
    EXPECT_EQ(premier, 1);
    EXPECT_EQ(second, 0);
    // Without the close on tap the panel stays.
    EXPECT_TRUE(ShowGems::Shown);

    ShowGems::HideMyGems();
    EXPECT_FALSE(ShowGems::Shown);
    engine().runFor(0.5);
    EXPECT_NEAR(y(), ShowGems::Cache, 0.01);
    // A panel hidden takes no tap, even before it has slid away.
    ShowGems::ShowMyGems(compteur(second), true);
    engine().runFor(0.5);
    const auto ici = bouton();
    ShowGems::HideMyGems();
    taper(ici);
    EXPECT_EQ(second, 0);
}

TEST_F(ShowGemsTest, ATapThatClosesHidesThePanelBeforeItsActionRuns) {
    bool vuCache = false;
    ShowGems::ShowMyGems(Callback::lambda(racine, [&vuCache] { vuCache = !ShowGems::Shown; }), true);
    engine().runFor(0.5);
    taper();
    EXPECT_TRUE(vuCache);
    EXPECT_FALSE(ShowGems::Shown);
    engine().runFor(0.5);
    EXPECT_NEAR(y(), ShowGems::Cache, 0.01);
}

TEST_F(ShowGemsTest, APanelThatIsGoneIsNeitherShownNorTweened) {
    int n = 0;
    ShowGems::ShowMyGems(compteur(n), true);
    engine().runFor(0.5);
    const auto ici = bouton();
    engine().destroyImmediate(racine);
    racine = nullptr;
    // The screen went with the panel shown: what reads the flag sees it hidden.
    EXPECT_FALSE(ShowGems::Shown);
    ShowGems::ShowMyGems({}, true);
    EXPECT_FALSE(ShowGems::Shown);
    ShowGems::HideMyGems();
    taper(ici);
    frames(30);
    EXPECT_EQ(n, 0);
}

}  // namespace
