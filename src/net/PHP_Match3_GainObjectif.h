#pragma once
#include <string>

#include "net/PHP_Base.h"

// The level objective is reached, with the level's score text.
class PHP_Match3_GainObjectif : public PHP_Base {
public:
    PHP_Match3_GainObjectif() : PHP_Base(ActionsServeur::MATCH3) {}

    std::string cas = "gain_objectif";
    std::string score;

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
