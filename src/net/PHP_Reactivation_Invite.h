#pragma once
#include <string>

#include "net/PHP_Base.h"

// Reports app requests sent to inactive friends.
class PHP_Reactivation_Invite : public PHP_Base {
public:
    PHP_Reactivation_Invite() : PHP_Base(ActionsServeur::RANKING) {}

    std::string invite_recu;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
