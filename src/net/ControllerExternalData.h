#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "net/ActionsServeur.h"
#include "platform/Callback.h"

class PHP_Base;

// The one server-exchange service. This part holds what the requests and their
// forms need of it (the client version and platform, the ciphered actions, the
// key of a request id) and the queue that features hand their requests to. The
// transport that takes requests off the queue plugs in through OnActionQueued.
class ControllerExternalData {
public:
    // A queued request and whether it may skip the reachability check when it
    // leaves at once.
    struct Envoi {
        std::shared_ptr<PHP_Base> action;
        bool forcenow = false;
    };

    // Start-up mode (its own time-outs); true from the root controller's Init
    // until the login and the texts are ready.
    static inline bool ModeInit = true;
    // The login is complete; before it only the start-up and payment actions
    // may be queued.
    static inline bool LoginReady = false;

    // Queues a request. Dropped, with a warning, while disconnected (except
    // DECO) and, before the login, for any action but INIT, LOGIN, LOGIN_V2,
    // GET_PAIEMENT_MOBILE and VALIDE_PAIEMENT_MOBILE. Answers whether it was queued.
    static bool SendAction(std::shared_ptr<PHP_Base> action, bool forcenow = false);
    // Stops the exchange: the waiting requests are forgotten.
    static void Clear();
    static bool IsDeco() { return _isDeco; }
    static void SetIsDeco(bool deco);

    // Requests waiting to be sent, oldest first.
    static inline std::deque<Envoi> _queue;
    // Run after every request queued: the transport's hook.
    static inline platform::Callback OnActionQueued;

    // "3.2" until the service is set up with the application's version.
    static std::string VERSION_CLIENT;
    static const std::string PLATEFORME_CLIENT;

    // The actions whose forms carry a ciphered payload and whose replies may come ciphered.
    static constexpr std::array<ActionsServeur, 7> CryptedActions = {
        ActionsServeur::MATCH3,         ActionsServeur::CAVERNE, ActionsServeur::VALIDE_PAIEMENT_MOBILE,
        ActionsServeur::ACHAT_FIDELITE, ActionsServeur::SYNC_GS, ActionsServeur::SERVICE_M3_SAVE_EN_COURS,
        ActionsServeur::SERVICE_VIDEOS_M3,
    };
    static bool EstCryptee(ActionsServeur action);

    // The client version sent to the server from the application's version: cut
    // before its last "." when it holds more than one ("3.4.1" gives "3.4").
    static std::string VersionDepuisApplication(std::string_view version);
    static void SetVersionApplication(std::string_view version) { VERSION_CLIENT = VersionDepuisApplication(version); }

    // The cipher key of a request id: its decimal text padded on the left with
    // "0" to 8 characters, cut to its first 8 when longer.
    static std::string GetSecureKey(std::int32_t id);

    // A diagnostic rendering of a form body as indented JSON, its "cr_datas"
    // deciphered with the key of `old_xml` under "decrypted_datas". Secret fields
    // are redacted, inside the payload too. Nothing in the exchange calls it.
    static std::string FormDataToString(std::string_view corps, std::int32_t old_xml);

private:
    static inline bool _isDeco = false;
};
