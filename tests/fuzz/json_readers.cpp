// Any reply text through the decoder and every reader: the only failure a
// reader may raise is ConversionError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CurrencyFormatter.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/Texte.h"
#include "foundation/TypeFromServer.h"
#include "platform/Json.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::ConversionError;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

namespace {

// Swallows ConversionError alone; any other exception leaves the fuzz entry point and ends the
// run. Calls made outside this wrapper are therefore held to a stricter rule: they must not throw
// at all.
template <class F>
void tolerate(F f) {
    try {
        f();
    } catch (const ConversionError&) {
    }
}

void readValue(const Json& v) {
    // Each reader has its own wrapper, so a value refused by one still reaches the next.
    tolerate([&] { TypeFromServer::GetInt(v); });
    tolerate([&] {
        // What is read gets shown: the display formats take any float.
        const float f = TypeFromServer::GetFloat(v);
        CurrencyFormatter::format("USD", f, true);
        CurrencyFormatter::format("JPY", f, false);
        Texte::ToSpacedString(static_cast<double>(f), 2);
        Texte::ToSpacedString(static_cast<double>(f), 12);
    });
    // The cast comes before the product: INT_MAX * 977 is about 2.1e12, which would overflow an
    // int.
    tolerate([&] { Texte::ToCoCTime(static_cast<std::int64_t>(TypeFromServer::GetInt(v)) * 977, 3); });
    ExtensionsDico::TextOf(v);
}

// o must be an object, as its keys are read; the caller checks that. root is the whole reply, so a
// key found at some depth is also tried as a path from the top, where it may lead nowhere.
void readObject(const Json& o, const Json& root) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        tolerate([&] { ExtensionsDico::GetInt(&o, key, -1); });
        tolerate([&] { ExtensionsDico::GetFloat(&o, key, -1.0f); });
        ExtensionsDico::GetString(&o, key, "d");
        ExtensionsDico::GetString(&o, key, std::nullopt);
        ExtensionsDico::GetDictionary(&o, key);
        ExtensionsDico::GetList(&o, key);
        // Paths from the root through this key, whatever lies on the way.
        tolerate([&] { ExtensionsDico::GetInt(&root, 0, {key, key}); });
        ExtensionsDico::GetStringS(&root, "d", {key, "a", key});
        ExtensionsDico::GetDictionary(&root, {key});
        readValue(value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The text parsers run before decoding, so input that is not valid JSON still exercises them.
    tolerate([&] { TypeFromServer::IntFromText(text); });
    tolerate([&] { TypeFromServer::FloatFromText(text); });

    auto decoded = platform::parseJson(text);
    if (!decoded) return 0;
    // Walk every value without recursion.
    std::vector<const Json*> todo{&*decoded};
    while (!todo.empty()) {
        const Json* v = todo.back();
        todo.pop_back();
        readValue(*v);
        if (platform::jsonObject(v)) readObject(*v, *decoded);
        if (platform::jsonObject(v) || platform::jsonList(v))
            for (const auto& child : *v) todo.push_back(&child);
    }
    ExtensionsDico::GetValue(&*decoded, ExtensionsDico::KeyPath{});
    return 0;
}
