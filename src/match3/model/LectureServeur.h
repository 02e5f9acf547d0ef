#pragma once
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

// Typed reads of the match-3 reply values, for the readers that stage a whole
// reply before applying it. A key that is absent reads as nothing; a present
// value that cannot be read as asked throws LectureInvalide (or the number
// readers' own conversion failure), and the reader then refuses the reply.
namespace LectureServeur {

struct LectureInvalide : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The member under key, or null when o is null, not an object or lacks it.
const platform::Json* membre(const platform::Json* o, std::string_view key);
// The member when it is an object (a list), else null: an object or list of
// another kind counts as absent.
const platform::Json* objet(const platform::Json* o, std::string_view key);
const platform::Json* liste(const platform::Json* o, std::string_view key);

// Numbers and numeric texts, leniently, through the server value readers.
std::optional<int> entier(const platform::Json* o, std::string_view key);
int entierDe(const platform::Json& v);
// A text; JSON null reads as the empty text, any other kind throws.
std::optional<std::string> texte(const platform::Json* o, std::string_view key);
// A boolean; any other kind (null included) throws.
std::optional<bool> booleen(const platform::Json* o, std::string_view key);

// Logs why a reply was refused (under tag) and gives the refusal result.
int refus(std::string_view tag, const std::exception& why);

// The staged read of a side model: Modele::Lire takes everything it needs
// from the reply, then Modele::Appliquer writes it; a refused read changes
// nothing. 0, or the refusal result.
template <class Modele>
int lireEtAppliquer(const platform::Json& reply, std::string_view tag) {
    try {
        Modele::Appliquer(Modele::Lire(reply));
        return 0;
    } catch (const std::exception& e) {
        return refus(tag, e);
    }
}

// The elements of a list as ints, or as texts (a non-text element throws).
std::vector<int> entiers(const platform::Json& l);
std::vector<std::string> textes(const platform::Json& l, std::string_view key);

}  // namespace LectureServeur
