// The typed component lists and kind bits the frame's passes read, and the
// draw-order walk built on them: what they answer follows every add and
// removal, and the walk gives the values the slow, direct reads give.
#include <cstring>

#include "UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/UiSystem.h"

namespace ui_test {

namespace {
struct Base : Component {};
struct Derived : Base {};
// Removes another component of its object when it goes.
struct TakesOneAlong : Component {
    Component* other = nullptr;
    void OnDestroy() override {
        if (other) gameObject().engine().destroyImmediate(other);
    }
};
}  // namespace

class ComponentListsTest : public UiFixture {};

TEST_F(ComponentListsTest, LookUpsFollowAddsAndRemovals) {
    GameObject* o = engine().createObject("o");
    EXPECT_EQ(o->getComponent<Base>(), nullptr);  // asked once while absent: the empty list is kept
    auto* b = o->addComponent<Base>();
    EXPECT_EQ(o->getComponent<Base>(), b);
    auto* d = o->addComponent<Derived>();
    EXPECT_EQ(o->getComponents<Base>(), (std::vector<Base*>{b, d}));
    EXPECT_EQ(o->getComponent<Derived>(), d);
    EXPECT_EQ(o->componentList<Base>().size(), 2u);

    engine().destroy(b);  // deferred: it goes at the frame's end
    frames(1);
    EXPECT_EQ(o->getComponent<Base>(), d);
    engine().destroyImmediate(d);
    EXPECT_EQ(o->getComponent<Base>(), nullptr);
    EXPECT_TRUE(o->getComponents<Component>().empty());

    // A component that takes another with it while it goes: neither is found after.
    auto* along = o->addComponent<TakesOneAlong>();
    along->other = o->addComponent<Base>();
    EXPECT_EQ(o->getComponents<Component>().size(), 2u);
    engine().destroyImmediate(along);
    EXPECT_TRUE(o->getComponents<Component>().empty());
}

TEST_F(ComponentListsTest, KindBitsFollowTheComponentsHeld) {
    GameObject* canvas = makeCanvas();
    EXPECT_TRUE(canvas->componentKinds() & ComponentKind::Canvas);
    Image* img = makeImage("img", canvas);
    GameObject* o = &img->gameObject();
    EXPECT_EQ(o->componentKinds(), ComponentKind::Graphic);
    auto* group = o->addComponent<CanvasGroup>();
    o->addComponent<Shadow>();
    EXPECT_EQ(o->componentKinds(), ComponentKind::Graphic | ComponentKind::CanvasGroup | ComponentKind::Shadow);
    engine().destroyImmediate(group);
    EXPECT_EQ(o->componentKinds(), ComponentKind::Graphic | ComponentKind::Shadow);
    engine().destroyImmediate(img);
    EXPECT_EQ(o->componentKinds(), ComponentKind::Shadow);
}

// The kept answer of activeInHierarchy follows each switch and move above it.
TEST_F(ComponentListsTest, ActiveInHierarchyFollowsSwitchesAndMoves) {
    GameObject* top = engine().createObject("top");
    GameObject* mid = engine().createObject("mid", top);
    GameObject* leaf = engine().createObject("leaf", mid);
    GameObject* off = engine().createObject("off");
    off->SetActive(false);
    EXPECT_TRUE(leaf->activeInHierarchy());
    top->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->SetActive(false);  // under an inactive parent
    top->SetActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    mid->setParent(off);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(top->activeInHierarchy());
    mid->setParent(top);
    EXPECT_TRUE(leaf->activeInHierarchy());
    GameObject* late = engine().createObject("late", leaf);
    EXPECT_TRUE(late->activeInHierarchy());
    engine().createObject("late2", off)->SetActive(true);
    EXPECT_FALSE(off->child(0)->activeInHierarchy());
}

// A nested, turned, scaled, masked and faded tree: each drawn item carries the
// world matrix and group alpha the graphic's own reads give, bit for bit, and
// each raycast hit its place in the draw order.
TEST_F(ComponentListsTest, TheDrawWalkGivesWhatTheDirectReadsGive) {
    GameObject* canvas = makeCanvas();
    Image* i3 = makeImage("i3", canvas, {500, 500});  // at the back
    GameObject* a = makeRect("a", canvas, {400, 300}, {13.25f, -7.5f});
    rt(a).setLocalEulerAngles({0, 0, 17});
    rt(a).setLocalScale({1.3f, 0.7f, 1});
    a->addComponent<CanvasGroup>()->setAlpha(0.6f);
    GameObject* plain = engine().createObject("plain", a);  // no transform of its own
    GameObject* b = makeRect("b", plain, {200, 100}, {31.7f, 9.1f});
    rt(b).setLocalEulerAngles({0, 0, -41});
    b->addComponent<RectMask2D>();
    auto* g2 = b->addComponent<CanvasGroup>();
    g2->setAlpha(0.35f);
    Image* i1 = makeImage("i1", b, {50, 40}, {3.3f, 4.4f});
    Image* i2 = makeImage("i2", a, {60, 20}, {-20, 10});
    i2->setRaycastTarget(false);
    rt(&i1->gameObject()).setLocalScale({0.9f, 1.1f, 1});
    auto& ui = UiSystem::of(engine());
    ui.updateLayout();

    const auto list = ui.drawList();
    ASSERT_EQ(list.size(), 3u);  // i3, i1, i2: the others hold no graphic
    for (const DrawItem& it : list) {
        const Matrix4 direct = it.graphic->rectTransform().localToWorldMatrix();
        EXPECT_EQ(std::memcmp(&direct, &it.localToWorld, sizeof direct), 0) << it.graphic->gameObject().name();
        EXPECT_EQ(it.groupAlpha, CanvasGroup::effectiveAlpha(it.graphic->gameObject()))
            << it.graphic->gameObject().name();
    }
    const Vec2 centre = rt(&i1->gameObject()).worldRect().center();
    const auto hits = ui.raycastAll(centre);
    ASSERT_FALSE(hits.empty());
    for (const auto& h : hits) {
        ASSERT_GE(h.drawIndex, 0);
        ASSERT_LT(h.drawIndex, static_cast<int>(list.size()));
        EXPECT_EQ(list[static_cast<std::size_t>(h.drawIndex)].graphic, h.graphic);
        EXPECT_NE(h.graphic, i2);
    }
    EXPECT_EQ(hits.front().graphic, i1);
    EXPECT_EQ(hits.back().graphic, i3);
}

}  // namespace ui_test
