/*
 * Flattens the JSON pay table into rows of symbol, reel count and gain. Init replaces the table
 * with what Lire returns, so input that is not an object empties it, while addGains appends to the
 * rows already there.
 */
#include "social/ModelParamsSpin.h"

#include <charconv>

#include "foundation/TypeFromServer.h"

namespace {

void ajouter(std::vector<ModelParamSpin>& rows, std::int32_t symbol, const platform::Json& gains) {
    if (!gains.is_array()) return;
    std::int32_t num = 0;
    for (const auto& e : gains) {
        // Counted before the amount is tested, so a skipped amount still holds its place: [0, 5,
        // 20] gives rows for 2 and 3 reels.
        ++num;
        const std::int32_t g = Utilities::TypeFromServer::GetInt(e);
        if (g > 0) rows.push_back({symbol, num, g});
    }
}

}  // namespace

std::vector<ModelParamSpin> ModelParamsSpin::Lire(const platform::Json& p) {
    std::vector<ModelParamSpin> rows;
    if (!p.is_object()) return rows;
    for (const auto& [cle, valeur] : p.items()) {
        std::int32_t symbol = 0;
        const char* fin = cle.data() + cle.size();
        auto [ptr, ec] = std::from_chars(cle.data(), fin, symbol);
        // The whole key must be consumed: "12a" stops early and a number too large for 32 bits
        // sets ec, so both are skipped.
        if (cle.empty() || ec != std::errc() || ptr != fin) continue;
        if (!valeur.is_object()) continue;
        auto it = valeur.find("gain");
        if (it == valeur.end() || !it->is_array()) continue;
        ajouter(rows, symbol, *it);
    }
    return rows;
}

void ModelParamsSpin::Init(const platform::Json& p) { params_spin = Lire(p); }

void ModelParamsSpin::addGains(std::int32_t symbol, const platform::Json& gains) { ajouter(params_spin, symbol, gains); }
