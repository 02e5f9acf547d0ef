#include "platform/ui/RectTransform.h"

#include "UiTestSupport.h"

namespace ui_test {

class RectTransformTest : public UiFixture {};

// One table: anchors, pivot, anchored position and size against a 400x200
// parent whose pivot is its centre.
TEST_F(RectTransformTest, RectAndLocalPositionFromAnchorsAndPivot) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect rect;     // expected local rect
        Vec2 local;    // expected local position
    } cases[] = {
        // centred anchors: the size is the size delta, the position the anchored one
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
        // stretched full: the parent size plus the delta
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}},
        // lower-left anchor, lower-left pivot: local = parent corner + anchored
        {{0, 0}, {0, 0}, {0, 0}, {5, 6}, {30, 40}, {0, 0, 30, 40}, {-195, -94}},
        // top-right anchor, top-right pivot
        {{1, 1}, {1, 1}, {1, 1}, {-5, -6}, {30, 40}, {-30, -40, 30, 40}, {195, 94}},
        // horizontal stretch, pivot left: reference point on the left edge span
        {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {0, 60}, {0, -30, 400, 60}, {-200, 0}},
    };
    GameObject* parent = makeRect("parent", nullptr, {400, 200});
    for (const auto& c : cases) {
        GameObject* o = makeRect("child", parent);
        auto& r = rt(o);
        r.setAnchors(c.anchorMin, c.anchorMax);
        r.setPivot(c.pivot);
        r.setAnchoredPosition(c.anchored);
        r.setSizeDelta(c.sizeDelta);
        const Rect got = r.rect();
        EXPECT_NEAR(got.x, c.rect.x, 1e-4);
        EXPECT_NEAR(got.y, c.rect.y, 1e-4);
        EXPECT_NEAR(got.width, c.rect.width, 1e-4);
        EXPECT_NEAR(got.height, c.rect.height, 1e-4);
        expectNear(r.localPosition().xy(), c.local);
        // and back: the local position gives the same anchored position
        r.setLocalPosition({c.local, 3});
        expectNear(r.anchoredPosition(), c.anchored);
        EXPECT_FLOAT_EQ(r.localPosition().z, 3);
        engine().destroyImmediate(o);
    }
}

TEST_F(RectTransformTest, OffsetsAreDerivedAndSettingOneKeepsTheOtherCorner) {
    GameObject* parent = makeRect("parent", nullptr, {400, 200});
    auto& r = rt(makeRect("child", parent, {100, 50}, {10, 20}));
    r.setPivot({0.25f, 0.75f});
    expectNear(r.offsetMin(), {10 - 25, 20 - 37.5f});
    expectNear(r.offsetMax(), {10 + 75, 20 + 12.5f});
    const Vec2 maxBefore = r.offsetMax();
    r.setOffsetMin({-40, -30});
    expectNear(r.offsetMin(), {-40, -30});
    expectNear(r.offsetMax(), maxBefore);
    const Vec2 minBefore = r.offsetMin();
    r.setOffsetMax({-20, -10});  // "right 20, top 10" inward from the anchors
    expectNear(r.offsetMax(), {-20, -10});
    expectNear(r.offsetMin(), minBefore);
    // Stretched: offsets are the insets from the parent's edges.
    r.setAnchors({0, 0}, {1, 1});
    r.setOffsetMin({30, 20});
    r.setOffsetMax({-40, -10});
    EXPECT_NEAR(r.rect().width, 400 - 30 - 40, 1e-4);
    EXPECT_NEAR(r.rect().height, 200 - 20 - 10, 1e-4);
}

TEST_F(RectTransformTest, ChildFollowsItsAnchorsWhenTheParentResizes) {
    GameObject* parent = makeRect("parent", nullptr, {400, 200});
    auto& r = rt(makeRect("child", parent, {20, 20}, {-10, -10}));
    r.setAnchors({1, 1}, {1, 1});
    expectNear(r.localPosition().xy(), {190, 90});
    rt(parent).setSizeDelta({600, 300});
    expectNear(r.localPosition().xy(), {290, 140});
    expectNear(r.anchoredPosition(), {-10, -10});
}

