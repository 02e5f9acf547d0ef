/*
 * Checks how screen size, density and orientation reach the layout helpers, and how a tagged
 * collider shows a child item. The first fixture writes screen values into static platform state
 * and turns each notification into a string in one list, so a test compares both the order and the
 * number of events. Component tests build objects, run frames and read back scale, position or
 * match value. Since the device and resolution state is static, it is reset before and after each
 * test. The trigger test at the end has its own fixture and advances the engine by fixed steps.
 */
#include "ui/ResolutionUtils.h"

#include <algorithm>

#include "UiKitFixture.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/DeviceInfo.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutElement.h"
#include "ui/ColleObject.h"
#include "ui/MyCanvasScaler.h"
#include "ui/ScaleHeightWithParent.h"

namespace {
using namespace uikit_test;
using Utilities::ResolutionUtils;

class ResolutionUtilsTest : public UiKitFixture {
protected:
    // The resets come first, as the 768 x 1024 screen written after them is the starting point the
    // event tests expect.
    ResolutionUtilsTest() {
        platform::Device::reset();
        ResolutionUtils::ResetStatics();
        platform::Device::info().screenWidth = 768;
        platform::Device::info().screenHeight = 1024;
    }
    ~ResolutionUtilsTest() override {
        ResolutionUtils::ResetStatics();
        platform::Device::reset();
    }
    void SizeChanged(Vec2 s) { events.push_back("size " + std::to_string(int(s.x)) + "x" + std::to_string(int(s.y))); }
    void OrientationChanged(platform::DeviceOrientation o) { events.push_back("orientation " + std::to_string(int(o))); }
    std::vector<std::string> events;
    // Receives the delegates on behalf of the fixture and forwards them, so that the bound object
    // is a Trackable.
    struct Target : platform::Trackable {
        ResolutionUtilsTest* t;
        explicit Target(ResolutionUtilsTest* x) : t(x) {}
        void Size(Vec2 s) { t->SizeChanged(s); }
        void Orient(platform::DeviceOrientation o) { t->OrientationChanged(o); }
    } target{this};
    void subscribe() {
        ResolutionUtils::OnResolutionChange.Add(platform::Delegate<Vec2>::bind<&Target::Size>(&target));
        ResolutionUtils::OnOrientationChange.Add(
            platform::Delegate<platform::DeviceOrientation>::bind<&Target::Orient>(&target));
    }
};

TEST_F(ResolutionUtilsTest, DensityFallbacksAndForcedValues) {
    // Platform densities count from 25 to 1000 inclusive; 24 and 1001 fall back to 160. A forced
    // value wins only when positive, so -1 leaves the platform's 300.
    struct Case {
        float platformDpi;
        int forced;
        float expected;
    } cases[] = {{24, 0, 160}, {1001, 0, 160}, {25, 0, 25}, {1000, 0, 1000}, {300, 320, 320}, {300, 0, 300}, {300, -1, 300}};
    for (const Case& c : cases) {
        platform::Device::info().dpi = c.platformDpi;
        ResolutionUtils::_forceDPI = c.forced;
        EXPECT_FLOAT_EQ(ResolutionUtils::DPI(), c.expected) << c.platformDpi << " forced " << c.forced;
    }
    // The platform density is still 300 from the last row, so the 458 below comes from the screen
    // shape: 900 x 18 = 16200 is less than 2000 x 9 = 18000.
    ResolutionUtils::_forceDPI = 0;
    platform::Device::info().screenWidth = 900;   // narrower than 9 x 18: notched
    platform::Device::info().screenHeight = 2000;
    EXPECT_FLOAT_EQ(ResolutionUtils::DPI(), 458);
}

TEST_F(ResolutionUtilsTest, DiagonalFromScreenAndDensity) {
    platform::Device::info().dpi = 100;
    // The diagonal is the root of 300² + 400², 500 pixels, and 500 / 100 dpi gives 5 inches.
    Screen::setSize(300, 400);
    EXPECT_FLOAT_EQ(ResolutionUtils::DeviceDiagonalSizeInInches(), 5);
}

TEST_F(ResolutionUtilsTest, OneSpuriousSizeEventThenOnlyRealChangesSizeFirst) {
    subscribe();
    GameObject* o = makeRect("res", nullptr);
    o->addComponent<ResolutionUtils>();
    // The first check reports the size although it never changed, the next two stay silent, and
    // the starting orientation is not reported.
    frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"size 768x1024"}));
    events.clear();
    Screen::setSize(769, 1024);
    // Both values change within one frame, which fixes the order of the two notifications.
    platform::Device::info().orientation = platform::DeviceOrientation::FaceUp;
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"size 769x1024", "orientation 5"}));
    events.clear();
    frames(2);
    EXPECT_TRUE(events.empty());
    // The component's field reaches the static density on the next frame and is announced as a
    // size event, though the size is still 769 x 1024.
    o->getComponent<ResolutionUtils>()->ForceDPI = 320;
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"size 769x1024"}));
    EXPECT_FLOAT_EQ(ResolutionUtils::DPI(), 320);
}

