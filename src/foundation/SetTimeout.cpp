#include "foundation/SetTimeout.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

using platform::CallbackKey;
using platform::CallbackKeyHash;

// A keyed table walked in slot order: an entry keeps its slot, and a new entry
// takes the most recently freed slot. That is the enumeration order the frame
// step follows, and it must not depend on a hash map's iteration.
template <class Cb, class Payload>
class SlotTable {
public:
    struct Entry {
        Cb method;
        double due = 0;
        Payload payload{};
        float interval = 0;
    };

    Entry* find(const CallbackKey& k) {
        auto it = index_.find(k);
        return it == index_.end() ? nullptr : &*slots_[it->second];
    }
    Entry& insert(const Cb& cb) {
        std::size_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = slots_.size();
            slots_.emplace_back();
        }
        slots_[slot].emplace();
        slots_[slot]->method = cb;
        index_.emplace(cb.key(), slot);
        return *slots_[slot];
    }
    bool erase(const CallbackKey& k) {
        auto it = index_.find(k);
        if (it == index_.end()) return false;
        slots_[it->second].reset();
        free_.push_back(it->second);
        index_.erase(it);
        return true;
    }
    std::optional<Entry> take(const CallbackKey& k) {
        auto it = index_.find(k);
        if (it == index_.end()) return std::nullopt;
        std::optional<Entry> e = std::move(slots_[it->second]);
        erase(k);
        return e;
    }
    bool empty() const { return index_.empty(); }
    std::size_t size() const { return index_.size(); }
    template <class F>
    void forEach(F f) {
        for (auto& s : slots_)
            if (s) f(*s);
    }
    void clear() {
        slots_.clear();
        free_.clear();
        index_.clear();
    }

private:
    std::vector<std::optional<Entry>> slots_;
    std::vector<std::size_t> free_;
    std::unordered_map<CallbackKey, std::size_t, CallbackKeyHash> index_;
};

struct NoPayload {};

using EmptyTable = SlotTable<SetTimeout::Callback, NoPayload>;
using ArgsTable = SlotTable<SetTimeout::ArgsCallback, SetTimeout::Args>;

struct State {
    ArgsTable withArgs;
    EmptyTable empty;
    // Double: a float clock stops resolving a frame step after a day or so.
    double current = 0;
};

State& state() {
    static State s;
    return s;
}

template <class Table, class Cb>
void schedule(Table& table, const Cb& cb, float delay, std::optional<float> interval) {
    if (cb.isNull()) {
        platform::logLine(platform::LogLevel::Error, "__Zanfora__ [SetTimeout] Add with a null callback");
        return;
    }
    auto* e = table.find(cb.key());
    if (!e) e = &table.insert(cb);
    e->method = cb;
    e->due = state().current + delay;
    if (interval) e->interval = *interval;
}

void logFailure(const char* what) {
    platform::logLine(platform::LogLevel::Error,
                      std::string("__Zanfora__ [SetTimeout] a callback failed: ") + what);
}

// Collects the due entries of one table, drops the dead and the one-shots from it.
template <class Table, class Run>
void collectDue(Table& table, std::vector<Run>& runs, double now) {
    // The removal list keeps its room from one step to the next: a frame whose
    // timers come due allocates nothing once warmed up.
    static thread_local std::vector<CallbackKey> spare;
    std::vector<CallbackKey> removals;
    removals.swap(spare);
    removals.clear();
    table.forEach([&](auto& e) {
        if (now < e.due) return;
        if (!e.method.alive()) {
            removals.push_back(e.method.key());  // its target is gone: drop, never call
            return;
        }
        if (e.interval == 0.0f) {
            removals.push_back(e.method.key());
        } else {
            // A repeating entry moves on by whole periods, keeping its phase; the
            // periods a long frame skipped are dropped rather than run in a burst.
            const double period = std::fabs(static_cast<double>(e.interval));
            e.due += period;
            if (e.due <= now) e.due += period * std::floor((now - e.due) / period + 1.0);
        }
        runs.push_back(Run{e.method, e.payload});
    });
    for (const auto& k : removals) table.erase(k);
    removals.clear();
    spare.swap(removals);
}

