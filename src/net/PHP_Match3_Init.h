#pragma once
#include <string>

#include "net/PHP_Base.h"

// Asks for the level before the match-3 screen shows.
class PHP_Match3_Init : public PHP_Base {
public:
    PHP_Match3_Init() : PHP_Base(ActionsServeur::MATCH3) {}

    std::string cas = "affiche";
    int init = 1;

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
