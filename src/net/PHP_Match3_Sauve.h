#pragma once
#include <string>

#include "net/PHP_Base.h"

// The save record of a won or lost level, or of a grouped save sent again.
class PHP_Match3_Sauve : public PHP_Base {
public:
    PHP_Match3_Sauve() : PHP_Base(ActionsServeur::MATCH3) {}

    std::string cas = "sauve";
    std::string partie_client;

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
