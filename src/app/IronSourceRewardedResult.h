#pragma once

// How a rewarded video ended.
enum class IronSourceRewardedResult { REWARDED_NO_VIDEO = 0, REWARDED_FAIL = 1, REWARDED_SUCCESS = 2 };
