#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Callback.h"

// What the social hub's controller asks of the open hub screen.
class SocialVue {
public:
    virtual ~SocialVue() = default;
    virtual void UpdateView() = 0;
    virtual void DisableBoutons() = 0;
    virtual void EnableBoutons() = 0;
    virtual void SetChampis(std::int32_t value) = 0;
    virtual void SetGems(std::int32_t value) = 0;
    virtual void SetJetons(std::int32_t value) = 0;
    virtual void SetTirelire(std::int32_t value) = 0;
    // The reels turn (and the lights come on) until told where to stop.
    virtual void StartRouleaux() = 0;
    virtual void StopRouleaux(std::int32_t s1, std::int32_t s2, std::int32_t s3) = 0;
    // One gain flies from its reels to its counter; `onComplete(i)` at its end.
    virtual void StartGain(const std::vector<std::int32_t>& positions, const std::string& gain, std::int32_t symbol,
                           platform::Delegate<std::int32_t> onComplete, bool isEnd, std::int32_t i) = 0;
    // The reels stop at once and forget their end callback.
    virtual void Reset() = 0;
};
