/*
 * Drives particle systems with a fixed seed and fixed time steps, then checks particle counts,
 * play state, birth ranges, motion, meshes and draw order. Systems come from make(), which
 * silences continuous emission, so particles appear only through what a test adds: a burst, a rate
 * or a direct Emit call. Tests of timing call Play and then advance the engine, while those of
 * birth values call Emit and read the particles with no step in between. Play and Stop are also
 * checked for reaching child systems.
 */
#include "UiTestSupport.h"
#include "platform/Log.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiSystem.h"

namespace {
using namespace ui_test;

class ParticleSystemTest : public UiFixture {
protected:
    // With no parent given, each call makes a canvas of its own, so systems made this way are not
    // siblings. The seed is the same for every system, which makes random draws repeatable and
    // lets two systems be compared particle by particle.
    ParticleSystem* make(GameObject* parent = nullptr, Vec2 pos = {}) {
        if (!parent) parent = makeCanvas();
        GameObject* o = makeRect("fx", parent, {10, 10}, pos);
        auto* p = o->addComponent<ParticleSystem>();
        p->seed = 7;
        p->emission.rateOverTime = 0;
        return p;
    }
    // A one-shot burst of n at the start, each living `life` seconds.
    ParticleSystem* burst(int n, float life) {
        ParticleSystem* p = make();
        p->main.duration = 0.5f;
        p->main.startLifetime = life;
        p->emission.bursts.push_back({0, static_cast<float>(n)});
        return p;
    }
    void run(double seconds, double dt = 0.02) {
        // The small margin absorbs rounding in the repeated additions of dt. Without it a sum that
        // ends just below the target would run one step too many, which matters where a check sits
        // one step from a particle's death.
        for (double t = 0; t < seconds - 1e-9; t += dt) engine().step(dt);
    }
};

TEST_F(ParticleSystemTest, BurstOfThirtyLivesAndDiesOnItsTimings) {
    ParticleSystem* p = burst(30, 1.0f);
    engine().step(0.02);  // Start
    EXPECT_EQ(p->particleCount(), 0);
    p->Play();
    engine().step(0.02);
    EXPECT_EQ(p->particleCount(), 30);
    // The burst is born in the step before this, so 0.92 s after Play all 30 are still within
    // their life of 1 s; the next 0.1 s takes them past it.
    run(0.9);
    EXPECT_EQ(p->particleCount(), 30) << "alive until their lifetime";
    EXPECT_TRUE(p->isPlaying());
    run(0.1);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying()) << "a one-shot ends when its last particle dies";
    EXPECT_TRUE(p->isStopped());
    run(1);
    EXPECT_EQ(p->particleCount(), 0) << "no second burst";

    // Lifetimes drawn from a range die spread over that range.
    p->main.startLifetime = {0.5f, 1.5f};
    p->Play();
    engine().step(0.02);
    ASSERT_EQ(p->particleCount(), 30);
    // After this run the particles have only reached the shortest possible life of 0.5 s, so none
    // is gone yet. The next half second must kill some but not all, and the last one reaches the
    // upper bound of 1.5 s.
    run(0.5);
    const int atHalf = p->particleCount();
    run(0.5);
    const int atOne = p->particleCount();
    EXPECT_EQ(atHalf, 30);
    EXPECT_GT(atOne, 0);
    EXPECT_LT(atOne, 30);
    run(0.5);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, IsPlayingThroughAOneShot) {
    ParticleSystem* p = make();
    p->main.duration = 1.0f;
    p->main.startLifetime = 0.5f;
    p->emission.rateOverTime = 20;
    engine().step(0.02);
    EXPECT_FALSE(p->isPlaying());
    p->Play();  // at 0.02 s: emits until 1.02 s, the last particle dies at 1.52 s
    struct Vu {
        bool playing, emitting;
    };
    std::vector<Vu> seen;
    for (double t : {0.5, 1.0, 1.2, 1.5, 1.6}) {
        while (engine().time().time < t - 1e-6) engine().step(0.02);
        seen.push_back({p->isPlaying(), p->isEmitting()});
    }
    EXPECT_TRUE(seen[0].playing && seen[0].emitting);
    EXPECT_TRUE(seen[1].playing && seen[1].emitting);
    EXPECT_TRUE(seen[2].playing) << "emission over, particles still alive";
    EXPECT_FALSE(seen[2].emitting);
    EXPECT_TRUE(seen[3].playing);
    EXPECT_FALSE(seen[4].playing) << "the last particle has died";
    EXPECT_FALSE(p->isAlive());
    // Around 20 a second for a second.
    p->Play();
    int most = 0;
    for (int i = 0; i < 60; ++i) {
        engine().step(0.02);
        most = std::max(most, p->particleCount());
    }
    EXPECT_NEAR(most, 10, 1) << "rate x lifetime live at once";
}

