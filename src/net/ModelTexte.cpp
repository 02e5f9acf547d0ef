#include "net/ModelTexte.h"

#include "app/LocaleParser.h"

std::optional<std::string> ModelTexte::GetTexte(int id) { return LocaleParser::GetText(id); }

std::span<const ModelTexte::Id> ModelTexte::Ids() {
    static constexpr Id kIds[] = {
#define ZF_TEXTE(nom, id) {#nom, id},
#include "net/ModelTexteIds.def"
#undef ZF_TEXTE
    };
    return kIds;
}
