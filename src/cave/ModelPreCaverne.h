#pragma once
#include <cstdint>
#include <optional>

#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"

// The winners list of the gift cave, read page by page.
class ModelPreCaverne {
public:
    // Winners asked for per page.
    static constexpr int COUNT_BY_REQUEST = 30;

    static inline std::int32_t startActu = 0;
    static inline std::int32_t total = 0;
    static inline std::int32_t prix_total = 0;
    // The winners of the page, as the server sent them (the list screen reads
    // each entry).
    static inline std::optional<platform::Json> data;

    // Reads "datas" of the object; nothing when it is absent or not an object.
    static void FromService(const platform::Json& service);
    static void LireService(const platform::Json& service, Utilities::EcrituresDifferees& ecritures);

    static void Reset();
};
