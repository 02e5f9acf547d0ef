#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Json.h"

// One mail of the mailbox.
struct ModelMessage {
    std::int32_t num_message = 0;
    std::string sujet;
    std::int32_t lu = 0;
    // The body once fetched; none until then.
    std::optional<std::string> value;
    // The entry as the server sent it (date, sender and the rest).
    platform::Json datas;

    // Throws ConversionError on a value that does not convert.
    static ModelMessage FromObject(const platform::Json& o);
};
