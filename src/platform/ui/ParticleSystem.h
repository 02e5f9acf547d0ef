#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Random.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Matrix4.h"

namespace platform::ui {

class Sprite;
class SpriteTurns;

// A value drawn uniformly between two ends at each emission.
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float a, float b) : min(a), max(b) {}
};

// A colour over a particle's life (0 at birth, 1 at death): keys in time
// order, linear between them; no key: white.
struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;
    Color at(float t) const;
};

// A factor over a particle's life, linear between keys; no key: 1.
struct Curve {
    std::vector<std::pair<float, float>> keys;
    float at(float t) const;
};

// Particles on the UI layer: emitted from a shape by rate and bursts, moved by
// speed and gravity, drawn as textured quads in the canvas's order and under
// its masks (it is a Graphic, so the renderer and the masks treat it like an
// image). Sizes, speeds and positions are canvas units; angles in degrees,
// 90 pointing up. Simulated in the Update phase at scaled frame time.
class ParticleSystem : public Graphic {
public:
    enum class Shape { Point, Circle, Cone, Rectangle };
    enum class Space { Local, World };

    struct Burst {
        float time = 0;       // seconds into the cycle
        MinMax count{10};
        int cycles = 1;       // 0: every interval for the whole cycle
        float interval = 0.1f;
    };

    struct Particle {
        Vec2 position;  // local or world, by the system's space
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 10;
        float rotation = 0, angularVelocity = 0;
        Color color;
    };

    // The emitter's settings; change them before Play (most take effect at once).
    struct Settings {
        float duration = 1;
        bool loop = false;
        bool playOnAwake = false;
        MinMax startDelay{0};
        MinMax startLifetime{1};
        MinMax startSpeed{100};
        MinMax startSize{20};
        MinMax startRotation{0};
        MinMax angularVelocity{0};
        Color startColorA = Color::white(), startColorB = Color::white();  // drawn between the two
        Vec2 gravity{0, 0};  // units per second per second
        Space space = Space::Local;
        int maxParticles = 1000;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
    };
    struct Emission {
        float rateOverTime = 10;  // particles per second while emitting
        std::vector<Burst> bursts;
    };
    struct ShapeSettings {
        Shape shape = Shape::Cone;
        float radius = 0;        // circle; the cone's base
        bool fromEdge = false;   // circle: on the rim rather than inside
        float angle = 25;        // cone: half-angle of the spread; rectangle: spread either way
        float arc = 360;         // point and circle: the arc of directions or positions
        Vec2 size{100, 100};     // rectangle
        float direction = 90;    // cone, rectangle and the centre of the arcs
    };

    Settings main;
    Emission emission;
    ShapeSettings shape;
    ColorGradient colorOverLifetime;  // times the start colour
    Curve sizeOverLifetime;           // times the start size
    // 0: seeded from the shared generator at each Play; otherwise every Play
    // replays the same sequence.
    std::uint64_t seed = 0;

    std::shared_ptr<Sprite> sprite;  // null: flat squares

    // Starts (or restarts a finished) emission; a system already playing goes
    // on. withChildren plays the systems on the children too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles go on to their death unless cleared.
    void Stop(bool clear = false, bool withChildren = true);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Emits n at once, whatever the state, up to the cap.
    void Emit(int n);
    // Advances by dt seconds as a frame would (tests, benchmarks, prewarm).
    void Simulate(float dt);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const;
    // Playing, or particles still alive.
    bool isAlive() const { return isPlaying() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    void buildMesh(UiMesh& out) const override;
    std::shared_ptr<Texture> mainTexture() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    // age: how long before the end of the step the particle was born.
    void emitOne(float age);
    void emitCount(int n, float ageFrom, float ageTo);
    void emitBetween(float from, float to, float after);
    void step(float dt);
    std::vector<ParticleSystem*> family(bool withChildren);
    // The sprite's turned copies when particles turn (null: draw turned triangles).
    const SpriteTurns* turns() const;

    State state_ = State::Stopped;
    std::vector<Particle> particles_;
    Rng rng_;
    float time_ = 0;
    float delay_ = 0;
    float rateDebt_ = 0;
    bool emitting_ = false;
    bool capLogged_ = false;
    bool started_ = false;
    // The emitter's place in the world, worked out at the first world-space
    // birth of a step (a blast starts dozens of local-space systems a frame,
    // and the walk up a deep rect chain is most of their first step).
    const Matrix4& emitterToWorld();
    Matrix4 emitterToWorld_;
    bool emitterToWorldKnown_ = false;
    mutable std::shared_ptr<const SpriteTurns> turns_;
    mutable const Sprite* turnsOf_ = nullptr;
};

}  // namespace platform::ui
