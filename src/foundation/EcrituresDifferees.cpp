/*
 * Reads values from a JSON object and queues their assignment to model fields. The conversion runs
 * while the closure is being made, so a value that cannot be read throws before its write is
 * queued, and no target changes until Appliquer.
 */
#include "foundation/EcrituresDifferees.h"

#include "foundation/ConversionError.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "platform/JsonAccess.h"

namespace Utilities {

void EcrituresDifferees::Entier(const Json* o, std::string_view key, std::int32_t& cible) {
    // The closure holds the target by reference but the converted number by value, so the JSON may
    // be gone when the write runs.
    if (const Json* v = platform::jsonMember(o, key)) Ajouter([&cible, n = TypeFromServer::GetInt(v)] { cible = n; });
}

void EcrituresDifferees::EntierSiLisible(const Json* o, std::string_view key, std::int32_t& cible) {
    // An absent key and an unreadable value end alike: nothing is queued.
    if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(o, key))) Ajouter([&cible, n = *n] { cible = n; });
}

void EcrituresDifferees::Flottant(const Json* o, std::string_view key, float& cible) {
    if (const Json* v = platform::jsonMember(o, key)) Ajouter([&cible, f = TypeFromServer::GetFloat(v)] { cible = f; });
}

void EcrituresDifferees::Texte(const Json* o, std::string_view key, std::string& cible) {
    if (const Json* v = platform::jsonMember(o, key)) Ajouter([&cible, s = TexteStrict(*v, key)] { cible = s; });
}

void EcrituresDifferees::Texte(const Json* o, std::string_view key, std::optional<std::string>& cible) {
    // A key holding JSON null sets the optional to an empty text, not to nullopt.
    if (const Json* v = platform::jsonMember(o, key)) Ajouter([&cible, s = TexteStrict(*v, key)] { cible = s; });
}

void EcrituresDifferees::Drapeau(const Json* o, std::string_view key, bool& cible) {
    if (const Json* v = platform::jsonMember(o, key)) Ajouter([&cible, b = TypeFromServer::GetInt(v) != 0] { cible = b; });
}

std::string EcrituresDifferees::TexteStrict(const Json& v, std::string_view key) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    throw ConversionError(std::string(key) + " is not a text");
}

// Anything but a list gives an empty result and no error.
std::vector<std::string> EcrituresDifferees::Textes(const Json& liste) {
    std::vector<std::string> out;
    if (!liste.is_array()) return out;
    out.reserve(liste.size());
    for (const auto& e : liste) out.push_back(ExtensionsDico::TextOf(e));
    return out;
}

}  // namespace Utilities
