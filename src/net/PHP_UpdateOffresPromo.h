#pragma once
#include "net/PHP_Base.h"

// Refreshes the shop's offers when the shop opens.
class PHP_UpdateOffresPromo : public PHP_Base {
public:
    PHP_UpdateOffresPromo() : PHP_Base(ActionsServeur::UPDATE_INFOS_PACKS_PAYMENTS) {}
};
