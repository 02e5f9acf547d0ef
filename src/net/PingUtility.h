#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Callback.h"
#include "platform/HttpClient.h"
#include "platform/Task.h"

// Answers the exchange service's question before each post: can the game's
// server be reached? From the device's network state or a recent positive
// answer at once, otherwise by fetching the ping address with a time-out,
// retrying a failed ping with the other kind of request. All state is
// process-wide; the ping runs as a resumable task of the current engine.
class PingUtility {
public:
    using Reponse = platform::Delegate<bool>;

    static constexpr float checkDelay = 30;     // seconds a positive answer is reused
    static constexpr float PAUSE_RETRY = 0.5f;  // before a retry
    static constexpr int RETRY_AVANT_OVERLAY = 2;  // the overlay from the failure after it

    static float TIMEOUT();   // 10 s in start-up mode, 6 s after login
    static int nb_retry_max();  // 5 in start-up mode, 6 after login

    // Asks for an answer. forceCheck refuses the cached answer; type 1 pings with
    // the first kind of request, any other value with the second. A question
    // asked during a ping replaces the waiting callback: the earlier caller is
    // never answered.
    static void GetPingResult(Reponse reponse, bool forceCheck, int type);

    // Ends the question under way without answering it: the request, the task
    // and the retry pause are stopped and the failure count goes back to 0. The
    // cached answer stays.
    static void Stop();

    // The root controller's reset of the failure count.
    static void ResetRetries() { nb_retry = 0; }

    // Timer callbacks of the retry pause.
    static void RetryPing();
    static void RetryPing2();

    // State, readable by tests and diagnostics.
    static inline int nb_retry = 0;
    static inline bool pinging = false;
    static inline double lastPingTime = 0;
    static inline bool lastPingResponse = false;
    static inline double timer = 0;

    // Back to the state of a launch.
    static void ResetForTesting();

private:
    static void PingServeur();
    static void PingServeur2();
    static void Demarrer(int kind);
    static platform::Task Tache(int kind, std::uint64_t generation);
    static void Fin(int kind, bool echec, const std::string& erreur);

    static inline Reponse pingComplete;
    static inline std::uint64_t generation_ = 0;
    static inline platform::HttpRequestId requete_ = 0;
    static inline platform::TaskHandle tache_;
    static inline const void* moteurTache_ = nullptr;  // the engine running tache_
    static inline std::optional<platform::HttpResponse> resultat_;
};
