#pragma once
#include <cstdint>

#include "platform/Json.h"

// The offers refresh: whether a free or a welcome offer waits.
class FromUpdateOffresPromo {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
