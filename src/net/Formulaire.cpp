/*
 * Keeps form fields in a list and converts between such a list and a url-encoded body. Names need
 * not be unique: AddField appends, lookups take the first match, and EncodeURL writes duplicates
 * out in order.
 */
#include "net/Formulaire.h"

#include <array>
#include <charconv>

#include "foundation/SecretFields.h"
#include "net/EncodageURL.h"

void Formulaire::AddField(std::string nom, std::string valeur) {
    champs_.push_back({std::move(nom), std::move(valeur)});
}

void Formulaire::AddField(std::string nom, std::int64_t valeur) {
    // to_chars ignores the locale: the server always reads plain ASCII digits.
    char tampon[24];
    // The longest value, -9223372036854775808, takes 20 characters, so 24 are enough. to_chars
    // writes no terminator, hence the string built from both ends.
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, valeur).ptr;
    AddField(std::move(nom), std::string(tampon, fin));
}

// The pointer leads into the list, so a later AddField can invalidate it.
const std::string* Formulaire::Valeur(std::string_view nom) const {
    for (const auto& c : champs_)
        if (c.nom == nom) return &c.valeur;
    return nullptr;
}

std::string Formulaire::EncodeURL() const {
    std::string out;
    for (const auto& c : champs_) {
        if (!out.empty()) out += '&';
        out += EncodageURL::Encoder(c.nom, true);
        out += '=';
        out += EncodageURL::Encoder(c.valeur, true);
    }
    return out;
}

// Empty pairs are skipped and a name without "=" gets an empty value: "?a=1&&b" gives a with "1"
// and b with "".
std::vector<Formulaire::Champ> Formulaire::DecodeURL(std::string_view corps) {
    std::vector<Champ> out;
    while (!corps.empty()) {
        const auto fin = corps.find('&');
        const std::string_view paire = corps.substr(0, fin);
        corps = fin == std::string_view::npos ? std::string_view{} : corps.substr(fin + 1);
        if (paire.empty()) continue;
        // Only the first "=" splits: "a=b=c" gives the value "b=c".
        const auto egal = paire.find('=');
        std::string_view nom = paire.substr(0, egal);
        const std::string_view valeur = egal == std::string_view::npos ? std::string_view{} : paire.substr(egal + 1);
        while (!nom.empty() && (nom.front() == '?' || nom.front() == ' ')) nom.remove_prefix(1);
        while (!nom.empty() && (nom.back() == '?' || nom.back() == ' ')) nom.remove_suffix(1);
        // Decoding comes last, so an escaped %26 or %3F stays part of the text.
        out.push_back({EncodageURL::Decoder(nom, true), EncodageURL::Decoder(valeur, true)});
    }
    return out;
}

bool Formulaire::EstSecret(std::string_view nom) { return SecretFields::IsSecretName(nom); }
