#pragma once
#include <string>

#include "net/PHP_Base.h"

// Links the account to a Facebook login: step 1 after the login, 2 once the player confirmed the warning.
class PHP_ConnectFB : public PHP_Base {
public:
    PHP_ConnectFB() : PHP_Base(ActionsServeur::CONNECT_FB_MOBILE) {}

    std::string fb_id;
    std::string token;
    int etape = 0;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
