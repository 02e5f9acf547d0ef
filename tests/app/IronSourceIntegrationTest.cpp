#include <gtest/gtest.h>

#include <vector>

#include "app/IronSourceIntegration.h"

namespace {

// The level screen offers a video and waits for its answer: here it must come
// at once, and the offers must stay hidden.
TEST(IronSourceIntegrationTest, NoVideoIsAnsweredAtOnceAndNothingIsOffered) {
    EXPECT_FALSE(IronSourceIntegration::HasRewardedVideoAvailable);
    EXPECT_FALSE(IronSourceIntegration::IsOfferwallAvailable);
    EXPECT_FALSE(IronSourceIntegration::IronSourcePreventReset());

    std::vector<IronSourceRewardedResult> recus;
    platform::Trackable cible;
    IronSourceIntegration::StartRewarded(platform::Delegate<IronSourceRewardedResult>::lambda(
                                             &cible, [&](IronSourceRewardedResult r) { recus.push_back(r); }),
                                         "niveau");
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0], IronSourceRewardedResult::REWARDED_NO_VIDEO);

    IronSourceIntegration::StartRewarded({}, "niveau");  // no answer wanted: nothing to call
    IronSourceIntegration::ShowOfferwall("tirelire");
    EXPECT_EQ(recus.size(), 1u);
}

}  // namespace
