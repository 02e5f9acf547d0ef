#pragma once
#include <string>

#include "net/PHP_Base.h"

// The push-notification opt-in: 1 once answered, 2 with the registration id.
class PHP_PopupNotifs : public PHP_Base {
public:
    PHP_PopupNotifs() : PHP_Base(ActionsServeur::POPUP_NOTIFS) {}

    int cas = 0;
    std::string notif_id;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
