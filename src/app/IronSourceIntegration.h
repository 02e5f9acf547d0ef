#pragma once
#include <string>

#include "app/IronSourceRewardedResult.h"
#include "platform/Callback.h"

// The rewarded-video and offer-wall layer. This platform has no advertising
// provider: no video is ever available, the offer wall never opens, and the
// game is never asked to keep its state over a pause.
class IronSourceIntegration {
public:
    // Never set here; the level screen and the piggy-bank menu read them
    // before they offer a video or the offer wall.
    static inline bool HasRewardedVideoAvailable = false;
    static inline bool IsOfferwallAvailable = false;

    static bool IronSourcePreventReset() { return false; }

    static void Init() {}
    static void SetUserIdAndInit(const std::string&) {}
    // Answers `after` at once, with no video (nothing when it is empty).
    static void StartRewarded(const platform::Delegate<IronSourceRewardedResult>& after, const std::string& placement);
    // Opens nothing here (no provider); counts the requests, which the
    // screens make only while IsOfferwallAvailable is set.
    static void ShowOfferwall(const std::string& placement);
    static inline int OfferwallRequests = 0;
};
