#pragma once
#include <string>

#include "net/PHP_Base.h"

// The grouped save of a level in progress.
class PHP_Match3_SauveLight : public PHP_Base {
public:
    PHP_Match3_SauveLight() : PHP_Base(ActionsServeur::SERVICE_M3_SAVE_EN_COURS) {}

    std::string cas = "sauve_en_cours";
    std::string partie_client;

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
