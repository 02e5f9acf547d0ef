#include "social/FacebookController.h"

#include "platform/DeviceServices.h"

using platform::SocialResult;

namespace {
platform::SocialSdk& sdk() { return platform::DeviceServices::Social(); }
}  // namespace

// Received app requests are deleted once per Init, after the login's profile.
void FacebookController::DeleteRequests() {
    if (_requestsDeleted || !sdk().IsInitialized() || !sdk().IsLoggedIn()) return;
    const auto jeton = sdk().CurrentAccessToken();
    if (!jeton || jeton->tokenString.empty()) return;
    _requestsDeleted = true;  // one attempt, even when it fails
    sdk().Api("me/apprequests", platform::SocialHttpMethod::Get,
              {{"fields", "id"}, {"limit", "10000"}, {"access_token", jeton->tokenString}},
              platform::Delegate<const SocialResult&>::bindStatic<&FacebookController::_requestsListed>());
}

void FacebookController::ForceDeleteRequests() {
    _requestsDeleted = false;
    DeleteRequests();
}

void FacebookController::_requestsListed(const SocialResult& r) {
    if (r.rawResult.empty() || !r.error.empty() || !r.resultDictionary.is_object()) return;
    const auto& d = r.resultDictionary;
    if (!d.contains("data") || !d["data"].is_array()) return;
    const std::string jeton = FB_Token();
    for (const auto& e : d["data"]) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string()) continue;
        const std::string id = e["id"].get<std::string>();
        // Only a request id of the graph's own form becomes a path.
        if (!IdRequeteValide(id)) continue;
        sdk().Api(id, platform::SocialHttpMethod::Delete, {{"access_token", jeton}}, {});
    }
}
