/*
 * Compiles the text files into the program as constant data, so the views that Fichier returns
 * need no loading, copying or freeing and stay valid throughout.
 */
#include "app/TextesHorsLigne.h"

namespace {
constexpr std::string_view kFr =
#include "app/textes/fr.inc"
    ;
constexpr std::string_view kEn =
#include "app/textes/en.inc"
    ;
constexpr std::string_view kDe =
#include "app/textes/de.inc"
    ;
constexpr std::string_view kIt =
#include "app/textes/it.inc"
    ;
}  // namespace

std::string_view TextesHorsLigne::Fichier(std::string_view langue) {
    if (langue == "fr") return kFr;
    if (langue == "de") return kDe;
    if (langue == "it") return kIt;
    return kEn;
}
