#pragma once
#include <string>

#include "net/PHP_Base.h"

// The device login of the second login flow, with the remembered player number.
class PHP_Login_Mobile_V2 : public PHP_Base {
public:
    PHP_Login_Mobile_V2() : PHP_Base(ActionsServeur::LOGIN_V2) {}

    std::string UID;
    std::string IDFA;
    std::string DeepLinkFB;
    std::string FB_ID = "null";
    std::string FB_LANG = "null";
    std::string NOTIF_TOKEN;
    int no_joueur = -1;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
