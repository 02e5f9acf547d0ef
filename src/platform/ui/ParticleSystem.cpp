/*
 * Ages, emits and draws the particles of one UI emitter. Each frame Update scales the time and
 * passes it through Simulate to step, which moves the live particles, cuts the rest of the frame
 * into windows of the emission cycle and hands each one to emitBetween. From there emitCount
 * applies the cap and emitOne draws one particle from the settings. The random draws share one
 * generator, so their order is part of what a fixed seed replays. Later, buildMesh and mainTexture
 * read the particle list and must agree on which texture the quads use.
 */
#include "platform/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteTurns.h"

namespace platform::ui {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Settings are plain public fields, so a NaN or infinity is replaced where it is read, before it
// can reach a particle.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

Vec2 direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

}  // namespace

// Times outside the keys take the nearest end's colour. Where two keys share a time, the earlier
// one holds at that exact time and the later one just after it, which gives a hard step.
Color ColorGradient::at(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const auto& [t0, c0] = keys[i - 1];
            const auto& [t1, c1] = keys[i];
            const float span = t1 - t0;
            return span > 0 ? Color::lerpUnclamped(c0, c1, (t - t0) / span) : c1;
        }
    }
    return keys.back().second;
}

// Interpolates as the gradient does: with keys (0.2, 1) and (0.8, 4), t = 0.5 gives 1 + 3 * 0.3 /
// 0.6 = 2.5.
float Curve::at(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            const float span = t1 - t0;
            return span > 0 ? v0 + (v1 - v0) * (t - t0) / span : v1;
        }
    }
    return keys.back().second;
}

void ParticleSystem::Awake() {
    Graphic::Awake();
    // Particles never take the pointer from what lies beneath them.
    setRaycastTarget(false);
}

void ParticleSystem::Start() {
    started_ = true;
    // An earlier Play or Emit takes precedence, so its particles are not joined by a second start.
    // Only this system is played here; a child starts by its own playOnAwake.
    if (main.playOnAwake && state_ == State::Stopped && particles_.empty()) Play(false);
}

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().getComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : family(withChildren)) {
        if (p->state_ == State::Playing) continue;
        // Resuming keeps the clock, the remaining delay, the rate debt and the random sequence, so
        // the run goes on where it was paused.
        if (p->state_ == State::Paused) {
            p->state_ = State::Playing;
            continue;
        }
        p->state_ = State::Playing;
        // Reseeding comes before the delay is drawn, so a fixed seed repeats the delay as well.
        // Particles left from an earlier run are kept.
        p->rng_.reseed(p->seed ? p->seed : Random::looks().next());
        p->time_ = 0;
        p->rateDebt_ = 0;
        p->emitting_ = true;
        const float d0 = finiteOr(p->main.startDelay.min, 0), d1 = finiteOr(p->main.startDelay.max, 0);
        p->delay_ = std::max(0.0f, d0 == d1 ? d0 : p->rng_.range(d0, d1));
    }
}

void ParticleSystem::Stop(bool clear, bool withChildren) {
    for (ParticleSystem* p : family(withChildren)) {
        // With particles still alive, Update keeps stepping a stopped system until the last one
        // dies.
        p->state_ = State::Stopped;
        p->emitting_ = false;
        if (clear) p->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : family(withChildren)) p->particles_.clear();
}

// Only a playing system can be paused; one that is stopped with particles still alive keeps moving
// them.
void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : family(withChildren))
        if (p->state_ == State::Playing) p->state_ = State::Paused;
}

// True during the start delay too, and false once a single cycle has run out, even while isPlaying
// still holds for the last particles.
bool ParticleSystem::isEmitting() const { return state_ == State::Playing && emitting_; }

void ParticleSystem::Emit(int n) {
    if (n <= 0) return;
    // Reseeds only from an idle, empty system, so further calls while particles live continue the
    // sequence instead of repeating the same particles.
    if (isStopped() && particles_.empty()) rng_.reseed(seed ? seed : Random::looks().next());
    // The emitter may have moved since the matrix was last worked out.
    emitterToWorldKnown_ = false;
    emitCount(n, 0, 0);
}

