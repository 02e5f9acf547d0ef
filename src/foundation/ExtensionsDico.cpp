/*
 * Reads typed values out of JSON objects, by one key or by a path of keys. The path forms walk to
 * the last parent with parentOf, then leave the final key to the single-key form, so both treat it
 * alike. GetValue, and the dictionary and list readers built on it, take JSON null as absent,
 * whereas the number and text readers fall back to the default only when the key itself is
 * missing.
 */
#include "foundation/ExtensionsDico.h"

#include "platform/Culture.h"
#include "platform/JsonAccess.h"
#include "platform/NumberText.h"

namespace Utilities {

namespace {

using platform::JsonKind;

// Walks every key but the last through objects; null when a step is missing
// or not an object, or the path is empty.
const platform::Json* parentOf(const platform::Json* dico, ExtensionsDico::KeyPath path) {
    // For the path a, b, c this returns the object under a then b, and the caller reads c from it.
    // A path of one key returns dico itself.
    if (!dico || path.empty()) return nullptr;
    const platform::Json* at = dico;
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        at = platform::jsonObject(platform::jsonMember(at, path[k]));
        if (!at) return nullptr;
    }
    return at;
}

}  // namespace

const platform::Json* ExtensionsDico::GetValue(const Json* dico, std::string_view key) {
    const Json* v = platform::jsonMember(dico, key);
    // A missing key and a JSON null both come out as nullptr, so callers have one case to test.
    return platform::jsonKind(v) == JsonKind::Null ? nullptr : v;
}

const platform::Json* ExtensionsDico::GetValue(const Json* dico, KeyPath path) {
    const Json* parent = parentOf(dico, path);
    return parent ? GetValue(parent, path.back()) : nullptr;
}

std::int32_t ExtensionsDico::GetInt(const Json* dico, std::string_view key, std::int32_t def) {
    const Json* v = platform::jsonMember(dico, key);
    // The default covers a missing key only; a value that is present goes to the converter, even
    // when it is null.
    return v ? TypeFromServer::GetInt(v) : def;
}

std::int32_t ExtensionsDico::GetInt(const Json* dico, std::int32_t def, KeyPath path) {
    const Json* parent = parentOf(dico, path);
    return parent ? GetInt(parent, path.back(), def) : def;
}

float ExtensionsDico::GetFloat(const Json* dico, std::string_view key, float def) {
    const Json* v = platform::jsonMember(dico, key);
    return v ? TypeFromServer::GetFloat(v) : def;
}

float ExtensionsDico::GetFloat(const Json* dico, float def, KeyPath path) {
    const Json* parent = parentOf(dico, path);
    return parent ? GetFloat(parent, path.back(), def) : def;
}

std::optional<std::string> ExtensionsDico::TryText(const Json* value) {
    // Narrower than TextOf: null, booleans, lists and objects give nullopt, so no "True" or "List"
    // passes for real text.
    if (!value || !(value->is_string() || value->is_number())) return std::nullopt;
    return TextOf(*value);
}

std::string ExtensionsDico::TextOf(const Json& value) {
    switch (platform::jsonKind(value)) {
    case JsonKind::Null: return "";
    case JsonKind::Text: return *platform::jsonText(&value);
    case JsonKind::Boolean: return *platform::jsonBoolean(&value) ? "True" : "False";
    case JsonKind::Whole:
        // The unsigned reader is the second choice, for a whole number the signed one gives
        // nothing for. Its result is used unchecked, so one of the two must succeed.
        if (auto w = platform::jsonWhole(&value)) return std::to_string(*w);
        return std::to_string(*platform::jsonWholeUnsigned(&value));
    case JsonKind::Fraction:
        // At most 15 significant digits in the invariant culture, so the text does not depend on
        // the device's settings.
        return platform::numtext::formatGeneral(*platform::jsonNumber(&value), 15,
                                                platform::Culture::invariant().numbers());
    // Lists and objects give a fixed word, not their content.
    case JsonKind::List: return "List";
    case JsonKind::Object: return "Dictionary";
    }
    return "";
}

std::string ExtensionsDico::GetString(const Json* dico, std::string_view key, const std::string& def) {
    const Json* v = platform::jsonMember(dico, key);
    return v ? TextOf(*v) : def;
}

// Without this overload a literal default would be ambiguous between the std::string and
// std::optional forms. A null def counts as "".
std::string ExtensionsDico::GetString(const Json* dico, std::string_view key, const char* def) {
    const Json* v = platform::jsonMember(dico, key);
    return v ? TextOf(*v) : std::string(def ? def : "");
}

// Lets a caller tell a missing key (nullopt as def) from an empty or null value, which gives "".
std::optional<std::string> ExtensionsDico::GetString(const Json* dico, std::string_view key,
                                                     const std::optional<std::string>& def) {
    const Json* v = platform::jsonMember(dico, key);
    if (!v) return def;
    return TextOf(*v);
}

std::string ExtensionsDico::GetStringS(const Json* dico, const std::string& def, KeyPath path) {
    const Json* parent = parentOf(dico, path);
    return parent ? GetString(parent, path.back(), def) : def;
}

// A value of another kind gives nullptr, just like a missing one.
const platform::Json* ExtensionsDico::GetDictionary(const Json* dico, std::string_view key) {
    return platform::jsonObject(GetValue(dico, key));
}

const platform::Json* ExtensionsDico::GetDictionary(const Json* dico, KeyPath path) {
    return platform::jsonObject(GetValue(dico, path));
}

const platform::Json* ExtensionsDico::GetList(const Json* dico, std::string_view key) {
    return platform::jsonList(GetValue(dico, key));
}

}  // namespace Utilities
