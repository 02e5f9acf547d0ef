#pragma once
#include <optional>

#include "platform/Json.h"

// The level as the screens display it; the win and loss saves report its
// niveau when the reply carried one.
struct NivAffiche {
    int niveau = 0;
    int round = 0;
    int round_max = 0;

    // Nothing for a missing or non-object value. round_max falls back on
    // info_niv.round_max. Numbers that do not convert throw the readers'
    // conversion failure, for the caller to refuse the reply.
    static std::optional<NivAffiche> FromObject(const platform::Json* d);
};
