#pragma once
#include <cstdint>

#include "platform/Json.h"

// The profile reply: the profile, then the player's currency, piggy bank and cave access.
class FromProfil {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
