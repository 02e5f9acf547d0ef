#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/AnimeGainBonus.h"
#include "platform/Json.h"
#include "ui/BoutonIcones.h"

// One solo milestone: the cups it needs and the reward it unlocks.
struct ModelRankingSoloGain {
    std::int32_t coupes = 0;  // key "cup"
    std::int32_t gain = 0;    // key "quant"
    std::string typeGain;     // key "type": "gem", "champi" or "tirelire_montant_eur"

    ModelRankingSoloGain() = default;
    explicit ModelRankingSoloGain(const platform::Json& o) { FromObject(o); }

    void FromObject(const platform::Json& o);

    // Whether typeGain is one of the three reward kinds (no log line).
    bool TypeConnu() const;
    // The icon of the gain animation, of the reward button, and the inline
    // sprite of the rich text; an unknown type logs "type gain non reconu"
    // and gives none.
    std::optional<AnimeGainBonus::TypeGain> ToTypeGain() const;
    std::optional<BoutonIcones::BoutonIcone> ToBoutonIcone() const;
    std::optional<std::string> ToSpriteGain() const;
};
