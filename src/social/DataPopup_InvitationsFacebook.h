#pragma once
#include <string>
#include <vector>

#include "app/DataPopUp.h"
#include "social/AmiFB.h"

// The friend picker: the entries (a null entry opens the new-friends dialog),
// its title, and where the ticked ids go (joined with ",").
struct DataPopup_InvitationsFacebook : DataPopUp {
    DataPopup_InvitationsFacebook() {
        ID = KindOfPopup::InvitationFacebook;
        showClose = true;
        closeWithOverlay = false;
    }
    std::vector<AmiFBPtr> liste_amis;
    std::string titre;
    platform::Delegate<const std::string&> SendInvites;
};
