#pragma once
#include <cstdint>

#include "platform/Json.h"

// One offer of the PP exchange: its number, its price in piggy-bank money or
// in crowns, and the prize points it gives.
struct ModelOffrePP {
    std::int32_t num = 0;
    std::int32_t prix_tirelire = 0;
    std::int32_t prix_couronne = 0;
    std::int32_t pp = 0;

    // The offer of a reply entry; throws ConversionError on a value that does
    // not convert.
    static ModelOffrePP FromObject(const platform::Json& o);
    // The entry is an object holding all four keys.
    static bool EstEntreeValide(const platform::Json& o);
};
