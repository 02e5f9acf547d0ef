#pragma once
#include <cstdint>

#include "platform/Json.h"

// The daily bonus taken: the new balances.
class FromDailyBonus {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
