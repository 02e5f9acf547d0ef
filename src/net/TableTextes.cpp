/*
 * Looks up one text; with no table loaded, even a negative id gives an empty string.
 */
#include "net/TableTextes.h"

std::optional<std::string> TableTextes::Texte(int id) {
    if (!Courante) return std::string();
    if (id < 0) return std::nullopt;
    if (auto it = Courante->find(id); it != Courante->end()) return it->second;
    return "NOT DEFINED " + std::to_string(id);
}
