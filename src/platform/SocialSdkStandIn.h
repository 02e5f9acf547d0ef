#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/HttpClient.h"
#include "platform/SocialSdk.h"

namespace platform {

// The desktop stand-in of the social SDK. Its session is the device profile's
// user; its dialogs answer from a script (the profile's "answers", then what a
// test adds; accept when none is left) after the profile's login delay; its
// graph requests go over the HTTP client to the graph server (the local game
// server's "graph/" routes), the token in an Authorization header and never
// in the address. Every call is one line of DeviceEventLog, without the token.
class SocialSdkStandIn : public SocialSdk {
public:
    explicit SocialSdkStandIn(const DeviceProfile& profile);

    // Where graph requests go: base ends with "/"; a null client answers
    // every graph request with an error.
    static void SetGraphServer(std::shared_ptr<HttpClient> http, std::string base);
    // Adds answers for the dialogs after the profile's ("accept", "partial", "cancel").
    static void ScriptAnswers(const std::vector<std::string>& answers);
    // In a window: dialogs without a scripted answer ask the person at the
    // screen through a plain modal (Accept, Partial, Cancel).
    static void SetInteractive(bool interactive);
    // Tests only: the scripted answers dropped.
    static void ResetForTesting();

    bool IsInitialized() const override { return initialised_; }
    void Init(Callback onInitComplete, Delegate<bool> onHideUnity) override;
    void ActivateApp() override;
    bool IsLoggedIn() const override { return initialised_ && loggedIn_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  Delegate<const SocialLoginResult&> done) override;
    std::optional<SocialAccessToken> CurrentAccessToken() const override;
    void LogOut() override;
    std::string GraphApiVersion() const override { return p_.socialGraphVersion; }
    void Api(const std::string& path, SocialHttpMethod method, const SocialForm& form,
             Delegate<const SocialResult&> done) override;
    void AppRequest(const SocialAppRequest& request, Delegate<const SocialResult&> done) override;
    void ShareLink(const std::string& contentUrl, Delegate<const SocialResult&> done) override;
    void GetAppLink(Delegate<const SocialAppLink&> done) override;
    void FetchDeferredAppLinkData(Delegate<const SocialAppLink&> done) override;
    void LogPurchase(double amount, const std::string& currency) override;

private:
    std::string nextAnswer();
    void hide(bool shown);
    void dialog(const std::string& what, std::function<void(const std::string&)> answer);

    DeviceProfile p_;
    bool initialised_ = false;
    bool loggedIn_;
    std::vector<std::string> granted_;
    std::deque<std::string> answers_;
    Delegate<bool> onHideUnity_;
    std::shared_ptr<int> vie_ = std::make_shared<int>(0);
};

}  // namespace platform
