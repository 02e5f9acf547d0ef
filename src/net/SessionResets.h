#pragma once
#include <array>
#include <cstddef>

#include "platform/Callback.h"

// The feature models a new session starts without: each feature registers the
// reset of its account models at start-up, and ModelPrincipal::Init runs them
// in slot order, so nothing of the previous account passes for the next one's.
class SessionResets {
public:
    enum class Step : int {
        ModelProfil,
        ModelNotifs,
        ModelPopups,
        ModelMessages,
        ModelCaverne,
        ModelPreCaverne,
        ModelPaiements,
        ModelSocial,
        ModelFB,
        ModelRanking,
        Count
    };
    static constexpr std::size_t kCount = static_cast<std::size_t>(Step::Count);

    // A slot holds one reset: registering again replaces it.
    static void Register(Step step, const platform::Callback& reset);
    static bool Has(Step step);
    static void Run();
    // Every registration dropped (tests).
    static void Reset();

private:
    static inline std::array<platform::Callback, kCount> steps_{};
};
