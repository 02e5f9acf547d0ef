#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Json.h"

// A country of the profile's country list, with its states or regions.
struct PaysProfil {
    std::int32_t ID = 0;
    std::string Nom;
    std::optional<std::vector<PaysProfil>> Etats;  // none when the country has no states

    // States deeper than this are left out: the list comes from the server.
    static constexpr int ProfondeurMax = 4;

    // An item of the list ("data", "label", "object"."states"); every name read
    // is added to `noms` (states included), in list order. Throws
    // ConversionError on a value that does not convert.
    static PaysProfil FromDatas(const platform::Json& item, std::vector<std::pair<std::int32_t, std::string>>& noms,
                                int profondeur = 0);
};
