#pragma once
#include <cstdint>

#include "platform/Json.h"

// The match-3 replies: the full one (MATCH3, RECEPTION_VIE) with the level,
// lives, mushrooms, objective, wallet and friends' lives (the save intervals
// and the contest are the parts their owners registered), and the light
// save's answer.
class FromMatch3 {
public:
    // Status of the last light save; every full reply sets it to 1.
    static inline std::int32_t ResultServiceLight = 1;

    static std::int32_t PaseDatas(const platform::Json& jsonobject);
    static std::int32_t PaseDatas_Light(const platform::Json& jsonobject);
};
