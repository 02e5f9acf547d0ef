#pragma once
#include "net/PHP_Base.h"

// Asks for the shop catalogue.
class PHP_GetPaiements : public PHP_Base {
public:
    PHP_GetPaiements() : PHP_Base(ActionsServeur::GET_PAIEMENT_MOBILE) {}
};
