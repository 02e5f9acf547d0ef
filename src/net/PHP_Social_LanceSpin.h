#pragma once
#include "net/PHP_Base.h"

// Spins the token slot machine; the server makes the draw.
class PHP_Social_LanceSpin : public PHP_Base {
public:
    PHP_Social_LanceSpin() : PHP_Base(ActionsServeur::SOCIAL) {}

    Formulaire ToForm(std::int32_t old_xml) const override;
};
