/*
 * Needs no data from the caller, since ToForm sends a fixed case.
 */
#pragma once
#include "net/PHP_Base.h"

// Collects the tokens received.
class PHP_Social_RecevoirJeton : public PHP_Base {
public:
    PHP_Social_RecevoirJeton() : PHP_Base(ActionsServeur::SOCIAL) {}

    Formulaire ToForm(std::int32_t old_xml) const override;
};
