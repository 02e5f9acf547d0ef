#pragma once
#include <cstdint>

#include "platform/Json.h"

// The SOCIAL reply: the social hub's state.
class FromSocial {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
