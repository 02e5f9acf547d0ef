/*
 * Sends beams across a board of 6 rows and 8 columns and checks how long each lives and whether it
 * ends in a burst. The fixture builds the board, an effect layer and the fxImpactPow template;
 * Beam then puts a beam on that layer and calls SetCarac, which settles at once whether a block
 * lies on the path and how long the beam lasts. Advancing frames plays the beam out, and bursts
 * are found as children of the same layer. The template has to be registered before a blocked beam
 * reaches its end.
 */
#include <gtest/gtest.h>

#include "match3/runtime/BoardFixture.h"
#include "match3/view/AnimFXSuper.h"
#include "match3/view/fxImpactPow.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;
using platform::ui::RectTransform;

namespace {

// Line-ray beams over a board with a block in its third row and one on the
// last cell of its bottom row.
class AnimFXSuperTest : public match3_testing::BoardFixture {
protected:
    AnimFXSuperTest() {
        // The blocks are at [2, 3] and [5, 7], counting from 0.
        BuildColours({"23232323", "32323232", "232#2323", "32323232", "23232323", "3232323#"});
        layer = engine().createObject("FxSuperPortrait");
        RectTransform::of(*layer);
        engine().templates().registerTemplate("fxImpactPow", [](GameObject& root) {
            RectTransform::of(root);
            GameObject* pow = GameObject::Create("Pow", &root);
            RectTransform::of(*pow).setSizeDelta({90, 90});
            pow->addComponent<platform::ui::Image>();
            auto* fx = root.addComponent<fxImpactPow>();
            fx->Pow = &RectTransform::of(*pow);
            GameObject* txt = GameObject::Create("PowTxt", &root);
            RectTransform::of(*txt).setSizeDelta({60, 30});
            fx->PowTxt = &RectTransform::of(*txt);
            // Two half-transparent entries: colour 5 falls outside the table, and an alpha of 0.5
            // lets the test see that the burst makes its colour opaque.
            fx->CouleurPow = {{1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}};
        });
    }

    AnimFXSuper* Beam(int i, int j, int sens, int colour, bool band) {
        GameObject* o = GameObject::Create("Beam", layer);
        RectTransform::of(*o).setSizeDelta({500, 40});
        GameObject* tip = GameObject::Create("PointImpact", o);
        RectTransform::of(*tip);
        auto* b = o->addComponent<AnimFXSuper>();
        b->PointImpact = tip;
        b->ParentFX = layer;
        // Comes after the tip and the layer are assigned, so the beam is fully wired when its path
        // is worked out.
        b->SetCarac(i, j, sens, colour, band);
        return b;
    }
    int Bursts() {
        int n = 0;
        // Looks at direct children only, so a burst placed deeper in the tree would not be
        // counted.
        for (std::size_t k = 0; k < layer->childCount(); ++k)
            if (layer->child(k)->getComponent<fxImpactPow>()) ++n;
        return n;
    }

    GameObject* layer = nullptr;
};

}  // namespace

TEST_F(AnimFXSuperTest, ABlockOnThePathShortensTheBeamsLife) {
    struct Case {
        const char* name;
        int i, j, sens;
        bool band;
        bool blocked;
        float life;
    };
    // The lives are steps of 0.11 s. A clearer going right with a block 3 cells away lasts (3 - 1)
    // * 0.11 = 0.22, going left 3.5 * 0.11 = 0.385; a band going right lasts 3 * 0.11 = 0.33. A
    // block on the starting cell gives (0 - 1) * 0.11, a negative life, and an unblocked beam
    // keeps 1 s.
    const Case cases[] = {
        {"clearer right, block 3 away", 2, 0, 0, false, true, 0.22f},
        {"clearer left, block 3 away", 2, 6, 1, false, true, 0.385f},
        {"band right, block 3 away", 2, 0, 0, true, true, 0.33f},
        {"band left, block 3 away", 2, 6, 1, true, true, 0.22f},
        {"up, block 3 away", 5, 3, 2, false, true, 0.22f},
        {"down, block 2 away", 0, 3, 3, false, true, 0.11f},
        {"block on the last cell is not seen", 5, 0, 0, false, false, 1},
        {"starting on the last cell scans nothing", 2, 0, 1, false, false, 1},
        {"block on the starting cell", 2, 3, 0, false, true, -0.11f},
        {"no such direction", 2, 0, 4, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimFXSuper* b = Beam(c.i, c.j, c.sens, 0, c.band);
        EXPECT_EQ(b->BlocSurTrajectoire, c.blocked);
        EXPECT_NEAR(b->Tempsdevie, c.life, 1e-4f);
    }
}

TEST_F(AnimFXSuperTest, ABlockedBeamEndsWithABurstThatGoesAwayAndAFreeOneWithout) {
    AnimFXSuper* blocked = Beam(2, 0, 0, 5, false);  // 0.22 s, a colour past the burst's table
    AnimFXSuper* free = Beam(0, 0, 0, 1, false);     // 1 s
    EXPECT_EQ(blocked->ToString(), " i : 2 j :0 sens : 0 have bloc : True Couleur : 5");
    frames(6);  // 0.1 s: growing
    EXPECT_GT(RectTransform::of(blocked->gameObject()).localScale().x, 1.1f);
    frames(12);  // 0.3 s
    ASSERT_EQ(Bursts(), 1);
    // The Ref turns false once the burst is destroyed, so it can be tested after the object has
    // gone.
    platform::Ref<fxImpactPow> burst;
    for (std::size_t k = 0; k < layer->childCount(); ++k)
        if (auto* f = layer->child(k)->getComponent<fxImpactPow>()) burst = f;
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->CouleurWanted, 5);
    // A colour the table lacks takes its first entry, made opaque.
    auto* img = burst->Pow->gameObject().getComponent<platform::ui::Image>();
    EXPECT_EQ(img->color().r, 1);
    EXPECT_EQ(img->color().a, 1);
    const float y0 = RectTransform::of(burst->gameObject()).anchoredPosition().y;
    frames(6);
    ASSERT_TRUE(burst);
    EXPECT_GT(RectTransform::of(burst->gameObject()).anchoredPosition().y, y0);  // drifting up
    EXPECT_TRUE(free->gameObject().activeSelf());
    frames(10);  // 0.57 s: the burst, come at 0.22 s, still shows
    EXPECT_TRUE(burst);
    // The burst came at 0.22 s and ends near 0.62 s, between this check and the previous one.
    frames(14);  // 0.8 s: it is gone 0.40 s after it came
    EXPECT_FALSE(burst);
    EXPECT_EQ(Bursts(), 0);
    // The total is now 68 frames, about 1.13 s. A burst left by the free beam at 1 s would still
    // be on the layer, so a count of 0 also rules that out.
    frames(20);  // past 1 s: the free beam went with no burst
    EXPECT_EQ(layer->childCount(), 0u);
}

TEST_F(AnimFXSuperTest, ABeamDestroyedBeforeItsEndMakesNoBurst) {
    AnimFXSuper* b = Beam(2, 0, 0, 0, false);
    // Two frames are about 0.03 s, well before the 0.22 s at which this blocked beam would end.
    frames(2);
    engine().destroy(&b->gameObject());
    frames(40);
    EXPECT_EQ(Bursts(), 0);
    EXPECT_EQ(layer->childCount(), 0u);
}