void ParticleSystem::emitCount(int n, float ageFrom, float ageTo) {
    const int cap = std::max(0, main.maxParticles);
    // Negative when maxParticles was lowered below the live count; then nothing is born, but the
    // live particles stay.
    const int room = cap - static_cast<int>(particles_.size());
    if (n > room) {
        if (!capLogged_) {
            capLogged_ = true;
            logLine(LogLevel::Warning, "particles: " + gameObject().name() + " is capped at " + std::to_string(cap) +
                                           " live particles");
        }
        // Cut before the ages are spread, so the particles that fit still cover the whole window:
        // at a cap of 1000 with 990 live, a request for 50 gives 10 spread from ageFrom to ageTo.
        n = std::max(0, room);
    }
    for (int i = 0; i < n; ++i) {
        // Born inside the step: already aged by the part of it after their birth.
        const float age = n == 1 ? ageTo : ageFrom + (ageTo - ageFrom) * static_cast<float>(i) / static_cast<float>(n - 1);
        emitOne(std::max(0.0f, age));
    }
}

void ParticleSystem::emitOne(float age) {
    // Accepts the ends in either order. Equal ends take no random number, so turning a constant
    // into a range shifts every later draw of a seeded run.
    auto pick = [this](MinMax m, float fallback) {
        const float a = finiteOr(m.min, fallback), b = finiteOr(m.max, fallback);
        return a == b ? a : rng_.range(std::min(a, b), std::max(a, b));
    };
    Particle p;
    // Kept above zero because buildMesh divides the age by it.
    p.lifetime = std::max(1e-3f, pick(main.startLifetime, 1));
    p.size = std::max(0.0f, pick(main.startSize, 0));
    p.rotation = pick(main.startRotation, 0);
    p.angularVelocity = pick(main.angularVelocity, 0);
    p.color = Color::lerpUnclamped(main.startColorA, main.startColorB, static_cast<float>(rng_.unit()));
    const float speed = pick(main.startSpeed, 0);

    Vec2 pos{0, 0};
    Vec2 dir = direction(shape.direction);
    const float radius = std::max(0.0f, finiteOr(shape.radius, 0));
    auto arcAngle = [&] {
        const float arc = std::clamp(finiteOr(shape.arc, 360), 0.0f, 360.0f);
        // Centred on the direction: 90 with an arc of 180 gives angles from 0 to 180.
        return shape.direction - arc / 2 + static_cast<float>(rng_.unit()) * arc;
    };
    auto spread = [&] {
        const float a = std::clamp(finiteOr(shape.angle, 0), 0.0f, 180.0f);
        // The angle goes to either side: direction 90 with angle 25 gives 65 to 115.
        return shape.direction + (static_cast<float>(rng_.unit()) * 2 - 1) * a;
    };
    switch (shape.shape) {
        case Shape::Point: dir = direction(arcAngle()); break;
        case Shape::Circle: {
            const float a = arcAngle();
            // Uniform over the disc: the square root of a uniform radius.
            const float r = shape.fromEdge ? radius : radius * std::sqrt(static_cast<float>(rng_.unit()));
            dir = direction(a);
            pos = dir * r;
            break;
        }
        case Shape::Cone: {
            const float a = spread();
            dir = direction(a);
            if (radius > 0) {
                // The cone's base is a line at right angles to its direction, reaching radius to
                // each side of the centre.
                const Vec2 across = direction(shape.direction + 90);
                pos = across * ((static_cast<float>(rng_.unit()) * 2 - 1) * radius);
            }
            break;
        }
        case Shape::Rectangle: {
            const Vec2 s{std::max(0.0f, finiteOr(shape.size.x, 0)), std::max(0.0f, finiteOr(shape.size.y, 0))};
            pos = {(static_cast<float>(rng_.unit()) - 0.5f) * s.x, (static_cast<float>(rng_.unit()) - 0.5f) * s.y};
            dir = direction(spread());
            break;
        }
    }
    p.velocity = dir * speed;
    p.position = pos;
    // Converted once at birth, so later moves of the emitter leave the particle where it is.
    // Gravity is added after this and so acts along world axes here.
    if (main.space == Space::World) {
        const Matrix4& toWorld = emitterToWorld();
        const Vec3 w = toWorld.transformPoint({pos.x, pos.y, 0});
        const Vec3 v = toWorld.transformVector({p.velocity.x, p.velocity.y, 0});
        p.position = {w.x, w.y};
        p.velocity = {v.x, v.y};
    }
    if (age > 0) {
        // Held just under the lifetime, so a particle born early in a long step is still there to
        // be drawn once.
        p.age = std::min(age, p.lifetime * 0.999f);
        // Same order as in step, velocity before position, taken as one step of the particle's
        // age: upward speed 100 with gravity -200 and age 0.1 gives speed 80 and a move of 8.
        p.velocity = p.velocity + Vec2{finiteOr(main.gravity.x, 0), finiteOr(main.gravity.y, 0)} * p.age;
        p.position = p.position + p.velocity * p.age;
        p.rotation += p.angularVelocity * p.age;
    }
    particles_.push_back(p);
}

