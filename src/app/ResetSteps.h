#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/Callback.h"

// The features' reset steps that the root controller's Init runs at every
// start and restart. Each step has a named slot, and the slots run in their
// order here whenever their feature registered them, so a feature that starts
// late still resets in its place. A slot holds one step: registering again
// replaces it, so a step never runs twice in one Init.
class ResetSteps {
public:
    enum class Step : int {
        // The shop flows, before anything else is reset.
        PasAssezDeGems_ResetAll,
        ComportementBoutique_ResetAll,
        BoutiqueView_Hide,
        // The store's pending purchase and validations.
        Boutique_ResetBoutique,
        // Right after the pop-ups are closed: the level's pending autosave.
        ActionsServeurM3_Clear,
        // With the navigation's reset: the Facebook flows under way.
        FacebookController_OnResetGame,
        // With the loading screen's preparation: the lives and ranking behaviours.
        ComportementRanking_Stop,
        ComportementVies_Stop,
        Count
    };
    static constexpr std::size_t kCount = static_cast<std::size_t>(Step::Count);

    static void Register(Step step, const platform::Callback& action);
    static void Unregister(Step step);
    static bool Has(Step step);
    // Runs the registered steps from first to last (both included), in slot
    // order; a step whose target is gone is dropped.
    static void Run(Step first, Step last);
    static std::string_view Name(Step step);

    // Every registration dropped (tests).
    static void Reset();

private:
    static inline std::array<platform::Callback, kCount> steps_{};
};
