#include "app/IronSourceIntegration.h"

void IronSourceIntegration::StartRewarded(const platform::Delegate<IronSourceRewardedResult>& after,
                                          const std::string&) {
    if (after) after(IronSourceRewardedResult::REWARDED_NO_VIDEO);
}
