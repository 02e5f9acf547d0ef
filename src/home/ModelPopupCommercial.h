#pragma once
#include <cstdint>
#include <string>

#include "platform/Json.h"

// The commercial offer of the login reply.
struct ModelPopupCommercial {
    std::string type;  // "promo_offer", "free_offer" or "welcome_offer"
    std::int32_t from = 0;  // server seconds
    std::int32_t to = 0;
    std::string url;  // image base
    std::int32_t reste = 0;  // purchases left of a welcome offer

    // Throws ConversionError on a value that does not convert.
    static ModelPopupCommercial FromObject(const platform::Json& o);
};
