#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/TypeFromServer.h"
#include "platform/Json.h"

namespace Utilities {

// Typed reads out of a decoded JSON object, by key or by a path of keys, with a
// default for what is missing. The object may be null. A key present with JSON
// null is not missing: the number readers give 0 and GetString "". A value that
// cannot be converted throws ConversionError (see TypeFromServer).
class ExtensionsDico {
public:
    using Json = platform::Json;
    using KeyPath = std::span<const std::string_view>;

    // The value under the key; null when dico is null or not an object, the key
    // is missing, or it holds JSON null.
    static const Json* GetValue(const Json* dico, std::string_view key);
    static const Json* GetValue(const Json* dico, KeyPath path);
    static const Json* GetValue(const Json* dico, std::initializer_list<std::string_view> path) {
        return GetValue(dico, KeyPath(path.begin(), path.size()));
    }

    static std::int32_t GetInt(const Json* dico, std::string_view key, std::int32_t def);
    static std::int32_t GetInt(const Json* dico, std::int32_t def, KeyPath path);
    static std::int32_t GetInt(const Json* dico, std::int32_t def, std::initializer_list<std::string_view> path) {
        return GetInt(dico, def, KeyPath(path.begin(), path.size()));
    }

    static float GetFloat(const Json* dico, std::string_view key, float def);
    static float GetFloat(const Json* dico, float def, KeyPath path);
    static float GetFloat(const Json* dico, float def, std::initializer_list<std::string_view> path) {
        return GetFloat(dico, def, KeyPath(path.begin(), path.size()));
    }

    // The value's text form: text unchanged, "" for null, whole numbers in
    // decimal, fractions in the general form (15 digits, invariant culture),
    // "True"/"False", and "List" or "Dictionary" for the containers.
    static std::string GetString(const Json* dico, std::string_view key, const std::string& def);
    static std::string GetString(const Json* dico, std::string_view key, const char* def);
    // The same with a default that may be absent (callers that test for it).
    static std::optional<std::string> GetString(const Json* dico, std::string_view key,
                                                const std::optional<std::string>& def);
    static std::optional<std::string> GetString(const Json* dico, std::string_view key, std::nullopt_t) {
        return GetString(dico, key, std::optional<std::string>());
    }
    static std::string GetStringS(const Json* dico, const std::string& def, KeyPath path);
    static std::string GetStringS(const Json* dico, const std::string& def,
                                  std::initializer_list<std::string_view> path) {
        return GetStringS(dico, def, KeyPath(path.begin(), path.size()));
    }

    // The value when it is an object (GetDictionary) or a list (GetList); null
    // for any other kind, a missing key or JSON null.
    static const Json* GetDictionary(const Json* dico, std::string_view key);
    static const Json* GetDictionary(const Json* dico, KeyPath path);
    static const Json* GetDictionary(const Json* dico, std::initializer_list<std::string_view> path) {
        return GetDictionary(dico, KeyPath(path.begin(), path.size()));
    }
    static const Json* GetList(const Json* dico, std::string_view key);

    // The text form used by GetString, for a value already looked up.
    static std::string TextOf(const Json& value);
    // The text form of a text or number value; none for a missing value and
    // any other kind (readers that pass such a value over).
    static std::optional<std::string> TryText(const Json* value);
};

}  // namespace Utilities
