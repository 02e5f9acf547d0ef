#pragma once
#include <cstdint>

#include "platform/Json.h"

// The shop-session reply: only its echoed id.
class FromOuvertureBoutiqueFB {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
