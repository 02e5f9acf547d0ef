#pragma once
#include <cstdint>

#include "platform/Json.h"

// The balances after a payment.
class FromUpdatePayments {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