// Valid only until the emitter moves, so step and Emit clear the flag before they emit.
const Matrix4& ParticleSystem::emitterToWorld() {
    if (!emitterToWorldKnown_) {
        emitterToWorld_ = rectTransform().localToWorldMatrix();
        emitterToWorldKnown_ = true;
    }
    return emitterToWorld_;
}

// Covers cycle times from (included) to to (excluded); after is the time left in the step once the
// window ends, and is added to each newborn's age.
void ParticleSystem::emitBetween(float from, float to, float after) {
    // Rate: whole particles as the debt passes one, spread over the window.
    const float rate = std::max(0.0f, finiteOr(emission.rateOverTime, 0));
    // The fraction carries over between steps: at 10 a second and steps of 0.016 the debt grows by
    // 0.16, reaches 1.12 on the seventh, emits one and keeps 0.12.
    rateDebt_ += rate * (to - from);
    const int byRate = static_cast<int>(rateDebt_);
    rateDebt_ -= static_cast<float>(byRate);
    // Four particles in a window of 0.1 with after 0 get ages 0, 0.025, 0.05 and 0.075.
    if (byRate > 0) emitCount(byRate, after, after + (to - from) * static_cast<float>(byRate - 1) / static_cast<float>(byRate));
    for (const Burst& b : emission.bursts) {
        const float interval = std::max(1e-3f, finiteOr(b.interval, 0.1f));
        const int cycles = b.cycles > 0 ? b.cycles : std::numeric_limits<int>::max();
        for (int k = 0; k < cycles; ++k) {
            const float t = finiteOr(b.time, 0) + static_cast<float>(k) * interval;
            // A burst falling exactly on a window's end is left to the window that starts there,
            // so it fires once.
            if (t >= to || t >= main.duration) break;
            if (t < from) continue;
            const float c0 = finiteOr(b.count.min, 0), c1 = finiteOr(b.count.max, 0);
            const float c = c0 == c1 ? c0 : rng_.range(std::min(c0, c1), std::max(c0, c1));
            const float age = after + (to - t);
            emitCount(static_cast<int>(std::lround(std::max(0.0f, c))), age, age);
        }
    }
}

