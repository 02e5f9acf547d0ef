// A frame with 2,000 live particles: the simulation step alone (headless), and
// the same frame drawn offscreen by the software renderer (mesh, upload, draw).
#include <benchmark/benchmark.h>

#include "OffscreenPlayer.h"
#include "platform/ArtSprites.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace {

using platform::ui::ParticleSystem;

// Four looping emitters of 500 live particles each, with every per-particle
// feature on (ranges, gravity, rotation, colour and size over lifetime).
std::vector<ParticleSystem*> build(platform::Engine& engine, bool turning = true) {
    auto* canvas = engine.createObject("Canvas");
    canvas->addComponent<platform::ui::Canvas>();
    canvas->addComponent<platform::ui::CanvasScaler>();
    std::vector<ParticleSystem*> out;
    for (int i = 0; i < 4; ++i) {
        auto* o = engine.createObject("fx" + std::to_string(i), canvas);
        auto& rt = platform::ui::RectTransform::of(*o);
        rt.setSizeDelta({10, 10});
        // Places the emitters at x = -200, -70, 60 and 190.
        rt.setAnchoredPosition({-200.0f + 130 * i, 0});
        auto* p = o->addComponent<ParticleSystem>();
        p->sprite = platform::ArtSprites::get(i % 2 ? "fx/spark" : "fx/glow");
        // Fixed seeds, 100 to 103, give each emitter its own sequence, the same on every run.
        p->seed = 100 + static_cast<std::uint64_t>(i);
        p->main.loop = true;
        p->main.duration = 1;
        p->main.startLifetime = 2;
        p->main.startSpeed = {40, 160};
        p->main.startSize = {8, 24};
        if (turning) {
            p->main.startRotation = {0, 360};
            p->main.angularVelocity = {-90, 90};
        }
        p->main.gravity = {0, -60};
        // The cap matches the steady state: 250 particles a second living 2 seconds make 500.
        // Change the rate, the lifetime or the cap alone and the total of 2,000 may no longer
        // hold.
        p->main.maxParticles = 500;
        p->shape.shape = ParticleSystem::Shape::Circle;
        p->shape.radius = 20;
        p->emission.rateOverTime = 250;
        // Alpha rises from 0 to 1 over the first fifth of the life (0.4 s of 2 s), then fades back
        // to 0.
        p->colorOverLifetime.keys = {{0, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
        p->sizeOverLifetime.keys = {{0, 0.5f}, {1, 1.5f}};
        out.push_back(p);
    }
    return out;
}

int live(const std::vector<ParticleSystem*>& ps) {
    int n = 0;
    for (auto* p : ps) n += p->particleCount();
    return n;
}

void BM_Simulate2000Particles(benchmark::State& state) {
    platform::Engine engine;
    platform::ui::Screen::setSize(768, 1024);
    auto ps = build(engine);
    // One step with the new objects in place before Play is called on them.
    engine.step(1.0 / 60);
    for (auto* p : ps) p->Play();
    // 150 frames are 2.5 seconds, longer than the 2 second lifetime, so births and deaths balance
    // by the time the loop starts.
    for (int i = 0; i < 150; ++i) engine.step(1.0 / 60);  // fill up to the cap
    for (auto _ : state)
        for (auto* p : ps) p->Simulate(1.0f / 60);
    // Reported so that a reader can check the load really was near 2,000.
    state.counters["live"] = live(ps);
}
BENCHMARK(BM_Simulate2000Particles)->Unit(benchmark::kMicrosecond);

void BM_Draw2000ParticlesOffscreen(benchmark::State& state) {
    OffscreenPlayer run;
    if (!run.ready(state)) return;
    auto ps = build(run.engine, state.range(0) != 0);
    // This player is paced, so these warm-up frames advance the simulation without drawing.
    run.player.frame(1.0 / 60);
    for (auto* p : ps) p->Play();
    for (int i = 0; i < 150; ++i) run.player.frame(1.0 / 60);
    auto& ui = platform::ui::UiSystem::of(run.engine);
    for (auto _ : state) {
        // No frame() runs inside the loop, so the particles stand still and every iteration draws
        // the same picture; the simulation's cost stays out of the result.
        run.player.renderer().draw(ui);
        run.player.backend().endFrame();
    }
    state.counters["live"] = live(ps);
    state.counters["triangles"] = run.player.renderer().lastFrame().triangles;
}
// 1: turning particles; 0: upright ones.
BENCHMARK(BM_Draw2000ParticlesOffscreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