// A handler subscribed at every restart of the game runs once per change.
TEST_F(ResolutionUtilsTest, HandlersAddedTwiceRunOnceAndRemoveTakesThemOut) {
    subscribe();
    subscribe();
    // Without this flag there would be no change to report, as the screen keeps its size.
    ResolutionUtils::forceChange = true;
    ResolutionUtils::CheckForChange();
    EXPECT_EQ(std::count(events.begin(), events.end(), "size 768x1024"), 1);
    EXPECT_EQ(ResolutionUtils::OnResolutionChange.Count(), 1u);
    // A newly built delegate removes the stored one, so delegates match by target and method, not
    // by instance.
    ResolutionUtils::OnResolutionChange.Remove(platform::Delegate<Vec2>::bind<&Target::Size>(&target));
    EXPECT_EQ(ResolutionUtils::OnResolutionChange.Count(), 0u);
}

TEST_F(ResolutionUtilsTest, CanvasScalerFollowsTheAspect) {
    // Width over height picks the match value: 1080 / 1920 = 0.56 gives 0.5, 1536 / 1024 = 1.5
    // gives 0.9, and 800 / 2000 = 0.4 gives the letter value. The widest limit, 0.75, still counts
    // as inside.
    struct Case {
        int w, h;
        float letter;
        Vec2 reference;
        float match;
    } cases[] = {
        {1080, 1920, 0.1f, {768, 1024}, 0.5f},    // between the limits
        {1536, 1024, 0.1f, {768, 1024}, 0.9f},    // wider than 3 x 4
        {768, 1024, 0.1f, {768, 1024}, 0.5f},     // exactly at the widest limit
        {800, 2000, 0.1f, {768, 1024}, 0.1f},     // narrower than the narrowest
    };
    for (const Case& c : cases) {
        Screen::setSize(c.w, c.h);
        GameObject* o = makeRect("canvas", nullptr);
        // Kept inactive until matchWidthLetter is set, so the scaler wakes with the case's value.
        o->SetActive(false);
        auto* scaler = o->addComponent<CanvasScaler>();
        auto* mine = o->addComponent<Layout::MyCanvasScaler>();
        mine->matchWidthLetter = c.letter;
        o->SetActive(true);
        frames(1);
        expectNear(scaler->referenceResolution(), c.reference);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match) << c.w << "x" << c.h;
        // Removed at once so that the next case runs with a single canvas scaler.
        engine().destroyImmediate(o);
    }
}

