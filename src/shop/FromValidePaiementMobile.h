#pragma once
#include <cstdint>

#include "platform/Json.h"

// The receipt validation reply. A refused payment is told by its status text,
// not by the result code.
class FromValidePaiementMobile {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
