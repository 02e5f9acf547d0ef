#pragma once
#include <string>

#include "net/PHP_Base.h"

// Login from a hosting web page with a Facebook session; the phone build does not send it.
class PHP_Login_FB : public PHP_Base {
public:
    PHP_Login_FB() : PHP_Base(ActionsServeur::LOGIN) {}

    std::string idfb;
    std::string langfb;
    std::string token;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
