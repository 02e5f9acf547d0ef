/*
 * Stores the four amounts credited by a spin and groups them by drawn symbol, with the reels that
 * show each one. The JSON overload feeds the numeric one, which asks getGainForType what each
 * reel's symbol pays. ModelSocial::tirage and tirage_full are read during the call, so they must
 * already describe the same spin.
 */
#include "social/ModelGainSpin.h"

#include "foundation/ExtensionsDico.h"
#include "social/ModelSocial.h"

using Utilities::ExtensionsDico;

void ModelGainSpin::SetGains(const platform::Json& delta) {
    SetGains(ExtensionsDico::GetInt(&delta, "champi", 0), ExtensionsDico::GetInt(&delta, "gem", 0),
             ExtensionsDico::GetInt(&delta, "jeton", 0), ExtensionsDico::GetInt(&delta, "tirelire", 0));
}

void ModelGainSpin::SetGains(std::int32_t c, std::int32_t g, std::int32_t j, std::int32_t t) {
    champis = c;
    gems = g;
    jetons = j;
    tirelire = t;
    // Dropped before the early return below, or a spin that pays nothing would keep the groups of
    // the one before.
    gains.reset();
    // Without a draw there is nothing to group the deltas by.
    if (!hasGain() || !ModelSocial::tirage) return;
    const auto& d = *ModelSocial::tirage;
    std::vector<GainSpin> liste;
    // A symbol seen again adds its reel to the existing entry and leaves the gain alone, as the
    // delta is already the symbol's total. Gem, champi, gem with gems 5 and champis 0 gives one
    // entry: reels 0 and 2, gain 5.
    auto ajouter = [&liste](std::int32_t ico, std::int32_t reel) {
        for (auto& gs : liste)
            if (gs.ico == ico) {
                gs.position.push_back(reel);
                return;
            }
        liste.push_back({{reel}, getGainForType(ico), ico});
    };
    for (std::int32_t reel = 0; reel < 3; ++reel)
        if (getGainForType(d[reel]) > 0) ajouter(d[reel], reel);
    gains = std::move(liste);
}

bool ModelGainSpin::hasGain() { return champis > 0 || gems > 0 || jetons > 0 || tirelire > 0; }

std::int32_t ModelGainSpin::getGainForType(std::int32_t symbol) {
    switch (symbol) {
        case ModelSocial::PHP_GEM: return gems;
        case ModelSocial::PHP_CHAMPI: return champis;
        case ModelSocial::PHP_JETON: return jetons;
        case ModelSocial::PHP_COCHON_ROSE: return tirelire;
        case ModelSocial::PHP_COCHON_DORE: return ModelSocial::tirage_full ? tirelire : 0;
        default: return 0;
    }
}

void ModelGainSpin::reset() {
    champis = gems = jetons = tirelire = 0;
}
