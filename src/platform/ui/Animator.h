#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/ui/AnimationClip.h"

namespace platform::ui {

// Named states played by name, each a clip written in code, stepped in the
// Update phase at scaled frame time. A state that ends goes on to its next
// state, loops, or holds its last pose. Asked for a state it lacks, the
// animator logs and stays where it is.
class Animator : public Component {
public:
    struct State {
        std::string name;
        AnimationClip clip;
        bool loop = false;
        std::string next;  // played when a non-looping state ends; "" holds the last pose
        float speed = 1;
    };

    State& addState(State state);
    const State* state(std::string_view name) const;

    // Starts the state from normalizedTime (0..1 of its length), restarting it
    // when it is the current one.
    void Play(std::string_view name, float normalizedTime = 0);
    // The state is current and has not ended (a looping state never ends).
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;
    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }

    float speed = 1;
    bool useUnscaledTime = false;
    // Played when the component starts, if set and nothing was played before.
    std::string defaultState;

    // Listeners, each once: state changes get the new state's name, events
    // their names (after the event's own action).
    void addStateListener(Delegate<const std::string&> listener);
    void removeStateListener(const Delegate<const std::string&>& listener);
    void addEventListener(Delegate<const std::string&> listener);
    void removeEventListener(const Delegate<const std::string&>& listener);

    // Advances by dt seconds of animation time (the frame step, tests).
    void Advance(float dt);

protected:
    void Start() override;
    void Update() override;

private:
    const State* currentPtr() const { return state(current_); }
    void enter(const State& s, float t);
    void apply(const State& s, float t);
    void fire(const State& s, float from, float to, bool includeEnd);
    void notify(std::vector<Delegate<const std::string&>>& list, const std::string& name);

    std::vector<State> states_;
    std::string current_;
    float time_ = 0;
    bool ended_ = false;
    bool firstStep_ = false;  // events at the state's start fire on its first step
    std::vector<Delegate<const std::string&>> stateListeners_, eventListeners_;
};

}  // namespace platform::ui
