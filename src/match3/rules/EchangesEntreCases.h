#pragma once
#include "match3/rules/ClickOnACase.h"

// The swap step's exchange of two pieces' input data (colour and type only;
// the records are left alone).
class EchangesEntreCases {
public:
    static void EchangerMesValeurs(ClickOnACase& First, ClickOnACase& Other);
};
