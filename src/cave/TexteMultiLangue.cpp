/*
 * Reads a text in several languages from JSON, converting each from HTML as it is read, and picks
 * the one to show from the player's language.
 */
#include "cave/TexteMultiLangue.h"

#include "foundation/HTML2TMP.h"
#include "net/ModelJoueur.h"

namespace {

std::optional<std::string> lire(const platform::Json& o, const char* cle) {
    auto it = o.find(cle);
    // A missing key and a value that is not a string give the same result: no text.
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return HTML2TMP::FromHtmlToTMPMarkup(it->get_ref<const std::string&>());
}

}  // namespace

TexteMultiLangue::TexteMultiLangue(std::string_view texte) : all(HTML2TMP::FromHtmlToTMPMarkup(texte)) {}

TexteMultiLangue::TexteMultiLangue(const platform::Json& langues) {
    if (!langues.is_object()) return;
    all = lire(langues, "all");
    fr = lire(langues, "fr");
    en = lire(langues, "en");
    de = lire(langues, "de");
    it = lire(langues, "it");
}

std::optional<std::string> TexteMultiLangue::GetTexte() const {
    // Tests presence, not content: an empty "all" still wins over the languages.
    if (all) return all;
    const std::string& l = ModelJoueur::Langue;
    if (l == "fr") return fr;
    if (l == "de") return de;
    if (l == "it") return it;
    // English is also the fallback for unlisted languages, but a missing "fr", "de" or "it" does
    // not fall back to it.
    return en;
}
