#pragma once
#include "net/PHP_Base.h"

// Opens or refreshes the social hub.
class PHP_Social_Init : public PHP_Base {
public:
    PHP_Social_Init() : PHP_Base(ActionsServeur::SOCIAL) {}

    Formulaire ToForm(std::int32_t old_xml) const override;
};
