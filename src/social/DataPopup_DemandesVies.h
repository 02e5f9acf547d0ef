#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/DataPopUp.h"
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
};
