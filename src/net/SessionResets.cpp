/*
 * Keeps one reset callback per step and runs them in enumeration order, passing over slots with no
 * live callback; a step outside the table, Count included, is ignored by Register and absent for
 * Has.
 */
#include "net/SessionResets.h"

namespace {
std::size_t indice(SessionResets::Step s) { return static_cast<std::size_t>(s); }
bool valide(SessionResets::Step s) { return indice(s) < SessionResets::kCount; }
}  // namespace

void SessionResets::Register(Step step, const platform::Callback& reset) {
    if (valide(step)) steps_[indice(step)] = reset;
}

bool SessionResets::Has(Step step) { return valide(step) && steps_[indice(step)].alive(); }

void SessionResets::Run() {
    for (std::size_t i = 0; i < kCount; ++i) {
        // A copy: a reset may register again while it runs.
        const platform::Callback step = steps_[i];
        if (step.alive()) step();
    }
}

void SessionResets::Reset() { steps_.fill({}); }
