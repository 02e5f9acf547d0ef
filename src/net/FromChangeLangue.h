#pragma once
#include <cstdint>

#include "platform/Json.h"

// The change-language reply: the language the server now uses.
class FromChangeLangue {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
