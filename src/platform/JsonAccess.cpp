/*
 * Typed reads of a decoded Json value that answer null or nullopt on a missing value or a wrong
 * type instead of throwing. Because they accept a null pointer, lookups chain without checks
 * between steps: the result of jsonMember goes straight into jsonWhole, jsonList or another
 * jsonMember. The pointers handed out refer into the caller's Json and own nothing, so they last
 * only while that value stays alive and unchanged.
 */
#include "platform/JsonAccess.h"

#include <limits>

namespace platform {

JsonKind jsonKind(const Json& value) {
    switch (value.type()) {
    case Json::value_t::boolean: return JsonKind::Boolean;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return JsonKind::Whole;
    case Json::value_t::number_float: return JsonKind::Fraction;
    case Json::value_t::string: return JsonKind::Text;
    case Json::value_t::array: return JsonKind::List;
    case Json::value_t::object: return JsonKind::Object;
    // Binary values never come out of the text decoder; treat them as lists.
    case Json::value_t::binary: return JsonKind::List;
    // Both leave the switch for the Null below, so a discarded value reads like an absent one.
    case Json::value_t::null:
    case Json::value_t::discarded: break;
    }
    return JsonKind::Null;
}

JsonKind jsonKind(const Json* value) { return value ? jsonKind(*value) : JsonKind::Null; }

const char* jsonKindName(JsonKind kind) {
    switch (kind) {
    case JsonKind::Null: return "null";
    case JsonKind::Boolean: return "boolean";
    case JsonKind::Whole: return "whole number";
    case JsonKind::Fraction: return "number";
    case JsonKind::Text: return "text";
    case JsonKind::List: return "list";
    case JsonKind::Object: return "object";
    }
    // Reached only by a number cast to JsonKind that matches no enumerator.
    return "value";
}

// The cost grows with the member count, and the comparison is exact, case included. Adding members
// to the object can move its vector's storage and leave the returned pointer dangling.
const Json* jsonMember(const Json* value, std::string_view key) {
    if (!value || !value->is_object()) return nullptr;
    const auto* obj = value->get_ptr<const Json::object_t*>();
    if (!obj) return nullptr;
    // Objects keep their order in a vector: a plain walk, with no key copy.
    for (const auto& member : *obj)
        if (member.first == key) return &member.second;
    return nullptr;
}

const std::string* jsonText(const Json* value) {
    return value && value->type() == Json::value_t::string ? &value->get_ref<const Json::string_t&>() : nullptr;
}

std::optional<bool> jsonBoolean(const Json* value) {
    if (!value) return std::nullopt;
    if (value->type() != Json::value_t::boolean) return std::nullopt;
    return value->get_ref<const Json::boolean_t&>();
}

// The type tags, not get_ptr: the library answers an int64 pointer for an
// unsigned value too.
std::optional<std::int64_t> jsonWhole(const Json* value) {
    if (!value) return std::nullopt;
    if (value->type() == Json::value_t::number_integer) return value->get_ref<const Json::number_integer_t&>();
    if (value->type() == Json::value_t::number_unsigned) {
        const auto u = value->get_ref<const Json::number_unsigned_t&>();
        // 9223372036854775807 still passes; one more gives nothing rather than wrapping to a
        // negative number.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return static_cast<std::int64_t>(u);
    }
    return std::nullopt;
}

// The decoder stores whole numbers without a minus sign as unsigned, so those pass. A value stored
// as signed gives nothing even when it is positive, as with a Json built in code from the int 5.
std::optional<std::uint64_t> jsonWholeUnsigned(const Json* value) {
    if (!value || value->type() != Json::value_t::number_unsigned) return std::nullopt;
    return value->get_ref<const Json::number_unsigned_t&>();
}

std::optional<double> jsonNumber(const Json* value) {
    if (!value) return std::nullopt;
    switch (value->type()) {
    case Json::value_t::number_float: return value->get_ref<const Json::number_float_t&>();
    case Json::value_t::number_integer: return static_cast<double>(value->get_ref<const Json::number_integer_t&>());
    // Above 2^53 a double can't hold every whole number: 9007199254740993 comes out as
    // 9007199254740992. Use jsonWhole or jsonWholeUnsigned where exact digits matter, as for large
    // identifiers.
    case Json::value_t::number_unsigned: return static_cast<double>(value->get_ref<const Json::number_unsigned_t&>());
    default: return std::nullopt;
    }
}

const Json* jsonObject(const Json* value) { return value && value->is_object() ? value : nullptr; }
const Json* jsonList(const Json* value) { return value && value->is_array() ? value : nullptr; }

}  // namespace platform
