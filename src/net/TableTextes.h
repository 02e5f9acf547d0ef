#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

// The texts of the language in force, by id. The shell's loader fills it
// (LocaleParser); the protocol and every screen read it.
class TableTextes {
public:
    // Null until a table is loaded; replaced whole by each load.
    static inline std::shared_ptr<std::map<int, std::string>> Courante;

    static bool Chargee() { return Courante != nullptr; }
    static bool Contient(int id) { return Courante && Courante->contains(id); }
    // "" before any table, nothing for a negative id, a marked stand-in for an
    // id the table lacks.
    static std::optional<std::string> Texte(int id);
};
