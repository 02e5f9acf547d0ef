/*
 * Holds the invite_recu text that ToForm sends with the SOCIAL action; the caller fills it first.
 */
#pragma once
#include <string>

#include "net/PHP_Base.h"

// Reports token app requests sent.
class PHP_Social_Invite : public PHP_Base {
public:
    PHP_Social_Invite() : PHP_Base(ActionsServeur::SOCIAL) {}

    std::string invite_recu;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
