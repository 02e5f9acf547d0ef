#pragma once
#include <cstdint>

#include "platform/Json.h"

// The attribution report reply: only its echoed id.
class FromAppsFlyerConversion {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
