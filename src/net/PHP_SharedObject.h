#pragma once
#include <string>

#include "net/PHP_Base.h"

// Sends the server-stored preferences back whole.
class PHP_SharedObject : public PHP_Base {
public:
    PHP_SharedObject() : PHP_Base(ActionsServeur::SHARED_OBJECT) {}

    std::string data;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
