#pragma once
#include <cstdint>

#include "platform/Json.h"

// The Facebook lives reply: the friends not to invite and the share offer.
class FromFBVie {
public:
    // A "filtre" that is present but not a list cannot be read: 3, nothing changed.
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
