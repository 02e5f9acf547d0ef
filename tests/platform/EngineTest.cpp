/*
 * Checks the engine's frame loop, component life cycle, references, templates, scenes, tasks and
 * clock by stepping it by hand with chosen frame lengths. Tracer components write their hooks as
 * "label.Hook" through trace() into the running test's events vector, and the tests compare that
 * vector with the order they expect. Many tests build objects, step once so that Start is behind
 * them, clear events, then step again and look at what that frame alone wrote. Frame lengths
 * matter: the fixed step is 0.02 seconds, so a fresh 0.01 step runs no FixedUpdate and a fresh
 * 0.02 step runs one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/SetTimeout.h"
#include "platform/Engine.h"
#include "support/EngineFixture.h"

using platform::Callback;
using platform::Component;
using platform::GameObject;
using platform::Phase;
using platform::Ref;

namespace {

// Points at the events vector of the test that is running. While it is null, trace() drops its
// text, so a hook that fires outside a test's lifetime writes nothing.
std::vector<std::string>* g_trace = nullptr;
void trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Writes every hook it gets into the trace, prefixed by its label.
struct Tracer : Component {
    // The default shows up in traces: on an active object Awake and OnEnable run inside
    // addComponent, before the creator can set a label, so they are written as "t.Awake" and
    // "t.OnEnable".
    std::string label = "t";
    int value = 0;  // set by the creator before Start
    // Stays -1 until Start runs, so a 0 here proves that Start ran and saw the untouched default
    // of value.
    int valueAtStart = -1;
    void Awake() override { trace(label + ".Awake"); }
    void OnEnable() override { trace(label + ".OnEnable"); }
    void OnDisable() override { trace(label + ".OnDisable"); }
    void Start() override {
        valueAtStart = value;
        trace(label + ".Start");
    }
    void Update() override { trace(label + ".Update"); }
    void LateUpdate() override { trace(label + ".LateUpdate"); }
    void FixedUpdate() override { trace(label + ".FixedUpdate"); }
    void OnDestroy() override { trace(label + ".OnDestroy"); }
};

class EngineTest : public testing_support::EngineFixture {
protected:
    // The member events is built before this body runs, so its address is already valid here.
    EngineTest() { g_trace = &events; }
    // This body runs before events and the base fixture are destroyed, so hooks called from then
    // on can't write into a dead vector.
    ~EngineTest() override { g_trace = nullptr; }
    std::vector<std::string> events;
    // The label is set after addComponent returns. Under an inactive parent Awake has not run by
    // then, so the later Awake carries the real label instead of "t".
    Tracer* make(const std::string& label, GameObject* parent = nullptr) {
        auto* o = GameObject::Create(label, parent);
        auto* t = o->addComponent<Tracer>();
        t->label = label;
        return t;
    }
};

TEST_F(EngineTest, PhasesRunInTheirFixedOrder) {
    make("c");
    struct Destroyed : Component {
        void OnDestroy() override { trace("destroy"); }
    };
    auto* doomed = GameObject::Create("doomed")->addComponent<Destroyed>();
    // A step of zero length runs Start but adds no time, so the step measured below begins with
    // nothing saved up towards a fixed step.
    engine().step(0);  // starts them
    // Indexed by the numeric value of Phase. The entry at index 2 gets no hook below; it holds the
    // place so that the names after it line up with their phases.
    static const char* names[] = {"fixed-hook", "input", "timers-hook", "tweens", "render"};
    for (auto ph : {Phase::FixedStep, Phase::Input, Phase::Tweens, Phase::Render})
        engine().addPhaseHook(ph, names[static_cast<int>(ph)],
                              [ph](const platform::FrameTime&) { trace(names[static_cast<int>(ph)]); });
    // Input asks for a destroy: it happens after LateUpdate.
    engine().addPhaseHook(Phase::Input, "killer", [&](const platform::FrameTime&) {
        // The destroy is only asked for here, in the input phase; "destroy" appears in the trace
        // after "c.LateUpdate". Clearing the pointer keeps the hook from using it again in a later
        // frame.
        if (doomed) engine().destroy(&doomed->gameObject());
        doomed = nullptr;
    });
    struct TimerProbe {
        void Fire() { trace("timer"); }
    } timer;
    // A delay of zero still waits for the next step, where the timer fires between Update and the
    // tweens.
    SetTimeout::Add(Callback::bind<&TimerProbe::Fire>(&timer), 0.0f);

    events.clear();
    // Exactly one fixed step long, so "c.FixedUpdate" appears once.
    engine().step(0.02);
    const std::vector<std::string> expected = {"fixed-hook", "c.FixedUpdate", "input",        "c.Update",
                                               "timer",      "tweens",        "c.LateUpdate", "destroy",
                                               "render"};
    EXPECT_EQ(events, expected);
}

TEST_F(EngineTest, FixedUpdateRunsZeroToManyTimesPerFrame) {
    make("c");
    engine().step(0);
    // Counts and then clears, so each call covers only the steps made since the one before.
    auto countFixed = [&] {
        int n = 0;
        for (auto& e : events) n += e == "c.FixedUpdate";
        events.clear();
        return n;
    };
    events.clear();
    engine().step(0.01);
    EXPECT_EQ(countFixed(), 0);
    engine().step(0.01);  // the two halves make one step
    EXPECT_EQ(countFixed(), 1);
    // The step before left no remainder, so 0.065 gives three fixed steps of 0.02 and 0.005 stays
    // over.
    engine().step(0.065);
    EXPECT_EQ(countFixed(), 3);
}

TEST_F(EngineTest, StartRunsBeforeFirstUpdateAfterFieldsSetInTheCreatingFrame) {
    struct Spawner : Component {
        Tracer* spawned = nullptr;
        void Update() override {
            // Spawns once only; later frames must not replace the child under test.
            if (spawned) return;
            auto* o = GameObject::Create("child", &gameObject());
            spawned = o->addComponent<Tracer>();
            spawned->label = "child";
            spawned->value = 42;  // same frame, after Awake, before Start
        }
    };
    auto* spawner = GameObject::Create("spawner")->addComponent<Spawner>();
    // The spawner's own Start and first Update both fall in this step, so the child is made in the
    // middle of an Update walk.
    engine().step(0.016);  // spawner starts and spawns
    ASSERT_NE(spawner->spawned, nullptr);
    // Awake and OnEnable run inside addComponent; no Start or Update in the creating frame.
    EXPECT_EQ(events, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    events.clear();
    engine().step(0.016);
    EXPECT_EQ(spawner->spawned->valueAtStart, 42);
    ASSERT_FALSE(events.empty());
    // The two steps add up to 0.032, enough for one fixed step in this frame, and Start still
    // comes first, ahead of FixedUpdate as well as Update.
    EXPECT_EQ(events.front(), "child.Start");
    EXPECT_NE(std::find(events.begin(), events.end(), "child.Update"), events.end());
}

TEST_F(EngineTest, ActivationDrivesAwakeEnableAndDisable) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* t = make("c", parent);
    EXPECT_TRUE(events.empty());  // inactive: no Awake yet
    engine().step(0.016);
    EXPECT_TRUE(events.empty());
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    events.clear();
    // The object is active here, so the component's own flag calls the hooks at once, without a
    // step. Awake isn't repeated: it ran when the parent was activated.
    t->setEnabled(false);
    t->setEnabled(true);
    // Turning off the parent reaches the child's component through the hierarchy, though neither
    // the child's own flag nor the component's changes.
    parent->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.OnDisable"}));
    events.clear();
    engine().step(0.016);
    EXPECT_TRUE(events.empty());  // inactive: no Start, no Update
    // Already inactive through its parent, so this writes nothing; it only records the child's own
    // flag for the next line.
    t->gameObject().SetActive(false);
    parent->SetActive(true);  // the child's own flag keeps it off
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(t->isActiveAndEnabled());
}

TEST_F(EngineTest, WaitingComponentsStartInTheirOrderOnceTheyCanRunAfterIdleFrames) {
    auto* off = make("off");    // its object goes inactive before its Start
    auto* later = make("later");  // disabled before its Start
    auto* gone = make("gone");    // destroyed while it waits
    off->gameObject().SetActive(false);
    later->setEnabled(false);
    gone->setEnabled(false);
    engine().runFor(0.1);  // idle frames while they wait
    // A component destroyed while it waits must also leave the list of those still to start, or
    // the step below would reach a dead one.
    engine().destroyImmediate(&gone->gameObject());
    events.clear();
    // Enabled in the reverse of their creation order on purpose: the starts must follow creation
    // order, not the order in which they became able to run.
    later->setEnabled(true);
    off->gameObject().SetActive(true);
    engine().step(0.016);
    ASSERT_GE(events.size(), 4u);
    // Skips the two OnEnable entries written by the lines above, "later" then "off"; the next two
    // entries are the starts.
    const std::vector<std::string> starts = {events.begin() + 2, events.begin() + 4};
    EXPECT_EQ(starts, (std::vector<std::string>{"off.Start", "later.Start"}));
    EXPECT_EQ(off->valueAtStart, 0);
    events.clear();
    engine().step(0.016);
    EXPECT_EQ(std::count(events.begin(), events.end(), "off.Start"), 0);
}

TEST_F(EngineTest, AWaitingComponentStartsOnceWhenItCanRunEvenFromAnotherStart) {
    auto* parent = make("parent");
    auto* child = make("child", &parent->gameObject());
    auto* flick = make("flick");
    parent->gameObject().SetActive(false);  // both wait under the inactive parent
    flick->setEnabled(false);
    engine().step(0.016);
    events.clear();
    flick->setEnabled(true);
    // The net state is disabled again. The short enable must neither start the component nor lose
    // its place among those waiting.
    flick->setEnabled(false);  // on and off again before the frame: still waiting
    engine().step(0.016);
    EXPECT_EQ(std::count(events.begin(), events.end(), "flick.Start"), 0);

    // A Start that activates the parent starts both in the same frame, in their order.
    struct Opener : Component {
        GameObject* target = nullptr;
        void Start() override { target->SetActive(true); }
    };
    // Made after parent and child, so its Start comes after their turn in creation order, yet both
    // must still start in this same frame. The target is set after Awake and before Start, which
    // is what lets Start use it.
    GameObject::Create("opener")->addComponent<Opener>()->target = &parent->gameObject();
    events.clear();
    engine().step(0.016);
    std::vector<std::string> starts;
    for (const auto& e : events)
        if (e.ends_with(".Start")) starts.push_back(e);
    EXPECT_EQ(starts, (std::vector<std::string>{"parent.Start", "child.Start"}));
    EXPECT_EQ(child->valueAtStart, 0);

    flick->setEnabled(true);
    events.clear();
    // Runs several frames, so a second Start of flick, or a repeated one of parent, would show in
    // the counts.
    engine().runFor(0.05);
    EXPECT_EQ(std::count(events.begin(), events.end(), "flick.Start"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "parent.Start"), 0);
}

// The entries of one pass ("Update", "LateUpdate", ...) in the order they ran.
std::vector<std::string> pass(const std::vector<std::string>& events, const std::string& hook) {
    // The dot is part of the match: "c.LateUpdate" ends with "Update" but not with ".Update", so
    // the passes stay apart. For "sw.Update" the label is the first 9 - 6 - 1 = 2 characters,
    // "sw".
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.ends_with("." + hook)) out.push_back(e.substr(0, e.size() - hook.size() - 1));
    return out;
}

TEST_F(EngineTest, PassesRunInRegistrationOrderThroughChangesMadeDuringTheWalk) {
    // What one component does from its Update in the third frame, to the others.
    struct Switcher : Tracer {
        bool armed = false;
        GameObject* early = nullptr;
        Tracer* prev = nullptr;
        Tracer* late = nullptr;
        Tracer* doomed = nullptr;
        Tracer* deferred = nullptr;
        Tracer* fresh = nullptr;
        void Update() override {
            // Traces its own turn before changing anything, so "sw" is in the list in the armed
            // frame too.
            Tracer::Update();
            if (!armed) return;
            // One shot: without this the same changes would be made again next frame, on
            // components that are gone by then.
            armed = false;
            early->SetActive(true);  // ahead of this one: its next turn is the next pass
            prev->setEnabled(false);  // has run: no LateUpdate
            late->setEnabled(true);   // after this one: runs in this very pass
            // Takes effect at once. Doomed comes later in the running walk, so the walk must pass
            // over an entry that vanished ahead of it.
            gameObject().engine().destroyImmediate(doomed);
            gameObject().engine().destroy(&deferred->gameObject());  // runs out its frame
            // Added to the holder, which outlives deferred. The new component joins at the end of
            // the order and doesn't start before the next frame.
            fresh = deferred->gameObject().parent()->addComponent<Tracer>();
            fresh->label = "fresh";
        }
    };
    auto* e1 = make("e1");
    auto* prev = make("prev");
    // Shares its object with prev, as doomed does with late, so disabling or destroying one
    // component must leave its neighbour running. The registration order is e1, prev, sw, late,
    // doomed, deferred, tail.
    auto* sw = prev->gameObject().addComponent<Switcher>();
    sw->label = "sw";
    auto* late = make("late");
    auto* doomed = late->gameObject().addComponent<Tracer>();
    doomed->label = "doomed";
    auto* holder = GameObject::Create("holder");
    auto* deferred = make("deferred", holder);
    make("tail");
    // Only these may be asked about the two after the armed frame; the raw pointers dangle by
    // then.
    Ref<Tracer> doomedRef(doomed), deferredRef(deferred);
    sw->early = &e1->gameObject();
    sw->prev = prev;
    sw->late = late;
    sw->doomed = doomed;
    sw->deferred = deferred;
    engine().step(0.02);  // all start
    // Switched off after their Start, so when they return only their place in the passes is in
    // question, not a pending start.
    e1->gameObject().SetActive(false);
    late->setEnabled(false);
    events.clear();
    engine().step(0.02);
    using L = std::vector<std::string>;
    EXPECT_EQ(pass(events, "Update"), (L{"prev", "sw", "doomed", "deferred", "tail"}));

    sw->armed = true;
    events.clear();
    engine().step(0.02);
    // The fixed pass comes before the Update that makes the changes, so it still shows the old
    // set.
    EXPECT_EQ(pass(events, "FixedUpdate"), (L{"prev", "sw", "doomed", "deferred", "tail"}));
    // Late was enabled ahead of the walk and gets its turn; e1 was activated behind it and
    // doesn't. Doomed is gone, deferred still runs.
    EXPECT_EQ(pass(events, "Update"), (L{"prev", "sw", "late", "deferred", "tail"}));
    // Now e1 is back in first place, prev is out, and deferred gets its last turn before the end
    // of the frame.
    EXPECT_EQ(pass(events, "LateUpdate"), (L{"e1", "sw", "late", "deferred", "tail"}));
    EXPECT_FALSE(doomedRef);
    EXPECT_FALSE(deferredRef);

    events.clear();
    engine().step(0.02);
    EXPECT_EQ(pass(events, "Start"), (L{"fresh"}));
    for (const char* hook : {"FixedUpdate", "Update", "LateUpdate"})
        EXPECT_EQ(pass(events, hook), (L{"e1", "sw", "late", "tail", "fresh"})) << hook;

    prev->setEnabled(true);  // back in its own place
    events.clear();
    engine().step(0.02);
    EXPECT_EQ(pass(events, "Update"), (L{"e1", "prev", "sw", "late", "tail", "fresh"}));

    // A component that clears the scene from its Update, as a reset does: what
    // went is never walked again, and what is made afterwards runs in its turn.
    struct Clearer : Tracer {
        bool armed = false;
        void Update() override {
            Tracer::Update();
            if (!armed) return;
            armed = false;
            auto& e = gameObject().engine();
            // Counts down because destroying a root shortens the list: going up would skip the one
            // that moves into the freed index. The test-then-decrement form also ends properly at
            // 0 with an unsigned index.
            for (std::size_t i = e.rootCount(); i-- > 0;)
                if (e.root(i) != &gameObject()) e.destroyImmediate(e.root(i));
            auto* again = GameObject::Create("again")->addComponent<Tracer>();
            again->label = "again";
        }
    };
    auto* clearer = GameObject::Create("clearer")->addComponent<Clearer>();
    clearer->label = "clearer";
    engine().step(0.02);
    clearer->armed = true;
    events.clear();
    engine().step(0.02);
    // Clearer was registered last, so the others have had their Update before it removes them;
    // only the LateUpdate pass shows the loss.
    EXPECT_EQ(pass(events, "Update"), (L{"e1", "prev", "sw", "late", "tail", "fresh", "clearer"}));
    EXPECT_EQ(pass(events, "LateUpdate"), (L{"clearer"}));
    // The clearer's own object and the one it made.
    EXPECT_EQ(engine().objectCount(), 2u);
    events.clear();
    engine().runFor(0.1, 0.02);
    EXPECT_EQ(pass(events, "Start"), (L{"again"}));
    // 0.1 seconds in frames of 0.02 makes five frames, with two components updating in each: ten
    // entries.
    EXPECT_EQ(pass(events, "Update").size(), 10u);
    EXPECT_EQ(pass(events, "Update").back(), "again");
}

// However a component type declares a hook, the pass runs it; one that
// declares none of a pass is only left out of that pass.
class HookDeclarations : public EngineTest {};

struct PublicHooks : Component {
    void Update() override { trace("public.Update"); }
};
class ProtectedHooks : public Component {
protected:
    void LateUpdate() override { trace("protected.LateUpdate"); }
};
class PrivateHooks : public Component {
    void FixedUpdate() override { trace("private.FixedUpdate"); }
};
// Declares nothing itself, so it traces its base's text; this is where the second "public.Update"
// in the expected list comes from.
struct FromABase : PublicHooks {};
struct FinalHooks final : Component {
    void Update() override { trace("final.Update"); }
};
struct OverloadedHooks : Component {
    void Update() override { trace("overloaded.Update"); }
    // With this overload the bare name &OverloadedHooks::Update is ambiguous, so finding the hook
    // can't depend on naming it without its signature.
    void Update(int) {}
};

TEST_F(HookDeclarations, EachDeclaredHookRunsInItsPass) {
    GameObject* o = GameObject::Create("o");
    o->addComponent<PublicHooks>();
    o->addComponent<ProtectedHooks>();
    o->addComponent<PrivateHooks>();
    o->addComponent<FromABase>();
    o->addComponent<FinalHooks>();
    o->addComponent<OverloadedHooks>();
    engine().step(0.02);
    // Drops the frame in which they start, leaving a single frame to compare. Within a pass the
    // entries follow the order of the addComponent calls above.
    events.clear();
    engine().step(0.02);
    using L = std::vector<std::string>;
    EXPECT_EQ(events, (L{"private.FixedUpdate", "public.Update", "public.Update", "final.Update",
                         "overloaded.Update", "protected.LateUpdate"}));
}

TEST_F(EngineTest, DestroyedObjectComparesAsNullAndItsCallbacksNeverRun) {
    auto* t = make("c");
    Ref<GameObject> objRef(&t->gameObject());
    Ref<Tracer> compRef(t);
    // Due at 0.5 seconds, well inside the second that is run below, so it would fire if destroying
    // its target didn't cancel it.
    SetTimeout::Add(Callback::bind<&Tracer::Update>(t), 0.5f);
    engine().destroy(&t->gameObject());  // outside a frame: at once
    EXPECT_FALSE(objRef);
    EXPECT_EQ(compRef, nullptr);
    events.clear();
    engine().runFor(1.0);
    EXPECT_TRUE(events.empty());  // the sanitizer build turns a dangling call into a failure
    // The timer has to be removed, not merely skipped when it comes due.
    EXPECT_EQ(SetTimeout::PendingCount(), 0u);
}

TEST_F(EngineTest, DestroyDuringAFrameWaitsForTheEndOfTheFrame) {
    struct SelfDestroy : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            // Asked for in the middle of the object's own Update, so this call returns into a
            // component that must still exist, and LateUpdate must still follow.
            gameObject().engine().destroy(&gameObject());
        }
        void LateUpdate() override { trace("late"); }
    };
    auto* s = GameObject::Create("s")->addComponent<SelfDestroy>();
    make("child", &s->gameObject());
    // After the step s dangles; the reference can be tested without touching the object.
    Ref<SelfDestroy> ref(s);
    engine().step(0.016);
    EXPECT_FALSE(ref);
    // still alive through its own frame; children go with it
    EXPECT_NE(std::find(events.begin(), events.end(), "late"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "child.OnDestroy"), events.end());
    EXPECT_EQ(engine().objectCount(), 0u);
}

TEST_F(EngineTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("update broke"); }
    };
    // Created before "good", so the exception is thrown before good's turn in the same Update pass
    // and would cut it off if it escaped.
    GameObject::Create("bad")->addComponent<Thrower>();
    make("good");
    engine().step(0.016);
    EXPECT_TRUE(log().contains("update broke"));
    EXPECT_NE(std::find(events.begin(), events.end(), "good.Update"), events.end());
}

TEST_F(EngineTest, HierarchyFindSiblingsAndReparent) {
    auto* root = GameObject::Create("Canvas");
    // Spaces, brackets and a percent sign are ordinary characters in a name; in a path only the
    // slash separates.
    auto* a = GameObject::Create("Panel [main] 100%", root);
    auto* b = GameObject::Create("b", root);
    auto* leaf = GameObject::Create("Leaf", a);
    leaf->setTag("Player");
    EXPECT_EQ(engine().find("Canvas/Panel [main] 100%/Leaf"), leaf);
    EXPECT_EQ(root->findChild("Panel [main] 100%/Leaf"), leaf);
    EXPECT_EQ(engine().findWithTag("Player"), leaf);
    EXPECT_EQ(leaf->path(), "Canvas/Panel [main] 100%/Leaf");
    a->SetActive(false);
    EXPECT_EQ(engine().find("Canvas/Panel [main] 100%/Leaf"), nullptr);  // only active ones
    EXPECT_EQ(root->findChild("Panel [main] 100%/Leaf"), leaf);          // children: inactive too
    a->SetActive(true);

    EXPECT_EQ(a->siblingIndex(), 0);
    b->setAsFirstSibling();
    EXPECT_EQ(b->siblingIndex(), 0);
    EXPECT_EQ(a->siblingIndex(), 1);
    leaf->setParent(b);
    EXPECT_EQ(leaf->parent(), b);
    EXPECT_EQ(a->childCount(), 0u);
    // Leaf now sits under b, which sits under root, so this would make root its own ancestor. The
    // call leaves root without a parent.
    root->setParent(leaf);  // a cycle: refused
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(EngineTest, TemplatesBuildTreesAndUnknownNamesFailCleanly) {
    engine().templates().registerTemplate("Popup", [](GameObject& root) {
        GameObject::Create("Title", &root);
        root.addComponent<Tracer>()->label = "popup";
    });
    auto* p = engine().templates().instantiate("Popup");
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->findChild("Title"), nullptr);
    // Set after instantiate returns, yet Start still sees 5: a tree built from a template follows
    // the same rule as one built by hand.
    p->getComponent<Tracer>()->value = 5;
    engine().step(0.016);
    EXPECT_EQ(p->getComponent<Tracer>()->valueAtStart, 5);
    EXPECT_EQ(engine().templates().instantiate("Nope"), nullptr);
    EXPECT_TRUE(log().contains("Nope"));
    log().clear();  // asked on purpose: the fixture fails on any other unknown template
}

TEST_F(EngineTest, ScenesLoadOneAtATimeAndKeepMarkedObjects) {
    engine().scenes().registerScene("Loading", [] { GameObject::Create("LoaderRoot"); });
    engine().scenes().registerScene("Home", [] { GameObject::Create("HomeRoot"); });
    auto keep = GameObject::Create("GameController");
    engine().dontDestroyOnLoad(keep);
    // Both loads are asked for before any frame runs, so the second has to wait its turn.
    auto first = engine().scenes().loadSceneAsync("Loading");
    auto second = engine().scenes().loadSceneAsync("Home");
    // Below any progress from 0 upwards, so the first sample can't count as a step back.
    float lastProgress = -1;
    bool progressed = true;
    ASSERT_TRUE(engine().runUntil(
        [&] {
            // The &= makes one decrease stick, even if progress rises again afterwards.
            progressed &= first->progress >= lastProgress;
            lastProgress = first->progress;
            return first->isDone;
        },
        1.0));
    EXPECT_TRUE(progressed);
    EXPECT_FALSE(second->isDone);
    EXPECT_NE(engine().find("LoaderRoot"), nullptr);
    // Taken while the loader's object is alive: loading "Home" destroys it, and the reference must
    // then read as null.
    Ref<GameObject> loader(engine().find("LoaderRoot"));
    ASSERT_TRUE(engine().runUntil([&] { return second->isDone; }, 1.0));
    EXPECT_FALSE(loader);
    EXPECT_NE(engine().find("HomeRoot"), nullptr);
    EXPECT_NE(engine().find("GameController"), nullptr);
    EXPECT_EQ(engine().scenes().activeSceneName(), "Home");
    // An unknown scene still gives a handle that can be read, already done and marked as failed,
    // without a step.
    auto bad = engine().scenes().loadSceneAsync("Missing");
    EXPECT_TRUE(bad->isDone && bad->failed);
}

platform::Task countFrames(int* frames, int n) {
    for (int i = 0; i < n; ++i) {
        // Counts before it waits, so the first count falls in the frame that starts the task, and
        // one more wait follows the last count. The pointer must outlive the task.
        ++*frames;
        co_await platform::NextFrame{};
    }
}

platform::Task sequence(std::vector<std::string>* out, bool* flag, int* frames) {
    out->push_back("begin");
    co_await platform::WaitSeconds{0.5};
    out->push_back("after-wait");
    co_await platform::WaitUntil{[flag] { return *flag; }};
    out->push_back("after-until");
    // Resumes only when the inner task has finished, so "end" comes after all three counts.
    co_await countFrames(frames, 3);
    out->push_back("end");
}

TEST_F(EngineTest, TasksWaitFramesSecondsConditionsAndOtherTasks) {
    std::vector<std::string> out;
    bool flag = false;
    int frames = 0;
    auto h = engine().startTask(nullptr, sequence(&out, &flag, &frames));
    EXPECT_EQ(out, std::vector<std::string>{"begin"});  // runs until its first wait at once
    // Four frames reach 0.4 seconds, short of the 0.5 wait; the two frames after them reach 0.6
    // and pass it.
    engine().runFor(0.4, 0.1);
    EXPECT_EQ(out.size(), 1u);
    engine().runFor(0.2, 0.1);
    EXPECT_EQ(out.back(), "after-wait");
    // However long it runs, the task stays at its condition while flag is false.
    engine().runFor(0.5, 0.1);
    EXPECT_EQ(out.back(), "after-wait");
    flag = true;
    engine().step(0.1);
    EXPECT_EQ(out.back(), "after-until");
    // The inner task begins in the same frame in which the condition came true, so its first count
    // is already there.
    EXPECT_EQ(frames, 1);
    // Five frames leave room for the two remaining counts and the wait after the last one.
    engine().runFor(0.5, 0.1);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(out.back(), "end");
    EXPECT_FALSE(engine().isRunning(h));
}

TEST_F(EngineTest, ATaskEndsWithItsOwnerAndAFailingTaskIsLogged) {
    int frames = 0;
    auto* owner = GameObject::Create("owner");
    // A hundred counts need far more than the ten frames run here, so only the destroyed owner can
    // explain the stop.
    auto h = engine().startTask(owner, countFrames(&frames, 100));
    engine().runFor(0.05, 0.01);
    const int before = frames;
    engine().destroy(owner);
    engine().runFor(0.05, 0.01);
    EXPECT_EQ(frames, before);
    EXPECT_FALSE(engine().isRunning(h));

    auto failing = []() -> platform::Task {
        // Waits first, so the exception comes up in a later frame, inside the engine's step, and
        // not out of startTask.
        co_await platform::NextFrame{};
        throw std::runtime_error("task broke");
    };
    engine().startTask(nullptr, failing());
    engine().runFor(0.05, 0.01);
    EXPECT_TRUE(log().contains("task broke"));
    // A failed task is taken off the list as well as logged, and so is the one whose owner went.
    EXPECT_EQ(engine().taskCount(), 0u);
}

TEST_F(EngineTest, TimeValuesFollowTheScale) {
    engine().setTimeScale(0.2);
    engine().step(0.1);
    const auto& t = engine().time();
    EXPECT_DOUBLE_EQ(t.unscaledDeltaTime, 0.1);
    EXPECT_DOUBLE_EQ(t.deltaTime, 0.1 * 0.2);
    // Scaled time: 0.1 at a scale of 0.2 advances by 0.02, while the real time below keeps the
    // full 0.1.
    EXPECT_DOUBLE_EQ(t.time, 0.02);
    EXPECT_DOUBLE_EQ(t.realtimeSinceStartup, 0.1);
    // The fixed step's length doesn't follow the scale.
    EXPECT_DOUBLE_EQ(t.fixedDeltaTime, 0.02);
    EXPECT_EQ(t.frameCount, 1);
}

}  // namespace
