/*
 * Reads a solo milestone and translates its reward type into the forms the interface needs. The
 * type is kept as text and looked up in one table on each conversion, so an unknown type survives
 * reading and only shows up as an empty result later. TypeConnu asks the same table without
 * logging.
 */
#include "social/ModelRankingSoloGain.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/Logger.h"
#include "foundation/TypeFromServer.h"
#include "platform/JsonAccess.h"

namespace {

struct Correspondance {
    const char* type;
    AnimeGainBonus::TypeGain anime;
    BoutonIcones::BoutonIcone icone;
    const char* sprite;
};

// The one place that ties a type to its animation, icon and sprite; a new reward kind needs a row
// here to be recognised by the conversions and TypeConnu alike.
constexpr Correspondance kTypes[] = {
    {"gem", AnimeGainBonus::TypeGain::GEM, BoutonIcones::GEM, "<sprite=2>"},
    {"tirelire_montant_eur", AnimeGainBonus::TypeGain::TIRELIRE, BoutonIcones::TIRELIRE, "<sprite=1>"},
    {"champi", AnimeGainBonus::TypeGain::CHAMPIGNON, BoutonIcones::CHAMPIGNON, "<sprite=0>"},
};

// The pointer leads into the constant table, so it stays valid, and null means no row matches
// exactly.
const Correspondance* Trouver(const std::string& type) {
    for (const auto& c : kTypes)
        if (type == c.type) return &c;
    return nullptr;
}

// Used by the three conversions, so each call on an unknown type logs again.
const Correspondance* TrouverOuSignaler(const std::string& type) {
    const Correspondance* c = Trouver(type);
    if (!c) Logger::LogError("type gain non reconu", type);
    return c;
}

}  // namespace

// A value that cannot be read leaves its field unchanged. After construction that means 0 or an
// empty type, which counts as unknown.
void ModelRankingSoloGain::FromObject(const platform::Json& o) {
    if (auto n = Utilities::TypeFromServer::TryGetInt(platform::jsonMember(&o, "cup"))) coupes = *n;
    if (auto n = Utilities::TypeFromServer::TryGetInt(platform::jsonMember(&o, "quant"))) gain = *n;
    if (auto t = Utilities::ExtensionsDico::TryText(platform::jsonMember(&o, "type"))) typeGain = std::move(*t);
}

bool ModelRankingSoloGain::TypeConnu() const { return Trouver(typeGain) != nullptr; }

std::optional<AnimeGainBonus::TypeGain> ModelRankingSoloGain::ToTypeGain() const {
    if (const auto* c = TrouverOuSignaler(typeGain)) return c->anime;
    return std::nullopt;
}

std::optional<BoutonIcones::BoutonIcone> ModelRankingSoloGain::ToBoutonIcone() const {
    if (const auto* c = TrouverOuSignaler(typeGain)) return c->icone;
    return std::nullopt;
}

std::optional<std::string> ModelRankingSoloGain::ToSpriteGain() const {
    if (const auto* c = TrouverOuSignaler(typeGain)) return std::string(c->sprite);
    return std::nullopt;
}
