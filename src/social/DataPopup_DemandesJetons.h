#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/DataPopUp.h"
#include "platform/Callback.h"
#include "social/AmiFB.h"

// The friends asking the player for a token. `Demander` takes the chosen
// friend's id, or "" when the pop-up closed without an answer.
struct DataPopup_DemandesJetons : DataPopUp {
    DataPopup_DemandesJetons() {
        ID = KindOfPopup::Social_DemandesJetons;
        showClose = true;
        closeWithOverlay = false;
    }
    // Server time from which the player may answer.
    std::int32_t TempsTo = 0;
    std::vector<AmiFBPtr> Liste;
    platform::Delegate<const std::string&> Demander;
    // Runs when the pop-up was closed by force for good, unanswered.
    platform::Callback Abandon;

    // Its owner must not wait for an answer that will never come (nor count
    // it as the player's refusal).
    void Abandonner() override {
        if (!Demander) return;
        Demander = {};
        if (auto abandon = std::exchange(Abandon, {})) abandon();
    }
};
