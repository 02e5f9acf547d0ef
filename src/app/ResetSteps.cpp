/*
 * Keeps one callback per step in a process-wide array indexed by the step's number, and runs a
 * range of them in that order. Features fill or empty their slot at any time, and a caller then
 * runs from a first step to a last. Step numbers are checked before they index the array.
 */
#include "app/ResetSteps.h"

#include "foundation/Logger.h"

namespace {
std::size_t indice(ResetSteps::Step s) { return static_cast<std::size_t>(s); }
// The cast makes a negative number huge, so this one comparison turns down -1 as well as Count
// itself.
bool valide(ResetSteps::Step s) { return indice(s) < ResetSteps::kCount; }
}  // namespace

void ResetSteps::Register(Step step, const platform::Callback& action) {
    if (!valide(step)) {
        Logger::LogError("[ResetSteps] unknown step", static_cast<int>(step));
        return;
    }
    steps_[indice(step)] = action;
}

void ResetSteps::Unregister(Step step) {
    if (valide(step)) steps_[indice(step)] = {};
}

bool ResetSteps::Has(Step step) { return valide(step) && steps_[indice(step)].alive(); }

void ResetSteps::Run(Step first, Step last) {
    // A first step placed after the last runs nothing: with 3 and 1 the loop ends at once.
    if (!valide(first) || !valide(last)) return;
    for (std::size_t i = indice(first); i <= indice(last); ++i) {
        // A copy: a step may register or drop steps while it runs.
        const platform::Callback step = steps_[i];
        if (!step) continue;
        if (!step.alive()) {
            if (steps_[i] == step) steps_[i] = {};
            continue;
        }
        step();
    }
}

std::string_view ResetSteps::Name(Step step) {
    switch (step) {
        case Step::PasAssezDeGems_ResetAll: return "PasAssezDeGems.ResetAll";
        case Step::ComportementBoutique_ResetAll: return "ComportementBoutique.ResetAll";
        case Step::BoutiqueView_Hide: return "BoutiqueView.Hide";
        case Step::Boutique_ResetBoutique: return "Boutique.ResetBoutique";
        case Step::ActionsServeurM3_Clear: return "ActionsServeurM3.Clear";
        case Step::FacebookController_OnResetGame: return "FacebookController.OnResetGame";
        case Step::ComportementRanking_Stop: return "ComportementRanking.Stop";
        case Step::ComportementVies_Stop: return "ComportementVies.Stop";
        case Step::Count: break;
    }
    return {};
}

void ResetSteps::Reset() { steps_.fill({}); }
