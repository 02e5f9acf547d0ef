/*
 * Drives an animator with fixed engine steps and checks the poses, state changes and events that
 * come out. The fixture builds a small canvas tree, gives the animator a jump state and an idle
 * state, and binds one journal to both of its listeners. Each test then plays a state, steps the
 * engine by known seconds and compares the result with values worked out from the clip's keys.
 */
#include "UiTestSupport.h"
#include "platform/Log.h"
#include "platform/Trackable.h"
#include "platform/ui/Animator.h"

namespace {
using namespace ui_test;
using platform::tween::Ease;

// Both handlers append to the same list, which keeps the order between a state change and an
// event; the prefix tells them apart.
struct Journal : platform::Trackable {
    std::vector<std::string> lines;
    void State(const std::string& s) { lines.push_back("state " + s); }
    void Event(const std::string& e) { lines.push_back("event " + e); }
};

class AnimatorTest : public UiFixture {
protected:
    AnimatorTest() {
        GameObject* canvas = makeCanvas();
        pig = makeRect("Cochon", canvas, {80, 80});
        tete = makeImage("Tete", pig, {40, 40});
        // Clip paths start at the object that holds the animator: "" is the pig itself and "Tete"
        // its child.
        anim = pig->addComponent<Animator>();
        anim->addStateListener(Delegate<const std::string&>::bind<&Journal::State>(&journal));
        anim->addEventListener(Delegate<const std::string&>::bind<&Journal::Event>(&journal));
        // A jump: up and back in 0.4 s, then the idle loop.
        anim->addState({"cochonSaut",
                        AnimationClip(0.4f)
                            .anchoredPosition("", {{0, {0, 0}}, {0.2f, {0, 40}, Ease::OutQuad}, {0.4f, {0, 0}}})
                            .scale("Tete", {{0, {1, 1}}, {0.2f, {1.2f, 1.2f}}, {0.4f, {1, 1}}})
                            .event(0, "saut")
                            .event(0.2f, "haut")
                            .event(0.4f, "atterri"),
                        false, "TeteQuiBouge", 1});
        anim->addState({"TeteQuiBouge",
                        AnimationClip(1.0f).rotation("Tete", {{0, 0}, {0.5f, 10}, {1, 0}}).event(0.5f, "balance"),
                        true, "", 1});
    }
    GameObject* pig = nullptr;
    Image* tete = nullptr;
    Animator* anim = nullptr;
    Journal journal;
};

TEST_F(AnimatorTest, StatesFollowEachOtherWithTheirEvents) {
    engine().step(0.02);
    anim->Play("cochonSaut");
    EXPECT_TRUE(anim->isPlaying("cochonSaut"));
    // Ten steps make 0.2 s, the middle key of the jump, where height and scale both peak.
    for (int i = 0; i < 10; ++i) engine().step(0.02);
    EXPECT_NEAR(rt(pig).anchoredPosition().y, 40, 0.5f);
    EXPECT_NEAR(Transform::of(tete->gameObject()).localScale().x, 1.2f, 1e-2f);
    for (int i = 0; i < 10; ++i) engine().step(0.02);
    EXPECT_TRUE(anim->isPlaying("TeteQuiBouge")) << "the jump hands over to its next state";
    EXPECT_FALSE(anim->isPlaying("cochonSaut"));
    // The idle clip has no position track, so the pig keeps the y of the jump's last key.
    EXPECT_NEAR(rt(pig).anchoredPosition().y, 0, 1e-3f);
    // The idle event sits at 0.5 s of a 1 s loop, so it is met at 0.5, 1.5 and 2.5 s: three
    // "balance" lines.
    for (int i = 0; i < 127; ++i) engine().step(0.02);  // 2.54 s of the idle loop
    EXPECT_TRUE(anim->isPlaying("TeteQuiBouge"));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"state cochonSaut", "event saut", "event haut",
                                                       "event atterri", "state TeteQuiBouge", "event balance",
                                                       "event balance", "event balance"}));
    // The loop is 0.54 s in, on the way from 10 back to 0: 10 * (1 - 0.04 / 0.5) = 9.2.
    EXPECT_NEAR(Transform::of(tete->gameObject()).localEulerAngles().z, 9.2f, 1.0f) << "just past mid-swing";
}

TEST_F(AnimatorTest, SpeedMissingStatesAndHeldEnds) {
    ScopedLogCapture log;
    engine().step(0.02);
    anim->Play("TeteQuiBouge");
    anim->Play("nage");
    EXPECT_TRUE(log.sink.contains("no state \"nage\""));
    EXPECT_TRUE(anim->isPlaying("TeteQuiBouge")) << "stays where it was";

    // A state without a next holds its last pose and stops playing.
    anim->addState({"pose", AnimationClip(0.5f).anchoredPosition("", {{0, {0, 0}}, {0.5f, {20, 0}}}), false, "", 1});
    anim->speed = 2;
    anim->Play("pose");
    engine().step(0.2);
    // 0.2 s at speed 2 is 0.4 s of the 0.5 s clip: 20 * 0.4 / 0.5 = 16.
    EXPECT_NEAR(rt(pig).anchoredPosition().x, 16, 1e-3f) << "twice as fast";
    engine().step(0.2);
    EXPECT_FALSE(anim->isPlaying("pose"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->currentState(), "pose");
    EXPECT_NEAR(rt(pig).anchoredPosition().x, 20, 1e-3f);
    // Played again, it restarts.
    anim->Play("pose", 0.5f);
    EXPECT_TRUE(anim->isPlaying("pose"));
    // The second argument of Play is a fraction of the clip, not seconds: half of the way to 20 is
    // 10, while 0.5 s would be the end. The pose is there without a step.
    EXPECT_NEAR(rt(pig).anchoredPosition().x, 10, 1e-3f);
}

TEST_F(AnimatorTest, FramesAndAnEventThatPlaysAnotherState) {
    auto a = Sprite::fromTexture(Texture::create(4, 4));
    auto b = Sprite::fromTexture(Texture::create(4, 4));
    int ends = 0;
    anim->addState({"clignote",
                    AnimationClip(0.3f)
                        .frames("Tete", {{0, a}, {0.15f, b}})
                        .event(0.3f, "fin", Callback::lambda([&] {
                            ++ends;
                            anim->Play("TeteQuiBouge");
                        })),
                    false, "cochonSaut", 1});
    engine().step(0.02);
    anim->Play("clignote");
    EXPECT_EQ(tete->sprite(), a);
    engine().step(0.2);
    EXPECT_EQ(tete->sprite(), b);
    engine().step(0.2);
    // The second step runs past the clip's end at 0.3 s, yet the event fires once.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(anim->isPlaying("TeteQuiBouge")) << "the event's choice wins over the next state";
    // A removed listener hears nothing more.
    anim->removeStateListener(Delegate<const std::string&>::bind<&Journal::State>(&journal));
    anim->Play("cochonSaut");
    // Zero over the whole journal also shows that the jump was not entered as the next state
    // earlier.
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "state cochonSaut"), 0);
}

}  // namespace
