#pragma once
#include <cstdint>

#include "platform/Json.h"

// The SHARED_OBJECT reply: only its echoed id.
class FromSharedObject {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
