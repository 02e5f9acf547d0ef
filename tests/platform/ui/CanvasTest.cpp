/*
 * Checks how canvases are scaled, ordered and hit by the pointer. The tests build small trees with
 * the fixture's helpers, change the screen, a component or the camera, and read the answer back
 * directly from the canvas, from the draw list or from a raycast. Most expected numbers rest on a
 * reference resolution of 768x1024, whose centre is the point (384, 512). The last test swaps the
 * screen canvas for one placed in the world and seen through a camera.
 */
#include <cmath>

#include "UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiSystem.h"

namespace ui_test {

class CanvasTest : public UiFixture {};

// The factor blends the width ratio and the height ratio in log space, weighted by match:
// 2^(log2(w/768) * (1 - match) + log2(h/1024) * match). At match 0.5 this is the square root of
// their product, so 720x1280 gives sqrt(0.9375 * 1.25), about 1.083. When both ratios are equal,
// as for 1536x2048, match changes nothing.
TEST_F(CanvasTest, ScalerFitsTheReferenceResolutionToPhoneScreens) {
    struct Case {
        int w, h;
        float match;
        float factor;
    } cases[] = {
        {720, 1280, 0.5f, std::sqrt(0.9375f * 1.25f)},
        {1080, 1920, 0.5f, std::sqrt(1.40625f * 1.875f)},
        {1536, 2048, 0.5f, 2.0f},
        {720, 1280, 0.0f, 0.9375f},   // fit the width
        {720, 1280, 1.0f, 1.25f},     // fit the height
        {1080, 1920, 0.9f, std::exp2(std::log2(1.40625f) * 0.1f + std::log2(1.875f) * 0.9f)},
        {768, 1024, 0.3f, 1.0f},
    };
    GameObject* canvas = makeCanvas();
    auto* scaler = canvas->getComponent<CanvasScaler>();
    GameObject* full = makeRect("full", canvas);
    // Anchors on opposite corners with a zero size delta make the child take its parent's whole
    // rect.
    rt(full).setAnchors({0, 0}, {1, 1});
    rt(full).setSizeDelta({});
    for (const auto& c : cases) {
        // No frame is stepped between these setters and the reads below, so the new fit has to
        // show at once.
        Screen::setSize(c.w, c.h);
        scaler->setMatchWidthOrHeight(c.match);
        auto* cv = canvas->getComponent<Canvas>();
        EXPECT_NEAR(cv->scaleFactor(), c.factor, 1e-4) << c.w << "x" << c.h << " match " << c.match;
        // The canvas rect is in units, the screen size divided by the factor: 720x1280 at match 0
        // gives 768 by about 1365.3.
        const Rect r = rt(canvas).rect();
        EXPECT_NEAR(r.width * c.factor, c.w, 1e-2);
        EXPECT_NEAR(r.height * c.factor, c.h, 1e-2);
        // A stretched child covers the screen exactly, in pixels.
        const Rect w = rt(full).worldRect();
        EXPECT_NEAR(w.x, 0, 1e-2);
        EXPECT_NEAR(w.y, 0, 1e-2);
        EXPECT_NEAR(w.xMax(), c.w, 1e-2);
        EXPECT_NEAR(w.yMax(), c.h, 1e-2);
    }
}

TEST_F(CanvasTest, ScreenChangeRefitsAndPixelModesIgnoreTheReference) {
    GameObject* canvas = makeCanvas();
    auto* scaler = canvas->getComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->setConstantScaleFactor(2);
    Screen::setSize(1000, 800);
    // A constant factor of 2 halves the screen size whatever the reference is: 1000x800 becomes
    // 500x400.
    expectNear(rt(canvas).rect().size(), {500, 400});
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    // Expand takes the smaller ratio, here 800 / 1024 = 0.78125, so the canvas is 1280x1024 and no
    // side falls below the reference.
    EXPECT_NEAR(canvas->getComponent<Canvas>()->scaleFactor(), std::min(1000 / 768.0f, 800 / 1024.0f), 1e-5);
    scaler->setScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    // Shrink takes the larger ratio, about 1.302, so the canvas is 768x614.4 and no side exceeds
    // the reference.
    EXPECT_NEAR(canvas->getComponent<Canvas>()->scaleFactor(), 1000 / 768.0f, 1e-5);
}

TEST_F(CanvasTest, DrawOrderFollowsTheTreeAndSortOrders) {
    GameObject* back = makeCanvas("Back");
    GameObject* front = makeCanvas("Front");
    back->getComponent<Canvas>()->setSortingOrder(0);
    front->getComponent<Canvas>()->setSortingOrder(16);
    // Created first but drawn on top: it sorts higher.
    auto* f1 = makeImage("f1", front);
    auto* b1 = makeImage("b1", back);
    auto* b2 = makeImage("b2", back);
    auto* nested = makeRect("nested", back);
    nested->addComponent<Canvas>();  // draws inline
    auto* n1 = makeImage("n1", nested);
    auto* over = makeRect("over", back);
    auto* oc = over->addComponent<Canvas>();
    oc->setOverrideSorting(true);
    oc->setSortingOrder(200);
    auto* o1 = makeImage("o1", over);
    auto* b3 = makeImage("b3", back);
    auto list = UiSystem::of(engine()).drawList();
    std::vector<Graphic*> order;
    for (auto& it : list) order.push_back(it.graphic);
    // The nested canvas keeps its place in the tree, so n1 comes between b2 and b3. The overriding
    // one leaves its parent's sequence: o1 comes last although b3 was created after it.
    std::vector<Graphic*> expected{b1, b2, n1, b3, f1, o1};
    EXPECT_EQ(order, expected);
    // n1 reports the order of the canvas it is drawn within.
    EXPECT_EQ(list[2].sortingOrder, 0);
    EXPECT_EQ(list.back().sortingOrder, 200);
    // An inactive object and a disabled graphic draw nothing.
    b2->setEnabled(false);
    nested->SetActive(false);
    // b2 and n1 drop out of the six, leaving b1, b3, f1 and o1.
    EXPECT_EQ(UiSystem::of(engine()).drawList().size(), 4u);
}

TEST_F(CanvasTest, RaycastTopmostFirstHonouringGroupsMasksAndTargets) {
    GameObject* canvas = makeCanvas();
    // Three stacked images at the centre, and a masked one.
    makeImage("bottom", canvas, {200, 200});
    auto* middle = makeImage("middle", canvas, {100, 100});
    auto* top = makeImage("top", canvas, {50, 50});
    top->setColor({1, 1, 1, 0});  // invisible but still takes the pointer
    auto& ui = UiSystem::of(engine());
    const Vec2 centre{384, 512};
    auto names = [&](Vec2 p) {
        std::vector<std::string> out;
        for (auto& h : ui.raycastAll(p)) out.push_back(h.gameObject->name());
        return out;
    };
    EXPECT_EQ(names(centre), (std::vector<std::string>{"top", "middle", "bottom"}));
    // 70 pixels from the centre is inside the half width of 100 of "bottom", but outside the 50 of
    // "middle" and the 25 of "top".
    EXPECT_EQ(names({384 + 70, 512}), (std::vector<std::string>{"bottom"}));
    top->setRaycastTarget(false);
    EXPECT_EQ(names(centre), (std::vector<std::string>{"middle", "bottom"}));
    // A group that lets rays through; its alpha 0 alone would not.
    auto* group = middle->gameObject().addComponent<CanvasGroup>();
    group->setAlpha(0);
    EXPECT_EQ(names(centre), (std::vector<std::string>{"middle", "bottom"}));
    group->setBlocksRaycasts(false);
    EXPECT_EQ(names(centre), (std::vector<std::string>{"bottom"}));
    // A mask clips the hits of its children.
    GameObject* masked = makeRect("mask", canvas, {40, 40}, {-300, 0});
    auto* mask = masked->addComponent<RectMask2D>();
    auto* inside = makeImage("inside", masked, {200, 40});
    // The mask spans x 64 to 104 and its child -16 to 184. The point at x 144 is therefore on the
    // child but outside the mask, and clear of "bottom", which starts at 284.
    const Vec2 outsideMask{384 - 300 + 60, 512};
    EXPECT_TRUE(names(outsideMask).empty());
    EXPECT_EQ(names({384 - 300, 512}), (std::vector<std::string>{"inside"}));
    mask->setEnabled(false);
    EXPECT_EQ(names(outsideMask), (std::vector<std::string>{"inside"}));
    (void)inside;
}

TEST_F(CanvasTest, GroupsCombineUpTheTree) {
    GameObject* canvas = makeCanvas();
    GameObject* a = makeRect("a", canvas);
    GameObject* b = makeRect("b", a);
    auto* ga = a->addComponent<CanvasGroup>();
    auto* gb = b->addComponent<CanvasGroup>();
    ga->setAlpha(0.5f);
    gb->setAlpha(0.5f);
    // Alphas multiply up the tree: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*b), 0.25f);
    ga->setInteractable(false);
    EXPECT_FALSE(CanvasGroup::allowsInteraction(*b));
    // Ignoring the parents cuts off both their alpha and their interactable flag, so only b's own
    // values count below.
    gb->setIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::allowsInteraction(*b));
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*b), 0.5f);
    gb->setAlpha(255);  // stored as given, clamped when combined
    EXPECT_FLOAT_EQ(gb->alpha(), 255);
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*b), 1.0f);
}

}  // namespace ui_test

