#pragma once
#include <cstdint>

#include "platform/Json.h"

// The notification-settings reply: only its echoed id.
class FromPopupNotif {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
