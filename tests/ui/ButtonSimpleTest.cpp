/*
 * Drives a hover-and-press tile and a plain click zone by calling their pointer handlers directly,
 * then reads scale, shadow offset and a journal of listener calls. The fixture's journal collects
 * what the Recorder listeners write, so its order is the dispatch order. The last case sends a tap
 * through the input layer instead, to cover the route from screen point to listener.
 */
#include "ui/ButtonSimple.h"

#include "UiKitFixture.h"
#include "platform/ui/Input.h"
#include "platform/ui/Shadow.h"
#include "ui/Clickable.h"

namespace {
using namespace uikit_test;

class ButtonSimpleTest : public UiKitFixture {
protected:
    // The object stays inactive until the image, the optional shadow and the ID are in place, so
    // activation sees a complete tile.
    ButtonSimple* makeTile(bool withShadow = true) {
        GameObject* o = inactive("tile", makeCanvas(), {200, 80});
        o->addComponent<Image>();
        if (withShadow) o->addComponent<Shadow>()->setEffectDistance({3, -3});
        auto* b = o->addComponent<ButtonSimple>();
        b->ID = 4;
        o->SetActive(true);
        return b;
    }
    PointerEventData e;
    std::vector<std::string> journal;
};

TEST_F(ButtonSimpleTest, ShadowFollowsHoverAndPress) {
    ButtonSimple* b = makeTile();
    auto* shadow = b->gameObject().getComponent<Shadow>();
    auto scale = [&] { return b->gameObject().transformOrNull()->localScale().x; };
    b->OnPointerEnter(e);
    expectNear(shadow->effectDistance(), {5, -5});
    EXPECT_NEAR(scale(), 1.02f, 1e-5);
    b->OnPointerDown(e);
    expectNear(shadow->effectDistance(), {1, -1});
    EXPECT_NEAR(scale(), 0.98f, 1e-5);
    // A release over the tile goes back to the hover offset 5, not the resting 3; that needs the
    // exit below.
    b->OnPointerUp(e);
    expectNear(shadow->effectDistance(), {5, -5});
    b->OnPointerExit(e);
    expectNear(shadow->effectDistance(), {3, -3});
    EXPECT_NEAR(scale(), 1, 1e-5);
}

TEST_F(ButtonSimpleTest, SwitchedOffWhileHoveredStaysEnlarged) {
    ButtonSimple* b = makeTile(false);
    b->OnPointerEnter(e);
    // While switched off the tile ignores the exit too, so IsOver stays true and the scale stays
    // at 1.02.
    b->clickable = false;
    b->OnPointerExit(e);
    EXPECT_TRUE(b->IsOver());
    b->clickable = true;
    b->OnPointerEnter(e);  // ignored: still over
    EXPECT_NEAR(b->gameObject().transformOrNull()->localScale().x, 1.02f, 1e-5);
    b->OnPointerExit(e);
    EXPECT_FALSE(b->IsOver());
}

TEST_F(ButtonSimpleTest, DispatchOrderDuplicatesAndTheSwitch) {
    ButtonSimple* b = makeTile();
    Recorder r(journal, "r");
    // The listener taking the ID is added first yet journalled last, and the plain one, added
    // twice, runs once: "r", then "r:4" from ID 4.
    b->AddClickListener(platform::Delegate<int>::bind<&Recorder::WithId>(&r));
    b->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&r));
    b->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&r));
    b->OnPointerClick(e);
    EXPECT_EQ(journal, (std::vector<std::string>{"r", "r:4"}));
    b->clickable = false;
    b->OnPointerClick(e);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ButtonSimpleTest, ClickableCallsItsCopyAndIgnoresUpAndDown) {
    GameObject* o = makeRect("zone", makeCanvas());
    auto* c = o->addComponent<Clickable>();
    Recorder r(journal, "r");
    // Adds a listener in the middle of a dispatch. The running click works on a copy of the list,
    // so only "first" is journalled.
    c->AddClickListener(platform::Callback::lambda([&] {
        journal.push_back("first");
        c->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&r));
    }));
    c->OnPointerDown(e);
    c->OnPointerUp(e);
    EXPECT_TRUE(journal.empty());
    c->OnPointerClick(e);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    c->clickable = false;
    c->OnPointerClick(e);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ButtonSimpleTest, ARealTapThroughTheEventSystemClicks) {
    ButtonSimple* b = makeTile();
    Recorder r(journal, "r");
    b->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&r));
    frames(1);
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(b->gameObject()));
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"r"}));
}

}  // namespace