TEST_F(RectTransformTest, WorldMatrixComposesScaleRotationAndPosition) {
    GameObject* a = makeRect("a", nullptr, {100, 100}, {100, 200});
    rt(a).setLocalScale({2, 2, 1});
    rt(a).setLocalEulerAngles({0, 0, 90});
    GameObject* b = makeRect("b", a, {10, 10}, {10, 0});
    // b sits 10 units right of a's centre in a's space: turned 90 degrees and
    // scaled 2, that is 20 pixels up.
    expectNear(rt(b).position(), {100, 220, 0});
    auto corners = rt(b).worldCorners();
    // b's lower-left local corner (-5,-5) -> a space (5,-5) -> turned (5,5) x2 -> (110, 210)
    expectNear(corners[0], {110, 210, 0});
    expectNear(rt(b).lossyScale(), {2, 2, 1});
    EXPECT_NEAR(rt(a).localEulerAngles().z, 90, 1e-4);
    rt(a).setLocalEulerAngles({0, 0, -90});
    EXPECT_NEAR(rt(a).localEulerAngles().z, 270, 1e-4);
    EXPECT_NEAR(rt(a).rawLocalEulerAngles().z, -90, 1e-4);
}

TEST_F(RectTransformTest, ReparentKeepsTheWorldPlaceOrTheLocalValues) {
    struct Case {
        bool worldStays;
        Vec3 expectWorld;
    } cases[] = {{true, {150, 250, 0}}, {false, {0, 0, 0}}};
    for (const auto& c : cases) {
        GameObject* from = makeRect("from", nullptr, {200, 200}, {100, 200});
        GameObject* to = makeRect("to", nullptr, {300, 100}, {-50, 400});
        rt(to).setLocalScale({0.5f, 0.5f, 1});
        rt(to).setLocalEulerAngles({0, 0, 90});
        GameObject* o = makeRect("o", from, {40, 40}, {50, 50});
        rt(o).setAnchors({0, 0}, {0, 0});
        const Vec3 before = rt(o).position();
        const Vec2 sizeBefore = rt(o).sizeDelta();
        o->setParent(to, c.worldStays);
        if (c.worldStays) {
            expectNear(rt(o).position(), before);
            expectNear(rt(o).lossyScale(), {1, 1, 1});
            EXPECT_NEAR(rt(o).localEulerAngles().z, 270, 1e-3);
        } else {
            // Local values kept: anchored (50,50) from the new parent's lower-left corner.
            expectNear(rt(o).anchoredPosition(), {50, 50});
        }
        expectNear(rt(o).sizeDelta(), sizeBefore);
        engine().destroyImmediate(from);
        engine().destroyImmediate(to);
    }
}

TEST_F(RectTransformTest, ChildrenOfAMovedObjectKeepTheirLocalValues) {
    GameObject* from = makeRect("from", nullptr, {200, 200}, {100, 100});
    GameObject* to = makeRect("to", nullptr, {200, 200}, {500, 500});
    GameObject* o = makeRect("o", from, {50, 50}, {10, 10});
    GameObject* kid = makeRect("kid", o, {10, 10}, {3, 4});
    o->setParent(to, true);
    expectNear(rt(kid).anchoredPosition(), {3, 4});
    expectNear(rt(kid).position(), rt(o).position() + Vec3{3, 4, 0});
}

TEST_F(RectTransformTest, PlainTransformBecomesARectTransformKeepingItsValues) {
    GameObject* o = engine().createObject("o");
    auto& t = Transform::of(*o);
    t.setLocalPosition({1, 2, 3});
    t.setLocalScale({2, 2, 2});
    auto& r = RectTransform::of(*o);
    EXPECT_EQ(o->transformOrNull(), &r);
    expectNear(r.localPosition(), {1, 2, 3});
    expectNear(r.localScale(), {2, 2, 2});
    EXPECT_EQ(o->getComponents<Transform>().size(), 1u);
}

TEST_F(RectTransformTest, InsetFromParentEdgeAndScreenPointHit) {
    GameObject* parent = makeRect("parent", nullptr, {400, 200}, {200, 100});
    auto& r = rt(makeRect("o", parent));
    r.setInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
    r.setInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 30);
    const Rect w = r.worldRect();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.width, 50, 1e-4);
    EXPECT_NEAR(w.yMax(), 180, 1e-4);
    EXPECT_NEAR(w.height, 30, 1e-4);
    EXPECT_TRUE(r.containsScreenPoint({10, 180}));  // the border counts
    EXPECT_TRUE(r.containsScreenPoint({35, 165}));
    EXPECT_FALSE(r.containsScreenPoint({61, 165}));
    // Scaled flat, as a pop-in waiting at scale 0, it takes no point at all,
    // not even one near the screen's origin.
    for (const Vec3 echelle : {Vec3{0, 0, 1}, Vec3{0, 1, 1}, Vec3{1, 0, 1}}) {
        r.setLocalScale(echelle);
        EXPECT_FALSE(r.containsScreenPoint({35, 165})) << echelle.x << "," << echelle.y;
        EXPECT_FALSE(r.containsScreenPoint({5, 5})) << echelle.x << "," << echelle.y;
    }
}

}  // namespace ui_test
