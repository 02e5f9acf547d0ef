#pragma once
#include <string>

#include "net/PHP_Base.h"

// A store purchase, also a failed one, for the server to check its receipt.
class PHP_ValidePaiement : public PHP_Base {
public:
    PHP_ValidePaiement() : PHP_Base(ActionsServeur::VALIDE_PAIEMENT_MOBILE) {}

    std::string id_paiement;
    std::string receipt;
    std::string code_devise;
    double prix_devise = 0;

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
