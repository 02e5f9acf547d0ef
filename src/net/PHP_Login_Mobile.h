#pragma once
#include <string>

#include "net/PHP_Base.h"

// The device login of the first login flow.
class PHP_Login_Mobile : public PHP_Base {
public:
    PHP_Login_Mobile() : PHP_Base(ActionsServeur::LOGIN) {}

    std::string UID;
    std::string IDFA;
    std::string DeepLinkFB;
    std::string FB_ID = "null";
    std::string FB_LANG = "null";
    std::string NOTIF_TOKEN;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
