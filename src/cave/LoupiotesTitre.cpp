/*
 * Runs a repeating chase of lights. Start picks one of two modes, then each step lights one group,
 * stores the following group in groupe_ and books a timer whose callback runs the next step with
 * it.
 */
#include "cave/LoupiotesTitre.h"

#include "foundation/SetTimeout.h"
#include "match3/view/LoupiouteAllumage.h"

using platform::Callback;

void LoupiotesTitre::Start() {
    if (NomberDeCasesModulo == 3)
        AffLight(0);
    else
        AffLightDouble(0);
}

void LoupiotesTitre::AffLight(int group) {
    // Indexes restart at 0 in each list, so group 1 lights elements 1, 4 and 7 of both; null
    // references are skipped.
    auto allume = [group](std::vector<Lumiere>& v) {
        for (std::size_t k = 0; k < v.size(); ++k)
            if (static_cast<int>(k % 3) == group)
                if (auto* l = v[k].get()) l->AllumeLight(0);
    };
    allume(MyLoupiotes);
    allume(MyLoupiotesAngles);
    groupe_ = group >= 2 ? 0 : group + 1;
    // Bound to this component: the chase stops with its object.
    SetTimeout::Add(Callback::bind<&LoupiotesTitre::prochainPas>(this), SwitchTime);
}

void LoupiotesTitre::AffLightDouble(int group) {
    // A count below one would divide by zero: it runs as a single group.
    const int n = NomberDeCasesModulo > 0 ? NomberDeCasesModulo : 1;
    for (std::size_t k = 0; k < MyLoupiotes.size(); ++k)
        if (static_cast<int>(k % static_cast<std::size_t>(n)) == group)
            if (auto* l = MyLoupiotes[k].get()) l->AllumeLight(0);
    // With n = 4 the groups run 0, 1, 2, 3, 0. The count is reread at each step, and >= also
    // returns to 0 after it was lowered.
    groupe_ = group >= n - 1 ? 0 : group + 1;
    SetTimeout::Add(Callback::bind<&LoupiotesTitre::prochainPasDouble>(this), SwitchTime);
}

void LoupiotesTitre::prochainPas() { AffLight(groupe_); }
void LoupiotesTitre::prochainPasDouble() { AffLightDouble(groupe_); }
