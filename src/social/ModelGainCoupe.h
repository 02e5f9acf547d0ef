#pragma once
#include <cstdint>

#include "platform/Json.h"

// One row of the level table: the cups a level is worth.
struct ModelGainCoupe {
    std::int32_t niv = 0;
    std::int32_t coupes = 0;

    ModelGainCoupe() = default;
    explicit ModelGainCoupe(const platform::Json& o);
};
