/*
 * Shares the SOCIAL action with the other PHP_Social classes; the case sent tells them apart.
 */
#pragma once
#include <string>

#include "net/PHP_Base.h"

// Answers friends' token requests.
class PHP_Social_EnvoiJeton : public PHP_Base {
public:
    PHP_Social_EnvoiJeton() : PHP_Base(ActionsServeur::SOCIAL) {}

    std::string reponse_recu;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
