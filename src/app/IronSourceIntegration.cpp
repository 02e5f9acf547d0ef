/*
 * Passes a rewarded video to the installed provider, which then owns the answer, or reports no
 * video straight away; offer-wall requests are just counted and logged.
 */
#include "app/IronSourceIntegration.h"

#include "foundation/Logger.h"

void IronSourceIntegration::StartRewarded(const platform::Delegate<IronSourceRewardedResult>& after,
                                          const std::string& placement) {
    if (provider_) {
        provider_->Start(after, placement);
        return;
    }
    if (after) after(IronSourceRewardedResult::REWARDED_NO_VIDEO);
}

void IronSourceIntegration::ShowOfferwall(const std::string& placement) {
    ++OfferwallRequests;
    Logger::Log("[IronSource] no offer wall on this platform", placement);
}
