#pragma once
#include <string>

#include "net/PHP_Base.h"

// A mail written by the player.
class PHP_SendMessage : public PHP_Base {
public:
    PHP_SendMessage() : PHP_Base(ActionsServeur::SEND_MESSAGES) {}

    std::string sujet;
    std::string message;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
