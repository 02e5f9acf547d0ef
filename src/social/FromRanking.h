#pragma once
#include <cstdint>

#include "platform/Json.h"

// The RANKING reply: the cup contest's state.
class FromRanking {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
