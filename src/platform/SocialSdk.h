#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Callback.h"
#include "platform/Json.h"

namespace platform {

// The social network SDK as the game uses it. Every call answers through its
// callback on the frame loop, never inside the call itself unless it says so.

struct SocialAccessToken {
    std::string userId;
    std::string tokenString;
    std::vector<std::string> permissions;  // the granted names
};

struct SocialLoginResult {
    bool cancelled = false;
    std::string error;  // empty unless the login failed
};

// A graph answer or a dialog answer: the raw text, an error text (empty on
// success), the cancelled flag and the text decoded (null unless an object).
struct SocialResult {
    std::string rawResult;
    std::string error;
    bool cancelled = false;
    Json resultDictionary;
};

struct SocialAppLink {
    std::string rawResult;
    std::string url;
    std::string targetUrl;
    std::string error;
};

enum class SocialHttpMethod { Get, Delete };

using SocialForm = std::vector<std::pair<std::string, std::string>>;

// The app-request dialog: either recipients, or a filter and excluded ids.
struct SocialAppRequest {
    std::vector<std::string> to;
    std::string filter;
    std::vector<std::string> excludeIds;
    std::string title;
    std::string message;
};

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete once the SDK is ready or has failed; onHideUnity(false)
    // while one of its dialogs covers the game, (true) when it is gone.
    virtual void Init(Callback onInitComplete, Delegate<bool> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          Delegate<const SocialLoginResult&> done) = 0;
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    virtual void LogOut() = 0;
    virtual std::string GraphApiVersion() const = 0;
    // A graph request on path ("me", "me/friends", "<id>", ...); the form's
    // "access_token" is the session's token.
    virtual void Api(const std::string& path, SocialHttpMethod method, const SocialForm& form,
                     Delegate<const SocialResult&> done) = 0;
    // Answers "did_complete" and "to" in the dictionary when sent.
    virtual void AppRequest(const SocialAppRequest& request, Delegate<const SocialResult&> done) = 0;
    virtual void ShareLink(const std::string& contentUrl, Delegate<const SocialResult&> done) = 0;
    virtual void GetAppLink(Delegate<const SocialAppLink&> done) = 0;
    virtual void FetchDeferredAppLinkData(Delegate<const SocialAppLink&> done) = 0;
    virtual void LogPurchase(double amount, const std::string& currency) = 0;
};

}  // namespace platform
