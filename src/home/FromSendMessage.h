/*
 * Declares the sent-mail reply's reader, whose result is an integer code.
 */
#pragma once
#include <cstdint>

#include "platform/Json.h"

// The sent-mail reply.
class FromSendMessage {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
