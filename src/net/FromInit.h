#pragma once
#include <cstdint>

#include "platform/Json.h"

// The INIT reply: the server clock, the shown-number offset, the store page,
// the login-flow switches, the endpoint and address table, the language and
// the session token.
class FromInit {
public:
    // 2 also when the address object "v" is malformed (the table then stays as
    // it was and nothing else is taken).
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
