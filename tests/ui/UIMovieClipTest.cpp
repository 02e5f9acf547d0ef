/*
 * Checks the frame sequences of a sprite animation and the title that drives several of them.
 * Sprites are named after their index, so a run of frames reads as a string of digits that can be
 * compared whole. Clips are configured while inactive, then activated and stepped by about one
 * frame time per update. The title test reads the phase given to each light and the text shown
 * after each second.
 */
#include "ui/UIMovieClip.h"

#include "UiKitFixture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "ui/TitreChenillard.h"

namespace {
using namespace uikit_test;

class UIMovieClipTest : public UiKitFixture {
protected:
    // The options are applied before activation because the clip reads its sprites and flags when
    // it wakes.
    UIMovieClip* makeClip(int sprites, const std::function<void(UIMovieClip&)>& configure = {}) {
        GameObject* o = inactive("clip", makeCanvas());
        o->addComponent<Image>();
        auto* clip = o->addComponent<UIMovieClip>();
        for (int i = 0; i < sprites; ++i)
            clip->Sprites.push_back(Sprite::create(Texture::create(1, 1), {0, 0, 1, 1}, {0.5f, 0.5f}, 100, {},
                                                   std::to_string(i)));
        if (configure) configure(*clip);
        o->SetActive(true);
        return clip;
    }
    static std::string shown(UIMovieClip* c) {
        auto s = c->gameObject().getComponent<Image>()->sprite();
        return s ? s->name() : "-";
    }
    // The frame shown after each of n updates of one frame time.
    std::string play(UIMovieClip* c, int n) {
        std::string out = shown(c);
        for (int i = 0; i < n; ++i) {
            // The tiny excess makes each step cross the frame time despite rounding.
            engine().step(1.0 / 60.0 + 1e-6);
            out += shown(c);
        }
        return out;
    }
};

TEST_F(UIMovieClipTest, FrameSequences) {
    // A yoyo shows the end frame twice as it turns, hence 33 and 00. One-shots hold their last
    // frame: 3 going forwards, 0 for the yoyo. Backwards looping still begins on frame 0, then
    // wraps to 3.
    struct Case {
        const char* what;
        bool loop, yoyo, reverse;
        int updates;
        const char* expected;
    } cases[] = {
        {"loop forwards", true, false, false, 5, "012301"},
        {"loop backwards", true, false, true, 5, "032103"},
        {"looping yoyo", true, true, false, 9, "0123321001"},
        {"one-shot yoyo", false, true, false, 10, "01233210000"},
        {"one-shot", false, false, false, 5, "012333"},
    };
    for (const Case& c : cases) {
        UIMovieClip* clip = makeClip(4, [&](UIMovieClip& x) {
            x.Loop = c.loop;
            x.YoYo = c.yoyo;
            x.IsReverse = c.reverse;
        });
        EXPECT_EQ(play(clip, c.updates), c.expected) << c.what;
    }
}

TEST_F(UIMovieClipTest, ReverseOneShotYoyoAfterStopAndPlay) {
    UIMovieClip* clip = makeClip(4, [](UIMovieClip& x) {
        x.YoYo = true;
        x.IsReverse = true;
    });
    // Stop then Play moves a reversed clip to its last frame, so the run starts at 3, turns at 0
    // and holds on 3.
    clip->Stop();
    clip->Play();
    EXPECT_EQ(play(clip, 9), "3210012333");
}

TEST_F(UIMovieClipTest, AtMostOneFramePerUpdate) {
    UIMovieClip* clip = makeClip(4, [](UIMovieClip& x) { x.Loop = true; });
    // Two frame times pass here and twelve in the next step, yet each update advances one frame:
    // late time is not caught up by skipping sprites.
    engine().step(1.0 / 30.0);
    EXPECT_EQ(clip->Frame(), 1);
    engine().step(0.2);
    EXPECT_EQ(clip->Frame(), 2);
}

TEST_F(UIMovieClipTest, BoundsClampFramesAndPlayStop) {
    UIMovieClip* clip = makeClip(9, [](UIMovieClip& x) {
        x.Loop = true;
        x.IsPlaying = false;
    });
    clip->SetStartFrame(1);
    EXPECT_EQ(clip->Frame(), 1);
    clip->SetEndFrame(8);
    // Nine sprites end at index 8, so 40 cannot move the end any further.
    clip->SetEndFrame(40);
    EXPECT_EQ(clip->EndFrame(), 8);
    clip->Play();
    std::string seen = play(clip, 9);
    // The loop wraps to the start frame 1, not to 0.
    EXPECT_EQ(seen, "1234567812");
    // Frames given to Stop and Play are held within the bounds 1 to 8: 9 becomes 8 and -3 becomes
    // 1.
    clip->Stop(9);
    EXPECT_EQ(clip->Frame(), 8);
    clip->Play(-3);
    EXPECT_EQ(clip->Frame(), 1);
    EXPECT_TRUE(clip->IsPlaying);
    clip->Pause();
    engine().step(0.5);
    EXPECT_EQ(clip->Frame(), 1);
}

TEST_F(UIMovieClipTest, WithoutSpritesItReportsAndStaysInert) {
    UIMovieClip* clip = makeClip(0);
    EXPECT_TRUE(log().contains("[UIMovieClip] needs at least 1 spriteclip"));
    EXPECT_FALSE(clip->Usable());
    frames(5);
    // Play and Stop must be harmless on a clip that has no sprite to show.
    clip->Play(3);
    clip->Stop();
    EXPECT_EQ(shown(clip), "-");
}

TEST_F(UIMovieClipTest, ChaserTitleStartsLightsWithPhasesAndAlternates) {
    GameObject* o = inactive("title", makeCanvas());
    GameObject* label = makeRect("label", o);
    auto* t = o->addComponent<TitreChenillard>();
    t->texte = label->addComponent<RichTextLabel>();
    t->autoStart = false;
    std::vector<UIMovieClip*> clips;
    for (int i = 0; i < 8; ++i) {
        clips.push_back(makeClip(12, [](UIMovieClip& x) { x.IsPlaying = false; }));
        t->lights.emplace_back(clips.back());
    }
    o->SetActive(true);
    t->StartLights(9);
    // Each light starts an eighth of a frame time apart. Mode 9 goes up from 2/8 to 9/8, while
    // mode 1 below goes down from 8/8 to 1/8, which reverses the chase.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(clips[i]->Time(), clips[i]->FrameTime * (2 + i) / 8.0f, 1e-7) << i;
    t->StartLights(1);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(clips[i]->Time(), clips[i]->FrameTime * (8 - i) / 8.0f, 1e-7) << i;
    t->SetTitre("one");
    frames(90);
    EXPECT_EQ(t->texte->text(), "one");  // no second title: no alternation
    t->SetTitre2("two");
    // Just over the one-second period, so each step swaps the title once.
    engine().step(1.01);
    EXPECT_EQ(t->texte->text(), "two");
    engine().step(1.01);
    EXPECT_EQ(t->texte->text(), "one");
    engine().step(1.01);
    // The second title is showing after the third swap, so stopping has to bring the first one
    // back.
    t->StopLights();
    EXPECT_EQ(t->texte->text(), "one");
    for (auto* c : clips) {
        EXPECT_FALSE(c->IsPlaying);
        EXPECT_EQ(c->Frame(), 9);
    }
}

}  // namespace
