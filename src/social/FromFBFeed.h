#pragma once
#include <cstdint>

#include "platform/Json.h"

// The share reply: the tokens it won and the new token count.
class FromFBFeed {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
