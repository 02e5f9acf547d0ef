#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/FrameTime.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"
#include "platform/Task.h"
#include "platform/Templates.h"

namespace platform {

namespace detail {
template <class T>
struct ExtensionTag {
    static inline char id = 0;
};
}  // namespace detail

// The stand-in for the game engine: owns the scene objects, runs the frame loop
// and the clocks. One engine is current at a time (the game's, or a test's).
// A frame runs, in this order:
//   clocks; pending Starts; FixedUpdate 0..n times (and the FixedStep hooks);
//   Input hooks; pending Starts; Update; resumable tasks and scene loads;
//   Timers hooks; Tweens hooks; LateUpdate; deferred destroys; Render hooks.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // --- frames and clocks
    void step(double unscaledDelta);
    // Steps frames of dt until the given seconds of unscaled time have passed.
    void runFor(double seconds, double dt = 1.0 / 60.0);
    // Steps frames until cond holds, at most maxSeconds; returns whether it held.
    bool runUntil(const std::function<bool()>& cond, double maxSeconds, double dt = 1.0 / 60.0);
    const FrameTime& time() const { return time_; }
    void setTimeScale(double scale) { time_.timeScale = scale; }
    void setFixedDeltaTime(double dt) { time_.fixedDeltaTime = dt; }

    using PhaseHook = std::function<void(const FrameTime&)>;
    void addPhaseHook(Phase phase, std::string name, PhaseHook hook);
    bool hasPhaseHook(Phase phase, std::string_view name) const;
    void removePhaseHook(Phase phase, std::string_view name);

    // --- objects
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Destroyed at the end of the frame (or at once when no frame is running).
    void destroy(GameObject* object);
    void destroy(Component* component);
    void destroyImmediate(GameObject* object);
    void destroyImmediate(Component* component);
    // Keeps a root object (the root of the given object) across scene changes.
    void dontDestroyOnLoad(GameObject* object);
    // An active object by path; "a/b" starts at a root named "a".
    GameObject* find(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    std::size_t objectCount() const { return objectCount_; }

    // --- tasks
    // Runs the task until its first wait, then resumes it each frame after Update.
    // It ends when its owner is destroyed (owner may be null: the engine owns it).
    TaskHandle startTask(const Trackable* owner, Task task);
    void stopTask(TaskHandle handle);
    bool isRunning(TaskHandle handle) const;
    std::size_t taskCount() const { return tasks_.size(); }

    // --- application events (from the window or the phone)
    void sendApplicationFocus(bool focused);
    void sendApplicationPause(bool paused);
    void sendApplicationQuit();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // A per-engine service of type T (built on first use from the engine, and
    // destroyed after the engine's objects): the UI system, the tween engine...
    template <class T>
    T& extension() {
        const void* key = &detail::ExtensionTag<T>::id;
        for (auto& e : extensions_)
            if (e.first == key) return *static_cast<T*>(e.second.get());
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        extensions_.emplace_back(key, std::move(made));
        return ref;
    }
    template <class T>
    T* extensionOrNull() const {
        const void* key = &detail::ExtensionTag<T>::id;
        for (auto& e : extensions_)
            if (e.first == key) return static_cast<T*>(e.second.get());
        return nullptr;
    }

    SceneManager& scenes() { return scenes_; }
    Templates& templates() { return templates_; }

    // Runs a hook, logging a failure instead of letting it stop the frame.
    template <class F>
    void guarded(const char* where, F&& f);

    static constexpr int kKeptScene = -1;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend struct Task::promise_type;

    struct RunningTask {
        Task::Handle handle;
        std::weak_ptr<const void> owner;
        bool tracked = false;
        unsigned long id = 0;
    };
    struct Hook {
        Phase phase;
        std::string name;
        PhaseHook fn;
    };

    // The components enabled on an active object that have a hook for one
    // pass, in registration order (the order the passes run them in). Holes
    // are null and keep their serial; a walk's cursor moves with an entry
    // put in ahead of it.
    struct PassEntry {
        Component* component;
        std::uint64_t serial;
    };
    struct PassList {
        std::vector<PassEntry> entries;
        std::size_t holes = 0;
        std::vector<std::size_t*> cursors;  // the walks under way over this list
    };
    static constexpr int kPassCount = 3;

    void runHooks(Phase phase);
    void runStarts();
    template <class F>
    void forEachLiveComponent(F f);
    template <class F>
    void runPass(int pass, F f);
    void listInPasses(Component& c);
    void unlistFromPasses(Component& c);
    void compactPasses();
    void runTasks();
    bool taskReady(Task::Handle h) const;
    void processDestroys();
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void queueStart(Component* c);
    // Activation changes of a subtree whose active-in-hierarchy flipped.
    void notifyActivation(GameObject& o, bool nowActive);
    void awakeAndEnable(Component& c);
    void disable(Component& c);
    void destroyObjectNow(GameObject* o);
    void destroyComponentNow(Component* c);
    std::vector<std::unique_ptr<GameObject>>& listOf(GameObject* parent);
    void destroySceneRoots(int sceneId);

    FrameTime time_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::size_t objectCount_ = 0;
    std::vector<Component*> components_;  // registry walked by the update phases; holes are null
    std::size_t holes_ = 0;
    std::uint64_t nextSerial_ = 0;
    PassList passes_[kPassCount];  // Update, LateUpdate, FixedUpdate
    std::vector<Ref<Component>> pendingStart_;
    // Components that could not start (inactive or disabled) are only marked
    // waiting: the one enabled or activated since comes back here, and starts
    // in its queue turn ahead of those queued after it. (A level screen has
    // over a thousand waiting, and a blast activates dozens of effects.)
    std::vector<Ref<Component>> woken_;
    std::uint64_t startTurns_ = 0;
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<RunningTask> tasks_;
    unsigned long nextTaskId_ = 1;
    std::vector<Hook> hooks_;
    SceneManager scenes_;
    Templates templates_;
    Engine* previous_ = nullptr;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> extensions_;
};

void logEngineFailure(const char* where, const char* what);

template <class F>
void Engine::guarded(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logEngineFailure(where, e.what());
    } catch (...) {
        logEngineFailure(where, "unknown failure");
    }
}

}  // namespace platform
