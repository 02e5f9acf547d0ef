#pragma once
#include <map>
#include <string>

#include "platform/Callback.h"
#include "platform/HookState.h"

// The push-notification opt-in asked before the first level of a login, the
// registration it reports to the server, and the routing of a tapped
// notification.
class ComportementNotifsMobile {
public:
    static inline std::string notifProvider;
    static inline std::string notifRegID;
    // When true the login flows reuse the registration above; nothing sets it.
    static inline bool notifsOK = false;
    // What runs when the flow ends.
    static inline platform::Callback Apres;

    // How long "yes" waits for the push service's registration before it goes on
    // without an id.
    static constexpr float DelaiEnregistrement = 10.f;

    // The entry point: asks the question when the login reply wants it (once),
    // else runs after at once. A call while a flow is under way is ignored.
    static void AfficheDemandeNotif(platform::Callback after);
    static bool FluxEnCours();

    // The dialog's answers.
    static void DoDemandeNotifs();
    static void DOPasDemandeNotif();
    // The push service's registration event (also the time limit's end, with "").
    static void NotifIDRecu(const std::string& providerName, const std::string& registrationId);
    // A clicked notification: its "type" goes to HandleType.
    static void NotifClicked(const std::map<std::string, std::string>& userData);
    // The link command handler of a notification type (the navigation installs it).
    static inline platform::Delegate<const std::string&> HandleType;
    static platform::HookStates Hooks() { return {{"ComportementNotifsMobile.HandleType", HandleType.isNull()}}; }
    static void OnCompleteFlow();

    static void ResetForTesting();

    // The steps of "yes": after the case-1 reply, and the registration time limit.
    static void ApresReponseOui();
    static void DelaiDepasse();

private:
    static void EnregistrerHandlers();
    static inline bool attenteEnregistrement_ = false;
};