TEST_F(ParticleSystemTest, LoopingSystemStoppedWithAndWithoutClearing) {
    struct Cas {
        bool clear;
    };
    for (Cas c : {Cas{false}, Cas{true}}) {
        SCOPED_TRACE(c.clear);
        ParticleSystem* p = make();
        p->main.loop = true;
        p->main.duration = 0.3f;
        p->main.startLifetime = 0.8f;
        p->emission.bursts.push_back({0, 5});
        engine().step(0.02);
        p->Play();
        run(2.0);
        EXPECT_TRUE(p->isPlaying()) << "a loop never ends by itself";
        // More than 10 means three bursts of 5 alive together, which a life of 0.8 s over a cycle
        // of 0.3 s allows.
        EXPECT_GT(p->particleCount(), 10) << "a burst every cycle";
        p->Stop(c.clear);
        EXPECT_FALSE(p->isPlaying());
        // One check serves both cases: the count is zero straight after the stop exactly when
        // clearing was asked for.
        EXPECT_EQ(p->particleCount() == 0, c.clear);
        const int left = p->particleCount();
        run(0.4);
        EXPECT_LE(p->particleCount(), left) << "nothing new after a stop";
        // Together with the 0.4 s above this makes 0.9 s, longer than the 0.8 s life, so even a
        // particle born just before the stop is gone.
        run(0.5);
        EXPECT_EQ(p->particleCount(), 0);
        EXPECT_FALSE(p->isAlive());
        engine().destroyImmediate(&p->gameObject());
    }
}

TEST_F(ParticleSystemTest, CapEmitsUpToItAndLogsOnce) {
    ScopedLogCapture log;
    ParticleSystem* p = make();
    p->main.maxParticles = 25;
    p->main.startLifetime = 10;
    p->Emit(20);
    p->Emit(20);
    p->Emit(20);
    // The first call adds 20, the second only the 5 that still fit and the third none. Two calls
    // hit the cap, yet just one warning is logged.
    EXPECT_EQ(p->particleCount(), 25);
    EXPECT_EQ(log.sink.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.sink.contains("capped at 25"));
}

TEST_F(ParticleSystemTest, SeedReplaysAndRangesHold) {
    ParticleSystem* a = make();
    ParticleSystem* b = make();
    for (ParticleSystem* p : {a, b}) {
        p->main.startSize = {5, 15};
        p->main.startSpeed = {50, 60};
        p->main.startRotation = {-30, 30};
        p->main.startLifetime = 5;
        p->main.startColorA = {1, 0, 0, 1};
        p->main.startColorB = {0, 0, 1, 1};
        p->shape.shape = ParticleSystem::Shape::Circle;
        p->shape.radius = 40;
        p->Emit(200);
    }
    ASSERT_EQ(a->particleCount(), 200);
    for (int i = 0; i < 200; ++i) {
        const auto& p = a->particles()[static_cast<std::size_t>(i)];
        // Compared exactly, without a tolerance: equal seeds and settings must give the same draws
        // in the same order. This also needs each system to keep its own random sequence, as a
        // emits all its particles before b starts.
        EXPECT_EQ(p.position, b->particles()[static_cast<std::size_t>(i)].position);
        EXPECT_GE(p.size, 5);
        EXPECT_LE(p.size, 15);
        EXPECT_GE(p.rotation, -30);
        EXPECT_LE(p.rotation, 30);
        const float speed = std::hypot(p.velocity.x, p.velocity.y);
        EXPECT_GE(speed, 50 - 1e-3);
        EXPECT_LE(speed, 60 + 1e-3);
        EXPECT_LE(std::hypot(p.position.x, p.position.y), 40 + 1e-3);
        // The blend runs from pure red to pure blue, so at a fraction t red is 1 - t and blue is
        // t.
        EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-4) << "between the two colours";
        // Circle particles move away from the centre.
        EXPECT_GE(p.position.x * p.velocity.x + p.position.y * p.velocity.y, -1e-3);
    }
}

