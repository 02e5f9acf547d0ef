#pragma once
#include <cstdint>
#include <string>

// One row of the slot machine's pay table: `num` reels showing `ico` pay `gain`.
struct ModelParamSpin {
    std::int32_t ico = 0;
    std::int32_t num = 0;
    std::int32_t gain = 0;

    // Unlike a spin's gain, money rows keep the "+ " in front.
    std::string GetGainString() const;

    bool operator==(const ModelParamSpin&) const = default;
};
