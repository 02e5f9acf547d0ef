#pragma once
#include <string>

#include "app/IronSourceRewardedResult.h"
#include "platform/Callback.h"

// A provider of rewarded videos. The game ships none (this platform has no
// advertising network); one installed in IronSourceIntegration reports its
// videos and plays them.
class RewardedVideos {
public:
    virtual ~RewardedVideos() = default;
    // A video can be played now.
    virtual bool Available() = 0;
    // Plays one and answers `after` with how it ended.
    virtual void Start(const platform::Delegate<IronSourceRewardedResult>& after, const std::string& placement) = 0;
};
