/*
 * Runs small decorative components, pulsing, chasing, paging, scrolling, swapping, scaling,
 * turning and colour cycling, through many engine steps or clicks. Most cases sample the animated
 * value after each step and check its range or the sequence it forms, because the repetition
 * matters more than one state. Step lengths are picked so that samples fall clearly on one side of
 * a change. Components that need fields set or siblings present are prepared on an inactive object
 * and then activated.
 */
#include "UiKitFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "ui/AlphaCanvas.h"
#include "ui/ChangePageOnClick.h"
#include "ui/Chenillard.h"
#include "ui/ColorChanging.h"
#include "ui/EffetLoading.h"
#include "ui/FlecheScaling.h"
#include "ui/SwapSprite.h"
#include "ui/Tourne.h"

namespace {
using namespace uikit_test;

class LoopingEffectsTest : public UiKitFixture {};

TEST_F(LoopingEffectsTest, AlphaCanvasPulsesBetweenItsFloorAndTheTop) {
    GameObject* o = makeRect("pulse", makeCanvas());
    auto* g = o->addComponent<CanvasGroup>();
    o->addComponent<AlphaCanvas>();
    // Lets the first fall get close to the floor before the extremes are recorded, so the starting
    // alpha does not count as the highest value.
    engine().runFor(0.6, 0.01);
    EXPECT_LT(g->alpha(), 0.42f);
    float lowest = 1, highest = 0;
    // Two seconds of samples. The pulse passes slightly beyond 0.4 before turning back, hence a
    // lowest value between 0.38 and 0.4.
    for (int i = 0; i < 200; ++i) {
        engine().step(0.01);
        lowest = std::min(lowest, g->alpha());
        highest = std::max(highest, g->alpha());
    }
    EXPECT_GT(lowest, 0.38f);
    EXPECT_LT(lowest, 0.4f);
    EXPECT_GT(highest, 0.94f);
    EXPECT_LT(highest, 0.96f);
}

TEST_F(LoopingEffectsTest, ChenillardMovesTheLitLightsDown) {
    GameObject* o = inactive("chaser", makeCanvas());
    auto* c = o->addComponent<Chenillard>();
    std::vector<Image*> lights;
    for (int i = 0; i < 8; ++i) {
        lights.push_back(makeImage("l" + std::to_string(i), o));
        lights.back()->setAlpha(0.5f);
        c->lumieres.emplace_back(lights.back());
    }
    o->SetActive(true);
    auto lit = [&] {
        std::string s;
        for (int i = 0; i < 8; ++i)
            if (lights[i]->color().a == 1) s += std::to_string(i);
        return s;
    };
    engine().step(0.1);
    EXPECT_EQ(lights[0]->color().a, 0.5f);  // before the first step: the scene's alpha
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        // A hair over 0.2 s, so rounding cannot leave a sample just short of the next change.
        engine().step(0.2001);
        seen.push_back(lit());
    }
    // The lit lights are four apart and their indexes drop by one per change: 3 and 7, then 2 and
    // 6. After 0 and 4 the pattern wraps to 3 and 7, so it repeats every four changes.
    EXPECT_EQ(seen, (std::vector<std::string>{"37", "26", "15", "04", "37"}));
}

TEST_F(LoopingEffectsTest, ChangePageOnClickGoesBackAndForth) {
    GameObject* o = inactive("pages", makeCanvas(), {200, 50});
    auto* l = o->addComponent<RichTextLabel>();
    l->setPaged(true);
    l->setFontSize(20);
    l->setText("aaaa\nbbbb\ncccc\ndddd\neeee\nffff");
    auto* c = o->addComponent<ChangePageOnClick>();
    o->SetActive(true);
    ASSERT_EQ(l->pageCount(), 3);
    PointerEventData e;
    std::string seen;
    for (int i = 0; i < 12; ++i) {
        const int before = l->pageToDisplay();
        // The value -9 marks a click that writes no page: if it survives, a dot is recorded and
        // the former page restored. The component cannot be reading its position from the label,
        // since the sequence goes on correctly despite the marker.
        l->setPageToDisplay(-9);
        c->OnPointerClick(e);
        seen += l->pageToDisplay() == -9 ? '.' : static_cast<char>('0' + l->pageToDisplay());
        if (l->pageToDisplay() == -9) l->setPageToDisplay(before);
    }
    // At either end one click only turns the direction round, and the next writes the end page
    // again: 1, 2, nothing, 2, 1, 0, nothing, 0, after which the cycle repeats.
    EXPECT_EQ(seen, "12.210.012.2");
}

