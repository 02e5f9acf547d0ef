#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "social/AmiFB.h"
#include "social/TypeFeed.h"

// The game's side of the social network SDK: the connection of the device's
// Facebook user, the profiles, the deferred app link. Static state.
class FacebookController {
public:
    static inline bool IsConnected = false;
    static inline std::string FB_ID;
    static inline std::string Fb_lang;
    static inline std::string Fb_UserLink;
    static inline bool ConnexionEnCours = false;
    static inline bool ActionEnCours = false;

    // Initialises the SDK when needed; logs in when forceConnect is true or a
    // connection is already open, then calls onComplete once.
    static void Init(platform::Callback onComplete, bool forceConnect);
    // The profile of a Facebook id, from the cache or the SDK; always answers once.
    static void GetFBUserDatas(const std::string& id, platform::Delegate<const AmiFB&> retour);
    // The deferred app link of the install ("" at once when the SDK is not ready).
    static void GetInvokeURI(platform::Delegate<const std::string&> onComplete, bool forInstallTracking);
    // The SDK's access token while connected.
    static std::optional<std::string> AccessToken();
    // Shares a post of that type, its placeholders `replace` replaced by `by`,
    // after a yes/no pop-up when showPrePopup; onComplete gets the result.
    static void Feed(TypeFeed typeFeed, platform::Delegate<bool> onComplete, const std::vector<std::string>& replace,
                     const std::vector<std::string>& by, bool showPrePopup);
    // Drops the action in progress and the share and app-request queues.
    static void OnResetGame();

    static void ResetForTesting();

private:
    static void sdkPret();
    static void loginTermine(bool ok);
    static void terminer();

    static inline platform::Callback onComplete_;
    static inline bool forceConnect_ = false;
    static inline bool initEnCours_ = false;
    static inline std::map<std::string, AmiFB> profils_;
};
