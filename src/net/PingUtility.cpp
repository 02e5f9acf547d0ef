/*
 * Finds out whether the ping address answers, holding one waiting callback while a request, its
 * time-out and its retries run. GetPingResult answers at once or goes through Demarrer, which
 * starts the coroutine Tache on the current engine. Tache sends the request and watches for its
 * result frame by frame, then Fin records the outcome and either schedules a retry or calls the
 * callback. During the retry pause pinging stays true, so a question asked then joins the wait
 * instead of starting a second request.
 */
#include "net/PingUtility.h"

#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "net/AdresseWeb.h"
#include "net/ControllerExternalData.h"
#include "net/ParamServeur.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/Engine.h"

namespace {
double horloge() {
    auto* e = platform::Engine::currentOrNull();
    return e ? e->time().time : 0;
}
// The game's time-outs rule; the transport's own bound only stops a transfer
// that the frame loop has stopped watching.
constexpr platform::HttpTimeouts kBornesTransport{30, 120};
}  // namespace

float PingUtility::TIMEOUT() { return ControllerExternalData::ModeInit ? 10.f : 6.f; }
int PingUtility::nb_retry_max() { return ControllerExternalData::ModeInit ? 5 : 6; }

void PingUtility::GetPingResult(Reponse reponse, bool forceCheck, int type) {
    if (pinging) {
        pingComplete = std::move(reponse);
        return;
    }
    // Forgetting the positive answer here means that once the network is back, the next question
    // really pings, even within checkDelay.
    if (ShellEchange::ReseauDisponible && !ShellEchange::ReseauDisponible()) {
        lastPingResponse = false;
        reponse(false);
        return;
    }
    // Only a positive answer is reused: one obtained at 100 s serves until 130 s, while after a
    // failure the next question pings again.
    if (!forceCheck && lastPingResponse && horloge() - lastPingTime <= checkDelay) {
        reponse(true);
        return;
    }
    pinging = true;
    pingComplete = std::move(reponse);
    if (type == 1) PingServeur();
    else PingServeur2();
}

void PingUtility::PingServeur() { Demarrer(1); }
void PingUtility::PingServeur2() { Demarrer(2); }

void PingUtility::Demarrer(int kind) {
    auto* engine = platform::Engine::currentOrNull();
    platform::HttpClient* http = ControllerExternalData::Http();
    const char* refus = !engine ? "no frame loop"
                        : !http ? "no HTTP client"
                        : !AdresseWeb::PermisePourEchange(ParamServeur::URL_PING) ? "address refused"
                                                                                 : nullptr;
    // A refusal goes through Fin like a failed request, so it is counted and retried; the missing
    // engine, client or address may be there by the next attempt.
    if (refus) {
        Logger::LogError("ping error", refus, ParamServeur::URL_PING);
        timer = 0;
        Fin(kind, true, refus);
        return;
    }
    moteurTache_ = engine;
    tache_ = engine->startTask(nullptr, Tache(kind, ++generation_));
}

