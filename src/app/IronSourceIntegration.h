#pragma once
#include <memory>
#include <string>

#include "app/IronSourceRewardedResult.h"
#include "app/RewardedVideos.h"
#include "platform/Callback.h"

// The rewarded-video and offer-wall layer. This platform has no advertising
// provider: no video is ever available, the offer wall never opens, and the
// game is never asked to keep its state over a pause. A video provider may
// be installed (none ships); the videos are then its.
class IronSourceIntegration {
public:
    // Never set here; the level screen and the piggy-bank menu read them
    // before they offer a video or the offer wall.
    static inline bool HasRewardedVideoAvailable = false;
    static inline bool IsOfferwallAvailable = false;

    static bool IronSourcePreventReset() { return false; }

    static void Init() {}
    static void SetUserIdAndInit(const std::string&) {}
    // The installed provider of videos; none: no video.
    static void SetRewardedVideos(std::shared_ptr<RewardedVideos> provider) { provider_ = std::move(provider); }
    // A video can be offered now.
    static bool RewardedVideoAvailable() { return HasRewardedVideoAvailable || (provider_ && provider_->Available()); }
    // Plays the provider's video; without one, answers `after` at once with
    // no video (nothing when it is empty).
    static void StartRewarded(const platform::Delegate<IronSourceRewardedResult>& after, const std::string& placement);
    // Opens nothing here (no provider); counts the requests, which the
    // screens make only while IsOfferwallAvailable is set.
    static void ShowOfferwall(const std::string& placement);
    static inline int OfferwallRequests = 0;

private:
    static inline std::shared_ptr<RewardedVideos> provider_{};
};
