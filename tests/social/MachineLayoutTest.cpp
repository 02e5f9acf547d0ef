#include "social/MachineLayout.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using platform::ui::RectTransform;

TEST(MachineLayoutTest, ScaleBranchAndBaseHeight) {
    struct Cas {
        float w, h;
        float s, marge;
        bool large;
        float baseBas;
    };
    const Cas cas[] = {
        // Big enough: no scale, centred with no margin, the base raised by half the spare height.
        {1300, 1000, 1, 0, false, 365},
        // Raised at most to 420.
        {700, 1400, 1, 0, false, 420},
        // Short: scaled by the height, the spare width shared out; 1280 wide is over the limit.
        {1280, 720, 0.8f, 128, true, 0.8f * 315},
        // At the limit (145 scaled units a side) still centred.
        {1160, 720, 0.8f, 116, false, 0.8f * 315},
        {752, 720, 0.8f, 75.2f, false, 0.8f * 315},
        // Small and narrow: scaled by the width, so the margin passes the limit too.
        {325, 900, 0.5f, 81.25f, true, 0.5f * 420},
    };
    for (const auto& c : cas) {
        const auto d = MachineLayout::Calculer(c.w, c.h);
        EXPECT_FLOAT_EQ(d.s, c.s) << c.w << "x" << c.h;
        EXPECT_NEAR(d.marge, c.marge, 1e-3) << c.w << "x" << c.h;
        EXPECT_EQ(d.large, c.large) << c.w << "x" << c.h;
        EXPECT_NEAR(d.baseBas, c.baseBas, 1e-3) << c.w << "x" << c.h;
    }
    EXPECT_FLOAT_EQ(MachineLayout::Calculer(1280, 720).basX, 0.8f * 610);
    EXPECT_FLOAT_EQ(MachineLayout::Calculer(0, 0).s, 1) << "an empty group keeps its scale";
}

class MachineLayoutSceneTest : public testing_support::EngineFixture {};

TEST_F(MachineLayoutSceneTest, BothBranchesPlaceTheGroupsAndOnlyOnASizeChange) {
    auto* racine = engine().createObject("groupe");
    auto* g = &RectTransform::of(*racine);
    auto* base = &RectTransform::of(*engine().createObject("base", racine));
    auto* bas = &RectTransform::of(*engine().createObject("bas", racine));
    auto* m = racine->addComponent<MachineLayout>();
    m->groupe = g;
    m->groupe_base = base;
    m->groupe_bas = bas;

    g->setSizeDelta({1280, 720});
    engine().step(0.02);
    EXPECT_EQ(base->anchorMax().x, 0);
    EXPECT_EQ(base->pivot().x, 0);
    EXPECT_FLOAT_EQ(base->sizeDelta().x, MachineLayout::MAX_BASE_WIDTH);
    EXPECT_FLOAT_EQ(base->sizeDelta().y, MachineLayout::BASE_HEIGHT);
    EXPECT_FLOAT_EQ(base->anchoredPosition().y, 0.8f * 315);
    EXPECT_FLOAT_EQ(bas->anchoredPosition().x, 0.8f * 610);
    EXPECT_FLOAT_EQ(bas->localScale().x, 0.8f);

    g->setSizeDelta({600, 1000});
    engine().step(0.02);
    const float s = 600.f / 650.f;
    EXPECT_EQ(base->anchorMin().x, 0);
    EXPECT_EQ(base->anchorMax().x, 1);
    EXPECT_FLOAT_EQ(base->pivot().x, 0.5f);
    EXPECT_NEAR(base->offsetMin().x, -(600 - 600 * s) / 2 / s, 1e-3);
    EXPECT_NEAR(base->offsetMax().x, (600 - 600 * s) / 2 / s, 1e-3);
    EXPECT_FLOAT_EQ(bas->anchorMin().x, 0.5f);
    EXPECT_FLOAT_EQ(bas->anchoredPosition().x, 0);

    // Unchanged size: what another hand set stays.
    base->setSizeDelta({1, 1});
    engine().step(0.02);
    EXPECT_FLOAT_EQ(base->sizeDelta().x, 1);
}

}  // namespace
