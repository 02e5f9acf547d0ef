/*
 * Declares the request bound to ACHAT_FIDELITE, whose offre travels only inside the ciphered
 * payload.
 */
#pragma once
#include "net/PHP_Base.h"

// Buys a loyalty offer.
class PHP_AchatFidelite : public PHP_Base {
public:
    PHP_AchatFidelite() : PHP_Base(ActionsServeur::ACHAT_FIDELITE) {}

    int offre = 0;

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
