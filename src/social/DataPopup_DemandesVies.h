#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DataPopUp.h"
#include "foundation/SetTimeout.h"
#include "social/AmiFB.h"

// The friends who asked the player for lives, in order, and where the chosen
// ids go once the pop-up has closed: joined with ",", or none when nobody was
// chosen. SendAction is called once per request.
struct DataPopup_DemandesVies : DataPopUp {
    DataPopup_DemandesVies() {
        ID = KindOfPopup::DemandesVies;
        showClose = true;
        closeWithOverlay = false;
    }
    std::vector<AmiFBPtr> Liste;
    platform::Delegate<const std::optional<std::string>&> SendAction;

    // Still an answer, with nobody chosen, so the lives flow goes on; on the
    // next frame, as the pop-up manager is closing pop-ups now.
    void Abandonner() override {
        if (!SendAction) return;
        auto envoi = std::exchange(SendAction, {});
        SetTimeout::Add(platform::Callback::lambda([envoi] { envoi(std::nullopt); }), 0);
    }
};
