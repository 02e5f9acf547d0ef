#pragma once
#include <cstdint>

#include "platform/Json.h"

// The account-link reply: what became of the Facebook link.
class FromConnectFBMobile {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
