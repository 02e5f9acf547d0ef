#pragma once
#include <optional>
#include <string>

#include "platform/Json.h"

// A server text given for every language at once or per language, kept as
// rich-text markup (converted from the server's HTML when read).
struct TexteMultiLangue {
    std::optional<std::string> all;
    std::optional<std::string> fr;
    std::optional<std::string> en;
    std::optional<std::string> de;
    std::optional<std::string> it;

    TexteMultiLangue() = default;
    // One text for every language.
    explicit TexteMultiLangue(std::string_view texte);
    // An object of languages: "all", "fr", "en", "de", "it"; other keys are
    // ignored, and a value that is not text leaves its language empty.
    explicit TexteMultiLangue(const platform::Json& langues);

    // `all` when set, otherwise the player's language (English for any other
    // language); none when the server did not send that language.
    std::optional<std::string> GetTexte() const;
};
