#pragma once
#include <string>

#include "net/PHP_Base.h"

// Tells the server the player chose another language.
class PHP_ChangeLangue : public PHP_Base {
public:
    PHP_ChangeLangue() : PHP_Base(ActionsServeur::CHANGE_LANGE) {}

    std::string langue;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
