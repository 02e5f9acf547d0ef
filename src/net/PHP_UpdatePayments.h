#pragma once
#include <string>

#include "net/PHP_Base.h"

// Asks for the state of payments; nothing sends it today.
class PHP_UpdatePayments : public PHP_Base {
public:
    PHP_UpdatePayments() : PHP_Base(ActionsServeur::UPDATE_PAYMENTS) {}

    std::string liste;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
