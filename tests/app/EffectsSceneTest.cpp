/*
 * Builds the effects scene in the offscreen player and checks it through what it draws and what it
 * plays. The first test compares frames drawn with and without the particle systems. The second
 * steps six seconds without drawing, gathering the animator's state changes, the music volumes and
 * the calls that reach a recording audio backend. The fixture owns that backend, so the scene has
 * to be built after it is installed and destroyed before it goes.
 */
#include "app/EffectsScene.h"

#include <gtest/gtest.h>

#include "app/AudioSource.h"
#include "platform/AudioBackend.h"
#include "platform/Trackable.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RichTextLabel.h"
#include "support/OffscreenPlayerFixture.h"

using namespace platform;

namespace {

struct Etats : Trackable {
    std::vector<std::string> vus;
    void Vu(const std::string& e) { vus.push_back(e); }
};

class EffectsSceneRender : public testing_support::OffscreenPlayerFixture {
protected:
    EffectsSceneRender() {
        // Installed before the build so that the scene's sources get their output ids from this
        // backend.
        setAudio(&audio);
        if (started) scene = EffectsScene::build(engine());
    }
    ~EffectsSceneRender() override {
        // The backend is a member here and dies before the base fixture, so the scene that uses it
        // has to go first.
        if (auto* o = engine().find("EffectsCanvas")) engine().destroyImmediate(o);
        setAudio(nullptr);
    }
    // The window rect around an emitter, where its particles fly.
    RectI around(const ui::ParticleSystem* p, int w, int h) {
        RectI r = windowRect(p->gameObject());
        // Centres a w by h box on the emitter: a rect at x 100, 40 wide, with w 220 gives 100 + 20
        // - 110 = 10.
        return {r.x + r.w / 2 - w / 2, r.y + r.h / 2 - h / 2, w, h};
    }
    NullAudioBackend audio;
    EffectsScene* scene = nullptr;
};

}  // namespace

TEST_F(EffectsSceneRender, BurstsAndGlowsPutParticlePixelsWhereTheyAre) {
    ASSERT_TRUE(started && scene);
    ASSERT_EQ(scene->bursts.size(), 3u);
    run(40);  // 0.67 s into the first round of bursts
    for (auto* p : scene->bursts) EXPECT_GT(p->particleCount(), 0) << p->gameObject().name();
    // The particles' own pixels: one frame with and without them, nothing stepped between.
    PixelImage with = drawFrame();
    for (auto* p : scene->bursts) p->setEnabled(false);
    for (auto* p : scene->glows) p->setEnabled(false);
    PixelImage without = drawFrame();
    for (auto* p : scene->bursts) p->setEnabled(true);
    for (auto* p : scene->glows) p->setEnabled(true);
    for (auto* p : scene->bursts)
        EXPECT_GT(differing(with, without, around(p, 220, 160)), 300) << p->gameObject().name();
    for (auto* p : scene->glows)
        EXPECT_GT(differing(with, without, around(p, 180, 120)), 300) << p->gameObject().name();
    // The masked sparkles never leave their window.
    const ui::ParticleSystem* masked = scene->glows.back();
    RectI fenetre = windowRect(*masked->gameObject().parent());
    RectI dessous{fenetre.x, fenetre.y + fenetre.h, fenetre.w, 40};
    EXPECT_EQ(differing(with, without, dessous), 0);
    // Each round plays the one-shots again: the second starts at 1.6 s.
    frames(62);
    // 40 + 62 frames at 60 per second is 1.7 s, just inside the second round.
    for (auto* p : scene->bursts) EXPECT_TRUE(p->isEmitting()) << p->gameObject().name();
}

TEST_F(EffectsSceneRender, TheAnimatorCyclesTheSourcesSoundAndTheTracksCrossFade) {
    ASSERT_TRUE(started && scene);
    Etats etats;
    scene->cochon->addStateListener(Delegate<const std::string&>::bind<&Etats::Vu>(&etats));
    float a = 1, b = 0;
    bool ensemble = false;
    for (int i = 0; i < 60 * 6; ++i) {
        frames(1);  // no drawing needed
        a = scene->musiqueA->volume;
        b = scene->musiqueB->volume;
        if (a > 0.1f && b > 0.1f && audio.sourcePlaying(scene->musiqueA->outputId()) &&
            audio.sourcePlaying(scene->musiqueB->outputId()))
            ensemble = true;
    }
    EXPECT_TRUE(ensemble) << "both tracks sound during the fade";
    EXPECT_NEAR(a, 0, 1e-4);
    EXPECT_NEAR(b, 0.5f, 1e-4);
    const std::vector<std::string> cycle{"cochonSaut", "TeteQuiBouge", "Repos"};
    ASSERT_GE(etats.vus.size(), 6u);
    // The modulo ties each state to its place in the cycle: the fifth, i = 4, must be TeteQuiBouge
    // again.
    for (std::size_t i = 0; i < etats.vus.size(); ++i) EXPECT_EQ(etats.vus[i], cycle[i % 3]) << i;
    EXPECT_EQ(scene->etatCochon->text().empty(), false);
    // Each of the three sources played its one-shots on its own voice, at its own volume.
    for (auto* s : scene->sons) {
        int n = 0;
        for (const auto& c : audio.calls)
            if (c.op == "oneShot" && c.source == s->outputId()) ++n;
        EXPECT_GE(n, 3);
        EXPECT_FLOAT_EQ(audio.source(s->outputId())->volume, s->volume);
    }
    // Different volumes keep the check above from passing on one shared volume.
    EXPECT_NE(scene->sons[0]->volume, scene->sons[2]->volume);
}
