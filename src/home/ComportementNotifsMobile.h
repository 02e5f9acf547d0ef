#pragma once
#include <map>
#include <string>

#include "platform/Callback.h"
#include "platform/HookState.h"

// The push notifications of the device: the last registration, and what a
// clicked notification asks for.
class ComportementNotifsMobile {
public:
    static inline std::string notifProvider;
    static inline std::string notifRegID;
    // When true the login flows reuse the registration above; nothing sets it.
    static inline bool notifsOK = false;

    // A clicked notification: its "type" goes to the link commands.
    static void NotifClicked(const std::map<std::string, std::string>& userData);
    // The link command handler of a notification type (the navigation installs it).
    static inline platform::Delegate<const std::string&> HandleType;
    static platform::HookStates Hooks() { return {{"ComportementNotifsMobile.HandleType", HandleType.isNull()}}; }

    // The player accepts notifications.
    static void DoDemandeNotifs();

    static void ResetForTesting();
};
