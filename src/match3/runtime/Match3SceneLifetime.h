#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

// The owner of the delayed steps that call into the level controller. Effects
// and cells die long before the level flow that they continue (a message gone
// after 1.45 s ends a pause 3 s later), so such a step is bound to this
// component, which lives exactly as long as the match-3 scene: the step
// outlives its effect, and never runs once the scene has been unloaded.
// Effect-local steps stay bound to their own effect.
class Match3SceneLifetime : public platform::Component {
public:
    // The owner of the match-3 scene loaded now, or none.
    static Match3SceneLifetime* Current() { return current_.get(); }

    // Schedules one of the controller steps below on the frame timer, bound to
    // the current scene (re-adding moves its time). Without a match-3 scene
    // nothing is scheduled and false is returned.
    template <void (Match3SceneLifetime::*M)()>
    static bool Add(float delay);

    // Controller steps scheduled from the board and its effects.
    void ApresChampisBoums();
    void RelanceLeJeu();
    void FinSonBloquage();
    // The win effects' calls back into the level flow.
    void ApresBonusRemplissage();
    void BonusComplete_Completed();
    void IncrementeCoupes();
    void Win();
    void DoPlayForAchatVie();
    void ReplierMenu();
    void StopPause();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline platform::Ref<Match3SceneLifetime> current_{};
};

#include "foundation/SetTimeout.h"

template <void (Match3SceneLifetime::*M)()>
bool Match3SceneLifetime::Add(float delay) {
    Match3SceneLifetime* owner = Current();
    if (!owner) return false;
    SetTimeout::Add(platform::Callback::bind<M>(owner), delay);
    return true;
}
