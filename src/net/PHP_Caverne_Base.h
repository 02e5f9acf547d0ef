#pragma once
#include <string>
#include <string_view>

#include "net/PHP_Base.h"

// Spends the piggy bank, or unlocks a gift with PP.
class PHP_Caverne_Base : public PHP_Base {
public:
    static constexpr std::string_view CAS_DEPENSER_TIRELIRE = "tirelire_spend";
    static constexpr std::string_view CAS_DEBLOQUER_CADEAU = "pp_unlock";

    PHP_Caverne_Base() : PHP_Base(ActionsServeur::CAVERNE) {}

    std::string cas;
    int position = 0;

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
