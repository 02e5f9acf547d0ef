#pragma once
#include <utility>
#include <vector>

#include "app/DataPopUp.h"
#include "platform/Callback.h"
#include "social/AmiFB.h"

// The friends who sent the player a token; the collect button is the only way out.
struct DataPopup_JetonsRecus : DataPopUp {
    DataPopup_JetonsRecus() {
        ID = KindOfPopup::Social_JetonsRecus;
        showClose = false;
        closeWithOverlay = false;
    }
    std::vector<AmiFBPtr> Liste;
    platform::Callback ActionRecuperer;
    // Runs when the pop-up was closed by force for good, unanswered.
    platform::Callback Abandon;

    // Uncollected: the tokens wait for the next check.
    void Abandonner() override {
        if (!ActionRecuperer) return;
        ActionRecuperer = {};
        if (auto abandon = std::exchange(Abandon, {})) abandon();
    }
};
