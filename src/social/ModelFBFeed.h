#pragma once
#include <cstdint>

// The state of the Facebook shares.
class ModelFBFeed {
public:
    // Tokens won by the last share.
    static inline std::int32_t gain_jetons = 0;
};
