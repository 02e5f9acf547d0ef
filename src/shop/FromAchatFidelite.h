#pragma once
#include <cstdint>

#include "platform/Json.h"

// The loyalty purchase reply: its result and the new balances.
class FromAchatFidelite {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
