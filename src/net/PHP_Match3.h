#pragma once
#include <string>
#include <utility>

#include "net/PHP_Base.h"

// A level action named by its case ("affiche", "creer", "perdu", "achat_coups", ...).
class PHP_Match3 : public PHP_Base {
public:
    explicit PHP_Match3(std::string cas_) : PHP_Base(ActionsServeur::MATCH3), cas(std::move(cas_)) {}

    std::string cas;

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
