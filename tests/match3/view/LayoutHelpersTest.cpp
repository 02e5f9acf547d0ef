#include <gtest/gtest.h>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/IconeSelection.h"
#include "match3/view/Match3PortraitLayoutGroup.h"
#include "match3/view/UshallnotMove.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

class LayoutHelpersTest : public testing_support::EngineFixture {
protected:
    LayoutHelpersTest() {
        ModelPartieMatch3::ResetToDefaults();
        BoardState::ResetAtScreenStart();
    }
    ~LayoutHelpersTest() override {
        ModelPartieMatch3::ResetToDefaults();
        BoardState::ResetAtScreenStart();
    }
    // RectTransform::of is called here for its effect on the object; its result is not needed.
    GameObject* rectObject(const char* name, GameObject* parent = nullptr) {
        GameObject* o = engine().createObject(name, parent);
        RectTransform::of(*o);
        return o;
    }
};

TEST_F(LayoutHelpersTest, TheCursorFollowsTheSelectionWhileThePlayerMayMove) {
    ModelPartieMatch3::SetMove(5);
    GameObject* o = rectObject("cursor");
    // A base scale other than 1 shows that the pulse adds 0.1 to the object's own scale: 2.0 and
    // 2.1.
    RectTransform::of(*o).setLocalScale({2, 2, 2});
    auto* image = o->addComponent<platform::ui::Image>();
    o->addComponent<IconeSelection>();
    frames(2);
    auto& rt = RectTransform::of(*o);
    EXPECT_EQ(rt.anchoredPosition().x, IconeSelection::Parking.x);
    IconeSelection::Index = {2, 3};  // row 2, column 3
    frames(1);
    EXPECT_NEAR(rt.anchoredPosition().x, 570, 1e-3);
    EXPECT_NEAR(rt.anchoredPosition().y, -238.4f, 1e-3);
    // This pair stands for no selection and sends the cursor back to its parking place.
    IconeSelection::Index = {10000, 10000};
    frames(1);
    EXPECT_EQ(rt.anchoredPosition().y, IconeSelection::Parking.y);
    // Selected, but no move left or the board won: parked.
    IconeSelection::SetPosition(1, 1);
    ModelPartieMatch3::SetMove(0);
    frames(1);
    EXPECT_EQ(rt.anchoredPosition().x, IconeSelection::Parking.x);
    ModelPartieMatch3::SetMove(3);
    ControllerM3::_isWin = true;
    frames(1);
    EXPECT_EQ(rt.anchoredPosition().x, IconeSelection::Parking.x);
    ControllerM3::_isWin = false;

    // The pulse alternates every 0.12 s between full alpha at base + 0.1 and 85 % at base.
    const float firstAlpha = image->alpha();
    const float firstScale = rt.localScale().x;
    // Just past one 0.12 s half of the pulse, so it has switched once. Which half comes first is
    // left open: the values must differ from before and match one of the two looks.
    engine().runFor(0.125);
    EXPECT_NE(image->alpha(), firstAlpha);
    EXPECT_NEAR(std::abs(rt.localScale().x - firstScale), 0.1f, 1e-4);
    EXPECT_TRUE((image->alpha() == 1 && rt.localScale().x == 2.1f) ||
                (std::abs(image->alpha() - 0.85f) < 1e-5 && rt.localScale().x == 2.0f));
    // The pulse dies with the cursor.
    engine().destroyImmediate(o);
    // Several pulse halves pass with the cursor gone; a pulse still running would act on a
    // destroyed object.
    engine().runFor(0.5);
}

// A band too narrow for both groups shrinks them side by side instead of
// overlapping them; the left one may use the room the band leaves before it.
TEST_F(LayoutHelpersTest, TheTopBarHasThreeEqualGaps) {
    struct Case {
        float width, debord, left, right, scale;
    } cases[] = {{1200, 0, 211, 732, 1},          {768, 0, 67, 444, 1},          {567, 0, 0, 310, 1},
                 {500, 0, 0, 273.369f, 0.88183f}, {549, 8, -6, 298, 1},          {465, 8, -8, 251.354f, 0.86243f}};
    GameObject* bar = rectObject("bar");
    GameObject* g = rectObject("gauche", bar);
    GameObject* d = rectObject("droite", bar);
    auto* layout = bar->addComponent<Match3PortraitLayoutGroup>();
    layout->CanvasASeSizeDessus = &RectTransform::of(*bar);
    layout->GroupeGauche = &RectTransform::of(*g);
    layout->GroupeDroite = &RectTransform::of(*d);
    for (const auto& c : cases) {
        RectTransform::of(*bar).setSizeDelta({c.width, 80});
        layout->Debord = c.debord;
        layout->UpdateMenu();
        EXPECT_NEAR(RectTransform::of(*g).anchoredPosition().x, c.left, 1e-3) << c.width;
        EXPECT_NEAR(RectTransform::of(*d).anchoredPosition().x, c.right, 1e-3) << c.width;
        for (GameObject* o : {g, d}) EXPECT_NEAR(RectTransform::of(*o).localScale().x, c.scale, 1e-4) << c.width;
    }
}

// No object of the level is pinned yet, so the pin is tried on an object of
// its own. The light kept on the canvas plane and the board canvas's camera
// are checked on the level's own objects, in
// Match3SceneTest.TheBoardCanvasTheLightsAndTheStarsCarryTheirHelpers.
TEST_F(LayoutHelpersTest, APinnedObjectStaysPutWhenItsParentMoves) {
    GameObject* parent = rectObject("parent");
    GameObject* pinned = rectObject("pinned", parent);
    RectTransform::of(*pinned).setAnchoredPosition({40, 60});
    pinned->addComponent<UshallnotMove>();
    frames(1);
    // Taken in world space after the pin has had its first frame. The parent's move by (300, -200)
    // would carry an ordinary child along, whereas here the local offset must make up for it.
    const auto start = pinned->transformOrNull()->position();
    RectTransform::of(*parent).setAnchoredPosition({300, -200});
    engine().runFor(0.05);  // fixed steps
    EXPECT_NEAR(pinned->transformOrNull()->position().x, start.x, 1e-3);
    EXPECT_NEAR(pinned->transformOrNull()->position().y, start.y, 1e-3);
}

}  // namespace