TEST_F(LoopingEffectsTest, EffetLoadingWrapsByExactlyOneTile) {
    GameObject* canvas = makeCanvas();
    GameObject* stripe = makeRect("stripe", canvas);
    GameObject* o = inactive("loading", canvas);
    auto* fx = o->addComponent<EffetLoading>();
    fx->tr = &rt(stripe);
    fx->speed = 50;
    o->SetActive(true);
    float previous = 0;
    bool wrapped = false;
    for (int i = 0; i < 100; ++i) {
        engine().step(0.02);
        const float x = rt(stripe).anchoredPosition().x;
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 17);
        if (x < previous) {
            wrapped = true;
            // Wrapping subtracts the tile width 17 and keeps the excess instead of jumping to 0:
            // from 16.5, a move of 1 lands on 0.5. The move is computed with smoothDeltaTime, so
            // the expected value must use it too.
            EXPECT_NEAR(previous + 50 * engine().time().smoothDeltaTime - 17, x, 1e-3);
        }
        previous = x;
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(LoopingEffectsTest, SwapSpriteSwitchesStrictlyAboveItsDelay) {
    // A quarter second is exact in binary, so summed fixed steps reach the delay without rounding
    // and the strict comparison can be tested.
    engine().setFixedDeltaTime(0.25);
    GameObject* o = inactive("swap", makeCanvas());
    auto* img = o->addComponent<Image>();
    o->addComponent<Button>();
    auto* s = o->addComponent<SwapSprite>();
    auto sprite = [](const char* n) { return Sprite::create(Texture::create(1, 1), {0, 0, 1, 1}, {0.5f, 0.5f}, 100, {}, n); };
    s->Sprite1 = sprite("one");
    s->Sprite2 = sprite("two");
    s->Sprite2Pressed = sprite("two-down");
    o->SetActive(true);
    engine().step(0.001);
    EXPECT_EQ(img->sprite()->name(), "one");
    engine().step(0.25);
    engine().step(0.25);
    EXPECT_FALSE(s->SecondShown());
    engine().step(0.25);
    EXPECT_TRUE(s->SecondShown());
    EXPECT_EQ(img->sprite()->name(), "two");
    // The button's pressed sprite has to change along with the image, or a press would show the
    // wrong picture.
    EXPECT_EQ(o->getComponent<Button>()->spriteState().pressedSprite->name(), "two-down");
}

TEST_F(LoopingEffectsTest, FlecheScalingBreathesUniformly) {
    GameObject* o = makeRect("arrow", makeCanvas());
    // Unequal x and y at the start make it visible that the component brings them to one common
    // scale; the loop therefore skips the comparison for the first 26 samples.
    rt(o).setLocalScale({2, 1, 1});
    o->addComponent<FlecheScaling>();
    float lowest = 9, highest = 0;
    for (int i = 0; i < 150; ++i) {
        engine().step(0.01);
        const Vec3 s = rt(o).localScale();
        if (i >= 26) EXPECT_FLOAT_EQ(s.x, s.y);  // uniform from the end of the first step
        lowest = std::min(lowest, s.x);
        highest = std::max(highest, s.x);
    }
    EXPECT_NEAR(lowest, 1.7f, 1e-3);
    EXPECT_NEAR(highest, 2, 0.02);
}

TEST_F(LoopingEffectsTest, TourneTurnsByItsSpeedAndColorChangingPingPongs) {
    GameObject* o = makeRect("rosette", makeCanvas());
    o->addComponent<Tourne>()->vitesse = -55;
    engine().step(1);
    // The raw angle keeps its sign: one second at -55 reads -55, not the equivalent 305.
    EXPECT_NEAR(rt(o).rawLocalEulerAngles().z, -55, 1e-3);

    GameObject* t = inactive("title", makeCanvas());
    auto* l = t->addComponent<RichTextLabel>();
    auto* c = t->addComponent<ColorChanging>();
    c->Color1 = Color::black();
    c->Color2 = {1, 0, 0, 1};
    t->SetActive(true);
    engine().runFor(0.26, 0.01);
    // Black and red differ only in the red channel, so reading r is enough. Samples a quarter
    // second apart land near 0, 1 and 0, one way and back.
    EXPECT_NEAR(l->color().r, 0, 0.1);
    engine().runFor(0.25, 0.01);
    EXPECT_NEAR(l->color().r, 1, 0.1);
    engine().runFor(0.25, 0.01);
    EXPECT_NEAR(l->color().r, 0, 0.1);
}

}  // namespace
