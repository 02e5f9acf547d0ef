#include "home/ComportementNotifsMobile.h"

#include "platform/SavedPreferences.h"

void ComportementNotifsMobile::NotifClicked(const std::map<std::string, std::string>& userData) {
    if (auto it = userData.find("type"); it != userData.end()) HandleType(it->second);
}

void ComportementNotifsMobile::DoDemandeNotifs() { platform::savedPreferences().SetInt("NOTIFS_OUI", 1); }

void ComportementNotifsMobile::ResetForTesting() {
    notifProvider.clear();
    notifRegID.clear();
    notifsOK = false;
    HandleType = {};
}
