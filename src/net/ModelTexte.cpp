#include "net/ModelTexte.h"

#include "app/LocaleParser.h"

std::optional<std::string> ModelTexte::GetTexte(int id) {
    if (id < 0) return std::nullopt;
    if (!LocaleParser::IsLoaded()) return std::string();
    if (auto t = LocaleParser::GetText(id)) return t;
    return "NOT DEFINED " + std::to_string(id);
}

std::span<const ModelTexte::Id> ModelTexte::Ids() {
    static constexpr Id kIds[] = {
#define ZF_TEXTE(nom, id) {#nom, id},
#include "net/ModelTexteIds.def"
#undef ZF_TEXTE
    };
    return kIds;
}
