#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

#include "net/ActionsServeur.h"
#include "platform/Callback.h"
#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/Random.h"

class PHP_Base;

// The one server-exchange service. Features hand their requests to SendAction;
// they leave one at a time in FIFO order, each after a reachability ping, are
// posted with a time-out, resent after network errors and time-outs, and their
// replies go through the reply checks before the models are filled and the
// request's callbacks run. Every failure ends in a result code handed to the
// shell (ShellEchange::ResetGameFromError). All state is process-wide and runs
// on the frame loop: HTTP completions come from the client's per-frame poll,
// the time-outs and pauses are frame-timer entries.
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
    // GET_PAIEMENT_MOBILE and VALIDE_PAIEMENT_MOBILE. Answers whether it was
    // queued. When nothing is in flight it leaves at once; forcenow then skips
    // the ping (it has no effect on a request that has to wait).
    static bool SendAction(std::shared_ptr<PHP_Base> action, bool forcenow = false);
    // Stops the exchange: the waiting requests are forgotten and the one in
    // flight is ended, with its post, time-out, resend pause and ping; nothing
    // of it acts afterwards, so no request of this session reaches the next.
    static void Clear();
    static bool IsDeco() { return _isDeco; }
    // A request is waiting or on its way (a quit lets it finish first).
    static bool EnCours() { return _actionEnCours || !_queue.empty(); }
    // True runs Clear.
    static void SetIsDeco(bool deco);

    // Requests waiting to be sent, oldest first.
    static inline std::deque<Envoi> _queue;
    // Run after every request queued (diagnostics and tests).
    static inline platform::Callback OnActionQueued;

    // The HTTP client of the exchange, the ping and the reports; polled by the
    // frame loop (platform::installHttpPolling). Without one every post fails.
    static void SetHttpClient(std::shared_ptr<platform::HttpClient> client);
    static platform::HttpClient* Http();

    // --- values
    static constexpr int MAX_POPUP = 3;                // connection-lost dialogs for one request
    static constexpr float TEMPS_AVANT_OVERLAY = 10;   // seconds before the network-error overlay
    static constexpr float PAUSE_RENVOI = 0.5f;        // before a resend
    static constexpr std::int32_t XML_ID_MIN = 999;    // request ids, inclusive
    static constexpr std::int32_t XML_ID_MAX = 99999998;
    // Post time-outs and retries: start-up mode, then after login.
    static float DUREE_MAX_LOGIN() { return ModeInit ? 18.f : 15.f; }  // LOGIN and LOGIN_V2
    static float DUREE_MAX() { return ModeInit ? 10.f : 18.f; }        // every other action
    static int MAX_RETRY() { return ModeInit ? 3 : 4; }

    // --- the request in flight (readable by the shell and tests)
    static inline std::int32_t _nbActions = 0;  // running number, never reset
    static inline bool _actionEnCours = false;
    static inline std::shared_ptr<PHP_Base> _actionActu;
    static inline std::int32_t _xml_id = 0;
    // The id of the last accepted reply, or the one a retry request named;
    // ciphered forms take their key from it.
    static inline std::int32_t _old_xml_id = 0;
    static inline int nb_retry = 0;  // network errors and server retry requests
    static inline int nb_timeout = 0;
    static inline int nb_popup_no_internet = 0;

    // Draws a new id for the request in flight (999 to 99,999,998).
    static std::int32_t GetXML_ID();

    // The reply side, run with the body of a finished post.
    static void _actionComplete(const std::string& rawData);
    // A failure: the report when there is text to report, then the result code
    // to the shell. The request stays in flight until the shell clears.
    static void _dataFail(std::int32_t cas, const std::optional<std::string>& rawData);

    // The texts of the server that replace a reply; looked for only in a body
    // that does not start with "{", so no text inside a JSON reply can trip them.
    static constexpr std::array<std::pair<std::string_view, std::int32_t>, 4> MARQUEURS = {{
        {"INVALID VERSION", 7},
        {"ERREUR SITE FERME", 8},
        {"ERREUR SITE DECO", 9},
        {"WRONG DATAS XML", 6},
    }};

    // Back to the state of a launch (tests).
    static void ResetForTesting();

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

    // An error report to the report endpoint (ERROR_LOGGER_2), outside the
    // queue; the answer is not read.
    static void PostRapport(std::vector<platform::HttpField> champs);
    // What a report quotes of a body: secrets masked, at most
    // Settings::TAILLE_MAX_CITATION bytes, cut between characters.
    static std::string Citation(std::string_view corps);

private:
    static void _sendNextAction(bool forcenow);
    static void CheckInternetBeforeSendAction(bool force);
    static void SendActionIfInternet(bool connected);
    static void SendActionCoroutine();
    static void OnPostDone(std::uint64_t session, const platform::HttpResponse& reponse);
    static void _retryAction();
    static void _resendAction();
    static void CheckInternetBeforeReSendAction();
    static void ShowConnectLost();
    static void AfficheOverlayTimeout();
    static void MasqueOverlayTimeout();
    static void StopTasks();
    static void Succes(const platform::Json& reponse);
    // A callback of this session only: it does nothing once Clear ran.
    static platform::Callback DeCetteSession(void (*f)());

    static inline bool _isDeco = false;
    static inline std::shared_ptr<platform::HttpClient> http_;
    static inline platform::HttpRequestId www = 0;
    static inline std::optional<platform::Rng> _random;
    // Grows at every Clear; late completions of an older session are ignored.
    static inline std::uint64_t session_ = 0;
};