TEST_F(ParticleSystemTest, ShapesAimWhereTheyShould) {
    struct Cas {
        ParticleSystem::Shape shape;
        float angle;
        Vec2 size;
    };
    const Cas table[] = {{ParticleSystem::Shape::Cone, 10, {}}, {ParticleSystem::Shape::Rectangle, 0, {200, 40}}};
    for (const Cas& c : table) {
        ParticleSystem* p = make();
        p->shape.shape = c.shape;
        p->shape.angle = c.angle;
        p->shape.size = c.size;
        p->shape.direction = 90;
        p->main.startLifetime = 5;
        p->Emit(100);
        for (const auto& q : p->particles()) {
            // Needs a start speed other than zero, since atan2(0, 0) gives 0 and not 90. No step
            // has run, so the positions are those at birth: within 100 and 20 of the centre for
            // the rectangle, and at the centre for the cone, whose size is zero.
            const float deg = std::atan2(q.velocity.y, q.velocity.x) * 180 / 3.14159265f;
            EXPECT_NEAR(deg, 90, c.angle + 1e-3);
            EXPECT_LE(std::fabs(q.position.x), c.size.x / 2 + 1e-3);
            EXPECT_LE(std::fabs(q.position.y), c.size.y / 2 + 1e-3);
        }
    }
    // A point with a half arc sends nothing downwards.
    ParticleSystem* p = make();
    p->shape.shape = ParticleSystem::Shape::Point;
    p->shape.arc = 180;
    p->main.startLifetime = 5;
    p->Emit(100);
    for (const auto& q : p->particles()) EXPECT_GE(q.velocity.y, -1e-3);
}

TEST_F(ParticleSystemTest, GravityColourAndSizeOverLifetime) {
    ParticleSystem* p = make();
    p->main.startSpeed = 0;
    p->main.startLifetime = 1;
    p->main.gravity = {0, -100};
    p->main.startSize = 20;
    p->colorOverLifetime.keys = {{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}};
    p->sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    engine().step(0.02);  // Start
    p->Emit(1);
    p->Simulate(0.5f);
    const auto& q = p->particles().front();
    // The expected -25 is one whole 0.5 s step with the velocity updated first: -50 a second, then
    // -50 x 0.5. The exact fall, half of 100 x 0.5 squared, would be -12.5 and lies outside the
    // tolerance of 2.
    EXPECT_NEAR(q.position.y, -100 * 0.5f * 0.5f, 2.0f) << "falls under gravity";
    UiMesh mesh;
    p->buildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_NEAR(mesh.vertices[0].color.a, 0.5f, 1e-3);
    // The start size of 20 is scaled by 0.5 at half life, giving a 10x10 quad.
    EXPECT_NEAR(mesh.area(), 10 * 10, 1e-2) << "half the size at half its life";
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhenTheEmitterMoves) {
    ParticleSystem* local = make();
    ParticleSystem* world = make();
    world->main.space = ParticleSystem::Space::World;
    for (ParticleSystem* p : {local, world}) {
        p->main.startSpeed = 0;
        p->main.startLifetime = 5;
        p->Emit(1);
    }
    engine().step(0.02);
    for (ParticleSystem* p : {local, world}) rt(&p->gameObject()).setAnchoredPosition({150, 0});
    UiMesh l, w;
    local->buildMesh(l);
    world->buildMesh(w);
    // The mesh is in the emitter's own space, where a local particle's left edge stays half a
    // size, 10, from the centre. The world particle is left 150 behind, hence -150 - 10.
    EXPECT_NEAR(l.vertices[0].position.x, -10, 1e-3) << "local particles move with the emitter";
    EXPECT_NEAR(w.vertices[0].position.x, -160, 1e-3) << "world particles stay where they were born";
}

TEST_F(ParticleSystemTest, DrawnInCanvasOrderUnderMasksAndPlaysWithChildren) {
    GameObject* canvas = makeCanvas();
    GameObject* masked = makeRect("masked", canvas, {50, 50});
    masked->addComponent<RectMask2D>();
    makeImage("back", canvas, {300, 300});
    // The child system sits below p, which itself sits in the masked rect. That rect has no
    // graphic of its own, so the draw list holds p, child and the back image.
    ParticleSystem* p = make(masked);
    ParticleSystem* child = make(&p->gameObject());
    for (ParticleSystem* s : {p, child}) {
        s->main.duration = 1;
        s->emission.bursts.push_back({0, 3});
    }
    engine().step(0.02);
    p->Play();
    EXPECT_TRUE(child->isPlaying()) << "a play reaches the children";
    engine().step(0.02);
    EXPECT_EQ(child->particleCount(), 3);
    std::vector<Graphic*> order;
    bool clipped = false;
    for (const DrawItem& d : UiSystem::of(engine()).drawList()) {
        order.push_back(d.graphic);
        if (d.graphic == p) clipped = d.clipped;
    }
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], p) << "the earlier sibling's subtree draws first";
    EXPECT_EQ(order[1], child);
    EXPECT_TRUE(clipped);
    p->Stop(true);
    EXPECT_EQ(child->particleCount(), 0);
}

}  // namespace
