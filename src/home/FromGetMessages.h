/*
 * Declares the mailbox reply's reader, whose result is an integer code.
 */
#pragma once
#include <cstdint>

#include "platform/Json.h"

// The mailbox reply.
class FromGetMessages {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
