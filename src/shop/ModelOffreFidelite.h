#pragma once
#include <cstdint>

#include "platform/Json.h"

// One loyalty offer: crowns traded for gems.
class ModelOffreFidelite {
public:
    std::int32_t points = 0;
    std::int32_t gems = 0;

    // "points" and "gem", each optional (a value that cannot be read throws).
    static ModelOffreFidelite FromObject(const platform::Json& objet);
};