#include "platform/ui/Camera.h"

namespace ui_test {

TEST_F(CanvasTest, WorldCanvasIsHitThroughTheMainCamera) {
    GameObject* camObj = engine().createObject("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<Camera>();
    expectNear(cam->screenToWorldPoint({100, 200, 0}), {100, 200, 0});  // pixel-perfect by default
    cam->setOrthographicSize(5);  // 10 units over the 1024-pixel height
    Transform::of(*camObj).setPosition({0, 0, -10});
    expectNear(cam->screenToWorldPoint({384, 512, 0}), {0, 0, 0});
    // The size is half the visible height, so 1024 pixels over 10 units give 102.4 pixels per
    // unit, counted from the screen's centre.
    expectNear(cam->worldToScreenPoint({1, 0, 0}), {384 + 102.4f, 512, 0}, 1e-2f);
    GameObject* world = engine().createObject("Canvas x2");
    world->addComponent<Canvas>()->setRenderMode(Canvas::RenderMode::WorldSpace);
    // A world canvas stays where its creator puts it.
    rt(world).setSizeDelta({4, 4});
    rt(world).setAnchoredPosition({});
    rt(world).setLocalScale({1, 1, 1});
    // The piece covers world x 0.5 to 1.5, which is 435.2 to 537.6 on screen. The ray at 486.4
    // meets its middle, and the one at 384 passes beside it.
    makeImage("piece", world, {1, 1}, {1, 0});
    auto& ui = UiSystem::of(engine());
    auto hits = ui.raycastAll({384 + 102.4f, 512});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "piece");
    EXPECT_TRUE(ui.raycastAll({384, 512}).empty());
    Screen::setSize(1000, 1000);  // a world canvas does not follow the screen
    expectNear(rt(world).rect().size(), {4, 4});
}

}  // namespace ui_test
