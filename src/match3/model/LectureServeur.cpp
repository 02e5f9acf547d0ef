/*
 * Turns JSON members into typed values, keeping an absent key (nullopt or a null pointer) apart
 * from a present value that cannot be read, which throws. Readers stage a reply through these
 * functions, and refus turns the exception that stops them into a log line and a result code.
 */
#include "match3/model/LectureServeur.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/Logger.h"
#include "foundation/TypeFromServer.h"
#include "match3/model/ModelPartieMatch3.h"
#include "platform/JsonAccess.h"

namespace LectureServeur {

using platform::Json;

using Utilities::ExtensionsDico;

// A member holding JSON null is present (the readers then refuse it or read it as empty).
const Json* membre(const Json* o, std::string_view key) { return platform::jsonMember(o, key); }
const Json* objet(const Json* o, std::string_view key) { return ExtensionsDico::GetDictionary(o, key); }
const Json* liste(const Json* o, std::string_view key) { return ExtensionsDico::GetList(o, key); }

int refus(std::string_view tag, const std::exception& why) {
    Logger::LogError(std::string(tag) + " refused", why.what());
    return ModelPartieMatch3::LECTURE_REFUSEE;
}

int entierDe(const Json& v) { return Utilities::TypeFromServer::GetInt(v); }

std::optional<int> entier(const Json* o, std::string_view key) {
    const Json* v = membre(o, key);
    if (!v) return std::nullopt;
    // Only absence is handled here; a present null goes on to the number conversion.
    return entierDe(*v);
}

std::optional<std::string> texte(const Json* o, std::string_view key) {
    const Json* v = membre(o, key);
    if (!v) return std::nullopt;
    // Null gives a filled optional holding "", so a caller's value_or fallback applies to an
    // absent key only.
    if (v->is_null()) return std::string();
    if (!v->is_string()) throw LectureInvalide(std::string(key) + " is not a text");
    return v->get<std::string>();
}

std::optional<bool> booleen(const Json* o, std::string_view key) {
    const Json* v = membre(o, key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) throw LectureInvalide(std::string(key) + " is not a boolean");
    return v->get<bool>();
}

std::vector<int> entiers(const Json& l) {
    std::vector<int> out;
    out.reserve(l.size());
    for (const auto& e : l) out.push_back(entierDe(e));
    return out;
}

std::vector<std::string> textes(const Json& l, std::string_view key) {
    std::vector<std::string> out;
    out.reserve(l.size());
    for (const auto& e : l) {
        // One bad element refuses the entire list, and unlike in texte a null element throws too.
        if (!e.is_string()) throw LectureInvalide(std::string(key) + " holds a value that is not a text");
        out.push_back(e.get<std::string>());
    }
    return out;
}

}  // namespace LectureServeur
