#pragma once
#include "net/PHP_Base.h"

// Asks which friends not to invite for lives.
class PHP_Vie_FiltreInvite : public PHP_Base {
public:
    PHP_Vie_FiltreInvite() : PHP_Base(ActionsServeur::FB_VIE) {}

    Formulaire ToForm(std::int32_t old_xml) const override;
};