void ParticleSystem::step(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Live particles first, so those born in this step are not moved twice.
    const Vec2 g{finiteOr(main.gravity.x, 0), finiteOr(main.gravity.y, 0)};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + g * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Past this point only emission is left, so stopped systems have still had their live
    // particles moved.
    if (state_ != State::Playing) return;
    float left = dt;
    if (delay_ > 0) {
        const float d = std::min(delay_, left);
        delay_ -= d;
        // The step's remainder after the delay goes to emission: a delay of 0.05 in a step of 0.08
        // leaves 0.03.
        left -= d;
        if (left <= 0) return;
    }
    if (emitting_) {
        emitterToWorldKnown_ = false;
        const float duration = std::max(1e-3f, finiteOr(main.duration, 1));
        float from = time_;
        float to = time_ + left;
        if (main.loop) {
            // Each cycle end inside the step closes a window. With duration 1, time 0.9 and 0.3 to
            // go, it emits 0.9 to 1 with 0.2 left over, then 0 to 0.2, so bursts at time 0 fire
            // again.
            while (to >= duration) {
                emitBetween(from, duration, to - duration);
                from = 0;
                to -= duration;
            }
            emitBetween(from, to, 0);
            time_ = to;
        } else {
            emitBetween(from, std::min(to, duration), std::max(0.0f, to - duration));
            time_ = std::min(to, duration);
            if (to >= duration) emitting_ = false;
        }
    }
    // A single-cycle system counts as playing until its last particle is gone; a looping one does
    // not end here.
    if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Simulate(float dt) {
    // A pause also freezes the live particles, whereas a stop lets them run out.
    if (state_ == State::Paused) return;
    step(dt * std::max(0.0f, finiteOr(main.simulationSpeed, 1)));
}

void ParticleSystem::Update() {
    if (state_ == State::Stopped && particles_.empty()) return;
    const FrameTime& t = gameObject().engine().time();
    Simulate(static_cast<float>(main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

const SpriteTurns* ParticleSystem::turns() const {
    // Decided from the settings, not from the live particles, so the whole mesh uses one texture.
    const bool turning = main.startRotation.min != 0 || main.startRotation.max != 0 || main.angularVelocity.min != 0 ||
                         main.angularVelocity.max != 0;
    if (!turning || !sprite || sprite->destroyed()) return nullptr;
    if (turnsOf_ != sprite.get() || !turns_) {
        turns_ = SpriteTurns::of(sprite);
        turnsOf_ = sprite.get();
    }
    return turns_.get();
}

std::shared_ptr<Texture> ParticleSystem::mainTexture() const {
    // Same choice as in buildMesh: the turned copies' coordinates fit only their own texture.
    if (const SpriteTurns* t = turns()) return t->texture();
    return sprite && !sprite->destroyed() ? sprite->texture() : nullptr;
}

void ParticleSystem::buildMesh(UiMesh& out) const {
    out.clear();
    if (particles_.empty()) return;
    out.vertices.reserve(particles_.size() * 4);
    out.indices.reserve(particles_.size() * 6);
    const Color tint = drawColor();
    const Rect uv = sprite && !sprite->destroyed() ? sprite->uvRect() : Rect{0, 0, 1, 1};
    const bool world = main.space == Space::World;
    const SpriteTurns* turned = turns();
    // Rebuilt with each mesh, so world-space particles hold their place while the emitter moves.
    // Only centres go through it; size and rotation are applied in local units.
    const Matrix4 toLocal = world ? rectTransform().localToWorldMatrix().inverse() : Matrix4{};
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = p.size * sizeOverLifetime.at(life) * 0.5f;
        // Also drops a NaN size.
        if (!(half > 0)) continue;
        const Color g = colorOverLifetime.at(life);
        const Color c{p.color.r * g.r * tint.r, p.color.g * g.g * tint.g, p.color.b * g.b * tint.b,
                      p.color.a * g.a * tint.a};
        Vec2 centre = p.position;
        if (world) {
            const Vec3 l = toLocal.transformPoint({centre.x, centre.y, 0});
            centre = {l.x, l.y};
        }
        const Color cc = c.clamped();
        if (cc.a <= 0) continue;
        if (turned) {
            // An upright quad showing the copy turned nearest to the particle.
            const SpriteTurns::Turn& t = turned->turn(p.rotation);
            const float side = half * 2;
            const Vec2 lo = centre + t.quad.min() * side, hi = centre + t.quad.max() * side;
            out.addQuad(lo, hi, t.uv.min(), t.uv.max(), cc);
            continue;
        }
        // Upright particles skip the sine and cosine. The path below serves turned particles when
        // there are no turned copies, as with flat squares.
        if (p.rotation == 0) {
            out.addQuad({centre.x - half, centre.y - half}, {centre.x + half, centre.y + half}, uv.min(), uv.max(), cc);
            continue;
        }
        // Counter-clockwise for a positive angle, as objects turn about z.
        const float a = p.rotation * kDegToRad;
        // Half-edges of the turned square; the corners are the centre plus or minus each, and the
        // two triangles share the diagonal from i0 to i2.
        const Vec2 ux = Vec2{std::cos(a), std::sin(a)} * half;
        const Vec2 uy = Vec2{-std::sin(a), std::cos(a)} * half;
        const std::uint32_t i0 = out.addVertex(centre - ux - uy, {uv.x, uv.y}, cc);
        const std::uint32_t i1 = out.addVertex(centre + ux - uy, {uv.xMax(), uv.y}, cc);
        const std::uint32_t i2 = out.addVertex(centre + ux + uy, {uv.xMax(), uv.yMax()}, cc);
        const std::uint32_t i3 = out.addVertex(centre - ux + uy, {uv.x, uv.yMax()}, cc);
        out.addTriangle(i0, i1, i2);
        out.addTriangle(i0, i2, i3);
    }
}

}  // namespace platform::ui
