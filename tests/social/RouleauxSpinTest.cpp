// The slot machine's reels on the hand-driven clock: where a reel stops, what
// it shows in its window, the shared tick, and three reels stopping on a draw.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"
#include "platform/ui/RectTransform.h"
#include "social/RouleauSpin.h"
#include "social/RouleauxSpin.h"
#include "support/EngineFixture.h"

namespace {

using platform::ui::RectTransform;

TEST(RouleauSpinTest, WindowIndexStopIndexAndStopTarget) {
    // The index is the position rounded up within a turn of five: 7 wraps to 2 and -2 to 3. Just
    // below a full turn the result is 5, as for 4.3, while -0.5 gives 0, so both ends of the range
    // can come out.
    const std::vector<std::pair<float, int>> pos = {{0, 0}, {4.3f, 5}, {-0.5f, 0}, {-4.5f, 1}, {7, 2}, {-2, 3}, {0.2f, 1}};
    for (auto [p, i] : pos) EXPECT_EQ(RouleauSpin::PosActu(p), i) << p;

    platform::Rng rng(3);
    // Draw values count from 1 and indexes from 0, with values outside clamped: 3 gives 2, 9 gives
    // 4, -3 gives 0.
    const std::vector<std::pair<int, int>> index = {{1, 0}, {5, 4}, {9, 4}, {0, 0}, {-3, 0}, {3, 2}};
    for (auto [s, i] : index) EXPECT_EQ(RouleauSpin::IndexArret(s, rng), i) << s;
    // -10 is a special value that picks an index at random from 1 to 4 and leaves out 0, so it is
    // drawn many times and only its range is checked.
    for (int k = 0; k < 50; ++k) {
        const int i = RouleauSpin::IndexArret(-10, rng);
        EXPECT_GE(i, 1);
        EXPECT_LE(i, 4);
    }

    // Each target is (ceil(p / 5) + extra * sens) * 5 + index. From 3 with one extra turn up and
    // index 2: (1 + 1) * 5 + 2 = 12. From 3 with two turns down and index 0: (1 - 2) * 5 + 0 = -5.
    struct Cas {
        float p;
        int extra, sens, index;
        float cible;
    };
    // ceil(p / 5) goes up in both directions: a reel going down may stop in under five steps.
    const Cas cas[] = {{3, 1, 1, 2, 12}, {3, 2, 1, 0, 15}, {3, 2, -1, 0, -5}, {0, 1, -1, 4, -1}, {-3, 1, -1, 2, -3},
                       {5, 1, 1, 4, 14}};
    for (const auto& c : cas) EXPECT_FLOAT_EQ(RouleauSpin::CibleArret(c.p, c.extra, c.sens, c.index), c.cible) << c.p;
}

class RouleauxSpinSceneTest : public testing_support::EngineFixture {
protected:
    RouleauxSpinSceneTest() {
        // The time of the last tick is static and outlives a fixture, so it is put back before
        // each scene; a time left by an earlier test could silence the first tick here.
        RouleauSpin::lastTing = -1;
        auto* o = engine().createObject("rouleaux");
        rouleaux = o->addComponent<RouleauxSpin>();
        for (int r = 0; r < 3; ++r) {
            auto* s = engine().createObject("slot" + std::to_string(r), o);
            RectTransform::of(*s);
            slots[r] = s->addComponent<RouleauSpin>();
        }
        rouleaux->slot1 = slots[0];
        rouleaux->slot2 = slots[1];
        rouleaux->slot3 = slots[2];
        rouleaux->Init(platform::Callback::lambda(rouleaux, [this] { ++fins; }), 41);
    }
    RouleauxSpin* rouleaux = nullptr;
    RouleauSpin* slots[3] = {};
    int fins = 0;
};

TEST_F(RouleauxSpinSceneTest, TheReelsRestOnThreeSymbolsTurnAndStopOnTheDraw) {
    const int a = slots[0]->posActu(), b = slots[1]->posActu(), c = slots[2]->posActu();
    EXPECT_TRUE(a != b && b != c && a != c) << a << b << c;
    for (int r = 0; r < 3; ++r) {
        // A reel's height follows its position, and a negative position is shifted down by a
        // further 800.
        EXPECT_EQ(RectTransform::of(slots[r]->gameObject()).anchoredPosition().y,
                  RouleauSpin::OFFSET - RouleauSpin::ITM_HEIGHT * slots[r]->GetPosition() -
                      (slots[r]->GetPosition() < 0 ? 800.f : 0.f));
    }

    rouleaux->start_anim();
    for (int i = 0; i < 150; ++i) engine().step(0.01);  // the start and two turns
    EXPECT_EQ(fins, 0);
    for (auto* s : slots) EXPECT_TRUE(s->Tourne());
    // Stops are given as draw values from 1, while posActu answers from 0, so 1, 3 and 5 are read
    // back below as 0, 2 and 4.
    rouleaux->stopAt(1, 3, 5);
    // Leaves as soon as the end callback fires, or after three simulated seconds, so a reel that
    // never stops fails the count instead of hanging.
    for (int i = 0; i < 300 && fins == 0; ++i) engine().step(0.01);
    EXPECT_EQ(fins, 1) << "once, after the third reel";
    EXPECT_EQ(slots[0]->posActu(), 0);
    EXPECT_EQ(slots[1]->posActu(), 2);
    EXPECT_EQ(slots[2]->posActu(), 4);
    EXPECT_EQ(rouleaux->getItem(1)->name(), "RouleauSpin_1_Item_2");
    EXPECT_EQ(rouleaux->getItem(3), nullptr);
}

TEST_F(RouleauxSpinSceneTest, ThreeReelsCrossingTogetherTickOnceAndAResetStopsSilently) {
    for (auto* s : slots) s->_setPosition(0.5f);
    // Moves the clock more than 0.05 s past any earlier tick, so the first crossing below is free
    // to sound.
    engine().step(0.1);
    const int avant = RouleauSpin::tintements;
    // All three go from 0.5 to 1.5 at the same instant; the first to cross sounds and the shared
    // time holds back the other two.
    for (auto* s : slots) s->SetPosition(1.5f);
    EXPECT_EQ(RouleauSpin::tintements - avant, 1);
    engine().step(0.03);
    slots[0]->SetPosition(2.5f);
    EXPECT_EQ(RouleauSpin::tintements - avant, 1) << "within 0.05 s of the last tick";
    // The two steps of 0.03 s add up to 0.06 s since the tick, just over the limit.
    engine().step(0.03);
    slots[1]->SetPosition(2.5f);
    EXPECT_EQ(RouleauSpin::tintements - avant, 2);
    slots[2]->SetPosition(1.505f);
    EXPECT_EQ(slots[2]->GetPosition(), 1.5f) << "a move under 0.01 is ignored";

    rouleaux->start_anim();
    for (int i = 0; i < 60; ++i) engine().step(0.01);
    rouleaux->Reset();
    // Runs well past the time a normal stop would need, so a late end callback would be caught.
    for (int i = 0; i < 300; ++i) engine().step(0.01);
    EXPECT_EQ(fins, 0);
    for (auto* s : slots) {
        EXPECT_FALSE(s->Tourne());
        EXPECT_EQ(s->posActu(), 0) << "on the gem";
    }
}

}  // namespace
