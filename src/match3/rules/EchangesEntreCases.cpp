/*
 * Exchanges colour and type between two cells; everything else stays in place.
 */
#include "match3/rules/EchangesEntreCases.h"

#include <utility>

void EchangesEntreCases::EchangerMesValeurs(ClickOnACase& First, ClickOnACase& Other) {
    std::swap(First.color, Other.color);
    std::swap(First.type, Other.type);
}
