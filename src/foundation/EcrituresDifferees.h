#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Json.h"

namespace Utilities {

// The writes of a reply reader, kept until the whole reply has been read: a
// reader first reads every value (and throws ConversionError on one it cannot
// convert), queuing what it will write; Appliquer then writes them in order
// and cannot fail. A reply is thus taken whole or not at all.
class EcrituresDifferees {
public:
    using Json = platform::Json;

    template <class F>
    void Ajouter(F&& ecriture) {
        ecritures_.emplace_back(std::forward<F>(ecriture));
    }
    void Appliquer() {
        auto ecritures = std::move(ecritures_);
        ecritures_.clear();
        for (auto& e : ecritures) e();
    }
    bool Vide() const { return ecritures_.empty(); }

    // Queue `cible = value under key` when the key is present (numbers read
    // leniently, texts exactly). `cible` must outlive Appliquer (a model field).
    void Entier(const Json* o, std::string_view key, std::int32_t& cible);
    void Flottant(const Json* o, std::string_view key, float& cible);
    void Texte(const Json* o, std::string_view key, std::string& cible);
    void Texte(const Json* o, std::string_view key, std::optional<std::string>& cible);
    // True for any non-zero number (JSON booleans read as 1 and 0).
    void Drapeau(const Json* o, std::string_view key, bool& cible);
    // Entier for display fields: a value it cannot read is passed over, and
    // `cible` keeps what it had.
    void EntierSiLisible(const Json* o, std::string_view key, std::int32_t& cible);

    // A reader of one object, staged: what the model readers' From... run.
    using Lecteur = void (*)(const Json&, EcrituresDifferees&);
    static void Prendre(const Json& objet, Lecteur lire) {
        EcrituresDifferees w;
        lire(objet, w);
        w.Appliquer();
    }

    // A text value exactly: JSON null reads as "", any other kind throws.
    static std::string TexteStrict(const Json& v, std::string_view key);
    // The elements of a list as texts (each through the lenient text form).
    static std::vector<std::string> Textes(const Json& liste);

private:
    std::vector<std::function<void()>> ecritures_;
};

}  // namespace Utilities
