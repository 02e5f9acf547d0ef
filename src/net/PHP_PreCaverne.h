#pragma once
#include "net/PHP_Base.h"

// A page of the winners list.
class PHP_PreCaverne : public PHP_Base {
public:
    PHP_PreCaverne() : PHP_Base(ActionsServeur::PRE_CAVERNE) {}

    // Winners a page of the list asks for.
    static constexpr int COUNT_BY_REQUEST = 30;

    int start = 0;
    int gagnants = 0;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
