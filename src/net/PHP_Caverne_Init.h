/*
 * Sends the CAVERNE action with cas preset to "affiche_caverne", so a caller needs to fill nothing
 * in.
 */
#pragma once
#include <string>

#include "net/PHP_Base.h"

// Opens the gift cave.
class PHP_Caverne_Init : public PHP_Base {
public:
    PHP_Caverne_Init() : PHP_Base(ActionsServeur::CAVERNE) {}

    std::string cas = "affiche_caverne";

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
