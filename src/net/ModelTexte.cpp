/*
 * Looks texts up in TableTextes and lists the named ids, built from the same .def file as the
 * constants.
 */
#include "net/ModelTexte.h"

#include "foundation/Logger.h"
#include "net/TableTextes.h"

std::optional<std::string> ModelTexte::GetTexte(int id) { return TableTextes::Texte(id); }

std::string ModelTexte::TexteDuServeur(int id) {
    // Negative ids and an unloaded table skip the warning; GetTexte() already yields nothing or ""
    // for them.
    if (id >= 0 && TableTextes::Chargee() && !TableTextes::Contient(id)) {
        Logger::LogWarning("[ModelTexte] the server asks for a text the table lacks: " + std::to_string(id));
        return std::string();
    }
    return GetTexte(id).value_or(std::string());
}

std::span<const ModelTexte::Id> ModelTexte::Ids() {
    static constexpr Id kIds[] = {
#define ZF_TEXTE(nom, id) {#nom, id},
#include "net/ModelTexteIds.def"
#undef ZF_TEXTE
    };
    return kIds;
}