TEST_F(ResolutionUtilsTest, ColleObjectGluesToTheFollowedEdges) {
    GameObject* canvas = makeCanvas();
    GameObject* followed = makeRect("followed", canvas, {80, 40}, {200, 100});
    GameObject* o = inactive("glued", canvas);
    auto* colle = o->addComponent<Layout::ColleObject>();
    colle->parent = followed;
    colle->potitionVerticale = Layout::ColleObject::PositionsV::BAS;
    colle->potitionHorizontale = Layout::ColleObject::PositionsH::DROITE;
    colle->offsetX = 5;
    o->SetActive(true);
    frames(1);
    // DROITE and BAS subtract the followed size from its position: x is 200 - 80 + 5 = 125, y is
    // 100 - 40 = 60.
    expectNear(rt(o).anchoredPosition(), {200 - 80 + 5, 60});
    colle->potitionVerticale = Layout::ColleObject::PositionsV::HAUT;
    colle->potitionHorizontale = Layout::ColleObject::PositionsH::GAUCHE;
    colle->offsetY = 3;
    frames(1);
    // GAUCHE and HAUT use the position alone: x is 200 + 5, with offsetX kept from before, and y
    // is 100 + 3. The edges are read again on each frame, so they can change while the object is
    // active.
    expectNear(rt(o).anchoredPosition(), {205, 103});
}

TEST_F(ResolutionUtilsTest, ScaleHeightWithParentAndAZeroPreferredHeight) {
    GameObject* canvas = makeCanvas();
    GameObject* followed = makeRect("followed", canvas, {80, 50});
    auto* layout = followed->addComponent<LayoutElement>();
    layout->setPreferredHeight(100);
    GameObject* o = inactive("scaled", canvas);
    o->addComponent<Layout::ScaleHeightWithParent>()->parent = followed;
    o->SetActive(true);
    frames(1);
    // The factor is the followed height over its preferred height, 50 / 100, applied to the three
    // axes.
    expectNear(rt(o).localScale(), {0.5f, 0.5f, 0.5f});
    layout->setPreferredHeight(0);
    // The height changes too, so an unchanged scale shows that a zero preferred height skips the
    // division and keeps the last value.
    rt(followed).setSizeDelta({80, 70});
    frames(1);
    expectNear(rt(o).localScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(log().contains("hauteur preferee nulle"));
}

}  // namespace

#include "platform/ui/BoxCollider2D.h"
#include "ui/TriggerItem.h"

namespace {
using namespace uikit_test;

class TriggerItemTest : public UiKitFixture {};

TEST_F(TriggerItemTest, ShowsItsChildWhileAPoolColliderOverlaps) {
    // Matches the time given to step() below, so that contacts advance along with the calls.
    engine().setFixedDeltaTime(0.02);
    GameObject* canvas = makeCanvas();
    GameObject* item = inactive("item", canvas);
    item->addComponent<BoxCollider2D>();
    GameObject* child = makeRect("child", item);
    auto* trigger = item->addComponent<PopUps::Utils::TriggerItem>();
    trigger->ChildItem = child;
    item->SetActive(true);
    EXPECT_FALSE(child->activeSelf());

    // Both rects start 500 units away from the item, far beyond their 100-unit widths; only the
    // tag tells them apart.
    GameObject* pool = makeRect("pool", canvas, {100, 100}, {500, 0});
    pool->setTag("PapaPool");
    pool->addComponent<BoxCollider2D>();
    GameObject* other = makeRect("other", canvas, {100, 100}, {-500, 0});
    other->addComponent<BoxCollider2D>();
    engine().step(0.02);
    EXPECT_FALSE(child->activeSelf());
    rt(other).setAnchoredPosition({0, 0});  // an untagged overlap changes nothing
    engine().step(0.02);
    EXPECT_FALSE(child->activeSelf());
    // The untagged rect still overlaps the item here, so the tagged one has to be noticed beside
    // it.
    rt(pool).setAnchoredPosition({10, 0});
    engine().step(0.02);
    engine().step(0.02);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(trigger->stayok);
    rt(pool).setAnchoredPosition({500, 0});
    engine().step(0.02);
    EXPECT_FALSE(child->activeSelf());
    rt(pool).setAnchoredPosition({10, 0});
    engine().step(0.02);
    EXPECT_TRUE(child->activeSelf());  // the new contact shows it again
}

}  // namespace
