/*
 * Holds the invite_recu text for the FB_VIE action, which PHP_Vie_FiltreInvite and PHP_Vie_Repond
 * share.
 */
#pragma once
#include <string>

#include "net/PHP_Base.h"

// Reports lives app requests sent.
class PHP_Vie_Invite : public PHP_Base {
public:
    PHP_Vie_Invite() : PHP_Base(ActionsServeur::FB_VIE) {}

    std::string invite_recu;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
