#pragma once
#include <string>

#include "net/PHP_Base.h"

// Sends lives to the friends who asked.
class PHP_Vie_Repond : public PHP_Base {
public:
    PHP_Vie_Repond() : PHP_Base(ActionsServeur::FB_VIE) {}

    std::string reponse_recu;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
