#pragma once
#include <string>

#include "net/PHP_Base.h"

// Login by e-mail and password from a hosting web page; the phone build does not send it.
class PHP_Login_Site : public PHP_Base {
public:
    PHP_Login_Site() : PHP_Base(ActionsServeur::LOGIN) {}

    std::string email;
    std::string mdp;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
