#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace platform {

// What the desktop stand-ins of the device services answer, and after how
// long: one JSON file per device (see FromJson for its keys). Every outcome
// can be a success, a failure or no answer at all, so every branch of the
// login flows is reachable on the engine clock.
struct DeviceProfile {
    enum class Outcome { Success, Failure, NoAnswer };
    struct Step {
        Outcome outcome = Outcome::Success;
        double delay = 0;  // seconds of unscaled engine time; 0 answers at once
    };

    bool android = true;

    Step advertisingId;
    bool advertisingIdFailStart = false;
    std::string advertisingIdValue = "00000000-0000-4000-8000-000000000001";
    bool trackingEnabled = true;

    Step push;  // Failure: the service does not start
    std::string pushProvider = "local";
    std::string pushToken = "local-push-token";
    bool pushAllowed = true;
    bool pushEnabled = true;

    Step gameServices;
    bool gameServicesSignedIn = false;
    std::string gameServicesPlayerId = "gs-local-1";

    Step socialInit;
    Step socialLogin;
    bool socialLoggedIn = false;
    std::string socialUserId = "100001";
    std::string socialLocale = "fr_FR";
    std::string socialToken = "local-token-100001";
    std::string deferredAppLink;
    std::string appLink;
    std::string socialGraphVersion = "3.1";
    // The answers of the SDK's dialogs (login, app request, share), in turn:
    // "accept", "partial" (the first permission asked only) or "cancel";
    // accept once they run out.
    std::vector<std::string> socialAnswers;
    // A social fixture file (the local server's): the token of the user and
    // the app links come from it when it names them.
    std::string socialFixture;

    Step conversion;  // the attribution conversion data
    std::string conversionData = R"({"af_status":"Organic"})";

    Step store;

    // Keys: "android"; "advertising_id" {outcome, delay, fail_start, id,
    // tracking}; "push" {outcome, delay, provider, token, allowed, enabled};
    // "game_services" {outcome, delay, signed_in, player_id}; "social"
    // {init: {outcome, delay}, login: {outcome, delay}, logged_in, user_id,
    // locale, token, deferred_link, app_link, graph_version, answers, fixture}; "attribution" {outcome, delay,
    // conversion}; "store" {outcome, delay}. Outcome is "success", "failure"
    // or "none". Absent keys keep their defaults; a value of the wrong type is
    // an error.
    static std::optional<DeviceProfile> FromJson(const Json& json, std::string* error = nullptr);
    // Reads a profile file; nullopt (and the reason) when it cannot be read.
    static std::optional<DeviceProfile> Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace platform
