#pragma once
#include "net/PHP_Base.h"

// Asks which friends not to invite for tokens.
class PHP_Social_FiltreInvite : public PHP_Base {
public:
    PHP_Social_FiltreInvite() : PHP_Base(ActionsServeur::SOCIAL) {}

    Formulaire ToForm(std::int32_t old_xml) const override;
};