// Both kinds send the same GET; kind only selects the form of the error log and, in Fin, which
// retry follows.
platform::Task PingUtility::Tache(int kind, std::uint64_t generation) {
    pinging = true;
    timer = 0;
    resultat_.reset();
    // Copied because the task spans several frames, during which a new INIT reply may replace
    // URL_PING.
    const std::string url = ParamServeur::URL_PING;
    platform::HttpRequest r;
    r.method = platform::HttpMethod::Get;
    r.url = url;
    r.timeouts = kBornesTransport;
    r.maxBodyBytes = Settings::TAILLE_MAX_REPONSE;
    // The answer comes from a later poll of the client, never inside send().
    requete_ = ControllerExternalData::Http()->send(
        std::move(r), platform::HttpCompletion::lambda([generation](const platform::HttpResponse& rep) {
            // Stop and each new task change generation_, so a late completion cannot pass for the
            // answer to another ping.
            if (generation == generation_) resultat_ = rep;
        }));
    bool timeout = false;
    while (!resultat_) {
        co_await platform::NextFrame{};
        if (resultat_) break;
        // The result is tested first, so an answer arriving in the frame of the time-out still
        // counts. Frame time is added after this test: with a 6 s limit, the wait ends one frame
        // after the total passes 6.
        if (timer > TIMEOUT()) {
            Logger::LogError("ping timeout", url);
            timeout = true;
            break;
        }
        timer += platform::Engine::current().time().deltaTime;
    }
    // Disposed of whatever its end.
    if (auto* h = ControllerExternalData::Http(); h && requete_) h->abort(requete_);
    requete_ = 0;
    // Cleared before Fin, whose callback may call Stop: a handle still set would make Stop end the
    // task that is running it.
    tache_ = {};
    std::string erreur;
    bool echec = timeout;
    if (!timeout) {
        const platform::HttpResponse rep = *resultat_;
        if (!rep.ok()) {
            echec = true;
            erreur = !rep.error.empty() ? rep.error : "HTTP " + std::to_string(rep.status);
            if (kind == 1)
                Logger::LogError("ping error", rep.outcome != platform::HttpOutcome::Completed,
                                 rep.outcome == platform::HttpOutcome::Completed, erreur);
            else
                Logger::LogError("ping error", erreur);
        }
    } else {
        erreur = "timeout";
    }
    resultat_.reset();
    Fin(kind, echec, erreur);
}

void PingUtility::Fin(int kind, bool echec, const std::string& erreur) {
    const std::string& url = ParamServeur::URL_PING;
    lastPingTime = horloge();
    lastPingResponse = !echec;
    if (echec) {
        ++nb_retry;
        // With a maximum of 6, failures 1 to 6 each schedule another ping and the seventh answers
        // false; the overlay is asked for from failure 3 on.
        if (nb_retry <= nb_retry_max()) {
            Logger::LogError("ping error", std::to_string(nb_retry) + "/" + std::to_string(nb_retry_max()), url, erreur);
            if (nb_retry > RETRY_AVANT_OVERLAY) ShellEchange::AfficheErrReseau();
            // Alternate the two kinds of request.
            if (kind == 1) SetTimeout::Add(platform::Callback::bindStatic<&PingUtility::RetryPing2>(), PAUSE_RETRY);
            else SetTimeout::Add(platform::Callback::bindStatic<&PingUtility::RetryPing>(), PAUSE_RETRY);
            return;  // still pinging
        }
        Logger::LogError("ping error", url, erreur, timer);
    } else {
        Logger::LogError("ping complete", url, timer);
    }
    // The state is put back and the callback moved out before the call, so a callback that asks
    // again starts a fresh ping and its own callback is not wiped.
    nb_retry = 0;
    pinging = false;
    Reponse cb = std::move(pingComplete);
    pingComplete = {};
    cb(lastPingResponse);
}

void PingUtility::RetryPing() {
    // Must come before GetPingResult, which would otherwise only store the callback and return
    // without pinging. The device's network state is tested again there, so a retry can also end
    // at once with false.
    pinging = false;
    GetPingResult(std::move(pingComplete), true, 1);
}

void PingUtility::RetryPing2() {
    pinging = false;
    GetPingResult(std::move(pingComplete), true, 2);
}

void PingUtility::Stop() {
    // Changed before the abort, so a completion delivered from here on fails its generation check.
    ++generation_;
    SetTimeout::Remove(platform::Callback::bindStatic<&PingUtility::RetryPing>());
    SetTimeout::Remove(platform::Callback::bindStatic<&PingUtility::RetryPing2>());
    if (tache_) {
        // A task of an engine already gone ended with it.
        if (auto* e = platform::Engine::currentOrNull(); e && e == moteurTache_) e->stopTask(tache_);
        tache_ = {};
    }
    if (auto* h = ControllerExternalData::Http(); h && requete_) h->abort(requete_);
    requete_ = 0;
    resultat_.reset();
    pingComplete = {};
    pinging = false;
    nb_retry = 0;
}

void PingUtility::ResetForTesting() {
    Stop();
    lastPingTime = 0;
    lastPingResponse = false;
    timer = 0;
}
