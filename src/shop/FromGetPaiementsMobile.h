#pragma once
#include <cstdint>

#include "platform/Json.h"

// The shop catalogue reply.
class FromGetPaiementsMobile {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
