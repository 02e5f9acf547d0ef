/*
 * Checks two home screen components on bare objects, without the home view: the layout that places
 * logo, texts, buttons and chest by screen height, and the side menu that slides the screen away.
 * Each test builds the objects, assigns the component's public fields, then forces a layout or
 * lets engine time pass and compares rectangles.
 */
#include <gtest/gtest.h>

#include "home/HomePaysageLayoutGroup.h"
#include "home/ScreenGoingSide.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Transform.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::ui::RectTransform;
using platform::ui::Transform;

namespace {

class HomeWidgetsTest : public testing_support::EngineFixture {
protected:
    // The notch hook is a static function pointer, so one left set would change the layout in
    // later tests.
    ~HomeWidgetsTest() override { HomePaysageLayoutGroup::EcranEncoche = nullptr; }
    static GameObject* Rect(const char* nom, GameObject* parent, float w, float h) {
        GameObject* o = GameObject::Create(nom, parent);
        RectTransform::of(*o).setSizeDelta({w, h});
        return o;
    }
    void run(double s) { engine().runFor(s, 0.01); }
};

bool encoche() { return true; }

}  // namespace

// Heights are measured against 633. Below it everything scales by h / 633, so 316.5 gives 0.5;
// above it the scale stays 1 and the logo drops by a third of the surplus: (1266 - 633) / 3 = 211.
// The texts then sit at -(10 + 211 + 183) = -404 and the buttons at 0.5 * (1266 - 404 - 150 - 20)
// + 80 = 426. A notch replaces the buttons' place with 550 and raises the chest from 83 to 163.
TEST_F(HomeWidgetsTest, LayoutByHeightTable) {
    const struct {
        float h;
        bool notched;
        float logoY, scale, textesY, boutonsY, coffreY, carrouselY;
    } cas[] = {
        {633, false, 0, 1, -(5 + 183), 0.5f * (633 - 188 - 150 - 20) + 80, 83, 0},
        {1024, false, -130.33333f, 1, -(5 * 1024 / 633.f + 130.33333f + 183),
         0.5f * (1024 - (5 * 1024 / 633.f + 130.33333f + 183) - 150 - 20) + 80, 83, 0},
        {1266, false, -211, 1, -(10 + 211 + 183), 0.5f * (1266 - 404 - 150 - 20) + 80, 83, 0},
        {316.5f, false, 0, 0.5f, -(2.5f + 91.5f), 0.5f * (316.5f - 94 - 75 - 20) + 80, 83, 0},
        {1266, true, -211, 1, -(10 + 211 + 183), 550, 163, 25},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.h);
        HomePaysageLayoutGroup::EcranEncoche = c.notched ? &encoche : nullptr;
        GameObject* groupe = Rect("Groupe", nullptr, 768, c.h);
        auto* l = groupe->addComponent<HomePaysageLayoutGroup>();
        l->GO_parent = groupe;
        l->GO_logo = Rect("logo", groupe, 400, 183);
        l->GO_textes = Rect("textes", groupe, 600, 150);
        l->GO_boutons_new = Rect("boutons_new", groupe, 600, 280);
        l->GO_daily_bonus = Rect("daily_bonus", groupe, 150, 150);
        l->notifications = Rect("carousel_notifs", groupe, 600, 200);
        // Rows without a notch add the component with no hook at all, then lay out with one that
        // answers false.
        if (!c.notched) HomePaysageLayoutGroup::EcranEncoche = [] { return false; };
        l->ForceUpdate();
        EXPECT_NEAR(RectTransform::of(*l->GO_logo).anchoredPosition().y, c.logoY, 0.01);
        EXPECT_NEAR(Transform::of(*l->GO_logo).localScale().x, c.scale, 1e-5);
        EXPECT_NEAR(RectTransform::of(*l->GO_textes).anchoredPosition().y, c.textesY, 0.01);
        EXPECT_NEAR(RectTransform::of(*l->GO_boutons_new).anchoredPosition().y, c.boutonsY, 0.01);
        EXPECT_NEAR(RectTransform::of(*l->GO_daily_bonus).anchoredPosition().x, -136, 0.01);
        EXPECT_NEAR(RectTransform::of(*l->GO_daily_bonus).anchoredPosition().y, c.coffreY, 0.01);
        EXPECT_NEAR(RectTransform::of(*l->notifications).anchoredPosition().y, c.carrouselY, 0.01);
        engine().destroy(groupe);
        frames(1);
    }
}

TEST_F(HomeWidgetsTest, ASlideToggledAgainMidWayEndsAtItsRestPosition) {
    GameObject* ecran = Rect("ui_paysage", nullptr, 768, 1024);
    auto& rt = RectTransform::of(*ecran);
    // The rest offsets are copied before the component exists, while rt stays a live reference, so
    // every later difference is the slide alone.
    const auto mn0 = rt.offsetMin();
    const auto mx0 = rt.offsetMax();
    auto* p = ecran->addComponent<ScreenGoingSide>();
    GameObject* menu = GameObject::Create("MenuDefilant");
    GameObject* bouton = GameObject::Create("Button Menu");
    GameObject* panel = GameObject::Create("Panel");
    p->Menu = menu;
    p->BouttonMenu = bouton;
    p->Panel = panel;
    // The fields must be set before this first frame, during which the component hides the menu.
    frames(1);
    EXPECT_FALSE(menu->activeSelf());
    ScreenGoingSide::ToggleMenu();
    EXPECT_FALSE(ScreenGoingSide::bDeplie) << "within the guard after waking";
    // Just past the guard that swallowed the first toggle, so the next one counts.
    run(0.31);
    ScreenGoingSide::ToggleMenu();
    ASSERT_TRUE(ScreenGoingSide::bDeplie);
    EXPECT_TRUE(menu->activeSelf());
    run(0.35);
    const float mi = rt.offsetMin().x - mn0.x;
    EXPECT_GT(mi, 0);
    EXPECT_LT(mi, 260);
    ScreenGoingSide::ToggleMenu();  // back, mid-way
    EXPECT_FALSE(ScreenGoingSide::bDeplie);
    run(0.35);
    ScreenGoingSide::ToggleMenu();  // out again while the way back runs
    ASSERT_TRUE(ScreenGoingSide::bDeplie);
    run(1);
    EXPECT_TRUE(menu->activeSelf()) << "the stopped way back does not hide the reopened menu";
    // The target is measured from the rest position, not from where the slide was interrupted:
    // adding 260 to a halfway 100 would end at 360.
    EXPECT_NEAR(rt.offsetMin().x, mn0.x + 260, 0.01);
    EXPECT_NEAR(rt.offsetMax().x, mx0.x + 260, 0.01);
    ScreenGoingSide::ToggleMenu();
    run(1);
    EXPECT_NEAR(rt.offsetMin().x, mn0.x, 0.01) << "back at rest exactly";
    EXPECT_NEAR(rt.offsetMax().x, mx0.x, 0.01);
    EXPECT_NEAR(rt.offsetMin().y, mn0.y, 0.01);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(bouton->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    engine().destroy(ecran);
    frames(1);
    EXPECT_FALSE(ScreenGoingSide::Instance);
    ScreenGoingSide::ToggleMenu();  // no panel: nothing
}