template <class F>
void runGuarded(F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        logFailure(ex.what());
    } catch (...) {
        logFailure("unknown failure");
    }
}

}  // namespace

void SetTimeout::Add(const Callback& cb, float delay) { schedule(state().empty, cb, delay, std::nullopt); }

void SetTimeout::Add(const ArgsCallback& cb, float delay, Args args) {
    schedule(state().withArgs, cb, delay, std::nullopt);
    if (auto* e = state().withArgs.find(cb.key())) e->payload = std::move(args);
}

void SetTimeout::AddInterval(const Callback& cb, float delay) { schedule(state().empty, cb, delay, delay); }

void SetTimeout::AddInterval(const ArgsCallback& cb, float delay, Args args) {
    schedule(state().withArgs, cb, delay, delay);
    if (auto* e = state().withArgs.find(cb.key())) e->payload = std::move(args);
}

void SetTimeout::Remove(const Callback& cb) { state().empty.erase(cb.key()); }
void SetTimeout::Remove(const ArgsCallback& cb) { state().withArgs.erase(cb.key()); }

void SetTimeout::ForceNow(const Callback& cb) {
    auto& t = state().empty;
    if (auto* e = t.find(cb.key()); e && std::fabs(e->interval) < 0.01f) t.erase(cb.key());
    cb();
}

void SetTimeout::ForceNow(const ArgsCallback& cb) {
    auto& t = state().withArgs;
    Args args;
    if (auto* e = t.find(cb.key())) {
        args = e->payload;
        if (std::fabs(e->interval) < 0.01f) t.erase(cb.key());
    }
    cb(args);
}

void SetTimeout::ForceNowAndStopInterval(const Callback& cb) {
    state().empty.erase(cb.key());
    cb();
}

void SetTimeout::ForceNowAndStopInterval(const ArgsCallback& cb) {
    Args args;
    if (auto e = state().withArgs.take(cb.key())) args = std::move(e->payload);
    cb(args);
}

void SetTimeout::Step(double gameDelta) {
    State& s = state();
    s.current += gameDelta;
    if (s.withArgs.empty() && s.empty.empty()) return;

    struct ArgsRun {
        ArgsCallback method;
        Args args;
    };
    struct EmptyRun {
        Callback method;
        NoPayload unused;
    };
    // Run lists reuse their room (a nested step simply starts with fresh ones).
    static thread_local std::vector<ArgsRun> spareArgs;
    static thread_local std::vector<EmptyRun> spareEmpty;
    std::vector<ArgsRun> argsRuns;
    std::vector<EmptyRun> emptyRuns;
    argsRuns.swap(spareArgs);
    emptyRuns.swap(spareEmpty);
    // Both tables lose their due one-shots before any callback runs, so what the
    // callbacks schedule now waits for a later step.
    collectDue(s.withArgs, argsRuns, s.current);
    collectDue(s.empty, emptyRuns, s.current);

    // A failing callback is logged and the others still run: dropping them would
    // lose one-shot time-outs and saves that already left the tables.
    for (auto& r : argsRuns) runGuarded([&] { r.method(r.args); });
    for (auto& r : emptyRuns) runGuarded([&] { r.method(); });
    argsRuns.clear();
    emptyRuns.clear();
    spareArgs.swap(argsRuns);
    spareEmpty.swap(emptyRuns);
}

void SetTimeout::Install(platform::Engine& engine) {
    if (engine.hasPhaseHook(platform::Phase::Timers, "SetTimeout")) return;
    engine.addPhaseHook(platform::Phase::Timers, "SetTimeout",
                        [](const platform::FrameTime& t) { Step(t.deltaTime); });
}

double SetTimeout::Current() { return state().current; }
bool SetTimeout::IsScheduled(const Callback& cb) { return state().empty.find(cb.key()) != nullptr; }
bool SetTimeout::IsScheduled(const ArgsCallback& cb) { return state().withArgs.find(cb.key()) != nullptr; }
std::size_t SetTimeout::PendingCount() { return state().empty.size() + state().withArgs.size(); }

void SetTimeout::ResetForTesting() {
    state().withArgs.clear();
    state().empty.clear();
    state().current = 0;
}
