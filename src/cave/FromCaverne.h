#pragma once
#include <cstdint>

#include "platform/Json.h"

// The gift-cave reply; the cave model reads the whole reply itself.
class FromCaverne {
public:
    // 2 when the cave model refuses an entry of the reply.
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
