/*
 * Drives a game in frames and owns its root objects, each of which owns its children and
 * components. step() advances the clocks, then runs starts, fixed steps, input hooks, updates,
 * tasks, scene ticking, timers, tweens, late updates, queued destroys and rendering, in that
 * order. Component calls go through lists sorted by registration serial, where removal leaves a
 * null hole, so a hook may add, disable or destroy components while a list is being walked.
 * Destroys asked for inside a frame are queued until after the late updates. Coroutine tasks are
 * polled once a frame and resumed from their innermost waiting step.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <string>

#include "platform/HierarchyVersion.h"
#include "platform/Log.h"
#include "platform/ui/Transform.h"

namespace platform {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 10;
}  // namespace

void logEngineFailure(const char* where, const char* what) {
    logLine(LogLevel::Error, std::string("__Zanfora__ [Engine] ") + where + " failed: " + what);
}

// Engines nest: the new one becomes current and remembers the one before it, so they must be
// destroyed in reverse order of creation. While scenes_ and templates_ are being constructed,
// current() still gives the previous engine.
Engine::Engine() : scenes_(*this), templates_(*this), previous_(g_current) { g_current = this; }

Engine::~Engine() {
    // Task frames go first, so the locals they hold are destroyed while the objects still exist.
    for (auto& t : tasks_)
        if (t.handle) t.handle.destroy();
    tasks_.clear();
    while (!roots_.empty()) destroyObjectNow(roots_.back().get());
    // Services go after the objects: OnDestroy hooks may still reach them.
    while (!extensions_.empty()) extensions_.pop_back();
    // Last, so the OnDestroy hooks and services torn down above still find this engine through
    // current().
    g_current = previous_;
}

// Needs a living engine; code that can run without one asks currentOrNull() instead.
Engine& Engine::current() {
    assert(g_current && "no engine");
    return *g_current;
}
Engine* Engine::currentOrNull() { return g_current; }

// ---------------------------------------------------------------- frames

void Engine::step(double dt) {
    // A negative step counts as zero, so the unscaled clocks never run backwards.
    if (dt < 0) dt = 0;
    inFrame_ = true;
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    // Only deltaTime and time follow timeScale: at a scale of 0.5, a dt of 0.02 adds 0.01 to time
    // but 0.02 to unscaledTime.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;
    // A running average that gives the newest frame one fifth of the weight: from 0.010, a frame
    // of 0.020 gives 0.012. The first frame has no history and is taken as it is.
    time_.smoothDeltaTime =
        time_.frameCount == 1 ? time_.deltaTime : time_.smoothDeltaTime * 0.8 + time_.deltaTime * 0.2;

    // Components made since the last frame get their Start before the first fixed step can reach
    // them.
    runStarts();

    // Time left over is carried to the next frame: with a fixed step of 0.02, a frame of 0.05 runs
    // two steps and keeps 0.01. At a timeScale of 0 nothing is added, so fixed steps stop.
    fixedAccumulator_ += time_.deltaTime;
    int fixedSteps = 0;
    // Absorbs rounding, so that a sum a hair under a whole step still counts as one.
    const double eps = 1e-9;
    while (fixedAccumulator_ + eps >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        // Ten steps run; the eleventh one due drops the backlog. With a fixed step of 0.02, a
        // frame of 0.5 owes 25 steps, runs 10 and forgets the rest.
        if (++fixedSteps > kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;  // a long frame does not turn into a burst of fixed steps
            break;
        }
        runHooks(Phase::FixedStep);
        runPass(2, [](Component& c) { c.FixedUpdate(); });
    }

    runHooks(Phase::Input);
    // A second round, for components made by the fixed steps or the input hooks, so they can take
    // part in this frame's Update.
    runStarts();
    runPass(0, [](Component& c) { c.Update(); });
    runTasks();
    scenes_.tick();
    runHooks(Phase::Timers);
    runHooks(Phase::Tweens);
    runPass(1, [](Component& c) { c.LateUpdate(); });
    processDestroys();
    // Cleared before the render hooks: a destroy() called from one of them takes effect at once
    // instead of being queued.
    inFrame_ = false;

    // Holes are squeezed out only when there are more than 64 and they fill over half the
    // registry. Indexes shift then, so each component's registryIndex_ is rewritten;
    // unregisterComponent relies on it to find the slot.
    if (holes_ > 64 && holes_ * 2 > components_.size()) {
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
        holes_ = 0;
    }
    compactPasses();
    runHooks(Phase::Render);
}

// The last step is shortened to land on the total: 1.0 second at a dt of 0.4 runs 0.4, 0.4 and
// 0.2. dt must be above zero, or elapsed never grows.
void Engine::runFor(double seconds, double dt) {
    double elapsed = 0;
    while (elapsed + 1e-9 < seconds) {
        double d = std::min(dt, seconds - elapsed);
        step(d);
        elapsed += d;
    }
}

bool Engine::runUntil(const std::function<bool()>& cond, double maxSeconds, double dt) {
    double elapsed = 0;
    // The condition is tested before the first step and before the time limit, so one already true
    // costs no frame and one met by the last step still counts. Steps are whole: 0.1 seconds at a
    // dt of 0.04 allows three, 0.12 in all.
    while (!cond()) {
        if (elapsed >= maxSeconds) return false;
        step(dt);
        elapsed += dt;
    }
    return true;
}

void Engine::addPhaseHook(Phase phase, std::string name, PhaseHook hook) {
    hooks_.push_back({phase, std::move(name), std::move(hook)});
}

bool Engine::hasPhaseHook(Phase phase, std::string_view name) const {
    return std::any_of(hooks_.begin(), hooks_.end(),
                       [&](const Hook& h) { return h.phase == phase && h.name == name; });
}

void Engine::removePhaseHook(Phase phase, std::string_view name) {
    std::erase_if(hooks_, [&](const Hook& h) { return h.phase == phase && h.name == name; });
}

void Engine::runHooks(Phase phase) {
    // Index walk: a hook may add another (it runs from the next frame).
    const std::size_t n = hooks_.size();
    // The second bound covers hooks removed during the walk, which shorten the list.
    for (std::size_t i = 0; i < n && i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase) continue;
        // A copy, since the hook may add or remove hooks and so move or free the stored function
        // while it runs.
        auto fn = hooks_[i].fn;
        guarded(hooks_[i].name.c_str(), [&] { fn(time_); });
    }
}

template <class F>
void Engine::forEachLiveComponent(F f) {
    // Components added during the walk are past n: they wait for their Start.
    const std::size_t n = components_.size();
    // Reaches components in registration order. One destroyed by a hook leaves a null slot, so the
    // indexes after it hold. Those not yet started, disabled, inactive or being destroyed are
    // skipped.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || c->destroying_ || !c->isActiveAndEnabled()) continue;
        guarded("component hook", [&] { f(*c); });
    }
}

template <class F>
void Engine::runPass(int pass, F f) {
    // Only what was registered before the walk runs (it waits for its Start anyway).
    PassList& list = passes_[pass];
    // Entries are sorted by serial, so the first one above this mark ends the walk.
    const std::uint64_t last = nextSerial_;
    std::size_t i = 0;
    // Lends the loop index to listInPasses, which moves it on when it inserts at or before the
    // current entry; otherwise that component would run twice. It is a stack, so passes over one
    // list can nest.
    list.cursors.push_back(&i);
    for (; i < list.entries.size(); ++i) {
        // Copied, because the hook may insert entries and reallocate the list.
        const PassEntry e = list.entries[i];
        if (e.serial > last) break;
        Component* c = e.component;
        if (!c || !c->started_ || c->destroying_ || !c->isActiveAndEnabled()) continue;
        guarded("component hook", [&] { f(*c); });
    }
    list.cursors.pop_back();
}

// Enters the component in the list of each pass whose bit is set in passes_: bit 0 is Update, bit
// 1 LateUpdate, bit 2 FixedUpdate. The lists stay sorted by serial, so a component enabled again
// gets back its old place in the order.
void Engine::listInPasses(Component& c) {
    if (c.listed_) return;
    c.listed_ = true;
    for (int p = 0; p < kPassCount; ++p) {
        if (!(c.passes_ & (1u << p))) continue;
        PassList& list = passes_[p];
        auto& v = list.entries;
        // Most come last (just made); one enabled again finds its own hole.
        auto at = !v.empty() && v.back().serial < c.serial_
                      ? v.end()
                      : std::lower_bound(v.begin(), v.end(), c.serial_,
                                         [](const PassEntry& e, std::uint64_t s) { return e.serial < s; });
        // The hole left by unlistFromPasses still carries the serial, so it is filled in place and
        // no entry or cursor moves. After a compaction the hole is gone and the entry is inserted
        // anew.
        if (at != v.end() && at->serial == c.serial_) {
            at->component = &c;
            --list.holes;
            continue;
        }
        const auto index = static_cast<std::size_t>(at - v.begin());
        v.insert(at, PassEntry{&c, c.serial_});
        // With a walk at index 4, an insert at 2 pushes the running entry to 5, and its cursor
        // follows.
        for (std::size_t* cursor : list.cursors)
            if (index <= *cursor) ++*cursor;
    }
}

// Blanks the entry but keeps its serial. Nothing shifts under a running pass, and the binary
// search still works over the holes.
void Engine::unlistFromPasses(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    for (int p = 0; p < kPassCount; ++p) {
        if (!(c.passes_ & (1u << p))) continue;
        PassList& list = passes_[p];
        auto& v = list.entries;
        auto at = std::lower_bound(v.begin(), v.end(), c.serial_,
                                   [](const PassEntry& e, std::uint64_t s) { return e.serial < s; });
        if (at != v.end() && at->component == &c) {
            at->component = nullptr;
            ++list.holes;
        }
    }
}

void Engine::compactPasses() {
    // Between frames only, when holes make up a quarter of a list.
    for (PassList& list : passes_) {
        // A list being walked is left alone, since its cursors would point at the wrong entries.
        // The threshold is 16 holes and a quarter of the list: 16 among 64 are removed, 16 among
        // 65 stay.
        if (!list.cursors.empty() || list.holes < 16 || list.holes * 4 < list.entries.size()) continue;
        std::erase_if(list.entries, [](const PassEntry& e) { return e.component == nullptr; });
        list.holes = 0;
    }
}

void Engine::runStarts() {
    // Starts may create components that start in the same pass; a few rounds at most.
    for (int round = 0; round < 8; ++round) {
        if (!woken_.empty()) {
            // Those woken go first, in the order they were queued (all before
            // the ones pending now), as if every waiting one were looked at again.
            std::vector<Component*> back;
            for (auto& r : woken_)
                if (Component* c = r.get()) back.push_back(c);
            woken_.clear();
            // startTurn_ is given once, when the component is queued after its Awake, so a long
            // wait does not cost it its turn.
            std::sort(back.begin(), back.end(),
                      [](const Component* a, const Component* b) { return a->startTurn_ < b->startTurn_; });
            pendingStart_.insert(pendingStart_.begin(), back.begin(), back.end());
        }
        if (pendingStart_.empty()) break;
        // The batch is taken out first, so components queued by a Start land in an empty list and
        // wait for the next round. What is left after eight rounds stays queued for the next call.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        bool ranAny = false;
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c || c->started_ || c->destroying_) continue;
            if (!c->isActiveAndEnabled()) {
                // Leaves the queue altogether, so a disabled component is not looked at every
                // frame; awakeAndEnable puts it in woken_ when it comes back.
                c->waiting_ = true;  // starts when it is next enabled and active
                continue;
            }
            c->waiting_ = false;
            // Set before the call, so a Start that leads back here cannot start the component
            // twice.
            c->started_ = true;
            ranAny = true;
            guarded("Start", [&] { c->Start(); });
        }
        if (!ranAny && woken_.empty()) break;
    }
}

// ---------------------------------------------------------------- objects

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    // A child joins the scene of its root, while a root joins the active scene. The owning list
    // holds the object; the returned pointer is only borrowed.
    std::unique_ptr<GameObject> o(new GameObject(*this, std::move(name)));
    GameObject* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        raw->sceneId_ = parent->root().sceneId_;
        parent->children_.push_back(std::move(o));
    } else {
        raw->sceneId_ = scenes_.activeSceneId();
        roots_.push_back(std::move(o));
    }
    ++objectCount_;
    return raw;
}

std::vector<std::unique_ptr<GameObject>>& Engine::listOf(GameObject* parent) {
    return parent ? parent->children_ : roots_;
}

// Serials only grow and are not reused; the sorted pass lists and the cut-off in runPass depend on
// that.
void Engine::registerComponent(Component* c) {
    c->serial_ = ++nextSerial_;
    c->registryIndex_ = components_.size();
    components_.push_back(c);
}

void Engine::unregisterComponent(Component* c) {
    unlistFromPasses(*c);
    // Only the slot is blanked, so a walk over components_ keeps its place; step() squeezes the
    // holes out later.
    if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
        components_[c->registryIndex_] = nullptr;
        ++holes_;
    }
    c->registryIndex_ = static_cast<std::size_t>(-1);
}

void Engine::queueStart(Component* c) {
    c->startTurn_ = ++startTurns_;
    pendingStart_.emplace_back(c);
}

// Awake runs once, even for a component that is not enabled, and queues its Start. OnEnable
// follows only if the component is enabled on an active object.
void Engine::awakeAndEnable(Component& c) {
    const bool fresh = !c.awoken_;
    if (fresh) {
        c.awoken_ = true;
        guarded("Awake", [&] { c.Awake(); });
        queueStart(&c);
    }
    // Read after Awake, which may have disabled or destroyed the component. enabledNotified_ pairs
    // the hooks: no second OnEnable without an OnDisable between.
    if (c.enabled_ && !c.enabledNotified_ && !c.destroying_ && c.gameObject().activeInHierarchy()) {
        c.enabledNotified_ = true;
        listInPasses(c);
        // A fresh component is already in pendingStart_; only one that runStarts set aside has to
        // be queued again.
        if (!fresh && c.waiting_) {  // it may start now
            c.waiting_ = false;
            woken_.emplace_back(&c);
        }
        guarded("OnEnable", [&] { c.OnEnable(); });
    }
}

void Engine::disable(Component& c) {
    if (!c.enabledNotified_) return;
    // Cleared before the hook, so a nested disable does not call OnDisable again.
    c.enabledNotified_ = false;
    unlistFromPasses(c);
    guarded("OnDisable", [&] { c.OnDisable(); });
}

void Engine::notifyActivation(GameObject& o, bool nowActive) {
    // Only the objects whose own flag lets the change through are affected.
    if (!o.activeSelf_) return;
    // Copy: hooks may add components or children.
    std::vector<Ref<Component>> comps;
    // The copies are Refs, so an entry destroyed by an earlier hook reads as null instead of
    // dangling.
    for (auto& c : o.components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->destroying_) continue;
        if (nowActive)
            awakeAndEnable(*c);
        else
            disable(*c);
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : o.children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k && !k->destroying_) notifyActivation(*k, nowActive);
}

// Inside a frame the object is only queued: destroyed in Update, it still gets its LateUpdate.
// Asking twice is harmless, since processDestroys skips a Ref that has emptied or an object
// already being destroyed.
void Engine::destroy(GameObject* o) {
    if (!o || o->destroying_) return;
    if (!inFrame_) return destroyImmediate(o);
    pendingDestroyObjects_.emplace_back(o);
}

void Engine::destroy(Component* c) {
    if (!c || c->destroying_) return;
    if (!inFrame_) return destroyImmediate(c);
    pendingDestroyComponents_.emplace_back(c);
}

void Engine::destroyImmediate(GameObject* o) {
    if (o && !o->destroying_) destroyObjectNow(o);
}

void Engine::destroyImmediate(Component* c) {
    if (c && !c->destroying_) destroyComponentNow(c);
}

void Engine::processDestroys() {
    // Destroying may ask for more destroys (OnDestroy hooks): run until none is left.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // Taken out before the loop, because the hooks may queue more; those are handled in the
        // next turn of the while loop.
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.get(); c && !c->destroying_) destroyComponentNow(c);
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto& r : objs)
            if (GameObject* o = r.get(); o && !o->destroying_) destroyObjectNow(o);
    }
}

namespace {
// Sets no flag: it lists the subtree, parents before children, and destroyObjectNow does the
// marking.
void markDestroying(GameObject& o, std::vector<GameObject*>& all) {
    all.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) markDestroying(*o.child(i), all);
}
}  // namespace

void Engine::destroyObjectNow(GameObject* o) {
    std::vector<GameObject*> subtree;
    markDestroying(*o, subtree);
    noteLayoutTreeChangeBelow(*o);
    // The whole subtree is flagged before any hook runs, so a destroy() on one of these objects
    // from a hook is ignored instead of re-entering here.
    for (auto* x : subtree) x->destroying_ = true;
    // OnDisable, then OnDestroy, object by object from the top.
    for (auto* x : subtree)
        for (auto& c : x->components_) disable(*c);
    // A component that never had its Awake gets no OnDestroy either. Every OnDisable has run by
    // now.
    for (auto* x : subtree)
        for (auto& c : x->components_)
            if (c->awoken_ && !c->destroying_) {
                c->destroying_ = true;
                x->componentsChanged();
                guarded("OnDestroy", [&] { c->OnDestroy(); });
            }
    // Objects created under a dying object by its OnDestroy hooks go with it.
    subtree.clear();
    // Listed again, so late additions are unregistered and counted too: an object with two
    // children, one of which makes another child in its OnDestroy, lowers objectCount_ by four.
    markDestroying(*o, subtree);
    for (auto* x : subtree) {
        x->destroying_ = true;
        for (auto& c : x->components_) {
            c->destroying_ = true;
            unregisterComponent(c.get());
            c->endLife();
        }
        x->componentsChanged();
        x->endLife();
    }
    objectCount_ -= subtree.size();
    auto& list = listOf(o->parent_);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == o; });
    if (it != list.end()) {
        // Taken out of the list before it is freed, so the list holds no half-destroyed entry
        // while the destructors run.
        std::unique_ptr<GameObject> keep = std::move(*it);
        list.erase(it);
        // keep goes out of scope here and frees the whole subtree
    }
}

void Engine::destroyComponentNow(Component* c) {
    c->destroying_ = true;
    c->object_->componentsChanged();
    disable(*c);
    if (c->awoken_) guarded("OnDestroy", [&] { c->OnDestroy(); });
    unregisterComponent(c);
    c->endLife();
    // The object must not keep a pointer to its freed transform. The cast brings both pointers to
    // the same base type for the comparison.
    if (c->object_->transform_ && static_cast<Component*>(c->object_->transform_) == c)
        c->object_->transform_ = nullptr;
    auto& list = c->object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Keeps the component alive past the erase, since c->object_ is still read after it.
        std::unique_ptr<Component> keep = std::move(*it);
        list.erase(it);
        c->object_->componentsChanged();
    }
}

void Engine::dontDestroyOnLoad(GameObject* o) {
    if (!o) return;
    // The mark goes on the root, so the whole tree around the object is kept, not just the object.
    o->root().sceneId_ = kKeptScene;
}

void Engine::destroySceneRoots(int sceneId) {
    // Collected as Refs first, because each destroy edits roots_ and its hooks may take other
    // doomed roots with them.
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_)
        if (r->sceneId_ == sceneId) doomed.emplace_back(r.get());
    for (auto& r : doomed)
        if (r && !r->destroying_) destroyObjectNow(r.get());
}

namespace {
// Splits at the first slash: "a/b/c" gives "a" and leaves "b/c" in rest; without a slash rest is
// empty.
std::string_view firstSegment(std::string_view path, std::string_view& rest) {
    auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}
}  // namespace

// One leading slash is ignored. Roots may share a name: when one lacks the rest of the path or its
// match is inactive, the search goes on with the next.
GameObject* Engine::find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string_view rest;
    std::string_view first = firstSegment(path, rest);
    for (auto& r : roots_) {
        if (r->destroying_ || r->name() != first) continue;
        GameObject* o = rest.empty() ? r.get() : r->findChild(rest);
        if (o && o->activeInHierarchy() && !o->destroying_) return o;
    }
    return nullptr;
}

namespace {
void collectTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    // An inactive or dying object hides its whole subtree. With firstOnly the walk ends at the
    // first match, parents before children.
    if (!o.activeSelf() || o.destroying() || (firstOnly && !out.empty())) return;
    if (o.tag() == tag) out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectTagged(*o.child(i), tag, out, firstOnly);
}
}  // namespace

GameObject* Engine::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) {
        collectTagged(*r, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) collectTagged(*r, tag, out, false);
    return out;
}

// ---------------------------------------------------------------- tasks

void Task::promise_type::unhandled_exception() {
    // The exception goes no further than the log; resumeChain reads this flag to end the chain.
    failed = true;
    try {
        // Rethrown only to recover its type and message.
        throw;
    } catch (const std::exception& e) {
        logEngineFailure("task", e.what());
    } catch (...) {
        logEngineFailure("task", "unknown failure");
    }
}

std::suspend_always Task::promise_type::await_transform(NextFrame) {
    // Ready once frameCount has passed this number. A task started in Update is polled later in
    // the same frame, and this holds it back until the next one.
    wait = AtFrame{Engine::current().time_.frameCount};
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitSeconds w) {
    const auto& t = Engine::current().time_;
    // Stored as a deadline on the chosen clock: waiting 0.5 from 2.0 gives 2.5. The realtime clock
    // goes on at a timeScale of 0, the scaled one stands still.
    wait = AtTime{(w.realtime ? t.realtimeSinceStartup : t.time) + w.seconds, w.realtime};
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitUntil w) {
    wait = std::move(w);
    return {};
}

namespace {
// When a task awaits another, the deepest one holds the wait that counts and is the one to resume.
Task::Handle innermost(Task::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

// Resumes h, then the tasks awaiting it as they finish. Returns whether the
// whole chain is over (ended or failed).
bool resumeChain(Task::Handle top, Task::Handle h) {
    h.resume();
    while (h.done() || h.promise().failed) {
        // The top frame is left for the caller to destroy; finished inner frames are destroyed
        // here.
        if (h == top) return true;
        Task::Handle parent = h.promise().parent;
        const bool failed = h.promise().failed;
        parent.promise().child = nullptr;
        h.destroy();
        if (failed) return true;  // a failed step ends the task that waited on it
        h = parent;
        // The parent's wait was for the child that has just finished, so it goes on at once, in
        // the same frame, until it suspends on something new or ends.
        h.promise().wait = Task::promise_type::Ready{};
        h.resume();
    }
    return false;
}
}  // namespace

bool Engine::taskReady(Task::Handle h) const {
    auto& w = h.promise().wait;
    if (std::holds_alternative<Task::promise_type::Ready>(w)) return true;
    if (auto* f = std::get_if<Task::promise_type::AtFrame>(&w)) return time_.frameCount > f->afterFrame;
    if (auto* t = std::get_if<Task::promise_type::AtTime>(&w))
        return (t->realtime ? time_.realtimeSinceStartup : time_.time) + 1e-9 >= t->until;
    auto& u = std::get<WaitUntil>(w);
    // A WaitUntil without a condition does not wait.
    return !u.condition || u.condition();
}

TaskHandle Engine::startTask(const Trackable* owner, Task task) {
    Task::Handle h = task.release();
    if (!h) return {};
    // The third field records whether there was an owner, since an empty token also reads as
    // expired and would end an ownerless task.
    RunningTask rt{h, {}, owner != nullptr, nextTaskId_++};
    if (owner) rt.owner = owner->lifeToken();
    bool over = false;
    // Runs at once, inside the caller, up to the first wait. A task that ends there is never
    // stored, and its returned handle is empty.
    guarded("task", [&] { over = resumeChain(h, h); });
    if (over || h.done()) {
        h.destroy();
        return {};
    }
    tasks_.push_back(std::move(rt));
    return TaskHandle{tasks_.back().id};
}

// The slot stays with a null handle, so a walk in runTasks keeps its indexes; the end of that walk
// erases it.
void Engine::stopTask(TaskHandle handle) {
    for (auto& t : tasks_)
        if (t.id == handle.id && t.handle) {
            t.handle.destroy();
            t.handle = nullptr;
        }
}

bool Engine::isRunning(TaskHandle handle) const {
    return handle.id && std::any_of(tasks_.begin(), tasks_.end(),
                                    [&](const RunningTask& t) { return t.id == handle.id && t.handle; });
}

void Engine::runTasks() {
    // Tasks started during the walk are first polled in the next frame.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RunningTask& t = tasks_[i];
        if (!t.handle) continue;
        // The owner is gone, so the task is dropped without being resumed and cannot touch it.
        if (t.tracked && t.owner.expired()) {
            t.handle.destroy();
            t.handle = nullptr;
            continue;
        }
        Task::Handle top = t.handle;
        Task::Handle h = innermost(top);
        bool ready = false;
        guarded("task condition", [&] { ready = taskReady(h); });
        if (!ready) continue;
        bool over = false;
        guarded("task", [&] { over = resumeChain(top, h); });
        // tasks_ may have grown while the task ran: index again.
        RunningTask& again = tasks_[i];
        if (over && again.handle) {
            again.handle.destroy();
            again.handle = nullptr;
        }
    }
    std::erase_if(tasks_, [](const RunningTask& t) { return !t.handle; });
}

// ---------------------------------------------------------------- application events

void Engine::sendApplicationFocus(bool focused) {
    // Goes by the registry instead of the pass lists, so components listed for no pass hear of it
    // too.
    forEachLiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}
void Engine::sendApplicationPause(bool paused) {
    forEachLiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}
void Engine::sendApplicationQuit() {
    forEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace platform
