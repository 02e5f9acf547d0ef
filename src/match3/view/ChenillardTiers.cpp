/*
 * Runs a three-phase light chase on a timer that each step arms again. The phase advances only
 * while the level is won; otherwise the timer keeps ticking and lights nothing, so a later win
 * starts the chase.
 */
#include "match3/view/ChenillardTiers.h"

#include "foundation/SetTimeout.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/LoupiouteAllumage.h"

void ChenillardTiers::AffLight(int l) {
    phase_ = l;
    if (ControllerM3::_isWin) {
        Allumer(l);
        // The phase wraps 0, 1, 2, 0, matching the k % 3 split of the rows: entries 0, 3 and 6
        // light in phase 0.
        phase_ = l >= 2 ? 0 : l + 1;
    }
    SetTimeout::Add(platform::Callback::bind<&ChenillardTiers::prochainPas>(this), Periode);
}

void ChenillardTiers::prochainPas() { AffLight(phase_); }

void ChenillardTiers::AllumerTiers(const std::vector<platform::Ref<LoupiouteAllumage>>& rang, int l) {
    for (std::size_t k = 0; k < rang.size(); ++k)
        if (static_cast<int>(k % 3) == l)
            if (auto* a = rang[k].get()) a->AllumeLight(0);
}
