#pragma once
#include <string>

#include "net/PHP_Base.h"

// Reports the install attribution of a non-organic install, or the app link of a launch.
class PHP_AppsFlyerConversion : public PHP_Base {
public:
    PHP_AppsFlyerConversion() : PHP_Base(ActionsServeur::SAVE_CONVERSION_DATA) {}

    std::string cost_cents_USD;
    std::string campaign;
    std::string media_source;
    std::string raw;
    std::string deep_link_fb;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
