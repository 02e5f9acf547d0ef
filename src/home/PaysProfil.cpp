/*
 * Reads a country and its states recursively, adding each name to one flat list, parent before
 * children.
 */
#include "home/PaysProfil.h"

#include "foundation/ExtensionsDico.h"

using Utilities::ExtensionsDico;

PaysProfil PaysProfil::FromDatas(const platform::Json& item, std::vector<std::pair<std::int32_t, std::string>>& noms,
                                 int profondeur) {
    PaysProfil p;
    p.ID = ExtensionsDico::GetInt(&item, "data", 0);
    p.Nom = ExtensionsDico::GetString(&item, "label", "");
    noms.emplace_back(p.ID, p.Nom);
    const platform::Json* etats = ExtensionsDico::GetList(ExtensionsDico::GetDictionary(&item, "object"), "states");
    // With a limit of 4, depths 0 to 2 read their states and depth 3 does not, leaving Etats
    // without a value.
    if (etats && profondeur + 1 < ProfondeurMax) {
        p.Etats.emplace();
        for (const auto& e : *etats)
            if (e.is_object()) p.Etats->push_back(FromDatas(e, noms, profondeur + 1));
    }
    return p;
}
