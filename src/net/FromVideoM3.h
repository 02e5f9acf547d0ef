#pragma once
#include <cstdint>

#include "platform/Json.h"

// The rewarded-video reply: the gems per video and the new gem count.
class FromVideoM3 {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
