/*
 * Plays named states, one at a time, on a game object and its children. Each frame Update() passes
 * the frame time to Advance(), which fires the events on the way, then poses the objects, and at
 * the end of a non-looping state stops or enters the next. Event actions and listeners may play a
 * state or change the state table in mid-step, so names and calls are copied before callbacks run,
 * and the step is dropped once another state has been entered.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

Animator::State& Animator::addState(State s) {
    // A negative, infinite or NaN length becomes 0, so the arithmetic in Advance() can rely on a
    // finite length.
    s.clip.length = std::isfinite(s.clip.length) ? std::max(0.0f, s.clip.length) : 0.0f;
    // A known name is replaced in its slot; a new one may move the table, so references returned
    // earlier do not outlast it.
    for (State& old : states_)
        if (old.name == s.name) return old = std::move(s);
    states_.push_back(std::move(s));
    return states_.back();
}

const Animator::State* Animator::state(std::string_view name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// The start is a share of the length: 0.5 in a clip of 2 seconds begins at 1 second. An unknown
// name leaves the current state playing.
void Animator::Play(std::string_view name, float normalizedTime) {
    const State* s = state(name);
    if (!s) {
        logLine(LogLevel::Warning,
                "animator: " + gameObject().name() + " has no state \"" + std::string(name) + "\"");
        return;
    }
    const float n = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    enter(*s, n * s->clip.length);
}

void Animator::enter(const State& s, float t) {
    // Copied first: a listener may add states and move the table.
    const std::string name = s.name;
    // All fields are set and the pose is applied before listeners hear of it, so a listener sees
    // the new state in place and may itself call Play().
    current_ = name;
    time_ = t;
    ended_ = false;
    firstStep_ = true;
    apply(s, t);
    notify(stateListeners_, name);
}

bool Animator::isPlaying(std::string_view name) const { return !ended_ && !current_.empty() && current_ == name; }

bool Animator::isPlaying() const { return !ended_ && !current_.empty(); }

void Animator::Start() {
    // A state played before Start() is kept rather than replaced by the default.
    if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    const FrameTime& t = gameObject().engine().time();
    Advance(static_cast<float>(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

void Animator::Advance(float dt) {
    // A chain of zero-length states ends here rather than spinning.
    for (int hops = 0; hops < 64; ++hops) {
        const State* s = currentPtr();
        if (!s || ended_ || !std::isfinite(dt)) return;
        const std::string name = s->name;
        const float rate = speed * s->speed;
        // A zero or negative rate leaves the state where it is; time does not run backwards.
        if (!std::isfinite(rate) || dt * rate <= 0) return;
        const float length = s->clip.length;
        const bool loop = s->loop;
        // The first step of a state also takes the events at its start.
        const float from = firstStep_ ? -1.0f : time_;
        firstStep_ = false;
        float to = time_ + dt * rate;
        // enter() raises firstStep_, which was lowered just above, so this also notices when a
        // callback played the same state again and the name alone would not tell.
        auto still = [&] { return current_ == name && !ended_ && !firstStep_; };
        // A looping state of zero length comes here too, since taking laps off it would not get
        // anywhere.
        if (to < length || (loop && length <= 0)) {
            fire(*s, from, to, false);
            if (!still()) return;  // an event played a state
            time_ = to;
            apply(*currentPtr(), to);
            return;
        }
        if (loop) {
            // Every lap's events, then the pose where the last lap stands.
            float a = from;
            // With a length of 1, a time of 0.75 and a move of 1.5, to is 2.25: events fire in
            // 0.75 to 1, then 0 to 1, then 0 to 0.25, and the pose is the one at 0.25. The cap
            // bounds the work of a huge step.
            for (int laps = 0; to >= length && laps < 1000; ++laps) {
                fire(*currentPtr(), a, length, false);
                if (!still()) return;
                a = 0;
                to -= length;
            }
            fire(*currentPtr(), a, to, false);
            if (!still()) return;
            // After the lap cap to can still lie beyond the clip, so it is held at the end.
            time_ = std::min(to, length);
            apply(*currentPtr(), time_);
            return;
        }
        fire(*s, from, length, true);
        if (!still()) return;
        time_ = length;
        apply(*currentPtr(), length);
        // Looked up again, because an event may have replaced the states while this one went on
        // playing; copied, because enter() runs listeners.
        const std::string next = currentPtr()->next;
        if (next.empty() || !state(next)) {
            if (!next.empty())
                logLine(LogLevel::Warning, "animator: " + gameObject().name() + " has no state \"" + next + "\"");
            ended_ = true;
            return;
        }
        // What the step had left goes to the next state.
        dt = (to - length) / rate;
        enter(*state(next), 0);
        // With no time left, the new state takes its first step, and the events at its start, in
        // the next call.
        if (!(dt > 0)) return;
    }
}

// The open end makes an event on a border fire once: one at 0.2 is left out of 0.1 to 0.2 and
// taken in 0.2 to 0.3. A state that ends has no later step, so its last instant is included.
void Animator::fire(const State& s, float from, float to, bool includeEnd) {
    // Events in [from, to); the end of a non-looping state includes its last instant.
    std::vector<const AnimationClip::Event*> due;
    for (const auto& e : s.clip.events)
        if (e.time >= from && (e.time < to || (includeEnd && e.time <= to))) due.push_back(&e);
    // Events at the same time keep the order in which they were added.
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });
    const std::string name = s.name;
    // Copies: an action may replace this animator's states.
    std::vector<std::pair<Callback, std::string>> calls;
    for (const auto* e : due) calls.push_back({e->action, e->name});
    for (const auto& [action, eventName] : calls) {
        action();
        notify(eventListeners_, eventName);
        // Events still waiting belong to the state that was left, so they are dropped.
        if (current_ != name || firstStep_) return;  // the event played a state
    }
}

void Animator::apply(const State& s, float t) {
    for (const auto& track : s.clip.tracks) {
        GameObject* o = track.path.empty() ? &gameObject() : gameObject().findChild(track.path);
        // A path that finds no object skips its track, and the rest of the clip still plays.
        if (!o) continue;
        using P = AnimationClip::Property;
        if (track.property == P::Sprite) {
            std::shared_ptr<Sprite> shown;
            // The last frame whose time has come wins; before the first one the image keeps the
            // sprite it has.
            for (const auto& [at, sp] : track.frames)
                if (at <= t) shown = sp;
            if (auto* img = o->getComponent<Image>(); img && shown) img->setSprite(shown);
            continue;
        }
        if (track.keys.empty()) continue;
        const AnimationClip::Key k = AnimationClip::sample(track, t);
        switch (track.property) {
            case P::AnchoredPosition: RectTransform::of(*o).setAnchoredPosition({k.v[0], k.v[1]}); break;
            // Keys carry only x and y, so z is set to 1.
            case P::LocalScale: Transform::of(*o).setLocalScale({k.v[0], k.v[1], 1}); break;
            case P::RotationZ: {
                // x and y are read back and kept, as the track holds only the turn around z.
                Vec3 e = Transform::of(*o).localEulerAngles();
                Transform::of(*o).setLocalEulerAngles({e.x, e.y, k.v[0]});
                break;
            }
            case P::Alpha:
                // A Graphic on the object is preferred; a CanvasGroup is faded only when there is
                // none.
                if (auto* g = o->getComponent<Graphic>())
                    g->setAlpha(k.v[0]);
                else if (auto* cg = o->getComponent<CanvasGroup>())
                    cg->setAlpha(k.v[0]);
                break;
            case P::Color:
                if (auto* g = o->getComponent<Graphic>()) g->setColor({k.v[0], k.v[1], k.v[2], k.v[3]});
                break;
            case P::Active: o->SetActive(k.v[0] > 0.5f); break;
            case P::Sprite: break;
        }
    }
}

void Animator::notify(std::vector<Delegate<const std::string&>>& list, const std::string& name) {
    // From a copy, dropping the dead: a listener may add or remove listeners.
    std::erase_if(list, [](const auto& d) { return !d.alive(); });
    // A listener added during the calls waits for the next notice, and one removed by an earlier
    // listener is still called from this copy.
    const auto copy = list;
    for (const auto& d : copy) d(name);
}

void Animator::addStateListener(Delegate<const std::string&> l) {
    // Adding the same listener twice has no effect, so it hears each name once.
    if (std::find(stateListeners_.begin(), stateListeners_.end(), l) == stateListeners_.end())
        stateListeners_.push_back(std::move(l));
}
void Animator::removeStateListener(const Delegate<const std::string&>& l) { std::erase(stateListeners_, l); }
void Animator::addEventListener(Delegate<const std::string&> l) {
    if (std::find(eventListeners_.begin(), eventListeners_.end(), l) == eventListeners_.end())
        eventListeners_.push_back(std::move(l));
}
void Animator::removeEventListener(const Delegate<const std::string&>& l) { std::erase(eventListeners_, l); }

}  // namespace platform::ui
