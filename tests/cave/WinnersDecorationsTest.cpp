// The winners' screens' decorations on the engine clock: the arrow nudging
// right and back, the sparkle popping in, out and resting; both end with
// their object.
#include <gtest/gtest.h>

#include <vector>

#include "cave/ArrowMoving.h"
#include "cave/Grossis.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/SceneBuilding.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;

class WinnersDecorationsTest : public testing_support::EngineFixture {
protected:
    GameObject* Objet() {
        return SceneBuilding::rect(engine().createObject("Parent"), "Deco", {24, 24}, {40, -12});
    }
    // Runs to time t (seconds since the first frame) in 10 ms steps.
    void A(double t) {
        while (temps_ < t - 1e-6) {
            engine().step(0.01);
            temps_ += 0.01;
        }
    }
    double temps_ = 0;
};

TEST_F(WinnersDecorationsTest, TheArrowNudgesRightAndBackWithoutEnd) {
    GameObject* o = Objet();
    o->addComponent<ArrowMoving>();
    engine().step(0);  // its start
    auto& r = RectTransform::of(*o);
    struct Cas {
        double t;
        float x;
    };
    // Out in 0.35 s, back in 0.35 s.
    for (const Cas& c : std::vector<Cas>{{0.35, 43.5f}, {0.70, 40}, {1.05, 43.5f}, {1.40, 40}, {3.15, 43.5f}}) {
        A(c.t);
        EXPECT_NEAR(r.anchoredPosition().x, c.x, 0.05) << c.t;
        EXPECT_FLOAT_EQ(r.anchoredPosition().y, -12) << c.t;
    }
    A(3.3);
    EXPECT_GT(r.anchoredPosition().x, 40.0f);
    EXPECT_LT(r.anchoredPosition().x, 43.5f);
    engine().destroy(o);
    A(4);
}

TEST_F(WinnersDecorationsTest, TheSparkleGrowsShrinksAndRestsAfterItsDelay) {
    GameObject* o = Objet();
    auto* g = o->addComponent<Grossis>();
    g->InitialDelai = 0.5f;
    engine().step(0);
    auto& r = RectTransform::of(*o);
    struct Cas {
        double t;
        float echelle;
        float marge;
    };
    // Grows over 0.25 s from its delay, shrinks over 0.25 s, rests 0.25 s, and again.
    for (const Cas& c : std::vector<Cas>{{0.00, 0, 0},
                                         {0.45, 0, 0},
                                         {0.625, 1.05f, 0.2f},
                                         {0.75, 2.1f, 0.06f},
                                         {1.00, 0, 0.06f},
                                         {1.12, 0, 0},
                                         {1.50, 2.1f, 0.06f},
                                         {1.87, 0, 0},
                                         {2.25, 2.1f, 0.06f}}) {
        A(c.t);
        EXPECT_NEAR(r.localScale().x, c.echelle, c.marge) << c.t;
        EXPECT_FLOAT_EQ(r.localScale().x, r.localScale().y) << c.t;
    }
    // Gone mid-growth: nothing of it runs on.
    A(2.6);
    engine().destroy(o);
    A(4);
}

}  // namespace
