#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The fields of a request form, in the order they were added, all texts. Whole
// numbers are written in the invariant culture, whatever the device's.
class Formulaire {
public:
    struct Champ {
        std::string nom;
        std::string valeur;
        friend bool operator==(const Champ&, const Champ&) = default;
    };

    void AddField(std::string nom, std::string valeur);
    void AddField(std::string nom, const char* valeur) { AddField(std::move(nom), std::string(valeur)); }
    void AddField(std::string nom, std::int64_t valeur);
    void AddField(std::string nom, int valeur) { AddField(std::move(nom), static_cast<std::int64_t>(valeur)); }

    const std::vector<Champ>& Champs() const { return champs_; }
    // The value of the first field of that name, or none.
    const std::string* Valeur(std::string_view nom) const;
    bool Contient(std::string_view nom) const { return Valeur(nom) != nullptr; }

    // The body of the post, application/x-www-form-urlencoded in UTF-8.
    std::string EncodeURL() const;
    // Fields of such a body, for the local server and diagnostics.
    static std::vector<Champ> DecodeURL(std::string_view corps);

    // Fields whose values are secrets and never reach a log (SecretFields'
    // list; "cr_datas" holds them all, barely hidden).
    static bool EstSecret(std::string_view nom);

private:
    std::vector<Champ> champs_;
};
