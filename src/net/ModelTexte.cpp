#include "net/ModelTexte.h"

#include "app/LocaleParser.h"
#include "foundation/Logger.h"

std::optional<std::string> ModelTexte::GetTexte(int id) { return LocaleParser::GetText(id); }

std::string ModelTexte::TexteDuServeur(int id) {
    if (id >= 0 && LocaleParser::IsLoaded() && !LocaleParser::HasText(id)) {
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
