/*
 * Declares the static entry that turns a winners-list reply into a code.
 */
#pragma once
#include <cstdint>

#include "platform/Json.h"

// The winners-list reply.
class FromPreCaverne {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
